// Finds the app's audio service. Until a real service registers, the do-nothing service answers,
// so no caller ever has to test for a missing service.
#pragma once

#include "audio/Audio.h"

namespace com::ondrel::Scripts::Audio {

class AudioLocator {
 public:
  // Registers the service; null logs two warnings and serves the do-nothing service.
  static void Provide(Audio* service);
  // The registered service, or the shared do-nothing service. Never null.
  static Audio* GetAudio();
  // Unregisters the service when it is the registered one (it is going away); no warnings.
  static void Withdraw(const Audio* service);
  // True while a real service is registered.
  static bool HasService();
};

}  // namespace com::ondrel::Scripts::Audio
