// The daily special quizzes: the category of the day per calendar day on the app clock, the two
// prompts with their rewards, the call-to-action starting the special round, availability a day
// after the finish, the home banner taps and the prompt's category reaching the quiz round.
#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>
#include <vector>

#include "core/BoolVariable.h"
#include "engine/Button.h"
#include "quiz/SpecialQuizController.h"
#include "quiz/UIQuizCategoryItem.h"
#include "tests/quiz/QuizRoundTestApp.h"
#include "ui/DynamicBanner.h"
#include "ui/SpriteAtlasController.h"

namespace {

using namespace quiz_test;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using Quiz::SpecialQuizController;
using State = QuizCategory::QuizCategoryData::State;
using platform::DateTime;

// The result of TryCreate is dereferenced unchecked, so the arguments must form a real calendar
// date. The default of ten o'clock keeps cases that do not care about the time well away from
// midnight.
DateTime Utc(int year, int month, int day, int hour = 10, int minute = 0) {
  return *DateTime::TryCreate(year, month, day, hour, minute, 0);
}

// Drives the special quiz controller on a catalogue of four categories with a settable clock,
// energy and stored choice. SetUp leaves every category unlocked and the energy at 5, and a test
// then changes just what its case is about. Dialog buttons and tile taps are simulated by raising
// their events, while the results are read from the dialog records, the stored choice and the
// round controller.
class SpecialQuizControllerTest : public QuizRoundTest {
 protected:
  std::vector<ContentCategory> Categories() const override {
    // The sets of allowed choices in the day cases name these ids. A fifth category would become a
    // candidate wherever all are unlocked and could make those cases fail now and then.
    return {{"alpha", 4}, {"beta", 12}, {"gamma", 3}, {"delta", 5}};
  }

  void SetUp() override {
    QuizRoundTest::SetUp();
    special_ = &SceneRef().CreateGameObject("Special").AddComponent<SpecialQuizController>();
    Eng().StepFrames(1);
    SetStates({}, {});
    SetEnergy(5);
  }

  // Every category not named is unlocked.
  void SetStates(const std::vector<std::string>& locked, const std::vector<std::string>& cooldown) {
    // Starting from unlocked makes each call replace the one before it. An id given in both lists
    // ends in cooldown, because that list is applied last.
    for (const auto& category : catalogue_->QuizCategories())
      category->UpdateState(State::Unlocked);
    for (const auto& id : locked) Category(id)->UpdateState(State::Locked);
    for (const auto& id : cooldown) Category(id)->UpdateState(State::Cooldown);
  }
  void SetEnergy(int amount) {
    Currency& energy = EnergyCurrency();
    // Emptied first, so the result is exactly the given amount whatever was there before; zero
    // leaves the player without energy.
    energy.Remove(energy.Amount());
    energy.Add(amount);
  }
  // Plays the part of an earlier session: the id says what was chosen and the time says for which
  // day, and the controller needs both to decide whether the choice still stands.
  static void StoreChoice(const std::string& id, DateTime when) {
    SpecialQuizController::SetLastCategoryOfTheDayId(id);
    SpecialQuizController::SetLastCategoryOfTheDaySelectingDateTimeUtc(when);
  }
  // This is the record the controller itself fills before opening a dialog, so a test can leave
  // old values in it beforehand and read the new ones afterwards.
  UI::FeedbackScreenDataPtr Record(FeedbackScreenType type) const {
    return feedback_->GetFeedbackScreenData(type);
  }
  // Works whether or not that dialog is open, which lets a test send an action that does not fit
  // the current prompt.
  void CallToAction(FeedbackScreenType type) {
    UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(Record(type));
  }
  // Asking has a side effect: when no choice stands for today, the controller makes one and stores
  // its id and time. No candidate comes back as an empty string.
  std::string TodaysId() {
    const auto category = special_->GetQuizCategoryOfTheDay();
    return category ? category->ID : std::string();
  }

  SpecialQuizController* special_ = nullptr;
};

// --- the category of the day ---

struct DayCase {
  const char* Name;
  DateTime AskedAt;
  std::vector<std::string> Locked;
  std::vector<std::string> Cooldown;
  std::string StoredId;  // empty: no earlier choice
  // Ignored when there is no stored id.
  DateTime StoredAt;
  // A set, because several categories can be equally valid and the test must not depend on which
  // of them is picked.
  std::set<std::string> Allowed;  // empty: no category
  // Tells which time must be stored afterwards: that of the earlier choice, or that of the
  // question.
  bool KeepsStoredChoice;
};

// Odd days prefer locked categories and fall back to the others; even days accept only those not
// locked, cooldown included. The previous day's choice is left out unless it is the sole
// candidate. On 3 March with alpha and beta locked and alpha chosen the day before, beta remains;
// on 4 March with the same two locked and gamma chosen before, delta remains. Parity is that of
// the day of the month, so 31 March and 1 April both prefer locked ones.
const DayCase kDayCases[] = {
    {"OddDayTakesALockedOneOtherThanYesterdays",
     Utc(2026, 3, 3),
     {"alpha", "beta"},
     {},
     "alpha",
     Utc(2026, 3, 2),
     {"beta"},
     false},
    {"SingleCandidateIsChosenAgain",
     Utc(2026, 3, 3),
     {"alpha"},
     {},
     "alpha",
     Utc(2026, 3, 2),
     {"alpha"},
     false},
    {"OddDayWithoutLockedTakesTheOthers",
     Utc(2026, 3, 3),
     {},
     {},
     "alpha",
     Utc(2026, 3, 2),
     {"beta", "gamma", "delta"},
     false},
    {"EvenDayTakesOnlyCategoriesNotLocked",
     Utc(2026, 3, 4),
     {"alpha", "beta"},
     {},
     "gamma",
     Utc(2026, 3, 3),
     {"delta"},
     false},
    {"EvenDayTakesACategoryInCooldown",
     Utc(2026, 3, 4),
     {"alpha", "beta", "delta"},
     {"gamma"},
     "",
     DateTime{},
     {"gamma"},
     false},
    {"EvenDayWithEverythingLockedHasNone",
     Utc(2026, 3, 4),
     {"alpha", "beta", "gamma", "delta"},
     {},
     "",
     DateTime{},
     {},
     false},
    {"ThirtyFirstPrefersLocked", Utc(2026, 3, 31), {"beta"}, {}, "", DateTime{}, {"beta"}, false},
    {"FirstOfNextMonthPrefersLockedToo",
     Utc(2026, 4, 1),
     {"beta", "gamma"},
     {},
     "beta",
     Utc(2026, 3, 31),
     {"gamma"},
     false},
    {"ChoiceAtTenToMidnightIsNewTwentyMinutesLater",
     Utc(2026, 3, 4, 0, 10),
     {},
     {},
     "alpha",
     Utc(2026, 3, 3, 23, 50),
     {"beta", "gamma", "delta"},
     false},
    {"TodaysChoiceStandsWhateverItsStateNow",
     Utc(2026, 3, 3, 22),
     {"alpha"},
     {},
     "delta",
     Utc(2026, 3, 3, 0, 5),
     {"delta"},
     true},
    {"StoredIdTheCatalogueLostIsReplaced",
     Utc(2026, 3, 4),
     {},
     {},
     "gone",
     Utc(2026, 3, 4, 8),
     {"alpha", "beta", "gamma", "delta"},
     false},
};

class CategoryOfTheDayTest : public SpecialQuizControllerTest,
                             public testing::WithParamInterface<DayCase> {};

TEST_P(CategoryOfTheDayTest, ChoosesByCalendarDayAndStoresTheChoice) {
  const DayCase& c = GetParam();
  SetStates(c.Locked, c.Cooldown);
  if (!c.StoredId.empty()) StoreChoice(c.StoredId, c.StoredAt);
  SetAppClock(c.AskedAt);

  const std::string id = TodaysId();
  // Without a candidate nothing may be written, so the stored id still reads as it did before the
  // question.
  if (c.Allowed.empty()) {
    EXPECT_EQ(id, "");
    EXPECT_EQ(SpecialQuizController::LastCategoryOfTheDayId(), c.StoredId);
    return;
  }
  EXPECT_TRUE(c.Allowed.count(id)) << id;
  EXPECT_EQ(SpecialQuizController::LastCategoryOfTheDayId(), id);
  // A choice that stands keeps its time: made at 00:05 and asked for at 22:00, it still says
  // 00:05. A new one carries the time of the question, such as 00:10 in the midnight case.
  EXPECT_EQ(SpecialQuizController::LastCategoryOfTheDaySelectingDateTimeUtc(),
            c.KeepsStoredChoice ? c.StoredAt : c.AskedAt);
  // Asked again the same day, the choice stands.
  AdvanceAppClock(60);
  // Several candidates may be allowed, so getting the same one again shows that the stored choice
  // is used instead of a new pick.
  EXPECT_EQ(TodaysId(), id);
}

INSTANTIATE_TEST_SUITE_P(Days, CategoryOfTheDayTest, testing::ValuesIn(kDayCases),
                         [](const testing::TestParamInfo<DayCase>& info) {
                           return std::string(info.param.Name);
                         });

TEST_F(SpecialQuizControllerTest, CategoryOfTheDay_IsKeptAllDayAndReplacedOnTheNextCalendarDay) {
  SetAppClock(Utc(2026, 3, 4, 0, 1));
  const std::string first = TodaysId();
  ASSERT_FALSE(first.empty());
  // Almost 24 hours after the first question but on the same date, so the choice must hold; one
  // minute later the date changes and it must not.
  SetAppClock(Utc(2026, 3, 4, 23, 59));
  EXPECT_EQ(TodaysId(), first);
  SetAppClock(Utc(2026, 3, 5, 0, 0));
  const std::string second = TodaysId();
  EXPECT_FALSE(second.empty());
  // Certain rather than likely: all four are unlocked, so leaving out the first choice still
  // leaves three candidates.
  EXPECT_NE(second, first);
  EXPECT_EQ(SpecialQuizController::LastCategoryOfTheDaySelectingDateTimeUtc(),
            Utc(2026, 3, 5, 0, 0));
}

TEST_F(SpecialQuizControllerTest, UnsetSelectionDate_ReadsAsNullDate) {
  EXPECT_EQ(SpecialQuizController::LastCategoryOfTheDaySelectingDateTimeUtc(),
            TimeController::NullDateTime);
  // A stored zero must read the same as a key that was never written, not as a real date.
  platform::PlayerPrefs::SetInt64(
      SpecialQuizController::LastCategoryOfTheDaySelectingDateTimeUtcKey, 0);
  EXPECT_EQ(SpecialQuizController::LastCategoryOfTheDaySelectingDateTimeUtc(),
            TimeController::NullDateTime);
}

// --- the prompts ---

struct PromptCase {
  const char* Name;
  QuizType Quiz;
  int Energy;
  bool Boost;
  // Also selects the day on which the prompt is opened, since a locked category is chosen on odd
  // days.
  bool Locked;
  FeedbackScreenType Dialog;
  int RewardCoins;  // -1: not checked
};

// Missing energy changes the dialog but not the content: the category prompt still carries its
// category and the 20 coins. Boost mode multiplies that reward by ten, to 200. A category not
// owned gets a dialog of its own, whose button shows the price.
const PromptCase kPromptCases[] = {
    {"QuizOfTheDay", QuizType::QuizOfTheDay, 5, false, false, FeedbackScreenType::QuizOfTheDay, -1},
    {"QuizOfTheDayWithoutEnergy", QuizType::QuizOfTheDay, 0, false, false,
     FeedbackScreenType::StartQuizNoEnergy, -1},
    {"CategoryOfTheDay", QuizType::CategoryOfTheDay, 5, false, false,
     FeedbackScreenType::CategoryOfTheDay, 20},
    {"CategoryOfTheDayInBoostMode", QuizType::CategoryOfTheDay, 5, true, false,
     FeedbackScreenType::CategoryOfTheDay, 200},
    {"CategoryOfTheDayWithoutEnergy", QuizType::CategoryOfTheDay, 0, false, false,
     FeedbackScreenType::StartQuizNoEnergy, 20},
    {"CategoryOfTheDayNotOwned", QuizType::CategoryOfTheDay, 5, false, true,
     FeedbackScreenType::CategoryOfTheDayNotOwned, -1},
};

class SpecialQuizPromptTest : public SpecialQuizControllerTest,
                              public testing::WithParamInterface<PromptCase> {};

TEST_P(SpecialQuizPromptTest, OpensTheDialogWithItsPictureAndReward) {
  const PromptCase& c = GetParam();
  SetEnergy(c.Energy);
  auto& boost = ::ScriptableObjects::Variables::BoolVariable::GetShared("BoostMode");
  // The variable is shared by name, so false is written as well; a value left by an earlier case
  // would otherwise decide the reward.
  boost.SetValue(c.Boost);
  special_->isBoostModeActive = &boost;
  // Odd day: the only locked category is today's; even day: any unlocked one.
  SetAppClock(c.Locked ? Utc(2026, 3, 3) : Utc(2026, 3, 4));
  if (c.Locked) {
    SetStates({"beta"}, {});
    // A price unlike any reward in the table, so the check below cannot be met by the wrong
    // number.
    Category("beta")->Price = 750;
  }
  // Both quizzes use this one record when energy is missing. The quiz of the day has no category
  // name to show and must therefore clear the text a category prompt may have left.
  Record(FeedbackScreenType::StartQuizNoEnergy)->ImageText = "left over";

  if (c.Quiz == QuizType::QuizOfTheDay)
    special_->InitQuizOfTheDayFeedback();
  else
    special_->InitCategoryOfTheDayFeedack();

  // The whole list is compared, so a second dialog opened on top would fail too.
  ASSERT_EQ(dialogs_, std::vector<FeedbackScreenType>{c.Dialog});
  const auto data = Record(c.Dialog);
  EXPECT_EQ(special_->currentQuizType, c.Quiz);
  if (c.Quiz == QuizType::QuizOfTheDay) {
    // The questions of this quiz do not belong to one category, and a category kept from an
    // earlier prompt would be wrong here.
    EXPECT_EQ(special_->currentQuizCategoryData, nullptr);
    EXPECT_EQ(data->ImageSpriteString, "Image_DailyQuiz_Icon");
    if (c.Dialog == FeedbackScreenType::StartQuizNoEnergy) {
      EXPECT_EQ(data->ImageText, "");
    }
    return;
  }
  const auto category = special_->currentQuizCategoryData;
  ASSERT_NE(category, nullptr);
  // The prompt offers the stored choice of the day, so it cannot differ from what a banner shows.
  EXPECT_EQ(category->ID, SpecialQuizController::LastCategoryOfTheDayId());
  EXPECT_EQ(data->ImageSpriteString,
            ::SpriteAtlasController::GetQuizCategorySpriteName(category->ID));
  EXPECT_EQ(data->ImageText, "Name of " + category->ID);
  if (c.RewardCoins >= 0) {
    EXPECT_EQ(data->Reward->rewardType, RewardType::Coins);
    EXPECT_EQ(data->Reward->rewardValue, c.RewardCoins);
  }
  if (c.Locked) {
    EXPECT_EQ(category->ID, "beta");
    // For a category not owned the button buys instead of plays, so it carries the category's
    // price in coins.
    EXPECT_EQ(data->CallToActionButtonTextReward->rewardType, RewardType::Coins);
    EXPECT_EQ(data->CallToActionButtonTextReward->rewardValue, 750);
  }
}

INSTANTIATE_TEST_SUITE_P(Prompts, SpecialQuizPromptTest, testing::ValuesIn(kPromptCases),
                         [](const testing::TestParamInfo<PromptCase>& info) {
                           return std::string(info.param.Name);
                         });

TEST_F(SpecialQuizControllerTest, CategoryPrompt_WithoutAnyCandidateOpensNothing) {
  SetAppClock(Utc(2026, 3, 4));
  // With everything locked on an even day there is no candidate, and the prompt has to stop with a
  // log line before it opens a dialog.
  SetStates({"alpha", "beta", "gamma", "delta"}, {});
  special_->InitCategoryOfTheDayFeedack();
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_TRUE(Logged("Unable to show category of the day feedback, it's null"));
}

TEST_F(SpecialQuizControllerTest, CategoryPrompt_HandsItsCategoryToTheQuizRound) {
  // Gives the round a different category first, so that finding gamma there later can only come
  // from the prompt.
  quiz_->HandleOnQuizCategoryItemSelect(Category("alpha"));
  SetAppClock(Utc(2026, 3, 3));
  SetStates({"gamma"}, {});
  std::vector<std::string> heard;
  auto listen = SpecialQuizController::OnSpecialQuizCategorySelected.Subscribe(
      [&heard](const QuizCategoryDataPtr& c) { heard.push_back(c->ID); });
  special_->InitCategoryOfTheDayFeedack();
  // Opening the prompt announces the category exactly once, before the player has accepted
  // anything.
  EXPECT_EQ(heard, std::vector<std::string>{"gamma"});
  EXPECT_EQ(quiz_->GetCurrentQuizCategoryData(), Category("gamma"));
}

// --- the call-to-action ---

TEST_F(SpecialQuizControllerTest, CategoryOfTheDayAccepted_PlaysTheRoundAndIsAvailableADayLater) {
  // From six in the evening a day of 24 hours reaches past midnight, which separates the rolling
  // wait checked below from a change of date.
  SetAppClock(Utc(2026, 3, 4, 18));
  special_->InitCategoryOfTheDayFeedack();
  const auto category = special_->currentQuizCategoryData;
  ASSERT_NE(category, nullptr);
  // Registered before the round starts, so the request sent at its finish meets an answer.
  Answer("/api/quiz/finishes", 200, QuizAnswer(4, true, 40, 0, "CategoryOfTheDay"));
  CallToAction(FeedbackScreenType::CategoryOfTheDay);
  ASSERT_FALSE(states_.empty());
  // The first state is compared because the round may already have moved on from loading by now.
  EXPECT_EQ(states_.front(), QuizState::Load);
  EXPECT_EQ(quiz_->CurrentQuizType(), QuizType::CategoryOfTheDay);
  EXPECT_EQ(quiz_->GetCurrentQuizCategoryData(), category);

  Play(70);
  ASSERT_EQ(states_.back(), QuizState::Finish);
  const auto finishes = RequestsTo("/api/quiz/finishes");
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_NE(finishes[0].body.find("quiz_type=CategoryOfTheDay"), std::string::npos);
  // Only the type just played is blocked; the quiz of the day keeps its own time.
  EXPECT_FALSE(quiz_->IsQuizTypeAvailable(QuizType::CategoryOfTheDay));
  EXPECT_TRUE(quiz_->IsQuizTypeAvailable(QuizType::QuizOfTheDay));

  // A rolling day from the finish, not the next calendar day.
  const DateTime finished = quiz_->lastPlayedCategoryOfTheDayUTC;
  // One second short of 24 hours, 86399 seconds after the finish, is still too early. The single
  // second added next makes it 86400, and the limit itself already counts as available.
  SetAppClock(finished.Add(platform::TimeSpan::FromSeconds(24 * 3600 - 1)));
  EXPECT_FALSE(quiz_->IsQuizTypeAvailable(QuizType::CategoryOfTheDay));
  AdvanceAppClock(1);
  EXPECT_TRUE(quiz_->IsQuizTypeAvailable(QuizType::CategoryOfTheDay));
}

TEST_F(SpecialQuizControllerTest, QuizOfTheDayAccepted_LoadsAQuizOfTheDay) {
  special_->InitQuizOfTheDayFeedback();
  CallToAction(FeedbackScreenType::QuizOfTheDay);
  EXPECT_EQ(quiz_->CurrentQuizType(), QuizType::QuizOfTheDay);
  EXPECT_EQ(quiz_->QuizOfTheDayQuestions().size(),
            static_cast<size_t>(QuizController::QuizOfTheDayQuestionCount));
  EXPECT_EQ(states_.back(), QuizState::Load);
}

TEST_F(SpecialQuizControllerTest, NotOwnedCategoryAccepted_BuysIt) {
  SetAppClock(Utc(2026, 3, 3));
  // On the odd day set above, the only locked category becomes today's, so the prompt is certain
  // to offer one that is not owned.
  SetStates({"delta"}, {});
  special_->InitCategoryOfTheDayFeedack();
  CallToAction(FeedbackScreenType::CategoryOfTheDayNotOwned);
  // The event shows that the action went to the purchase, and the untouched state list shows that
  // no round was started for a category the player does not have.
  EXPECT_TRUE(AnalyticsLogged(R"(BuyQuizCategory:{"Step":"OnBuyQuizCategoryClicked"})"));
  EXPECT_TRUE(states_.empty());
}

TEST_F(SpecialQuizControllerTest, TileTapAfterAPrompt_LeavesTheCategoryStartToTheTiles) {
  special_->InitCategoryOfTheDayFeedack();
  // A tap on an ordinary tile takes the type back from the special quiz. Without that, the
  // StartQuiz action below would be handled here as well as by the tiles' own code.
  QuizCategory::UIQuizCategoryItem::OnQuizCategoryItemSelect.Raise(Category("alpha"));
  EXPECT_EQ(special_->currentQuizType, QuizType::Category);
  CallToAction(FeedbackScreenType::StartQuiz);
  EXPECT_TRUE(states_.empty());
}

TEST_F(SpecialQuizControllerTest, CallToActionWithoutAnyCategory_OnlyWarns) {
  // Set directly instead of through the prompt, which leaves the type without a category.
  special_->currentQuizType = QuizType::CategoryOfTheDay;
  const std::pair<FeedbackScreenType, engine::LogLevel> cases[] = {
      {FeedbackScreenType::CategoryOfTheDay, engine::LogLevel::Warning},
      // Another dialog's action is a normal case: noted at debug level only.
      {FeedbackScreenType::TutorialWelcome, engine::LogLevel::Debug},
  };
  for (const auto& [type, level] : cases) {
    // Both cases log the same text, so a line left from the first would be found in the second and
    // compared with the wrong level.
    engine::Log::ClearCaptured();
    CallToAction(type);
    EXPECT_TRUE(states_.empty());
    const auto& lines = engine::Log::Captured();
    const auto line = std::find_if(lines.begin(), lines.end(), [](const engine::LogLine& l) {
      return l.text == "HandleOnFeedbackScreenCallToAction currentQuizCategoryData is null. Call init() first";
    });
    // Stops here when the line is missing, because the level check below reads through the
    // iterator.
    ASSERT_NE(line, lines.end()) << static_cast<int>(type);
    EXPECT_EQ(line->level, level) << static_cast<int>(type);
  }
}

// --- the home banners ---

struct BannerCase {
  const char* Name;
  Scripts::Server::BannerActionType Action;
  FeedbackScreenType Dialog;
  QuizType Quiz;
};

const BannerCase kBannerCases[] = {
    {"DailyQuiz", Scripts::Server::BannerActionType::DailyQuiz, FeedbackScreenType::QuizOfTheDay,
     QuizType::QuizOfTheDay},
    {"DailyCategory", Scripts::Server::BannerActionType::DailyCategory,
     FeedbackScreenType::CategoryOfTheDay, QuizType::CategoryOfTheDay},
};

class SpecialQuizBannerTapTest : public SpecialQuizControllerTest,
                                 public testing::WithParamInterface<BannerCase> {};

TEST_P(SpecialQuizBannerTapTest, OpensThePrompt) {
  auto& view = SceneRef().CreateGameObject("Banner");
  auto& button = view.AddComponent<engine::Button>();
  auto& banner = view.AddComponent<DynamicBanner>();
  Eng().StepFrames(1);
  Scripts::Server::BannerStruct data;
  data.Slot = 1;
  data.Action = GetParam().Action;
  // A banner that refuses its data would have no action to test, so the case ends here instead of
  // failing later on an empty dialog list.
  ASSERT_TRUE(banner.Init(data));

  // The fixture's 5 energy and unlocked categories matter here: they rule out the no-energy and
  // not-owned dialogs on any date, so each action has one expected prompt.
  button.onClick.Raise();
  EXPECT_EQ(dialogs_, std::vector<FeedbackScreenType>{GetParam().Dialog});
  EXPECT_EQ(special_->currentQuizType, GetParam().Quiz);
}

INSTANTIATE_TEST_SUITE_P(Banners, SpecialQuizBannerTapTest, testing::ValuesIn(kBannerCases),
                         [](const testing::TestParamInfo<BannerCase>& info) {
                           return std::string(info.param.Name);
                         });

}  // namespace
