/*
 * Controls two independent properties of one content object: its active flag, decided on each
 * screen change, and its top offset, set on enabling or when MoveCoinBoostBarIfSaleIsActive is
 * called.
 */
#include "economy/UICoinFillBarShowHide.h"

#include <algorithm>

#include "economy/SalesController.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace com::ondrel::Velmora::UI {
namespace {

// The sale's banner runs along the top while a weekly sale is active.
bool IsSaleActive() {
  return Scripts::SalesController::GetActiveSale() != nullptr;
}

}  // namespace

void UICoinFillBarShowHide::OnEnable() {
  screenChanged_ = UIController::OnGameScreenChanged.Subscribe(
      [this](UIController::GameScreen screen, UIController::GameScreenTab, const UIController::Params&) {
        // An empty filter finds no match, so the content then shows on every screen.
        if (content)
          content->SetActive(std::find(gameScreenFilter.begin(), gameScreenFilter.end(), screen) ==
                             gameScreenFilter.end());
      });
  MoveCoinBoostBarIfSaleIsActive();
}

void UICoinFillBarShowHide::OnDisable() {
  screenChanged_.Reset();
}

void UICoinFillBarShowHide::MoveCoinBoostBarIfSaleIsActive() {
  if (!content) return;
  auto* rect = content->GetComponent<engine::RectTransform>();
  if (!rect) return;
  // Zero is written as well when there is no sale, which takes back an offset set by an earlier
  // call.
  rect->SetOffsetMax({0, IsSaleActive() ? SaleOffset : 0});
}

}  // namespace com::ondrel::Velmora::UI
