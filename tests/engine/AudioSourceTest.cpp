// The sound player's recorded state and the mixer's named parameters.
#include <gtest/gtest.h>

#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "tests/support/TestApp.h"

namespace {

class AudioSourceTest : public testing_support::EngineTest {};

TEST_F(AudioSourceTest, PlayRestartsAndCountsStopAndDisablingStop) {
  auto& object = SceneRef().CreateGameObject("Player");
  auto& source = object.AddComponent<engine::AudioSource>();
  source.clip = "warning";
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.PlayCount(), 2);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  object.SetActive(false);
  EXPECT_FALSE(source.IsPlaying()) << "a disabled player falls silent";
  EXPECT_EQ(source.PlayCount(), 3);
}

TEST(AudioMixerTest, ReadsBackOnlyWhatWasSet) {
  engine::AudioMixer mixer;
  float value = 7.0f;
  EXPECT_FALSE(mixer.GetFloat("VolumeMusic", value));
  EXPECT_FLOAT_EQ(value, 7.0f);
  mixer.SetFloat("VolumeMusic", -10.0f);
  mixer.SetFloat("VolumeMusic", -20.0f);
  ASSERT_TRUE(mixer.GetFloat("VolumeMusic", value));
  EXPECT_FLOAT_EQ(value, -20.0f);
  EXPECT_FALSE(mixer.GetFloat("VolumeUi", value));
}

}  // namespace
