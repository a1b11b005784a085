// Adapters that copy a shared number into an animator, a mixer, a slider or a sound player every
// frame while they are enabled.
#include <gtest/gtest.h>

#include <cmath>

#include "core/AnimatorParameterSetter.h"
#include "core/AudioParameterSetter.h"
#include "core/AudioVolumeSetter.h"
#include "core/FloatVariable.h"
#include "core/SliderSetter.h"
#include "core/VariableAudioTrigger.h"
#include "engine/Animator.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Slider.h"
#include "tests/support/TestApp.h"

namespace {

using namespace ScriptableObjects::Variables;

// Each test puts an adapter on object_, changes level_, steps frames and reads the target. level_
// and mixer_ are plain members handed over by pointer, so nothing is looked up by name or shared
// between tests.
class FrameAdaptersTest : public testing_support::EngineTest {
 protected:
  engine::GameObject& object_ = SceneRef().CreateGameObject("Adapters");
  FloatVariable level_{"Level", 0.0f};
  engine::AudioMixer mixer_;

  float Mixer(const char* name) {
    // If GetFloat writes nothing, NaN comes back and fails every float comparison, where a start
    // of 0 could pass for a real result.
    float value = std::nanf("");
    mixer_.GetFloat(name, value);
    return value;
  }
};

TEST_F(FrameAdaptersTest, AnimatorParameterFollowsTheValueEachFrameWhileEnabled) {
  auto& animator = object_.AddComponent<engine::Animator>();
  auto& setter = object_.AddComponent<AnimatorParameterSetter>();
  setter.Variable = &level_;
  setter.Animator = &animator;
  setter.SetParameterName("Fill");
  // The hash is ready as soon as the name is set, before any frame has run.
  EXPECT_EQ(setter.parameterHash, engine::Animator::StringToHash("Fill"));
  level_.SetValue(0.25f);
  Eng().StepFrames(1);
  EXPECT_FLOAT_EQ(animator.GetFloat("Fill"), 0.25f);
  level_.SetValue(0.75f);
  Eng().StepFrames(1);
  EXPECT_FLOAT_EQ(animator.GetFloat("Fill"), 0.75f);
  // The value goes on to 1.0 after this, so the 0.75 read below is what the last enabled frame
  // wrote.
  setter.SetEnabled(false);
  level_.SetValue(1.0f);
  Eng().StepFrames(1);
  EXPECT_FLOAT_EQ(animator.GetFloat("Fill"), 0.75f) << "a disabled setter leaves it alone";
}

TEST_F(FrameAdaptersTest, VolumeSetterWritesDecibels) {
  struct Case {
    float level;
    float decibels;
  };
  // The expected values are 20 * log10(level): 0.5 gives 20 * -0.30103 = -6.0206. A level of 2
  // gives a positive gain, so there is no cap at 0 dB. Zero and negative levels have no logarithm
  // and go to the floor of -80.
  const Case cases[] = {{1.0f, 0.0f}, {0.5f, -6.0206f}, {0.1f, -20.0f}, {2.0f, 6.0206f},
                        {0.0f, -80.0f}, {-0.5f, -80.0f}};
  auto& setter = object_.AddComponent<AudioVolumeSetter>();
  setter.Mixer = &mixer_;
  setter.ParameterName = "VolumeMusic";
  setter.Variable = &level_;
  for (const Case& c : cases) {
    level_.SetValue(c.level);
    Eng().StepFrames(1);
    EXPECT_NEAR(Mixer("VolumeMusic"), c.decibels, 1e-3) << c.level;
  }
}

TEST_F(FrameAdaptersTest, ParameterSetterMapsTheClampedFractionThroughTheCurve) {
  struct Case {
    float value;
    float min;
    float max;
    float expected;  // curve(t) = 100 * t
  };
  // The fraction is (value - min) / (max - min), clamped to 0..1 before the curve sees it: 15 in
  // 0..10 is 1.5, becomes 1 and gives 100. An empty range gives 0 even for a value above it, as
  // with 7 in 4..4. A reversed range works: (2 - 4) / (0 - 4) = 0.5.
  const Case cases[] = {{5.0f, 0.0f, 10.0f, 50.0f}, {15.0f, 0.0f, 10.0f, 100.0f},
                        {-5.0f, 0.0f, 10.0f, 0.0f},  {3.0f, 3.0f, 3.0f, 0.0f},
                        {7.0f, 4.0f, 4.0f, 0.0f},    {2.0f, 4.0f, 0.0f, 50.0f}};
  auto& setter = object_.AddComponent<AudioParameterSetter>();
  setter.Mixer = &mixer_;
  setter.ParameterName = "Lowpass";
  setter.Variable = &level_;
  // Scaling by 100 keeps the curve's result apart from the bare fraction, so a skipped curve would
  // show.
  setter.Curve = [](float t) { return 100.0f * t; };
  for (const Case& c : cases) {
    level_.SetValue(c.value);
    setter.Min = c.min;
    setter.Max = c.max;
    Eng().StepFrames(1);
    EXPECT_FLOAT_EQ(Mixer("Lowpass"), c.expected) << c.value << " in " << c.min << ".." << c.max;
  }
}

TEST_F(FrameAdaptersTest, ParameterSetterReadsBoundsFromSharedValues) {
  // The setter keeps a pointer to this local, so it has to outlive the last stepped frame.
  FloatVariable max("Max", 4.0f);
  auto& setter = object_.AddComponent<AudioParameterSetter>();
  setter.Mixer = &mixer_;
  setter.ParameterName = "Pitch";
  setter.Variable = &level_;
  setter.Min = 0.0f;
  // Switches the bound from its stored number to the variable. Only max changes between the two
  // checks, 1/4 and then 1/2, so the bound is read anew each frame.
  setter.Max.UseConstant = false;
  setter.Max.Variable = &max;
  level_.SetValue(1.0f);
  Eng().StepFrames(1);
  EXPECT_FLOAT_EQ(Mixer("Pitch"), 0.25f) << "no curve passes the fraction through";
  max.SetValue(2.0f);
  Eng().StepFrames(1);
  EXPECT_FLOAT_EQ(Mixer("Pitch"), 0.5f);
}

TEST_F(FrameAdaptersTest, SliderSetterMovesTheSliderAndSkipsMissingParts) {
  auto& slider = object_.AddComponent<engine::Slider>();
  slider.SetRange(0.0f, 10.0f);
  int reports = 0;
  auto sub = slider.onValueChanged.Subscribe([&](float) { ++reports; });
  auto& setter = object_.AddComponent<SliderSetter>();
  // The parts are connected one at a time, with a frame after each, to show that a half-connected
  // setter neither fails nor moves the slider.
  level_.SetValue(6.0f);
  Eng().StepFrames(1);
  EXPECT_FLOAT_EQ(slider.Value(), 0.0f) << "nothing set yet";
  setter.Slider = &slider;
  Eng().StepFrames(1);
  EXPECT_FLOAT_EQ(slider.Value(), 0.0f) << "no value object yet";
  setter.Variable = &level_;
  // Three frames with the same 6 must yield a single report; listeners would otherwise be called
  // on every frame.
  Eng().StepFrames(3);
  EXPECT_FLOAT_EQ(slider.Value(), 6.0f);
  EXPECT_EQ(reports, 1) << "an unchanged value is not reported again";
  setter.Slider = nullptr;
  level_.SetValue(2.0f);
  Eng().StepFrames(1);
  EXPECT_FLOAT_EQ(slider.Value(), 6.0f);
}

TEST_F(FrameAdaptersTest, AudioTriggerPlaysOnceBelowThresholdAndStopsAtOrAbove) {
  auto& source = object_.AddComponent<engine::AudioSource>();
  auto& trigger = object_.AddComponent<VariableAudioTrigger>();
  trigger.AudioSource = &source;
  trigger.Variable = &level_;
  trigger.LowThreshold = 0.2f;
  struct Step {
    float value;
    bool playing;
    int starts;
  };
  // Playing needs a value strictly below 0.2: exactly 0.2 stops the source and 0.19 starts it
  // again. The count is a running total, so going from 0.1 to 0.05 keeps it at 1, and only the
  // stop in between allows the second start.
  const Step steps[] = {{0.5f, false, 0}, {0.1f, true, 1}, {0.05f, true, 1},
                        {0.2f, false, 1}, {0.19f, true, 2}, {0.9f, false, 2}};
  for (const Step& s : steps) {
    level_.SetValue(s.value);
    // The second frame would expose a trigger that starts the sound again on each frame spent
    // below the threshold.
    Eng().StepFrames(2);
    EXPECT_EQ(source.IsPlaying(), s.playing) << s.value;
    EXPECT_EQ(source.PlayCount(), s.starts) << s.value;
  }
}

}  // namespace
