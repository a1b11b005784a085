// The daily-quiz banners: what each shows, what a tap does and in which order, and the rule
// that hides a banner while its quiz cannot be played again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BoolVariable.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/UiBuilder.h"
#include "platform/Localization.h"
#include "quiz/SpecialQuizController.h"
#include "quiz/UIActionBannerCategoryOfTheDay.h"
#include "quiz/UIActionBannerQuizOfTheDay.h"
#include "tests/quiz/QuizRoundTestApp.h"
#include "ui/UIActionBanner.h"
#include "ui/UIActionBannerShowHide.h"

namespace {

using namespace quiz_test;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using engine::UiBuilder;
using Quiz::SpecialQuizController;
using State = QuizCategory::QuizCategoryData::State;
using UI::UIActionBanner;

// Extends the quiz round fixture with a SpecialQuizController and writes three kinds of event into
// one list as text: a banner click, an opened dialog and an analytics entry. The single list is
// what makes their relative order testable; separate lists would show only that each one happened.
// MakeBanner hands out banners that are still inactive, a test presets what it needs, and
// activation then makes the banner pick its quiz and fill in its texts.
class SpecialQuizActionBannerTest : public QuizRoundTest {
 protected:
  void SetUp() override {
    platform::Localization::SetLanguage("en");
    QuizRoundTest::SetUp();
    special_ = &SceneRef().CreateGameObject("Special").AddComponent<SpecialQuizController>();
    // Unlocked categories are candidates on even days and the fallback on odd ones, so a category
    // of the day exists whatever date the clock shows.
    for (const auto& category : catalogue_->QuizCategories())
      category->UpdateState(State::Unlocked);
    // Without energy the prompts open the StartQuizNoEnergy dialog instead, which would change the
    // dialog number the tap cases expect.
    EnergyCurrency().Add(5);
    events_ += UIActionBanner::OnActionBannerClicked.Subscribe([this](QuizType type) {
      order_.push_back("clicked:" + std::to_string(static_cast<int>(type)));
    });
    events_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) {
          order_.push_back("dialog:" + std::to_string(static_cast<int>(data->Type)));
        });
    events_ += Scripts::AnalyticsController::OnAnalyticsEvent.Subscribe(
        [this](const std::string& name, const Scripts::AnalyticsController::Properties& p) {
          order_.push_back(name + ":" + platform::Json::Dump(p));
        });
  }

  // A banner object, inactive until the test shows it, with its widgets.
  template <typename Banner>
  Banner& MakeBanner() {
    auto& object = SceneRef().CreateGameObject("Banner");
    // Added to an active object, the banner would be enabled at once, before its text pointers
    // below are set.
    object.SetActive(false);
    object.AddComponent<engine::Button>();
    auto& banner = object.AddComponent<Banner>();
    banner.backgroundImage = &UiBuilder::AddImage(object, "Background");
    banner.titleText = &UiBuilder::AddText(object, "Title");
    banner.descriptionText = &UiBuilder::AddText(object, "Description");
    banner.rewardText = &UiBuilder::AddText(object, "Reward");
    return banner;
  }

  SpecialQuizController* special_ = nullptr;
  std::vector<std::string> order_;
};

TEST_F(SpecialQuizActionBannerTest, CategoryOfTheDayBanner_ShowsTodaysCategoryAndTheBaseReward) {
  auto& boost = ::ScriptableObjects::Variables::BoolVariable::GetShared("BoostMode");
  // Boost mode raises the prompt's 20 coins to 200, so it is switched on here to prove that the
  // banner still shows the plain 20.
  boost.SetValue(true);
  special_->isBoostModeActive = &boost;
  auto& banner = MakeBanner<Quiz::UIActionBannerCategoryOfTheDay>();
  banner.GetGameObject().SetActive(true);

  ASSERT_NE(banner.currentQuizCategoryData, nullptr);
  EXPECT_EQ(banner.currentQuizCategoryData->ID, SpecialQuizController::LastCategoryOfTheDayId());
  EXPECT_EQ(banner.quizType, QuizType::CategoryOfTheDay);
  EXPECT_EQ(banner.titleText->text, "Category of the day");
  EXPECT_EQ(banner.descriptionText->text,
            banner.currentQuizCategoryData->Name + "! Play it today for extra coins.");
  // No boost factor on the banner.
  EXPECT_EQ(banner.rewardText->text, "+20");
}

TEST_F(SpecialQuizActionBannerTest, CategoryOfTheDayBanner_WithoutACategoryKeepsItsDescription) {
  // Locked categories give no choice on an even day, while an odd day would pick one of them, so
  // the null below depends on the date the app clock has in this test.
  for (const auto& category : catalogue_->QuizCategories()) category->UpdateState(State::Locked);
  auto& banner = MakeBanner<Quiz::UIActionBannerCategoryOfTheDay>();
  banner.descriptionText->text = "authored";
  banner.GetGameObject().SetActive(true);
  EXPECT_EQ(banner.currentQuizCategoryData, nullptr);
  EXPECT_EQ(banner.descriptionText->text, "authored");
}

TEST_F(SpecialQuizActionBannerTest, QuizOfTheDayBanner_ShowsItsRewardAndKeepsAuthoredTexts) {
  auto& banner = MakeBanner<Quiz::UIActionBannerQuizOfTheDay>();
  // Set before activation, because that is the moment the banner writes its texts; the reward
  // changes and this title must not.
  banner.titleText->text = "authored";
  banner.GetGameObject().SetActive(true);
  EXPECT_EQ(banner.quizType, QuizType::QuizOfTheDay);
  EXPECT_EQ(banner.rewardText->text, "+20");
  EXPECT_EQ(banner.titleText->text, "authored");
}

struct TapCase {
  const char* Name;
  bool CategoryOfTheDay;
  // Compared as a whole list, so a missing, additional or swapped entry fails the case.
  std::vector<std::string> Order;
};

// The numbers are enum values cast to int, the dialog's FeedbackScreenType and the banner's
// QuizType, so renumbering either enum changes these strings. The analytics entry is the event
// name, a colon and its properties as compact JSON.
const TapCase kTapCases[] = {
    {"QuizOfTheDay",
     false,
     {"dialog:9", R"(QuizOfTheDay:{"Step":"OnBannerClicked"})", "clicked:2"}},
    {"CategoryOfTheDay",
     true,
     {"dialog:10", R"(CategoryOfTheDay:{"Step":"OnBannerClicked"})", "clicked:1"}},
};

class SpecialQuizBannerTapOrderTest : public SpecialQuizActionBannerTest,
                                      public testing::WithParamInterface<TapCase> {};

TEST_P(SpecialQuizBannerTapOrderTest, OpensThePromptLogsTheTapThenTellsTheQuizRound) {
  UIActionBanner* banner = nullptr;
  if (GetParam().CategoryOfTheDay)
    banner = &MakeBanner<Quiz::UIActionBannerCategoryOfTheDay>();
  else
    banner = &MakeBanner<Quiz::UIActionBannerQuizOfTheDay>();
  banner->GetGameObject().SetActive(true);
  // Drops whatever set-up and activation recorded, leaving the list to the tap alone.
  order_.clear();

  banner->GetComponent<engine::Button>()->onClick.Raise();
  EXPECT_EQ(order_, GetParam().Order);
  // Both controllers must end on the banner's type: the special one prepares the prompt, and the
  // round needs the type once the player accepts.
  EXPECT_EQ(quiz_->CurrentQuizType(), banner->quizType);
  EXPECT_EQ(special_->currentQuizType, banner->quizType);
}

INSTANTIATE_TEST_SUITE_P(Banners, SpecialQuizBannerTapOrderTest, testing::ValuesIn(kTapCases),
                         [](const testing::TestParamInfo<TapCase>& info) {
                           return std::string(info.param.Name);
                         });

TEST_F(SpecialQuizActionBannerTest,
       ShowHide_HiddenAfterTheFinishAndBackAfterAScreenChangeADayLater) {
  // Opened before the banner is activated, since the rule takes the screen current at that time as
  // its own.
  UIController::OpenScreen(UIController::GameScreen::QuizTime);
  // A finish at this very moment starts the 24 hours in which the quiz cannot be played again.
  quiz_->lastPlayedCategoryOfTheDayUTC = TimeController::CurrentServerUTCTime();
  auto& object = SceneRef().CreateGameObject("Banner");
  object.SetActive(false);
  object.AddComponent<Quiz::UIActionBannerCategoryOfTheDay>();
  auto& rule = object.AddComponent<UI::UIActionBannerShowHide>();
  rule.quizType = QuizType::CategoryOfTheDay;
  object.SetActive(true);
  // The rule switches its own object off again during the activation above.
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_EQ(rule.myGameScreen, UIController::GameScreen::QuizTime);

  // Still within the day: another screen tests it again and it stays hidden.
  AdvanceAppClock(23 * 3600);
  UIController::OpenScreen(UIController::GameScreen::HomeScreen);
  EXPECT_FALSE(object.ActiveSelf());

  // Available again, but the player stays on the banner's screen: no change until they leave.
  AdvanceAppClock(3600);
  // Now 24 hours have passed and the quiz is available, but the screen opened is the rule's own,
  // on which it leaves the banner as it is.
  UIController::OpenScreen(UIController::GameScreen::QuizTime);
  EXPECT_FALSE(object.ActiveSelf());
  UIController::OpenScreen(UIController::GameScreen::HomeScreen);
  // The object was inactive when the screen changed, so the rule has to keep listening while
  // hidden; otherwise the banner could not come back.
  EXPECT_TRUE(object.ActiveSelf());
}

}  // namespace
