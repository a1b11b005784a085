/*
 * Keeps one process-wide service pointer and falls back to a shared do-nothing object while it is
 * null.
 */
#include "audio/AudioLocator.h"

#include "audio/NullAudioController.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace com::ondrel::Scripts::Audio {

namespace {

// Not owned, so a service must be withdrawn before it is destroyed.
Audio* service = nullptr;

NullAudioController& NullService() {
  static NullAudioController nullService;
  return nullService;
}

[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  service = nullptr;
  // Assigning a fresh object resets the three switches while pointers already handed out stay
  // valid.
  NullService() = NullAudioController{};
});

}  // namespace

void AudioLocator::Provide(Audio* audio) {
  if (!audio) {
    engine::Log::Warning("Audio-Service not set, returning NULL-Service!");
    engine::Log::Warning("Add the AudioController component to the main scene to hear sounds.");
  }
  service = audio;
}

Audio* AudioLocator::GetAudio() {
  return service ? service : &NullService();
}

void AudioLocator::Withdraw(const Audio* audio) {
  // The comparison keeps a departing service from unregistering its successor.
  if (service == audio) service = nullptr;
}

bool AudioLocator::HasService() {
  return service != nullptr;
}

}  // namespace com::ondrel::Scripts::Audio
