// Base of every dialog view. All views stay enabled and listen to the registry's open event;
// the view whose layout matches the opened record shows and fills its panel, the others hide.
// A view turns the player's taps into the two outcome events the whole app listens to.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/FeedbackScreenData.h"
#include "ui/FeedbackScreenLayout.h"
#include "ui/FeedbackScreenType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIFeedbackScreen : public engine::Component {
 public:
  // Ordered placeholder replacements ("[value]" -> "2").
  using Placeholders = std::vector<std::pair<std::string, std::string>>;

  FeedbackScreenLayout feedbackScreenLayout = FeedbackScreenLayout::None;
  engine::GameObject* contentPanel = nullptr;
  engine::GameObject* closeButton = nullptr;
  engine::Text* titleText = nullptr;
  engine::Image* buttonImage = nullptr;
  engine::Text* buttonText = nullptr;
  engine::Image* buttonRewardImage = nullptr;
  engine::Text* buttonRewardText = nullptr;
  engine::Button* backgroundCloseButton = nullptr;
  FeedbackScreenDataPtr currentFeedbackScreenData;

  // Raised after the call-to-action hid the dialog.
  static engine::Event<const FeedbackScreenDataPtr&> OnFeedbackScreenCallToAction;
  // Raised after the close button, a tap beside the panel or a remote close hid the dialog.
  static engine::Event<FeedbackScreenType> OnFeedbackScreenClosed;

  // The translation of a record key; a key without translation is the text itself.
  std::string GetLocalizedString(const LocalizedString& key, const Placeholders* placeholders = nullptr) const;
  // Hides the panel; raises nothing.
  void Close();

  // Bound to the view's buttons; public so screens and tests can tap them.
  void OnCallToAction();
  void OnClose();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Fills the panel from currentFeedbackScreenData.
  virtual void Init();

  void SetFirstDescriptionKey(engine::Text* text, const Placeholders* placeholders = nullptr);
  void SetSecondDescriptionKey(engine::Text* text, const Placeholders* placeholders = nullptr);
  void SetThirdDescriptionKey(engine::Text* text, const Placeholders* placeholders = nullptr);
  void SetFourthDescriptionKey(engine::Text* text, const Placeholders* placeholders = nullptr);
  void SetImage(engine::Image* image);
  void SetImage(engine::Image* image, engine::Text* text);
  void SetImage(engine::Image* image, engine::Text* text, engine::Text* text2);
  void SetReward(engine::Image* rewardImage, engine::Text* rewardValueText);
  void ReplaceTitlePlaceholderWithImageText(const std::string& identifier);
  void SetPrice(engine::Text* crossedPrice, engine::Text* finalPrice);
  void SetSaleTag(engine::Image* saleTagImage, engine::Text* saleTagText);

 private:
  void HandleOnFeedbackScreenOpened(const FeedbackScreenDataPtr& data);
  void HandleOnFeedbackScreenRemoteClose(FeedbackScreenType type);

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
