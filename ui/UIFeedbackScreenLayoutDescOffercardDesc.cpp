#include "ui/UIFeedbackScreenLayoutDescOffercardDesc.h"

#include "engine/Statics.h"

namespace com::ondrel::Velmora::UI {

std::function<int()> UIFeedbackScreenLayoutDescOffercardDesc::totalDiamondsInWork;

namespace {
const bool registered = engine::Statics::Register([] { UIFeedbackScreenLayoutDescOffercardDesc::totalDiamondsInWork = nullptr; });
}

int UIFeedbackScreenLayoutDescOffercardDesc::TotalDiamondsInWork() {
  (void)registered;
  return totalDiamondsInWork ? totalDiamondsInWork() : 0;
}

void UIFeedbackScreenLayoutDescOffercardDesc::Init() {
  UIFeedbackScreen::Init();
  SetImage(offerCardImage, offerCardText1, offerCardText2);
  const Placeholders value{{"[value]", std::to_string(TotalDiamondsInWork())}};
  SetFirstDescriptionKey(firstDescriptionText, &value);
  SetSecondDescriptionKey(secondDescriptionText);
  SetThirdDescriptionKey(thirdDescriptionText);
  SetFourthDescriptionKey(fourthDiscriptionText);
}

}  // namespace com::ondrel::Velmora::UI
