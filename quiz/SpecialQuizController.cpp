/*
 * Keeps one pending special quiz, a type plus a category, between opening its prompt and the
 * player's answer to it. The two Init methods set that pair, fill a dialog record according to
 * energy and ownership, and open it; the shared call-to-action event later comes back to the
 * handler, which loads the round or buys the category from the same pair. The daily category is
 * stored in the player preferences as an id and a time, which must be written together. Tapping an
 * ordinary category tile or a daily task switches the type back, so the handler then leaves
 * starting the round alone.
 */
#include "quiz/SpecialQuizController.h"

#include <algorithm>
#include <utility>

#include "core/Balancing.h"
#include "core/BoolVariable.h"
#include "core/Helpers.h"
#include "core/TimeController.h"
#include "economy/Currency.h"
#include "economy/Reward.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/DailyTask.h"
#include "offers/UIDailyTaskEntry.h"
#include "platform/PlayerPrefs.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/UIQuizCategoryItem.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::Quiz {

using QuizCategory::QuizCategoryController;
using QuizCategory::QuizCategoryData;
using QuizCategory::QuizCategoryDataPtr;
using Scripts::Helpers;
using UI::FeedbackScreenDataPtr;
using UI::FeedbackScreenType;
using UI::UIFeedbackController;

SpecialQuizController* SpecialQuizController::Instance = nullptr;
engine::Event<const QuizCategoryDataPtr&> SpecialQuizController::OnSpecialQuizCategorySelected;

namespace {

// The constant exists so that the registration runs during static initialisation; the callback
// drops the instance pointer and the event's listeners, neither of which may outlive a reset of
// the statics.
const bool registered = engine::Statics::Register([] {
  SpecialQuizController::Instance = nullptr;
  SpecialQuizController::OnSpecialQuizCategorySelected.Clear();
});

// Falls back to default values when no balancing instance exists, so callers need no null check.
// Fetch it anew for each use, since the instance can change.
const BalancingValues& Tuning() {
  static const BalancingValues defaults;
  return Balancing::Instance ? static_cast<const BalancingValues&>(*Balancing::Instance) : defaults;
}

}  // namespace

void SpecialQuizController::Awake() {
  (void)registered;
  Instance = this;
  if (!energy) energy = &Currency::GetShared(CurrencyType::Energy);
}

void SpecialQuizController::OnDestroy() {
  // Cleared only when it still points here, so destroying an older component cannot unregister a
  // newer one.
  if (Instance == this) Instance = nullptr;
}

void SpecialQuizController::OnEnable() {
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const FeedbackScreenDataPtr& data) { HandleOnFeedbackScreenCallToAction(data); });
  // This and the next subscription change only the type; the category left by an earlier prompt
  // stays in place.
  subscriptions_ += QuizCategory::UIQuizCategoryItem::OnQuizCategoryItemSelect.Subscribe(
      [this](const QuizCategoryDataPtr&) { currentQuizType = QuizType::Category; });
  subscriptions_ += Offerwall::UIDailyTaskEntry::OnDailyTaskSelected.Subscribe(
      [this](const Offerwall::DailyTask&) { currentQuizType = QuizType::Category; });
}

void SpecialQuizController::OnDisable() {
  subscriptions_.Clear();
}

Currency& SpecialQuizController::Energy() const {
  // Covers calls made before Awake has filled the pointer.
  return energy ? *energy : Currency::GetShared(CurrencyType::Energy);
}

// --- stored choice ---

std::string SpecialQuizController::LastCategoryOfTheDayId() {
  return platform::PlayerPrefs::GetString(LastCategoryOfTheDayIdKey);
}

void SpecialQuizController::SetLastCategoryOfTheDayId(const std::string& id) {
  platform::PlayerPrefs::SetString(LastCategoryOfTheDayIdKey, id);
}

platform::DateTime SpecialQuizController::LastCategoryOfTheDaySelectingDateTimeUtc() {
  const int64_t unix =
      platform::PlayerPrefs::GetInt64(LastCategoryOfTheDaySelectingDateTimeUtcKey, -1);
  // A missing entry reads as -1; zero and negative times count as unset too.
  if (unix <= 0) return TimeController::NullDateTime;
  return Helpers::TimeFromUnixTimestamp(unix);
}

void SpecialQuizController::SetLastCategoryOfTheDaySelectingDateTimeUtc(platform::DateTime utc) {
  platform::PlayerPrefs::SetInt64(LastCategoryOfTheDaySelectingDateTimeUtcKey,
                                  Helpers::UnixTimestampFromDateTime(utc));
}

// --- category of the day ---

QuizCategoryDataPtr SpecialQuizController::GetQuizCategoryOfTheDay() {
  auto* catalogue = QuizCategoryController::Instance;
  if (!catalogue) return nullptr;
  const std::string lastId = LastCategoryOfTheDayId();
  // Today's choice stands whatever its state is now; an id the catalogue lost is replaced.
  if (!lastId.empty() &&
      !Helpers::IsAtLeastOneDayLater(LastCategoryOfTheDaySelectingDateTimeUtc()) &&
      catalogue->IsQuizCategoryValid(lastId)) {
    // A null lookup falls through to a new draw instead of being returned.
    if (auto category = catalogue->GetQuizCategoryById(lastId)) return category;
  }

  // Must run before the new id is stored, because the candidate list reads the stored id to leave
  // out the previous choice.
  const std::vector<QuizCategoryDataPtr> candidates = GetListOfCategoryOfTheDayCandidates();
  if (candidates.empty()) return nullptr;
  // The list is already shuffled, so taking its front is the random pick.
  const std::string id = candidates.front()->ID;
  SetLastCategoryOfTheDayId(id);
  // Without a fresh time the new id would be judged by the old choice's date and could be replaced
  // again on the next call.
  SetLastCategoryOfTheDaySelectingDateTimeUtc(TimeController::CurrentServerUTCTime());
  engine::Log::Debug("SpecialQuizController | Category of the day: " + id);
  return catalogue->GetQuizCategoryById(id);
}

std::vector<QuizCategoryDataPtr> SpecialQuizController::GetListOfCategoryOfTheDayCandidates()
    const {
  std::vector<QuizCategoryDataPtr> candidates;
  auto* catalogue = QuizCategoryController::Instance;
  if (!catalogue) return candidates;
  // Odd days favour a category the player does not own yet.
  if (TimeController::CurrentServerUTCTime().Day() % 2 == 1) {
    // The test uses the day of the month, so the turns do not strictly alternate: a 31st is
    // followed by a 1st, and both favour locked categories.
    candidates = catalogue->GetListOfAllLockedQuizCategories();
    if (candidates.empty()) candidates = catalogue->GetListOfAllUnlockedQuizCategories();
  } else {
    candidates = catalogue->GetListOfAllUnlockedQuizCategories();
  }
  const std::string lastId = LastCategoryOfTheDayId();
  // Yesterday's category is not chosen again while another one is there.
  if (!lastId.empty() && candidates.size() > 1) {
    // The size check above keeps a sole candidate even if it was the last choice. With A and B
    // available and A stored, only B remains.
    std::erase_if(candidates,
                  [&lastId](const QuizCategoryDataPtr& c) { return c && c->ID == lastId; });
  }
  Helpers::Shuffle(candidates);
  return candidates;
}

// --- prompts ---

void SpecialQuizController::InitQuizOfTheDayFeedback() {
  currentQuizType = QuizType::QuizOfTheDay;
  // Emptied so that the handler asks the quiz controller for its current category instead of
  // reusing one left by a category-of-the-day prompt.
  currentQuizCategoryData.reset();
  auto* feedback = UIFeedbackController::Instance;
  if (!feedback) {
    engine::Log::Warning("SpecialQuizController | No dialog registry to open the quiz of the day");
    return;
  }
  FeedbackScreenDataPtr data;
  if (Energy().IsEmpty(false)) {
    data = feedback->GetFeedbackScreenData(FeedbackScreenType::StartQuizNoEnergy);
    // This prompt names no category, whereas the category-of-the-day prompt writes a name into
    // this field for the same dialog type.
    if (data) data->ImageText.clear();
  } else {
    data = feedback->GetFeedbackScreenData(FeedbackScreenType::QuizOfTheDay);
  }
  if (!data) {
    engine::Log::Warning("SpecialQuizController | No dialog record for the quiz of the day");
    return;
  }
  data->ImageSpriteString = "Image_DailyQuiz_Icon";
  feedback->OpenFeedbackScreen(data);
}

void SpecialQuizController::InitCategoryOfTheDayFeedack() {
  // Set before the category is known; if none is found, the type stays and the category is null,
  // so the handler tries the quiz controller's category.
  currentQuizType = QuizType::CategoryOfTheDay;
  currentQuizCategoryData = GetQuizCategoryOfTheDay();
  if (!currentQuizCategoryData) {
    engine::Log::Warning("Unable to show category of the day feedback, it's null");
    return;
  }
  // Held by value: a listener may open another prompt and replace the member.
  const QuizCategoryDataPtr category = currentQuizCategoryData;
  // Raised before the dialog is looked up, so listeners learn of the category even when no prompt
  // can be opened.
  OnSpecialQuizCategorySelected.Raise(category);

  auto* feedback = UIFeedbackController::Instance;
  if (!feedback) {
    engine::Log::Warning(
        "SpecialQuizController | No dialog registry to open the category of the day");
    return;
  }
  FeedbackScreenDataPtr data;
  // Every state other than locked counts as playable here; energy then decides between the two
  // start dialogs.
  if (category->CurrentState != QuizCategoryData::State::Locked) {
    data = feedback->GetFeedbackScreenData(Energy().IsEmpty(false)
                                               ? FeedbackScreenType::StartQuizNoEnergy
                                               : FeedbackScreenType::CategoryOfTheDay);
    if (data) {
      const BalancingValues& tuning = Tuning();
      // This amount only goes into the dialog record; nothing is granted here. If the values were
      // 10 questions and a factor of 3, it would show 30 coins, or 60 with a boost factor of 2.
      int coins = tuning.QuestionsPerQuiz * tuning.QuizCategoryOfTheDayVisualRewardFactor;
      if (isBoostModeActive && isBoostModeActive->IsTrue()) coins *= tuning.BoostModeCoinFactor;
      data->Reward = std::make_shared<Reward>(RewardType::Coins, coins);
    }
  } else {
    data = feedback->GetFeedbackScreenData(FeedbackScreenType::CategoryOfTheDayNotOwned);
    // A locked category shows its price on the button in place of a coin reward.
    if (data) data->CallToActionButtonTextReward = category->GetPriceReward();
  }
  if (!data) {
    engine::Log::Warning("SpecialQuizController | No dialog record for the category of the day");
    return;
  }
  // Picture and name are set after the branches because all three dialogs need them.
  data->ImageSpriteString = ::SpriteAtlasController::GetQuizCategorySpriteName(category->ID);
  data->ImageText = category->Name;
  feedback->OpenFeedbackScreen(data);
}

void SpecialQuizController::HandleOnFeedbackScreenCallToAction(const FeedbackScreenDataPtr& data) {
  if (!data) return;
  // The borrowed category is kept in the member, so later calls reuse it until a prompt replaces
  // or clears it.
  if (!currentQuizCategoryData && QuizController::Instance)
    currentQuizCategoryData = QuizController::Instance->GetCurrentQuizCategoryData();
  if (!currentQuizCategoryData) {
    // Every dialog's call-to-action comes here; only the ones this handles need a category.
    const bool handled =
        data->Type == FeedbackScreenType::StartQuiz || data->Type == FeedbackScreenType::CategoryPurchaseSuccess ||
        data->Type == FeedbackScreenType::QuizOfTheDay || data->Type == FeedbackScreenType::CategoryOfTheDay ||
        data->Type == FeedbackScreenType::StartQuizNoEnergy ||
        data->Type == FeedbackScreenType::CategoryOfTheDayNotOwned;
    // A missing category is expected for unrelated dialogs, so those are logged at debug level
    // only.
    engine::Log::Write(handled ? engine::LogLevel::Warning : engine::LogLevel::Debug,
                       "HandleOnFeedbackScreenCallToAction currentQuizCategoryData is null. Call init() first");
    return;
  }
  switch (data->Type) {
    case FeedbackScreenType::StartQuiz:
    case FeedbackScreenType::CategoryPurchaseSuccess:
    case FeedbackScreenType::QuizOfTheDay:
    case FeedbackScreenType::CategoryOfTheDay:
    case FeedbackScreenType::StartQuizNoEnergy:
      // An ordinary category round is not started from here; only the two special types load a
      // quiz, including when the player accepts the no-energy dialog.
      if (currentQuizType != QuizType::Category && QuizController::Instance)
        QuizController::Instance->LoadQuiz(currentQuizType, currentQuizCategoryData);
      break;
    case FeedbackScreenType::CategoryOfTheDayNotOwned:
      // Buying does not depend on the quiz type, only on the dialog type and the remembered
      // category.
      if (auto* catalogue = QuizCategoryController::Instance)
        catalogue->BuyQuizCategory(currentQuizCategoryData);
      break;
    default:
      break;
  }
}

}  // namespace com::ondrel::Velmora::Quiz
