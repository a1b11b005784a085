// The category catalogue against the database stand-in and a loopback backend: building it from
// the categories node, merging the saved state, the owned-categories answer, purchases that
// succeed and fail, and the one-request-per-category rule.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/AttributionService.h"
#include "platform/Localization.h"
#include "platform/SocialSdk.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/TutorialController.h"
#include "server/AdjustIoController.h"
#include "tests/quiz/ContentTestApp.h"
#include "tests/support/HangUpPeer.h"

namespace {

using namespace content_test;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using UI::FeedbackScreenType;

class QuizCategoryControllerTest : public ContentTest {
 protected:
  std::string Content() const override {
    return R"({"en": {"categories": {
      "animals":   {"name": "Animals", "price": 5, "currency": "diamonds", "questionCount": 16},
      "capital":   {"name": "Capital D", "price": 10, "currency": "Diamonds"},
      "count_abc": {"name": "Bad count", "price": 0, "questionCount": "abc"},
      "future":    {"name": "Future", "price": 1, "minAppVersion": "99.0.0"},
      "garbled":   {"name": "Garbled", "price": 1, "minAppVersion": "one.two"},
      "history":   {"name": "History", "price": "300", "currency": "coins", "questionCount": 16},
      "nameless":  {"price": 1},
      "science":   {"name": "Science", "price": 250, "minAppVersion": "1.0.0"},
      "trivia":    {"name": "Trivia", "price": 0}
    }}, "de": {"categories": {"history": {"name": "Geschichte", "price": 300}}}})";
  }

  void SetUp() override {
    ContentTest::SetUp();
    LoadCatalogue();
  }

  // A purchase answer as the backend sends it.
  static std::string PurchaseAnswer(int status, const std::string& id, bool success, int coins,
                                    int gold) {
    return R"({"status": )" + std::to_string(status) + R"(, "data": {"category": {"id": ")" + id +
           R"(", "result": ")" + (success ? "success" : "fail") + R"("}, "user": {"coins": )" +
           std::to_string(coins) + R"(, "gold": )" + std::to_string(gold) + "}}}";
  }
  void Buy(const std::string& id) {
    catalogue_->BuyQuizCategory(Category(id));
    Settle();
  }
  void OwnedCategories(const std::string& idsJson) {
    peer_.Answer("GET", "/api/quiz/categories", 200,
                 R"({"status": 1, "data": {"categories": )" + idsJson + "}}");
    channel_->GetUserPurchasedCategories();
    Settle();
  }
  Currency& Coins() { return Currency::GetShared(CurrencyType::Coin); }
  Currency& Diamonds() { return Currency::GetShared(CurrencyType::Diamond); }
};

TEST_F(QuizCategoryControllerTest,
       Catalogue_KeepsDatabaseOrderAndLeavesOutWhatThisVersionCannotList) {
  EXPECT_EQ(CatalogueIds(), (std::vector<std::string>{"animals", "capital", "count_abc", "history",
                                                      "science", "trivia"}));
  EXPECT_TRUE(
      Logged("QuizCategoryController | Category 'garbled' left out: its minimum app version "
             "'one.two' cannot be read"));
  EXPECT_TRUE(Logged("QuizCategoryController | Category 'nameless' left out: it has no name"));
  EXPECT_EQ(catalogue_->GetQuizCategoryById("future"), nullptr);
  EXPECT_TRUE(Logged("Quiz category is not valid: future"));

  const auto history = Category("history");
  EXPECT_EQ(history->Name, "History");
  EXPECT_EQ(history->Price, 300);
  EXPECT_EQ(history->QuestionCount, 16);
  EXPECT_EQ(history->MinAppVersion, "1.0.0") << "a missing minimum is the running version";
  EXPECT_EQ(Category("animals")->CurrencyType, CurrencyType::Diamond);
  EXPECT_EQ(Category("capital")->CurrencyType, CurrencyType::Coin) << "only \"diamonds\" exactly";
  EXPECT_EQ(Category("count_abc")->QuestionCount, 0);
  EXPECT_EQ(history->CurrentState, State::Locked) << "the template's state";

  const auto reward = Category("animals")->GetPriceReward();
  EXPECT_EQ(reward->rewardType, RewardType::Diamonds);
  EXPECT_EQ(reward->rewardValue, 5);
  EXPECT_EQ(reward->index, -1);

  EXPECT_EQ(catalogue_->GetListOfAllAvailableQuizCategoryIds(), CatalogueIds());
}

// Reads the catalogue itself, after choosing the region.
class QuizCategoryLanguageTest : public QuizCategoryControllerTest {
 protected:
  void SetUp() override { ContentTest::SetUp(); }
};

TEST_F(QuizCategoryLanguageTest, Catalogue_TakesTheContentLanguage) {
  balancing_->SupportedLanguages = {"en", "de"};
  platform::Localization::SetRegion("DE");
  LoadCatalogue();
  EXPECT_EQ(CatalogueIds(), (std::vector<std::string>{"history"}));
  EXPECT_EQ(Category("history")->Name, "Geschichte");
}

TEST_F(QuizCategoryControllerTest, SavedState_IsMergedOncePerRunAfterTheCatalogueLoads) {
  auto history = Category("history");
  SetAppClock(platform::DateTime(2026, 5, 10, 20, 0, 0));
  history->StartCooldown();
  catalogue_->SaveValues();
  ASSERT_TRUE(platform::PlayerPrefs::Save());

  Relaunch();
  LoadCatalogue();
  history = Category("history");
  EXPECT_EQ(history->CurrentState, State::Cooldown);
  EXPECT_EQ(history->CooldownStartUtc, platform::DateTime(2026, 5, 10));
  EXPECT_EQ(Category("animals")->CurrentState, State::Locked);
  EXPECT_NE(std::find(changes_.begin(), changes_.end(), "history:1"), changes_.end());
}

TEST_F(QuizCategoryControllerTest, OwnedCategories_UnlockOwnedAndFreeAndLockTheRest) {
  Category("science")->CurrentState = State::Cooldown;
  Category("animals")->CurrentState = State::Cooldown;
  Category("animals")->CooldownStartUtc = platform::DateTime(2026, 5, 10);
  EXPECT_FALSE(QuizCategoryController::LoadedPurchasedCategories);
  OwnedCategories(R"(["history", "science"])");

  EXPECT_TRUE(QuizCategoryController::LoadedPurchasedCategories);
  EXPECT_EQ(Category("history")->CurrentState, State::Unlocked);
  EXPECT_EQ(Category("science")->CurrentState, State::Cooldown) << "owned and cooling down stays";
  EXPECT_EQ(Category("trivia")->CurrentState, State::Unlocked) << "free without being listed";
  EXPECT_EQ(Category("animals")->CurrentState, State::Locked);
  EXPECT_EQ(Category("animals")->CooldownStartUtc, TimeController::NullDateTime);
  EXPECT_EQ(catalogue_->GetListOfAllLockedQuizCategories().size(), 2u);  // animals, capital
  EXPECT_EQ(catalogue_->GetListOfAllUnlockedQuizCategories().size(), 4u);
}

TEST_F(QuizCategoryControllerTest, Purchase_ConfirmedUnlocksBooksTheServersBalanceAndShowsSuccess) {
  Coins().Add(1000);
  int purchased = 0;
  auto sub = QuizCategoryController::OnQuizCategoriePurchased.Subscribe([&] { ++purchased; });
  peer_.Answer("POST", "/api/quiz/categories", 200, PurchaseAnswer(1200, "history", true, 700, 0));
  Buy("history");

  const auto request = peer_.LastRequest();
  EXPECT_EQ(request.path, "/api/quiz/categories");
  EXPECT_EQ(request.body, "category=history");
  EXPECT_EQ(Category("history")->CurrentState, State::Unlocked);
  EXPECT_EQ(Coins().Amount(), 700);
  EXPECT_EQ(purchased, 1);
  EXPECT_EQ(dialogs_,
            (std::vector<FeedbackScreenType>{FeedbackScreenType::CategoryPurchaseSuccess}));
  const auto success =
      feedback_->GetFeedbackScreenData(FeedbackScreenType::CategoryPurchaseSuccess);
  EXPECT_EQ(success->ImageText, "History");
  EXPECT_EQ(success->CallToActionButtonTextReward->rewardValue, 300);
  EXPECT_FALSE(spinnerBackground_->ActiveSelf());
  EXPECT_TRUE(AnalyticsLogged(R"(BuyQuizCategory:{"Step":"OnBuyQuizCategoryClicked"})"));
  EXPECT_TRUE(AnalyticsLogged(
      R"(BuyQuizCategory:{"QuizCategory":"history","QuizCategoryPrice":300,"CurrencyType":"Coin","Step":"Unlocked"})"));
  for (const auto& entry : analytics_)
    EXPECT_EQ(entry.find("PurchaseFailure"), std::string::npos) << entry;
  EXPECT_EQ(platform::AttributionService::TrackedEvents(),
            std::vector<std::string>{Scripts::AdjustIoController::EventToken(
                Scripts::AdjustIoController::AttributionEvent::QuizCategoryUnlocked)});
}

TEST_F(QuizCategoryControllerTest, Purchase_ConfirmedWhileTheLocalBalanceIsShortStillUnlocks) {
  Diamonds().Add(2);
  peer_.Answer("POST", "/api/quiz/categories", 200, PurchaseAnswer(1200, "animals", true, 0, 4));
  Buy("animals");
  EXPECT_EQ(Category("animals")->CurrentState, State::Unlocked);
  EXPECT_EQ(Diamonds().Amount(), 4) << "the server's figure";
  EXPECT_EQ(dialogs_,
            (std::vector<FeedbackScreenType>{FeedbackScreenType::CategoryPurchaseSuccess}));
}

struct FailureCase {
  const char* name;
  int status;
  FeedbackScreenType dialog;
};

class QuizCategoryPurchaseFailureTest : public QuizCategoryControllerTest,
                                        public ::testing::WithParamInterface<FailureCase> {};

TEST_P(QuizCategoryPurchaseFailureTest, RefusedPurchaseKeepsTheCategoryAndOpensItsDialog) {
  Coins().Add(1000);
  peer_.Answer("POST", "/api/quiz/categories", 200,
               PurchaseAnswer(GetParam().status, "history", false, 1000, 0));
  Buy("history");
  EXPECT_EQ(Category("history")->CurrentState, State::Locked);
  EXPECT_EQ(Coins().Amount(), 1000);
  EXPECT_EQ(dialogs_, (std::vector<FeedbackScreenType>{GetParam().dialog}));
  EXPECT_EQ(feedback_->GetFeedbackScreenData(GetParam().dialog)->ImageText, "History");
  EXPECT_TRUE(AnalyticsLogged(R"(BuyQuizCategory:{"Step":"PurchaseFailureNotSuccess"})"));
  EXPECT_FALSE(catalogue_->IsPurchaseInFlight("history"));
  EXPECT_TRUE(platform::AttributionService::TrackedEvents().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, QuizCategoryPurchaseFailureTest,
    ::testing::Values(FailureCase{"NotEnoughCoins", 9001, FeedbackScreenType::NotEnoughCoins},
                      FailureCase{"NotEnoughDiamonds", 9002, FeedbackScreenType::NotEnoughDiamonds},
                      FailureCase{"Other", 1, FeedbackScreenType::CategoryPurchaseFailure}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuizCategoryControllerTest, Purchase_WithPaymentsOffLeadsTheFailureDialogToTheThemes) {
  balancing_->ValidateOffers = {1, 1};
  ASSERT_FALSE(balancing_->IsPaymentEnabled());
  peer_.Answer("POST", "/api/quiz/categories", 200, PurchaseAnswer(9001, "history", false, 0, 0));
  Buy("history");
  const auto dialog = feedback_->GetFeedbackScreenData(FeedbackScreenType::NotEnoughCoins);
  EXPECT_EQ(dialog->SecondDescriptionKey.Key, "Popup.NotEnoughCoins.Hint.IOS");
  EXPECT_EQ(dialog->CallToActionButtonKey.Key, "Button.ToQuizCategories");
  EXPECT_EQ(dialog->CallToActionButtonTargetScreen, UI::UIController::GameScreen::QuizThemes);
}

TEST_F(QuizCategoryControllerTest, Purchase_DuringTheTutorialUnlocksWithoutChargingOrDialog) {
  SceneRef().CreateGameObject("Tutorial").AddComponent<Tutorial::TutorialController>();
  Eng().StepFrames(1);
  ASSERT_TRUE(Tutorial::TutorialController::IsInTutorial());
  Coins().Add(50);
  peer_.Answer("POST", "/api/quiz/categories", 200, PurchaseAnswer(1200, "history", true, 50, 0));
  Buy("history");
  EXPECT_EQ(Category("history")->CurrentState, State::Unlocked);
  EXPECT_EQ(Coins().Amount(), 50);
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_TRUE(platform::AttributionService::TrackedEvents().empty());
}

TEST_F(QuizCategoryControllerTest, Purchase_OneRequestPerCategoryUntilItsAnswerOrFailure) {
  auto gate = peer_.Hold("POST", "/api/quiz/categories");
  peer_.Answer("POST", "/api/quiz/categories", 200, PurchaseAnswer(1200, "history", true, 0, 0));
  catalogue_->BuyQuizCategory(Category("history"));
  catalogue_->BuyQuizCategory(Category("history"));
  EXPECT_TRUE(catalogue_->IsPurchaseInFlight("history"));
  EXPECT_TRUE(spinnerBackground_->ActiveSelf());
  gate->Open();
  Settle();
  EXPECT_EQ(peer_.RequestCount(), 1u);
  EXPECT_FALSE(catalogue_->IsPurchaseInFlight("history"));

  // A request that fails on the way frees the category for another try.
  peer_.Answer("POST", "/api/quiz/categories", 500, "{}");
  Buy("science");
  EXPECT_FALSE(catalogue_->IsPurchaseInFlight("science"));
  EXPECT_EQ(Category("science")->CurrentState, State::Locked);
  Buy("science");
  EXPECT_EQ(peer_.RequestCount(), 3u);
}

TEST_F(QuizCategoryControllerTest, Purchase_ALostAnswerHoldsTheCategoryUntilTheOwnedListTells) {
  using testing_support::HangUpPeer;
  for (const bool booked : {true, false}) {
    SCOPED_TRACE(booked ? "booked" : "not booked");
    // The purchase is read and hung up on, as when the server booked it and the answer was lost.
    // The owned list is held until the test has tapped again, so a slow machine cannot answer it
    // before the hold is seen.
    std::atomic<bool> listReleased{false};
    HangUpPeer hangUp(
        [booked, &listReleased](const HangUpPeer::Request& request) -> std::optional<std::string> {
          if (request.method == "POST") return std::nullopt;
          while (!listReleased) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return HangUpPeer::Answer(200, std::string(R"({"status": 1, "data": {"categories": )") +
                                             (booked ? R"(["history"])" : "[]") + "}}");
        });
    struct Release {
      std::atomic<bool>& released;
      ~Release() { released = true; }
    } releaseOnExit{listReleased};
    balancing_->BackendServerUrl = hangUp.Url("/api/");
    balancing_->DevBackendServerUrl = hangUp.Url("/api/");
    catalogue_->BuyQuizCategory(Category("history"));
    ASSERT_TRUE(DrainTransfers());
    Eng().Advance(0.25);
    // Not refused: held while the owned list is asked for, so a tap cannot buy it twice.
    EXPECT_TRUE(catalogue_->IsPurchaseInFlight("history"));
    catalogue_->BuyQuizCategory(Category("history"));
    listReleased = true;
    Settle();
    Settle();
    EXPECT_EQ(hangUp.Count("POST /api/quiz/categories"), 1);
    EXPECT_EQ(hangUp.Count("GET /api/quiz/categories"), 1);
    EXPECT_FALSE(catalogue_->IsPurchaseInFlight("history"));
    EXPECT_EQ(Category("history")->CurrentState, booked ? State::Unlocked : State::Locked);
  }
}

TEST_F(QuizCategoryControllerTest, Purchase_AnswerForAnUnknownCategoryChangesNothing) {
  peer_.Answer("POST", "/api/quiz/categories", 200, PurchaseAnswer(1200, "nope", true, 0, 0));
  Buy("history");
  EXPECT_EQ(Category("history")->CurrentState, State::Locked);
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_FALSE(spinnerBackground_->ActiveSelf());
}

TEST_F(QuizCategoryControllerTest, OwnedCategories_AnAnswerWithoutTheListOrGarbageLocksNothing) {
  OwnedCategories(R"(["history"])");
  ASSERT_EQ(Category("history")->CurrentState, State::Unlocked);
  for (const std::string& answer :
       {std::string(R"({"status": 1, "data": {}})"),
        std::string(R"({"status": 1, "data": {"categories": "x"}})"), std::string("garbage"),
        std::string(R"({"data": {"categories": []}})")}) {
    SCOPED_TRACE(answer);
    peer_.Answer("GET", "/api/quiz/categories", 200, answer);
    channel_->GetUserPurchasedCategories();
    Settle();
    EXPECT_EQ(Category("history")->CurrentState, State::Unlocked) << "a bought category stays open";
  }
}

}  // namespace
