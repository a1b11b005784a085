// The audio part of the main scene: the audio service with its sound table, mixer routing and
// four sources, the sound event handler, and the click sound on every button of the screens.
#include "app/Scenes.h"
#include "audio/AudioController.h"
#include "audio/AudioEventHandler.h"
#include "audio/PlaySoundOnButtonClick.h"
#include "audio/SoundTable.h"
#include "core/BoolVariable.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/AppSettings.h"

namespace app {

using com::ondrel::Scripts::Audio::AudioController;

void BuildAudio(engine::GameObject& object) {
  auto& audio = object.AddComponent<AudioController>();
  std::string error;
  const std::string table =
      engine::Application::DataPath() + "/" + com::ondrel::Scripts::Audio::SoundTable::kFile;
  if (!com::ondrel::Scripts::Audio::SoundTable::ReadFile(table, audio.soundEffectGroups, error))
    engine::Log::Error("AudioController | " + error + "; the game plays no sounds");
  struct Wiring {
    const char* name;
    const char* group;
    engine::AudioSource* AudioController::*slot;
  };
  for (const Wiring& w :
       {Wiring{"MusicSource", "Music", &AudioController::musicSource},
        Wiring{"SoundEffectSource", "Effects", &AudioController::soundEffectSource},
        Wiring{"UiSource", "Ui", &AudioController::uiSource},
        Wiring{"VoicesSource", "Voices", &AudioController::voicesSource}}) {
    auto& source = object.CreateChild(w.name).AddComponent<engine::AudioSource>();
    source.SetOutput(audio.Mixer().FindGroup(w.group));
    audio.*w.slot = &source;
  }
  // The mix goes to the sound device, or with "soundWavFile" set to that WAV file instead.
  audio.wavOutputPath = platform::AppSettings::GetString("soundWavFile");
  audio.useSoundDevice =
      audio.wavOutputPath.empty() && platform::AppSettings::GetBool("soundDevice", true);

  object.AddComponent<com::ondrel::Velmora::Audio::AudioEventHandler>().isBoostModeActive =
      &::ScriptableObjects::Variables::BoolVariable::GetShared("BoostMode");
}

void AddButtonSounds(engine::Scene& scene) {
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    for (engine::Button* button : scene.Root(i)->GetComponentsInChildren<engine::Button>(true)) {
      auto& object = button->GetGameObject();
      if (!object.GetComponent<com::ondrel::Scripts::Audio::PlaySoundOnButtonClick>())
        object.AddComponent<com::ondrel::Scripts::Audio::PlaySoundOnButtonClick>();
    }
  }
}

}  // namespace app
