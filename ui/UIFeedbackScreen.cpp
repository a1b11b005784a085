/*
 * Takes a dialog record from the controller's open event to a filled panel, and the player's tap
 * back out as a static event. Each enabled view stores the opened record, but only the one with
 * the matching layout runs the virtual Init. Derived views call the base Init first and then the
 * Set helpers, which read currentFeedbackScreenData without a null check and so need a stored
 * record. Both outcomes hide the panel before their event goes out through
 * UIFeedbackController::RaiseDialogEvent.
 */
#include "ui/UIFeedbackScreen.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "platform/Localization.h"
#include "quiz/TutorialController.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::UI {

engine::Event<const FeedbackScreenDataPtr&> UIFeedbackScreen::OnFeedbackScreenCallToAction;
engine::Event<FeedbackScreenType> UIFeedbackScreen::OnFeedbackScreenClosed;

namespace {

// Both events are static and belong to no view, so their listeners are dropped through
// engine::Statics rather than by a component.
const bool registered = engine::Statics::Register([] {
  UIFeedbackScreen::OnFeedbackScreenCallToAction.Clear();
  UIFeedbackScreen::OnFeedbackScreenClosed.Clear();
});

engine::Button* ButtonOf(engine::GameObject* object) {
  return object ? object->GetComponent<engine::Button>() : nullptr;
}

// The right-to-left options are shared by the whole Localization class, so they are saved, set for
// this one lookup and put back; otherwise later lookups would inherit this key's settings.
std::string Translate(const std::string& key, bool fixForRTL, int maxLineLength, bool ignoreNumbers) {
  using platform::Localization;
  const auto saved = Localization::GetRightToLeftOptions();
  Localization::SetRightToLeftOptions(fixForRTL, maxLineLength, ignoreNumbers);
  std::string text = Localization::GetTranslation(key);
  Localization::SetRightToLeftOptions(saved.FixForRTL, saved.MaxLineLength, saved.IgnoreNumbers);
  return text;
}

// The search resumes behind the inserted text, so a replacement that contains the placeholder is
// not expanded again: "a" to "aa" turns "aba" into "aabaa" and stops.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // An empty search string is found at every position, which would keep the loop going.
  if (from.empty()) return;
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
}

std::string RewardValueText(const Reward& reward, bool plus) {
  return (plus ? "+" : "") + std::to_string(reward.rewardValue);
}

}  // namespace

// Falls back in two steps when a lookup comes back empty: first the same key with default options,
// then the key's own text. Placeholders are filled last, so they also work in an untranslated key.
std::string UIFeedbackScreen::GetLocalizedString(const LocalizedString& key, const Placeholders* placeholders) const {
  (void)registered;
  // IgnoreArabicFix and ConvertNumbers mean the opposite of the parameters they feed, hence the
  // two negations.
  std::string text = Translate(key.Key, !key.IgnoreArabicFix, key.MaxLineLength, !key.ConvertNumbers);
  if (text.empty()) text = Translate(key.Key, true, 0, true);
  if (text.empty()) text = key.Key;
  if (placeholders) {
    // Pairs run in list order, so a later pair also sees text inserted by an earlier one.
    for (const auto& [from, to] : *placeholders) ReplaceAll(text, from, to);
  }
  return text;
}

// The record stays in currentFeedbackScreenData, which lets both outcome methods read it after
// hiding the panel.
void UIFeedbackScreen::Close() {
  if (contentPanel) contentPanel->SetActive(false);
}

void UIFeedbackScreen::OnCallToAction() {
  Close();
  // A listener may open the next dialog during the event and so replace currentFeedbackScreenData;
  // the local pointer keeps this outcome tied to its own record. The lambda holds it by reference
  // and must run before this method returns.
  const FeedbackScreenDataPtr data = currentFeedbackScreenData;
  UIFeedbackController::RaiseDialogEvent([&data] { OnFeedbackScreenCallToAction.Raise(data); });
}

void UIFeedbackScreen::OnClose() {
  Close();
  // The type is taken before the event is raised, and is None if no record was ever stored.
  const FeedbackScreenType type = currentFeedbackScreenData ? currentFeedbackScreenData->Type : FeedbackScreenType::None;
  UIFeedbackController::RaiseDialogEvent([type] { OnFeedbackScreenClosed.Raise(type); });
}

void UIFeedbackScreen::OnEnable() {
  subscriptions_ += UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
      [this](const FeedbackScreenDataPtr& data) { HandleOnFeedbackScreenOpened(data); });
  subscriptions_ += UIFeedbackController::OnFeedbackScreenRemoteClose.Subscribe(
      [this](FeedbackScreenType type) { HandleOnFeedbackScreenRemoteClose(type); });
  if (auto* b = ButtonOf(closeButton)) subscriptions_ += b->onClick.Subscribe([this] { OnClose(); });
  if (backgroundCloseButton) subscriptions_ += backgroundCloseButton->onClick.Subscribe([this] { OnClose(); });
  // The call-to-action button is looked up on the object that carries buttonImage.
  if (auto* b = buttonImage ? buttonImage->GetComponent<engine::Button>() : nullptr) {
    subscriptions_ += b->onClick.Subscribe([this] { OnCallToAction(); });
  }
  // Catches up with a dialog that was opened before this view was enabled and whose event it
  // therefore missed.
  if (auto open = UIFeedbackController::OpenFeedbackScreenData()) HandleOnFeedbackScreenOpened(open);
}

// The handlers capture this, so they must not stay subscribed; clearing also keeps a second
// OnEnable from doubling them.
void UIFeedbackScreen::OnDisable() { subscriptions_.Clear(); }

void UIFeedbackScreen::HandleOnFeedbackScreenOpened(const FeedbackScreenDataPtr& data) {
  if (!data) return;
  const bool mine = data->Layout == feedbackScreenLayout;
  if (contentPanel) contentPanel->SetActive(mine);
  // Stored even when the layout belongs to another view, so a hidden view can hold a record it
  // does not show.
  currentFeedbackScreenData = data;
  if (mine) Init();
}

// Since hidden views hold the latest record too, the active panel check is what keeps them from
// raising a second closed event. The view that matches goes through OnClose, just like a tap.
void UIFeedbackScreen::HandleOnFeedbackScreenRemoteClose(FeedbackScreenType type) {
  if (contentPanel && contentPanel->ActiveSelf() && currentFeedbackScreenData && currentFeedbackScreenData->Type == type) {
    OnClose();
  }
}

void UIFeedbackScreen::Init() {
  const FeedbackScreenData& d = *currentFeedbackScreenData;
  // The tutorial takes away both ways to close, even if the record allows closing. Instance is
  // tested first, so without a controller the record alone decides.
  const bool closeAvailable = d.HasCloseButton && !(Tutorial::TutorialController::Instance &&
                                                    Tutorial::TutorialController::IsInTutorial());
  if (closeButton) closeButton->SetActive(closeAvailable);
  if (backgroundCloseButton) backgroundCloseButton->interactable = closeAvailable;
  if (titleText) titleText->text = GetLocalizedString(d.TitleKey);
  if (buttonImage) {
    buttonImage->color = d.CallToActionButtonColor;
    // A width of zero or less means no override and leaves the button's width alone.
    if (d.OverrrideCTAButtonWidth > 0) {
      if (auto* rect = buttonImage->GetComponent<engine::RectTransform>()) {
        rect->SetWidth(static_cast<float>(d.OverrrideCTAButtonWidth));
      }
    }
  }
  if (buttonText) buttonText->text = GetLocalizedString(d.CallToActionButtonKey);
  if (buttonRewardImage) {
    // The record must carry a reward object here even when there is nothing to show; type None
    // then hides the picture and the value.
    const Reward& reward = *d.CallToActionButtonTextReward;
    const bool show = reward.rewardType != RewardType::None;
    buttonRewardImage->GetGameObject().SetActive(show);
    if (buttonRewardText) buttonRewardText->GetGameObject().SetActive(show);
    buttonRewardImage->sprite = SpriteAtlasController::GetRewardSprite(reward.rewardType);
    if (buttonRewardText) {
      buttonRewardText->text = RewardValueText(reward, d.IsAddPlusSignToCallToActionButtonTextReward);
    }
  }
}

// The four description setters differ only in the record key they read; a view without the text
// widget passes null and is skipped.
void UIFeedbackScreen::SetFirstDescriptionKey(engine::Text* text, const Placeholders* placeholders) {
  if (text) text->text = GetLocalizedString(currentFeedbackScreenData->FirstDescriptionKey, placeholders);
}

void UIFeedbackScreen::SetSecondDescriptionKey(engine::Text* text, const Placeholders* placeholders) {
  if (text) text->text = GetLocalizedString(currentFeedbackScreenData->SecondDescriptionKey, placeholders);
}

void UIFeedbackScreen::SetThirdDescriptionKey(engine::Text* text, const Placeholders* placeholders) {
  if (text) text->text = GetLocalizedString(currentFeedbackScreenData->ThirdDescriptionKey, placeholders);
}

void UIFeedbackScreen::SetFourthDescriptionKey(engine::Text* text, const Placeholders* placeholders) {
  if (text) text->text = GetLocalizedString(currentFeedbackScreenData->FourthDescriptionKey, placeholders);
}

void UIFeedbackScreen::SetImage(engine::Image* image) {
  if (!image) return;
  const FeedbackScreenData& d = *currentFeedbackScreenData;
  const bool appOffer = d.Type == FeedbackScreenType::AppOffer || d.Type == FeedbackScreenType::FyberDailyTaskOffer;
  // App offers bring their own sprite in the record, while other types name one to be looked up in
  // the atlas.
  image->sprite = appOffer ? d.AppOfferImageSprite : SpriteAtlasController::GetAtlasSprite(d.ImageSpriteString);
  image->color = d.ImageColor;
}

// The longer overloads build on the shorter ones, and captions are still written when the image is
// null.
void UIFeedbackScreen::SetImage(engine::Image* image, engine::Text* text) {
  SetImage(image);
  if (text) {
    text->color = currentFeedbackScreenData->ImageTextColor;
    text->text = currentFeedbackScreenData->ImageText;
  }
}

void UIFeedbackScreen::SetImage(engine::Image* image, engine::Text* text, engine::Text* text2) {
  SetImage(image, text);
  if (text2) {
    text2->color = currentFeedbackScreenData->ImageTextColor2;
    text2->text = currentFeedbackScreenData->ImageText2;
  }
}

// Needs a non-null Reward in the record, with type None standing for no reward. A value of 50
// reads "+50" with the plus flag set and "50" without.
void UIFeedbackScreen::SetReward(engine::Image* rewardImage, engine::Text* rewardValueText) {
  const FeedbackScreenData& d = *currentFeedbackScreenData;
  const bool show = d.Reward->rewardType != RewardType::None;
  if (rewardImage) {
    rewardImage->GetGameObject().SetActive(show);
    rewardImage->sprite = SpriteAtlasController::GetRewardSprite(d.Reward->rewardType);
  }
  if (rewardValueText) {
    rewardValueText->GetGameObject().SetActive(show);
    rewardValueText->text = RewardValueText(*d.Reward, d.IsAddPlusSignToCallToRewardText);
  }
}

// Works on the title already on display, so it has to follow the base Init, which writes that
// title anew.
void UIFeedbackScreen::ReplaceTitlePlaceholderWithImageText(const std::string& identifier) {
  if (titleText) ReplaceAll(titleText->text, identifier, currentFeedbackScreenData->ImageText);
}

// The final price is written regardless of whether there is a crossed one.
void UIFeedbackScreen::SetPrice(engine::Text* crossedPrice, engine::Text* finalPrice) {
  const FeedbackScreenData& d = *currentFeedbackScreenData;
  if (crossedPrice) {
    crossedPrice->GetGameObject().SetActive(d.HasCrossedPrice);
    if (d.HasCrossedPrice) crossedPrice->text = d.CrossedPriceString;
  }
  if (finalPrice) finalPrice->text = d.PriceString;
}

void UIFeedbackScreen::SetSaleTag(engine::Image* saleTagImage, engine::Text* saleTagText) {
  const FeedbackScreenData& d = *currentFeedbackScreenData;
  if (saleTagImage) {
    saleTagImage->GetGameObject().SetActive(d.HasSaleTag);
    if (d.HasSaleTag) saleTagImage->sprite = SpriteAtlasController::GetAtlasSprite(d.SaleTagSpriteString);
  }
  if (saleTagText) {
    // With a tag image present only the image is switched on or off; the text's own active state
    // is set just when it stands alone.
    if (!saleTagImage) saleTagText->GetGameObject().SetActive(d.HasSaleTag);
    if (d.HasSaleTag) saleTagText->text = d.SaleTagText;
  }
}

}  // namespace com::ondrel::Velmora::UI
