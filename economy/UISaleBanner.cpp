/*
 * Shows the active sale and opens the matching screen on a tap. Init switches the banner's own
 * object off when no sale runs, so the screen-change subscription must outlive OnDisable: it is
 * what switches the object on again, and the next OnEnable then looks for a sale afresh.
 */
#include "economy/UISaleBanner.h"

#include "core/Helpers.h"
#include "economy/SalesController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace com::ondrel::Velmora::UI {

void UISaleBanner::Awake() { button_ = GetComponent<engine::Button>(); }

void UISaleBanner::OnEnable() {
  // Guards against a second screen subscription, since OnEnable runs again after each
  // reactivation. The screen current at the first enable is remembered as the banner's own.
  if (!isSubscribed_) {
    isSubscribed_ = true;
    myGameScreen_ = UIController::CurrentGameScreen();
    screenChanges_ = UIController::OnGameScreenChanged.Subscribe(
        [this](UIController::GameScreen screen, UIController::GameScreenTab, const UIController::Params&) {
          HandleOnGameScreenChanged(screen);
        });
  }
  if (button_) click_ = button_->onClick.Subscribe([this] { ActionClick(); });
  // Comes last because it may switch the object off, and OnDisable then drops the tap subscription
  // made just above.
  Init();
}

void UISaleBanner::OnDisable() { click_.Reset(); }

void UISaleBanner::Init() {
  const Sale* sale = Scripts::SalesController::GetActiveSale();
  if (!sale) {
    GetGameObject().SetActive(false);
    return;
  }
  GetGameObject().SetActive(true);
  if (bannerBackgroundImage) bannerBackgroundImage->color = sale->SaleBannerColor;
  if (bannerTitleText) {
    bannerTitleText->color = sale->SaleBannerColor;
    bannerTitleText->text = Scripts::Helpers::GetLocalizedString(sale->SaleBannerTitleLocaKey);
  }
  if (bannerDescText)
    bannerDescText->text = Scripts::Helpers::GetLocalizedString(sale->SaleBannerDescLocaKey);
}

void UISaleBanner::ActionClick() {
  // Looked up again, as the sale may have ended since the banner was drawn.
  const Sale* sale = Scripts::SalesController::GetActiveSale();
  if (!sale) return;
  using GS = UIController::GameScreen;
  using Tab = UIController::GameScreenTab;
  switch (sale->SaleType) {
    case Sale::Type::Robo:
      UIController::OpenScreen(GS::Bank, Tab::Bank_Bank);
      break;
    case Sale::Type::Payouts:
      UIController::OpenScreen(GS::Bank, Tab::Bank_Vouchers);
      break;
    case Sale::Type::Category:
      UIController::OpenScreen(GS::QuizThemes, Tab::None);
      break;
    default:
      break;
  }
}

void UISaleBanner::HandleOnGameScreenChanged(UIController::GameScreen screen) {
  // Switched on when another screen opens, whether or not a sale runs; with none, Init hides it
  // again.
  if (screen != myGameScreen_ && !GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
}

}  // namespace com::ondrel::Velmora::UI
