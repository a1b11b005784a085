/*
 * Fills the offer card and its four descriptions after the base panel, putting a live converter
 * figure into the first.
 */
#include "ui/UIFeedbackScreenLayoutDescOffercardDesc.h"

#include "economy/CurrencyConverterController.h"

namespace com::ondrel::Velmora::UI {

void UIFeedbackScreenLayoutDescOffercardDesc::Init() {
  UIFeedbackScreen::Init();
  SetImage(offerCardImage, offerCardText1, offerCardText2);
  auto* converter = Scripts::CurrencyConverterController::Instance;
  // Counted once per opening, so the text does not follow later changes; without a converter
  // "[value]" becomes "0".
  const Placeholders value{{"[value]", std::to_string(converter ? converter->GetTotalDiamondsInWork() : 0)}};
  SetFirstDescriptionKey(firstDescriptionText, &value);
  SetSecondDescriptionKey(secondDescriptionText);
  SetThirdDescriptionKey(thirdDescriptionText);
  SetFourthDescriptionKey(fourthDiscriptionText);
}

}  // namespace com::ondrel::Velmora::UI
