/*
 * Asks the native plug-in about four social apps and keeps the answers as flags. Start sends the
 * questions; each answer comes back through OnPackageChecked and sets the flag of its package.
 */
#include "offers/AppPackageController.h"

#include <string>

#include "engine/Statics.h"
#include "offers/ShareController.h"
#include "platform/NativePlugin.h"

using com::ondrel::Velmora::Scripts::ShareController;

AppPackageController* AppPackageController::Instance = nullptr;

namespace {
const bool registered = engine::Statics::Register([] { AppPackageController::Instance = nullptr; });
}  // namespace

void AppPackageController::Awake() {
  (void)registered;
  Instance = this;
}

void AppPackageController::Start() {
  CheckApps();
}

void AppPackageController::OnDestroy() {
  // The handlers capture this, so they must be gone before the object is.
  handlers_.Clear();
  if (Instance == this) Instance = nullptr;
}

void AppPackageController::RececkAppsAvailable() {
  CheckApps();
}

// Subscribes before asking, so an answer given during CheckPackage is not missed. After one repeat
// two handlers are listening, and both write the same value to the same flag.
void AppPackageController::CheckApps() {
  handlers_ += platform::NativePlugin::OnPackageChecked.Subscribe(
      [this](const std::string& package, bool installed) {
        HandleOnPackageChecked(package, installed);
      });
  for (const char* package :
       {ShareController::FacebookMessengerPackage, ShareController::FacebookPackage,
        ShareController::WhatsAppPackage, ShareController::InstagramPackage})
    platform::NativePlugin::CheckPackage(package);
}

// Compares by text; an answer about any other package changes nothing.
void AppPackageController::HandleOnPackageChecked(const std::string& package, bool installed) {
  if (package == ShareController::FacebookMessengerPackage)
    IsFacebookMessengerInstalled = installed;
  else if (package == ShareController::FacebookPackage)
    IsFacebookInstalled = installed;
  else if (package == ShareController::WhatsAppPackage)
    IsWhatsAppInstalled = installed;
  else if (package == ShareController::InstagramPackage)
    IsInstagramInstalled = installed;
}
