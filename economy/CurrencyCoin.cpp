/*
 * Chooses the dialog for missing coins from the current screen and from whether payments are
 * enabled. With payments the dialog opens as configured; without them its shared record is
 * rewritten before opening.
 */
#include "economy/CurrencyCoin.h"

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "ui/FeedbackScreenData.h"
#include "ui/FeedbackScreenType.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora {

void CurrencyCoin::ShowNotEnoughCurrencyFeedback() const {
  auto* feedback = UI::UIFeedbackController::Instance;
  // No dialog can be shown before the feedback controller exists; the call then does nothing.
  if (!feedback) return;
  using GS = UI::UIController::GameScreen;
  using Tab = UI::UIController::GameScreenTab;
  const Tab tab = UI::UIController::CurrentGameScreenTab();
  const bool bankTab = UI::UIController::CurrentGameScreen() == GS::Bank &&
                       (tab == Tab::Bank_Bank || tab == Tab::None);
  const UI::FeedbackScreenType type =
      bankTab ? UI::FeedbackScreenType::OutOfCoins : UI::FeedbackScreenType::NotEnoughCoins;
  // Before the tuning is available the device decides: payments count as off on iOS and on
  // elsewhere.
  const bool payments = Balancing::Instance ? Balancing::Instance->IsPaymentEnabled()
                                            : !Scripts::Helpers::IsIosDevice();
  if (payments) {
    feedback->OpenFeedbackScreen(type);
    return;
  }
  // Without payments there is nothing to buy: the record becomes a notice whose button only
  // closes it, and keeps that form for later openings.
  const UI::FeedbackScreenDataPtr data = feedback->GetFeedbackScreenData(type);
  if (!data) return;
  // The pointer leads to the controller's own record, so these three assignments change what the
  // next opening of this type shows.
  data->CallToActionButtonKey = UI::LocalizedString("Button.Ok");
  data->CallToActionButtonTargetScreen = GS::None;
  data->FirstDescriptionKey = UI::LocalizedString("Popup.OutOfCoins.Desc.IOS");
  feedback->OpenFeedbackScreen(data);
}

}  // namespace com::ondrel::Velmora
