/*
 * Records shares, package checks and rating-page openings in one State, and announces shares and
 * rating pages through Device::TellOutside. A package check looks up its answer at once but raises
 * it from the main-thread queue, so the caller gets control back before listeners run. The
 * registered reset empties the records and the test list together with the event's listeners.
 */
#include "platform/NativePlugin.h"

#include <algorithm>
#include <optional>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/Device.h"

namespace platform {
namespace {

struct State {
  std::vector<NativePlugin::Share> shares;
  std::vector<std::string> checkedPackages;
  std::vector<std::string> ratingPages;
  // Unset means the app setting decides; a set but empty list means that nothing is installed.
  std::optional<std::vector<std::string>> testPackages;
};

State& S() {
  static State state;
  return state;
}

const bool registered = engine::Statics::Register([] {
  S() = State{};
  // Listeners are dropped too, so they have to subscribe again after a reset.
  NativePlugin::OnPackageChecked.Clear();
});

bool IsInstalled(const std::string& package) {
  if (S().testPackages) {
    const auto& list = *S().testPackages;
    return std::find(list.begin(), list.end(), package) != list.end();
  }
  const nlohmann::json& all = AppSettings::All();
  const auto it = all.find("installedPackages");
  // A setting that is absent or not a list counts as nothing installed; entries that are not
  // strings are skipped below.
  if (it == all.end() || !it->is_array()) return false;
  for (const auto& entry : *it) {
    if (entry.is_string() && entry.get_ref<const std::string&>() == package) return true;
  }
  return false;
}

}  // namespace

engine::Event<const std::string&, bool> NativePlugin::OnPackageChecked;

void NativePlugin::ShareIntent(const std::string& caption, const std::string& text,
                               const std::string& package) {
  (void)registered;
  engine::Log::Debug("NativePlugin | Share to '" + package + "': " + text);
  Device::TellOutside("(share sheet for " + (package.empty() ? std::string("any app") : package) +
                      ": " + text + ")");
  S().shares.push_back(Share{caption, text, package});
}

void NativePlugin::CheckPackage(const std::string& package) {
  S().checkedPackages.push_back(package);
  const bool installed = IsInstalled(package);
  // Both values are captured by copy: the caller's string may be gone when the queue runs, and a
  // later change to the installed list does not alter this answer.
  engine::MainThreadQueue::Post(
      [package, installed] { OnPackageChecked.Raise(package, installed); });
}

void NativePlugin::OpenRatingPage(const std::string& storePageUrl) {
  engine::Log::Debug("NativePlugin | Opening the rating page " + storePageUrl);
  Device::TellOutside("(store opens the rating page " + storePageUrl + ")");
  S().ratingPages.push_back(storePageUrl);
}

const std::vector<NativePlugin::Share>& NativePlugin::Shares() {
  return S().shares;
}
const std::vector<std::string>& NativePlugin::CheckedPackages() {
  return S().checkedPackages;
}
const std::vector<std::string>& NativePlugin::RatingPagesOpened() {
  return S().ratingPages;
}

void NativePlugin::SetInstalledPackagesForTests(std::vector<std::string> packages) {
  S().testPackages = std::move(packages);
}

}  // namespace platform
