#include "audio/AudioController.h"

#include <cmath>
#include <limits>

#include "audio/AudioLocator.h"
#include "core/GameState.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "ui/UIController.h"

namespace com::ondrel::Scripts::Audio {

namespace {

using com::ondrel::Velmora::GameState;
using com::ondrel::Velmora::UI::UIController;

constexpr float kOff = -80.0f;

}  // namespace

void AudioController::Awake() {
  AudioLocator::Provide(this);
  // Kept for the component's whole life: the loading screen mutes, the home screen unmutes.
  screenChanged_ = UIController::OnGameScreenChanged.Subscribe(
      [this](UIController::GameScreen screen, UIController::GameScreenTab,
             const UIController::Params&) {
        if (screen == UIController::GameScreen::HomeScreen)
          SetMuteState(false, false);
        else if (screen == UIController::GameScreen::Loading)
          SetMuteState(true, false);
      });
}

void AudioController::Start() {
  LoadValues();
}

void AudioController::OnDestroy() {
  screenChanged_.Reset();
  AudioLocator::Withdraw(this);
}

void AudioController::PlaySound(SoundId, float) {}

void AudioController::PlayDelayedSound(SoundId, float, float) {}

void AudioController::SetMusicEnabled(bool enabled) {
  musicEnabledState_ = enabled;
  SetMixerParameter("VolumeMusic", enabled ? -10.0f : kOff);
}

void AudioController::SetEffectsEnabled(bool enabled) {
  effectsEnabledState_ = enabled;
  SetMixerParameter("VolumeEffects", enabled ? -10.0f : kOff);
}

void AudioController::SetUiEffectsEnabled(bool enabled) {
  uiEffectsEnabledState_ = enabled;
  SetMixerParameter("VolumeUi", enabled ? -3.0f : kOff);
}

void AudioController::SetMuteState(bool mute, bool userInput) {
  if (userInput) {
    GameState::IsSoundMutedByUser = mute;
  } else if (!mute && GameState::IsSoundMutedByUser) {
    // Only the player lifts the player's own mute.
    return;
  }
  isMuted_ = mute;
  SetMixerParameter("VolumeMaster", mute ? kOff : 0.0f);
}

void AudioController::SaveValues() {
  platform::JsonValue settings = platform::JsonValue::object();
  settings["PlayMusic"] = MusicEnabled();
  settings["PlayEffects"] = EffectsEnabled();
  settings["PlayUiEffects"] = UiEffectsEnabled();
  platform::PlayerPrefs::SetString(SoundSettingsKey, platform::Json::Dump(settings));
}

void AudioController::LoadValues() {
  const std::string text = platform::PlayerPrefs::GetString(SoundSettingsKey);
  if (!text.empty()) {
    const platform::JsonValue settings = platform::Json::ParseObject(text);
    SetMusicEnabled(platform::Json::GetBool(settings, "PlayMusic", true));
    SetEffectsEnabled(platform::Json::GetBool(settings, "PlayEffects", true));
    SetUiEffectsEnabled(platform::Json::GetBool(settings, "PlayUiEffects", true));
  }
  SetMuteState(GameState::IsSoundMutedByUser, true);
}

float AudioController::GetMixerParameter(const std::string& name) const {
  float value = std::numeric_limits<float>::quiet_NaN();
  mixer_.GetFloat(name, value);
  return value;
}

void AudioController::SetMixerParameter(const std::string& name, float decibels) {
  mixer_.SetFloat(name, decibels);
}

}  // namespace com::ondrel::Scripts::Audio
