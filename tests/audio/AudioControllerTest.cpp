// The audio service's locator, sound settings and master mute.
#include <gtest/gtest.h>

#include "audio/AudioController.h"
#include "audio/AudioLocator.h"
#include "core/GameState.h"
#include "engine/Log.h"
#include "platform/PlayerPrefs.h"
#include "tests/core/SaveGameTestApp.h"
#include "ui/UIController.h"

namespace {

using com::ondrel::Scripts::Audio::AudioController;
using com::ondrel::Scripts::Audio::AudioLocator;
using com::ondrel::Velmora::GameState;
using com::ondrel::Velmora::UI::UIController;

class AudioControllerTest : public savegame_test::SaveGameTestApp {
 protected:
  // Each call adds a new object and leaves the earlier ones in the scene, so a second call in one
  // test means a second service.
  AudioController& AddAudio() {
    return scene_->CreateGameObject("Audio").AddComponent<AudioController>();
  }
};

TEST_F(AudioControllerTest, BeforeTheServiceWakesTheDoNothingServiceAnswers) {
  auto* audio = AudioLocator::GetAudio();
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(AudioLocator::HasService());
  EXPECT_FALSE(audio->MusicEnabled());
  audio->SetMusicEnabled(true);
  EXPECT_TRUE(audio->MusicEnabled());
  audio->SaveValues();
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("SoundSettings"));
  // Adding the component is enough to make it the located service; the test makes no Provide call
  // for it.
  AudioController& real = AddAudio();
  EXPECT_EQ(AudioLocator::GetAudio(), &real);
  // Providing null is allowed: it logs the message and puts a service other than the real one back
  // in place.
  AudioLocator::Provide(nullptr);
  EXPECT_TRUE(engine::Log::Contains("Audio-Service not set, returning NULL-Service!"));
  EXPECT_NE(AudioLocator::GetAudio(), &real);
}

TEST_F(AudioControllerTest, TheUsersMuteIsLiftedOnlyByTheUser) {
  AudioController& audio = AddAudio();
  // The second argument marks the change as the user's own, which is what sets the flag in
  // GameState. Muted, the master volume is -80 dB; unmuted, it is 0 dB.
  audio.SetMuteState(true, true);
  EXPECT_TRUE(GameState::IsSoundMutedByUser);
  EXPECT_FLOAT_EQ(audio.GetMixerParameter("VolumeMaster"), -80.0f);

  UIController::OnGameScreenChanged.Raise(UIController::GameScreen::HomeScreen,
                                          UIController::GameScreenTab::None, {});
  EXPECT_TRUE(audio.IsMuted()) << "the home screen's unmute is no user input";
  EXPECT_FLOAT_EQ(audio.GetMixerParameter("VolumeMaster"), -80.0f);

  audio.SetMuteState(false, true);
  EXPECT_FALSE(GameState::IsSoundMutedByUser);
  EXPECT_FLOAT_EQ(audio.GetMixerParameter("VolumeMaster"), 0.0f);

  // The loading screen mutes without setting the user's flag. That is why the home screen may lift
  // this mute, while it had to leave the earlier one alone.
  UIController::OnGameScreenChanged.Raise(UIController::GameScreen::Loading,
                                          UIController::GameScreenTab::None, {});
  EXPECT_TRUE(audio.IsMuted());
  EXPECT_FALSE(GameState::IsSoundMutedByUser);
  UIController::OnGameScreenChanged.Raise(UIController::GameScreen::HomeScreen,
                                          UIController::GameScreenTab::None, {});
  EXPECT_FALSE(audio.IsMuted());
}

TEST_F(AudioControllerTest, SoundSettingsRoundTripAndMissingSwitchesCountAsOn) {
  struct Case {
    const char* stored;
    bool music, effects, ui;
    // Expected music level in decibels: -10 when on, -80 when off. NaN stands for a level that was
    // not written, and needs isnan because NaN compares unequal even to itself.
    float musicDb;
  } cases[] = {
      {R"({"PlayMusic":false})", false, true, true, -80.0f},
      {R"({"PlayMusic":true,"PlayEffects":false,"PlayUiEffects":false})", true, false, false,
       -10.0f},
      {"", true, true, true, std::numeric_limits<float>::quiet_NaN()},
  };
  for (const auto& c : cases) {
    // A fresh controller for each case, so no switch or mixer level carries over from the case
    // before. The setting is stored after it is added, hence the explicit LoadValues.
    AudioController& audio = AddAudio();
    platform::PlayerPrefs::SetString("SoundSettings", c.stored);
    audio.LoadValues();
    EXPECT_EQ(audio.MusicEnabled(), c.music) << c.stored;
    EXPECT_EQ(audio.EffectsEnabled(), c.effects) << c.stored;
    EXPECT_EQ(audio.UiEffectsEnabled(), c.ui) << c.stored;
    if (std::isnan(c.musicDb))
      EXPECT_TRUE(std::isnan(audio.GetMixerParameter("VolumeMusic"))) << "nothing written";
    else
      EXPECT_FLOAT_EQ(audio.GetMixerParameter("VolumeMusic"), c.musicDb) << c.stored;
  }
  AudioController& audio = AddAudio();
  audio.SetEffectsEnabled(false);
  audio.SaveValues();
  // Saving writes all three switches, not just the changed one. The comparison is on the exact
  // text, so key order and spacing count too.
  EXPECT_EQ(platform::PlayerPrefs::GetString("SoundSettings"),
            R"({"PlayMusic":true,"PlayEffects":false,"PlayUiEffects":true})");
}

}  // namespace
