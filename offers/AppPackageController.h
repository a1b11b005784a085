// Finds out at start which social apps are installed, through the native plug-in's package
// check; the invite panel and the sibling-app link read the flags.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

class AppPackageController : public engine::Component {
 public:
  static AppPackageController* Instance;

  // False until the check of that package has answered.
  bool IsFacebookMessengerInstalled = false;
  bool IsFacebookInstalled = false;
  bool IsWhatsAppInstalled = false;
  bool IsInstagramInstalled = false;

  // Asks again about the four packages.
  void RececkAppsAvailable();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CheckApps();
  void HandleOnPackageChecked(const std::string& package, bool installed);

  // Every check adds one more handler, as the plug-in's own listener list does.
  engine::Subscriptions handlers_;
};
