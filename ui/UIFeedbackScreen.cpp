#include "ui/UIFeedbackScreen.h"

#include "engine/Statics.h"

namespace com::ondrel::Velmora::UI {

engine::Event<const FeedbackScreenDataPtr&> UIFeedbackScreen::OnFeedbackScreenCallToAction;
engine::Event<FeedbackScreenType> UIFeedbackScreen::OnFeedbackScreenClosed;

namespace {
const bool registered = engine::Statics::Register([] {
  UIFeedbackScreen::OnFeedbackScreenCallToAction.Clear();
  UIFeedbackScreen::OnFeedbackScreenClosed.Clear();
});
}  // namespace

std::string UIFeedbackScreen::GetLocalizedString(const LocalizedString& key, const Placeholders*) const {
  (void)registered;
  return key.Key;
}
void UIFeedbackScreen::Close() {}
void UIFeedbackScreen::OnCallToAction() {}
void UIFeedbackScreen::OnClose() {}
void UIFeedbackScreen::OnEnable() {}
void UIFeedbackScreen::OnDisable() { subscriptions_.Clear(); }
void UIFeedbackScreen::Init() {}
void UIFeedbackScreen::SetFirstDescriptionKey(engine::Text*, const Placeholders*) {}
void UIFeedbackScreen::SetSecondDescriptionKey(engine::Text*, const Placeholders*) {}
void UIFeedbackScreen::SetThirdDescriptionKey(engine::Text*, const Placeholders*) {}
void UIFeedbackScreen::SetFourthDescriptionKey(engine::Text*, const Placeholders*) {}
void UIFeedbackScreen::SetImage(engine::Image*) {}
void UIFeedbackScreen::SetImage(engine::Image*, engine::Text*) {}
void UIFeedbackScreen::SetImage(engine::Image*, engine::Text*, engine::Text*) {}
void UIFeedbackScreen::SetReward(engine::Image*, engine::Text*) {}
void UIFeedbackScreen::ReplaceTitlePlaceholderWithImageText(const std::string&) {}
void UIFeedbackScreen::SetPrice(engine::Text*, engine::Text*) {}
void UIFeedbackScreen::SetSaleTag(engine::Image*, engine::Text*) {}
void UIFeedbackScreen::HandleOnFeedbackScreenOpened(const FeedbackScreenDataPtr&) {}
void UIFeedbackScreen::HandleOnFeedbackScreenRemoteClose(FeedbackScreenType) {}

}  // namespace com::ondrel::Velmora::UI
