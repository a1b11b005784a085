/*
 * Drives the registry's OpenQuizCategoryItemSelectedFeedback with a category id and checks which
 * dialog opens and what its record holds. The fixture adds a quiz catalogue and fixed balancing
 * numbers to DialogTest's scene; a test registers a category, opens the prompt, then reads the
 * record back by its type. The category's state picks the dialog, and for an unlocked one the
 * energy decides as well. Analytics events land in events_, while an unknown id has to show up in
 * the log and the crash reporter instead of on screen.
 */
#include <gtest/gtest.h>

#include "core/Balancing.h"
#include "core/BoolVariable.h"
#include "economy/CurrencyEnergy.h"
#include "economy/EnergyController.h"
#include "platform/CrashReporter.h"
#include "quiz/QuizCategoryController.h"
#include "server/AnalyticsController.h"
#include "tests/ui/DialogTestSupport.h"

namespace {

using namespace dialog_support;
using com::ondrel::Velmora::CurrencyType;
using com::ondrel::Velmora::RewardType;
using com::ondrel::Velmora::QuizCategory::QuizCategoryController;
using com::ondrel::Velmora::QuizCategory::QuizCategoryData;
using FT = FeedbackScreenType;

class CategoryPromptTest : public DialogTest {
 protected:
  // DialogTest's constructor has already run at this point, so registry_ is set and can be given
  // the boost variable below.
  CategoryPromptTest() {
    auto& o = SceneRef().CreateGameObject("Quiz");
    balancing_ = &o.AddComponent<com::ondrel::Velmora::Balancing>();
    // These two numbers give the expected rewards: 10 coins for a quiz, and 10 * 2 = 20 while the
    // boost is on.
    balancing_->QuestionsPerQuiz = 10;
    balancing_->BoostModeCoinFactor = 2;
    o.AddComponent<com::ondrel::Velmora::Scripts::AnalyticsController>();
    catalogue_ = &o.AddComponent<QuizCategoryController>();
    boost_ = &::ScriptableObjects::Variables::BoolVariable::GetShared("BoostModeTest");
    registry_->isBoostModeActive = boost_;
    // An entry is the event's name, a colon and its Step, as in
    // "BuyQuizCategory:LockedFeedbackOpened"; an event without a Step ends in the bare colon.
    analytics_ = com::ondrel::Velmora::Scripts::AnalyticsController::OnAnalyticsEvent.Subscribe(
        [this](const std::string& name, const auto& p) { events_.push_back(name + ":" + p.value("Step", "")); });
  }
  void AddCategory(const std::string& id, QuizCategoryData::State state, int price = 0,
                   CurrencyType currency = CurrencyType::Coin) {
    auto c = std::make_shared<QuizCategoryData>();
    c->ID = id;
    // Each category gets this same name whatever its id, so a caption of "Sports trivia" on
    // "knitting" shows that the text comes from Name and not from the id.
    c->Name = "Sports trivia";
    c->CurrentState = state;
    c->Price = price;
    c->CurrencyType = currency;
    catalogue_->AddQuizCategory(c);
  }

  com::ondrel::Velmora::Balancing* balancing_;
  QuizCategoryController* catalogue_;
  ::ScriptableObjects::Variables::BoolVariable* boost_;
  engine::Subscription analytics_;
  std::vector<std::string> events_;
};

TEST_F(CategoryPromptTest, LockedCategoryAsksToBuyWithThePriceAsRewardAndButtonValue) {
  AddCategory("sports_trivia", QuizCategoryData::State::Locked, 150, CurrencyType::Diamond);
  registry_->OpenQuizCategoryItemSelectedFeedback("sports_trivia");
  ASSERT_EQ(registry_->CurrentFeedbackScreenType(), FT::CategoryPurchaseAsk);
  auto d = registry_->GetFeedbackScreenData(FT::CategoryPurchaseAsk);
  // Picture and button must carry the same reward, so the type and the amount checked next hold
  // for both.
  EXPECT_EQ(d->Reward, d->CallToActionButtonTextReward);
  EXPECT_EQ(d->Reward->rewardType, RewardType::Diamonds);
  EXPECT_EQ(d->Reward->rewardValue, 150);
  // The sprite name is built from the id: "sports_trivia" loses its underscore and each word gets
  // a capital.
  EXPECT_EQ(d->ImageSpriteString, "Image_QuizTopic_SportsTrivia");
  EXPECT_EQ(d->ImageText, "Sports trivia");
  // Comparing the whole list also rules out a second event.
  EXPECT_EQ(events_, std::vector<std::string>{"BuyQuizCategory:LockedFeedbackOpened"});
}

TEST_F(CategoryPromptTest, CooldownShowsTheCooldownPictureWithoutCaption) {
  AddCategory("history", QuizCategoryData::State::Cooldown);
  registry_->OpenQuizCategoryItemSelectedFeedback("history");
  auto d = registry_->GetFeedbackScreenData(FT::CategoryCooldown);
  EXPECT_EQ(registry_->CurrentFeedbackScreenType(), FT::CategoryCooldown);
  EXPECT_EQ(d->ImageSpriteString, "Image_QuiztopicCooldown_Icon");
  EXPECT_EQ(d->ImageText, "");
  // The button shows no reward here, while the record's own Reward still holds the unboosted 10 of
  // QuestionsPerQuiz.
  EXPECT_EQ(d->CallToActionButtonTextReward->rewardType, RewardType::None);
  EXPECT_EQ(d->Reward->rewardValue, 10);
}

TEST_F(CategoryPromptTest, UnlockedCategoryStartsAQuizWithTheBoostedCoinReward) {
  AddCategory("knitting", QuizCategoryData::State::Unlocked);
  boost_->Value = true;
  registry_->OpenQuizCategoryItemSelectedFeedback("knitting");
  auto d = registry_->GetFeedbackScreenData(FT::StartQuiz);
  EXPECT_EQ(registry_->CurrentFeedbackScreenType(), FT::StartQuiz);
  EXPECT_EQ(d->Reward->rewardType, RewardType::Coins);
  EXPECT_EQ(d->Reward->rewardValue, 20);
  // "knitting" has no picture of its own, so the placeholder's name is expected instead of one
  // built from the id.
  EXPECT_EQ(d->ImageSpriteString, "Image_QuizTopic_Placeholder");
}

TEST_F(CategoryPromptTest, UnlockedCategoryWithoutEnergyAsksToWaitWithTheMinutesLeft) {
  AddCategory("knitting", QuizCategoryData::State::Unlocked);
  // The fixture itself adds no EnergyController, and the unlocked category of the test above opens
  // StartQuiz. Here the controller is present with an amount of 0, which leads to the waiting
  // dialog.
  auto& energy = SceneRef().CreateGameObject("Energy").AddComponent<com::ondrel::Velmora::Scripts::EnergyController>();
  ASSERT_EQ(com::ondrel::Velmora::Currency::GetShared(CurrencyType::Energy).Amount(), 0);
  (void)energy;
  // The regeneration's countdown: 570 s until the next point.
  com::ondrel::Velmora::CurrencyEnergy::GetShared().RefillInSeconds = 570;
  registry_->OpenQuizCategoryItemSelectedFeedback("knitting");
  ASSERT_EQ(registry_->CurrentFeedbackScreenType(), FT::StartQuizNoEnergy);
  auto d = registry_->GetFeedbackScreenData(FT::StartQuizNoEnergy);
  EXPECT_EQ(d->TitleKey, "Out of energy");
  // 570 s until the next point is 9.5 minutes, shown rounded up.
  EXPECT_EQ(d->FirstDescriptionKey, "Next energy in 10 min");
  EXPECT_EQ(d->ImageText, "Sports trivia");
  // The picture is the category's own, one the atlas has.
  EXPECT_EQ(d->ImageSpriteString, SpriteAtlasController::GetQuizCategorySpriteName("knitting"));
  EXPECT_NE(SpriteAtlasController::GetAtlasSprite(d->ImageSpriteString), nullptr);
}

TEST_F(CategoryPromptTest, UnknownCategoryOpensNothingAndRecordsTheFailure) {
  registry_->OpenQuizCategoryItemSelectedFeedback("nowhere");
  EXPECT_EQ(registry_->CurrentFeedbackScreenType(), FT::None);
  // The logged line is the exception's Name and Reason joined by " | ", so the two checks on the
  // crash reporter below repeat its halves.
  EXPECT_TRUE(engine::Log::Contains(
      "OpenQuizCategoryItemSelectedFeedback-Exception | quizCategory='nowhere', Message: no category with that id"));
  // Has to be an ASSERT, since the next lines index element 0.
  ASSERT_EQ(platform::CrashReporter::CustomExceptions().size(), 1u);
  EXPECT_EQ(platform::CrashReporter::CustomExceptions()[0].Name, "OpenQuizCategoryItemSelectedFeedback-Exception");
  EXPECT_EQ(platform::CrashReporter::CustomExceptions()[0].Reason, "quizCategory='nowhere', Message: no category with that id");
}

}  // namespace
