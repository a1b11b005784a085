// The reward notification queue's saved form, in its current and its older form.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "ui/InappNotificationController.h"

using com::ondrel::Velmora::Notification::InappNotificationController;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Loading outside the app start empties the queue first, so no input sees what the last one
  // left; resetting the whole app per input cost more than the loads themselves.
  const std::string text(fuzz_support::AsText(data, size));
  InappNotificationController::Load(false, text);
  InappNotificationController::Load(true, text);
  (void)InappNotificationController::Save();
  fuzz_support::EndInput();
  return 0;
}
