/*
 * Connects the banner's button to ActionOnQuizBanner for as long as the banner is enabled. A tap
 * goes first to the special quiz controller, then to analytics and last to the listeners of the
 * static event, which all banners share.
 */
#include "ui/UIActionBanner.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Statics.h"
#include "quiz/SpecialQuizController.h"
#include "server/AnalyticsController.h"
#include "server/QuizServerCommunicationController.h"

namespace com::ondrel::Velmora::UI {

engine::Event<UIActionBanner::QuizType> UIActionBanner::OnActionBannerClicked;

namespace {

const bool registered =
    engine::Statics::Register([] { UIActionBanner::OnActionBannerClicked.Clear(); });

}  // namespace

void UIActionBanner::OnEnable() {
  (void)registered;
  // Both this call and Init are virtual, so a subclass changes the tap or the content without
  // subscribing itself.
  if (auto* button = GetComponent<engine::Button>())
    tapHandler_ = button->onClick.Subscribe([this] { ActionOnQuizBanner(); });
  Init();
}

void UIActionBanner::OnDisable() {
  // The handler holds a bare this pointer, so it is dropped before the banner can go away.
  tapHandler_ = {};
}

void UIActionBanner::ActionOnQuizBanner() {
  auto* special = Quiz::SpecialQuizController::Instance;
  switch (quizType) {
    case QuizType::QuizOfTheDay:
      if (special) special->InitQuizOfTheDayFeedback();
      break;
    case QuizType::CategoryOfTheDay:
      if (special) special->InitCategoryOfTheDayFeedack();
      break;
    // Opens no prompt, but the tap is still logged and raised below.
    case QuizType::Category:
      break;
  }
  if (auto* analytics = Scripts::AnalyticsController::Instance) {
    analytics->LogEvent(Scripts::Server::QuizServerCommunicationController::QuizTypeName(quizType),
                        "Step", "OnBannerClicked");
  }
  OnActionBannerClicked.Raise(quizType);
}

}  // namespace com::ondrel::Velmora::UI
