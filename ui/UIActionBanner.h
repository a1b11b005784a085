// Base of the fixed banners that lead into the daily special quizzes: it fills itself each time
// it is enabled and, when tapped, opens the daily quiz's prompt, reports the tap and tells the
// quiz round which daily quiz the prompt starts.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "quiz/QuizCategoryData.h"
#include "server/QuizResponseDataStruct.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIActionBanner : public engine::Component {
 public:
  using QuizType = Scripts::Server::QuizType;

  // Raised after a tap on a daily-quiz banner.
  static engine::Event<QuizType> OnActionBannerClicked;

  // Scene widgets, filled by the subclasses; rewardGo is optional.
  engine::Image* backgroundImage = nullptr;
  engine::Text* titleText = nullptr;
  engine::Text* descriptionText = nullptr;
  engine::Text* rewardText = nullptr;
  engine::GameObject* rewardGo = nullptr;
  // The daily quiz this banner leads to.
  QuizType quizType = QuizType::Category;
  QuizCategory::QuizCategoryDataPtr currentQuizCategoryData;

  // The tap (the button on the banner's object): the prompt, the analytics event, then
  // OnActionBannerClicked.
  virtual void ActionOnQuizBanner();
  // Fills the banner; runs every time it is enabled.
  virtual void Init() {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription tapHandler_;
};

}  // namespace com::ondrel::Velmora::UI
