// The native mobile plug-in as the game uses it: the system share sheet, the installed-app check
// and the store's rating page. This build has no phone behind it: each call is recorded (tests
// and the terminal read the records back), the installed apps come from the setting
// "installedPackages" (a list of package names) or from a test, and a package check answers on a
// later frame through the main-thread queue, as the phone's plug-in does.
#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"

namespace platform {

class NativePlugin {
 public:
  // One share handed to the share sheet; an empty package means the system's chooser.
  struct Share {
    std::string Caption;
    std::string Text;
    std::string Package;
  };

  static void ShareIntent(const std::string& caption, const std::string& text,
                          const std::string& package);
  // Asks whether the package is installed; the answer is raised on OnPackageChecked.
  static void CheckPackage(const std::string& package);
  // Opens the store's rating page of the app at that store-page address.
  static void OpenRatingPage(const std::string& storePageUrl);

  // (package, installed).
  static engine::Event<const std::string&, bool> OnPackageChecked;

  static const std::vector<Share>& Shares();
  static const std::vector<std::string>& CheckedPackages();
  static const std::vector<std::string>& RatingPagesOpened();

  // Test side: these packages count as installed from now on, in place of the setting.
  static void SetInstalledPackagesForTests(std::vector<std::string> packages);
};

}  // namespace platform
