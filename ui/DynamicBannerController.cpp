/*
 * Keeps the last banner answer in two maps by slot and applies it to the views placed in the
 * scene. HandleServerResponse replaces both maps and sets all views with a DynamicBanner;
 * returning to the home screen runs a narrower pass over the daily-quiz and daily-category
 * banners, using the same maps. In both passes the font is resolved into the banner before the
 * view's Init, and Init's answer decides whether the view is active. A change among the top views
 * also restarts the carousel helper.
 */
#include "ui/DynamicBannerController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "ui/DynamicActionBanner.h"
#include "ui/DynamicBanner.h"
#include "ui/ScrollRectSnapHelper.h"
#include "ui/UIController.h"

namespace com::ondrel::Velmora::UI {

namespace {
// Resets the class's static state through the engine's registry. A new static member that must not
// carry over needs a line here too.
const bool registered = engine::Statics::Register([] {
  DynamicBannerController::Instance = nullptr;
  DynamicBannerController::OnDynamicBannerLoadingFinished.Clear();
});
}  // namespace

DynamicBannerController* DynamicBannerController::Instance = nullptr;
engine::Event<> DynamicBannerController::OnDynamicBannerLoadingFinished;

void DynamicBannerController::Awake() {
  (void)registered;
  Instance = this;
}

void DynamicBannerController::OnEnable() {
  screenChanged_ = UIController::OnGameScreenChanged.Subscribe(
      [this](UIController::GameScreen screen, UIController::GameScreenTab,
             const UIController::Params&) {
        if (screen == UIController::GameScreen::HomeScreen) RefreshSpecialQuizBanners();
      });
}

void DynamicBannerController::OnDisable() {
  screenChanged_ = {};
}

void DynamicBannerController::RefreshSpecialQuizBanners() {
  const auto refresh = [this](const std::vector<engine::GameObject*>& views,
                              const std::map<int, Scripts::Server::BannerStructPtr>& banners) {
    bool changed = false;
    for (engine::GameObject* view : views) {
      auto* bannerView = view ? view->GetComponent<DynamicBanner>() : nullptr;
      if (!bannerView) continue;
      const auto found = banners.find(bannerView->GetBannerPosition());
      // Unlike FillViews, this pass leaves a view without a banner as it is. Before the first
      // answer both maps are empty, so nothing changes.
      if (found == banners.end()) continue;
      using Scripts::Server::BannerActionType;
      const BannerActionType action = found->second->Action;
      if (action != BannerActionType::DailyQuiz && action != BannerActionType::DailyCategory)
        continue;
      found->second->Font = GetFont(found->second->FontName);
      // Has to be read before Init, which may deactivate the view itself. For a visible banner
      // whose quiz was just played, this is true and Init gives false, so the change is noticed;
      // read afterwards, both would be false.
      const bool wasShown = view->ActiveSelf();
      const bool shown = bannerView->Init(*found->second);
      view->SetActive(shown);
      changed = changed || shown != wasShown;
    }
    return changed;
  };
  // Only the top views sit in the carousel, so the result for the action views is not needed.
  const bool topChanged = refresh(TopBannerList, topBanner);
  refresh(ActionBannerList, actionBanner);
  if (topChanged && IsActiveAndEnabled())
    StartCoroutine(ToggleScrollHelper(), "ToggleScrollHelper");
}

void DynamicBannerController::OnDestroy() {
  // If another controller has taken over Instance in the meantime, it is left in place.
  if (Instance == this) Instance = nullptr;
}

// The comparison is exact, so "lobster" gives RobotoFont. The reference points to a member and is
// valid only as long as this controller.
const std::string& DynamicBannerController::GetFont(const std::string& fontName) const {
  return fontName == "Lobster" ? LobsterFont : RobotoFont;
}

std::map<int, Scripts::Server::BannerStructPtr> DynamicBannerController::BySlot(
    const BannerList& list) {
  std::map<int, Scripts::Server::BannerStructPtr> bySlot;
  if (!list) return bySlot;
  for (const auto& banner : *list) {
    if (!banner) continue;
    // The first banner of a slot wins; a second one must not stop the answer from being applied.
    if (!bySlot.emplace(banner->Slot, banner).second)
      engine::Log::Warning("DynamicBannerController | A second banner for slot " +
                           std::to_string(banner->Slot) + " is ignored");
  }
  return bySlot;
}

void DynamicBannerController::FillViews(
    const std::vector<engine::GameObject*>& views,
    const std::map<int, Scripts::Server::BannerStructPtr>& banners) {
  for (engine::GameObject* view : views) {
    if (!view) continue;
    auto* bannerView = view->GetComponent<DynamicBanner>();
    if (!bannerView) continue;
    const auto found = banners.find(bannerView->GetBannerPosition());
    // Stays false when the slot has no banner, so the view is hidden; an empty map from a missing
    // list hides them all.
    bool shown = false;
    if (found != banners.end()) {
      // The view reads Font, not FontName, so this must come before Init.
      found->second->Font = GetFont(found->second->FontName);
      shown = bannerView->Init(*found->second);
    }
    view->SetActive(shown);
  }
}

void DynamicBannerController::HandleServerResponse(const BannerList& topBannerList,
                                                   const BannerList& actionBannerList) {
  topBanner = BySlot(topBannerList);
  FillViews(TopBannerList, topBanner);
  // The helper is switched off only after a 0.2 s wait, so the action views are filled and the
  // event is raised before the carousel is touched.
  StartCoroutine(ToggleScrollHelper(), "ToggleScrollHelper");
  actionBanner = BySlot(actionBannerList);
  FillViews(ActionBannerList, actionBanner);
  OnDynamicBannerLoadingFinished.Raise();
}

engine::Routine DynamicBannerController::ToggleScrollHelper() {
  const engine::WaitForSeconds step{0.2};
  engine::Log::Debug("Start Toggle");
  co_await step;
  // With no carousel object or no helper on it, the routine just waits and logs.
  ScrollRectSnapHelper* helper = DotList ? DotList->GetComponent<ScrollRectSnapHelper>() : nullptr;
  if (helper) helper->SetEnabled(false);
  co_await step;
  if (helper) helper->SetEnabled(true);
  engine::Log::Debug("Finish Toggle");
  co_await engine::NextFrame{};
}

}  // namespace com::ondrel::Velmora::UI
