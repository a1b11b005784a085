/*
 * Answers a shortage of depot coins with the NotEnoughCoins dialog; without a feedback controller
 * the call does nothing.
 */
#include "economy/CurrencyDepotCoin.h"

#include "ui/FeedbackScreenType.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora {

void CurrencyDepotCoin::ShowNotEnoughCurrencyFeedback() const {
  if (auto* feedback = UI::UIFeedbackController::Instance)
    feedback->OpenFeedbackScreen(UI::FeedbackScreenType::NotEnoughCoins);
}

}  // namespace com::ondrel::Velmora
