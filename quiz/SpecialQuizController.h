// The daily special quizzes: picks the category of the day (kept for the calendar day on the
// app clock), opens the quiz-of-the-day and category-of-the-day prompts with their larger
// rewards, and starts the special round when the player accepts a prompt.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/DateTime.h"
#include "quiz/QuizCategoryData.h"
#include "quiz/QuizController.h"
#include "ui/FeedbackScreenData.h"

namespace ScriptableObjects::Variables {
class BoolVariable;
}
namespace com::ondrel::Velmora {
class Currency;
}

namespace com::ondrel::Velmora::Quiz {

class SpecialQuizController : public engine::Component {
 public:
  using QuizType = QuizController::QuizType;

  static constexpr const char* LastCategoryOfTheDayIdKey = "LastCategoryOfTheDayId";
  static constexpr const char* LastCategoryOfTheDaySelectingDateTimeUtcKey =
      "LastCategoryOfTheDaySelectingDateTimeUtc";

  static SpecialQuizController* Instance;
  // The category-of-the-day prompt is opening with this category.
  static engine::Event<const QuizCategory::QuizCategoryDataPtr&> OnSpecialQuizCategorySelected;

  // Scene references: the energy currency (the shared one unless the scene sets another) and
  // the coin boost flag (none: no boost).
  Velmora::Currency* energy = nullptr;
  ::ScriptableObjects::Variables::BoolVariable* isBoostModeActive = nullptr;

  // The special quiz whose prompt was opened last; back to Category on a tile or task tap.
  QuizType currentQuizType = QuizType::Category;
  // The prompt's category (none for a quiz of the day until its call-to-action).
  QuizCategory::QuizCategoryDataPtr currentQuizCategoryData;

  // Opens the quiz-of-the-day prompt (the no-energy start prompt when the energy is empty).
  void InitQuizOfTheDayFeedback();
  // Opens the category-of-the-day prompt: start, no energy, or the offer to buy it.
  void InitCategoryOfTheDayFeedack();
  // Today's category: the stored choice while it is from today's calendar day, else a new one
  // from the candidates (stored with the app clock's time); none when there is no candidate.
  QuizCategory::QuizCategoryDataPtr GetQuizCategoryOfTheDay();
  // Locked categories on odd days of the month (the others when none is locked), the
  // categories not locked on even days; yesterday's choice left out when another is there;
  // shuffled.
  std::vector<QuizCategory::QuizCategoryDataPtr> GetListOfCategoryOfTheDayCandidates() const;

  // The stored choice: its id (empty when none) and when it was made (NullDateTime when unset).
  static std::string LastCategoryOfTheDayId();
  static void SetLastCategoryOfTheDayId(const std::string& id);
  static platform::DateTime LastCategoryOfTheDaySelectingDateTimeUtc();
  static void SetLastCategoryOfTheDaySelectingDateTimeUtc(platform::DateTime utc);

  // A prompt's call-to-action: starts the special round or buys the locked category of the day.
  void HandleOnFeedbackScreenCallToAction(const UI::FeedbackScreenDataPtr& data);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Velmora::Currency& Energy() const;

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Quiz
