/*
 * Answers a shortage of diamonds with the NotEnoughDiamonds dialog; without a feedback controller
 * the call does nothing.
 */
#include "economy/CurrencyDiamond.h"

#include "ui/FeedbackScreenType.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora {

void CurrencyDiamond::ShowNotEnoughCurrencyFeedback() const {
  if (auto* feedback = UI::UIFeedbackController::Instance)
    feedback->OpenFeedbackScreen(UI::FeedbackScreenType::NotEnoughDiamonds);
}

}  // namespace com::ondrel::Velmora
