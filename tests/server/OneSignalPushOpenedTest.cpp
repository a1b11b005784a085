// Opened pushes, the push user and the segmentation tags, against a loopback backend: gifts wait
// for start-up and are each claimed once, screen links open only the screens of the navigation
// bar, the external user id is the registered backend id, and the balance and pause tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "core/GameState.h"
#include "economy/ConverterSlot.h"
#include "economy/CurrencyCoin.h"
#include "economy/CurrencyConverterController.h"
#include "economy/CurrencyDiamond.h"
#include "engine/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/PushService.h"
#include "quiz/QuizCategoryController.h"
#include "server/OneSignalController.h"
#include "server/UserServerCommunicationController.h"
#include "tests/server/BackendTestPeer.h"
#include "ui/UIController.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using platform::PushService;
using Scripts::OneSignalController;
using Scripts::Server::UserServerCommunicationController;
using UI::UIController;
using GS = UIController::GameScreen;
using Tab = UIController::GameScreenTab;

// Each test starts with user 10 marked as registered and a push controller that has run one frame,
// but with start-up not finished. A test that needs links or gifts handled at once calls
// FinishStartUp first.
class OneSignalPushOpenedTest : public backend_test::BackendTestBase {
 protected:
  void SetUp() override {
    BackendTestBase::SetUp();
    auto& root = SceneRef().CreateGameObject("Backend");
    AddBalancing(root);
    state_ = &root.AddComponent<GameState>();
    root.AddComponent<UserServerCommunicationController>();
    root.AddComponent<UIController>();
    push_ = &root.AddComponent<OneSignalController>();
    Eng().StepFrames(1);
    state_->UserIdFromServer = 10;
    state_->Password = "password-0123456789";
    UserServerCommunicationController::SetIsRegisteredOnServer(true);
    // The callback captures this and writes to opened_, so the subscription is kept in a member.
    // It is declared after opened_ and is therefore destroyed before it.
    screens_ = UIController::OnGameScreenChanged.Subscribe(
        [this](GS screen, Tab tab, const UIController::Params&) {
          opened_.push_back({screen, tab});
        });
  }

  static void Open(const platform::JsonValue& data) { PushService::OpenNotification(data); }
  // Raises the event by hand, so a test chooses the moment start-up ends.
  // ExternalUserId_IsTheRegisteredIdNeverTheUnregisteredMark raises it twice to send a changed id.
  void FinishStartUp() { AppStartController::OnAppStartFinished.Raise(); }
  // The claims the backend received; requests in flight together may arrive in any order.
  std::vector<std::string> Claims() const {
    // Duplicates are kept, so a gift claimed twice shows up as two equal bodies and fails the
    // comparison. Sorting is what lets the tests compare with a fixed list.
    std::vector<std::string> bodies;
    for (const auto& r : peer_.Requests())
      if (r.path == "/api/pushes/rewards") bodies.push_back(r.body);
    std::sort(bodies.begin(), bodies.end());
    return bodies;
  }

  GameState* state_ = nullptr;
  OneSignalController* push_ = nullptr;
  std::vector<std::pair<GS, Tab>> opened_;
  engine::Subscription screens_;
};

TEST_F(OneSignalPushOpenedTest, GiftsBeforeStartUp_WaitInSecondStepsAndAreEachClaimedOnce) {
  Open({{"Gift", "gift-1"}});
  Open({{"Gift", "gift-2"}});
  // The same gift is opened again while the first is still waiting; the expected claims below list
  // it once.
  Open({{"Gift", "gift-1"}});
  EXPECT_TRUE(push_->IsRewardedPushOpenedSendingToServer());
  // Three seconds cover several one-second checks, so the empty list shows that the routine holds
  // the gifts back and not just that no check has run.
  Eng().Advance(3.0);
  EXPECT_TRUE(Claims().empty()) << "nothing is claimed before start-up has finished";
  FinishStartUp();
  EXPECT_TRUE(Claims().empty()) << "the running routine claims them at its next check";
  // Slightly more than one step, so one check of the waiting routine surely falls inside it.
  Eng().Advance(1.05);
  Settle();
  EXPECT_EQ(Claims(), (std::vector<std::string>{"push_id=gift-1", "push_id=gift-2"}));
  EXPECT_FALSE(push_->IsRewardedPushOpenedSendingToServer());
  // After start-up a gift is claimed at once; one claimed before is not claimed again.
  Open({{"Gift", "gift-3"}});
  // This gift was claimed in the batch above. The three claims expected below leave no room for a
  // second one.
  Open({{"Gift", "gift-2"}});
  Settle();
  EXPECT_EQ(Claims(),
            (std::vector<std::string>{"push_id=gift-1", "push_id=gift-2", "push_id=gift-3"}));
}

TEST_F(OneSignalPushOpenedTest, Payload_WithGiftAndScreenDoesBothAndAnEmptyGiftOnlyWarns) {
  FinishStartUp();
  Open({{"Gift", "gift-9"}, {"OpenGameScreen", "Bank_Vouchers"}});
  Settle();
  EXPECT_EQ(Claims(), (std::vector<std::string>{"push_id=gift-9"}));
  // Calling back() on an empty vector is undefined, so the test must stop here when no screen was
  // opened.
  ASSERT_FALSE(opened_.empty());
  EXPECT_EQ(opened_.back(), std::make_pair(GS::Bank, Tab::Bank_Vouchers));
  // Two payloads bring no usable gift: one with an empty id, one with no keys at all. The count
  // below stays at the single claim of gift-9.
  Open({{"Gift", ""}});
  Open(platform::JsonValue::object());
  Settle();
  EXPECT_EQ(Claims().size(), 1u);
  EXPECT_TRUE(
      Logged("OneSignal-Push 'GiftCoins': Error parsing additional data PushId is not set!"));
}

TEST_F(OneSignalPushOpenedTest, ScreenLink_OpensOnlyNavigationBarScreensAndTheirTabs) {
  struct Case {
    const char* link;
    // An empty optional means that the link must open nothing and must leave a refusal line in the
    // log.
    std::optional<std::pair<GS, Tab>> opens;
  };
  // The link names a screen, or a screen and tab joined by an underscore, as in Bank_Vouchers for
  // tab Bank_Vouchers of screen Bank. An unknown tab still opens its screen with Tab::None, and an
  // unknown screen falls back to HomeScreen. Names that do exist but are not allowed open nothing.
  const Case cases[] = {
      {"QuizThemes", {{GS::QuizThemes, Tab::None}}},
      {"Bank_Vouchers", {{GS::Bank, Tab::Bank_Vouchers}}},
      {"Profile_Friends", {{GS::Profile, Tab::Profile_Friends}}},
      {"Bank_Nothing", {{GS::Bank, Tab::None}}},
      {"EarnCoins", {{GS::EarnCoins, Tab::None}}},
      {"Settings", {{GS::Settings, Tab::None}}},
      {"NoSuchScreen", {{GS::HomeScreen, Tab::None}}},
      {"Quiz", std::nullopt},
      {"Loading", std::nullopt},
      {"Legal", std::nullopt},
      {"PrivacyPolicy", std::nullopt},
      {"IntroBoostBar", std::nullopt},
      {"ChooseQuizThemes", std::nullopt},
  };
  FinishStartUp();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // From a neutral screen, so every target is a change.
    UIController::OpenScreen(GS::Energy);
    // Opening the neutral screen can itself be recorded, so the list is emptied after it. The log
    // is emptied too, or the refusal line of an earlier case would satisfy this one.
    opened_.clear();
    engine::Log::ClearCaptured();
    Open({{"OpenGameScreen", c.link}});
    if (c.opens) {
      ASSERT_EQ(opened_.size(), 1u);
      EXPECT_EQ(opened_[0], *c.opens);
    } else {
      EXPECT_TRUE(opened_.empty());
      EXPECT_TRUE(LoggedStartingWith("OneSignalController | Push link to screen"));
    }
  }
}

TEST_F(OneSignalPushOpenedTest, ScreenLinkBeforeStartUp_OpensWhenStartUpFinishes) {
  Open({{"OpenGameScreen", "Profile_Friends"}});
  EXPECT_TRUE(opened_.empty());
  FinishStartUp();
  // No frame is stepped in between: the link has to open while the event is being raised.
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], std::make_pair(GS::Profile, Tab::Profile_Friends));
}

TEST_F(OneSignalPushOpenedTest, ExternalUserId_IsTheRegisteredIdNeverTheUnregisteredMark) {
  // The mark has to be in place before start-up ends, since that is when the id is handed to the
  // push service.
  state_->UserIdFromServer = GameState::UnregisteredUserId;
  FinishStartUp();
  EXPECT_EQ(PushService::ExternalUserId(), "");
  peer_.Answer("POST", "/api/users", 200, R"({"status": 200, "data": {"user": {"id": 44}}})");
  // Registration alone must pass the new id on, as no start-up event is raised between here and
  // the check for 44.
  UserServerCommunicationController::Instance->Register();
  Settle();
  EXPECT_EQ(PushService::ExternalUserId(), "44");
  // A later start-up sends the id held at that time, replacing the 44 from the registration.
  state_->UserIdFromServer = 12;
  FinishStartUp();
  EXPECT_EQ(PushService::ExternalUserId(), "12");
}

TEST_F(OneSignalPushOpenedTest, PermissionObserver_IsAddedOnceAndFollowsTheFirstAnswer) {
  // Enabled again: still one observer, so the answer is handled once.
  push_->SetEnabled(false);
  push_->SetEnabled(true);
  EXPECT_EQ(PushService::PermissionObserverCount(), 1u);
  PushService::SetPromptAnswer(PushService::PermissionState::Denied);
  // Both values start as true, so only a handled Denied answer can turn them false. Starting from
  // false, the checks would pass without the observer.
  OneSignalController::SetIsNotificationEnabled(true);
  PushService::SetSubscription(true);
  push_->EnablePushNotifications();
  Eng().StepFrames(1);
  EXPECT_FALSE(OneSignalController::IsNotificationEnabled());
  EXPECT_FALSE(PushService::Subscribed());

  PushService::Reset();
  Eng().StepFrames(1);
  auto& second = SceneRef().CreateGameObject("Push2").AddComponent<OneSignalController>();
  (void)second;
  // The opposite direction: the flag starts as false and must be turned on by the Authorized
  // answer. The prompt is requested from the push service directly this time, not through the
  // controller.
  OneSignalController::SetIsNotificationEnabled(false);
  PushService::SetPromptAnswer(PushService::PermissionState::Authorized);
  PushService::RegisterForPushNotifications();
  Eng().StepFrames(1);
  EXPECT_TRUE(OneSignalController::IsNotificationEnabled());
  EXPECT_TRUE(PushService::Subscribed());
}

TEST(OneSignalTagBuckets, DiamondsAndCategoriesFallIntoTheirBuckets) {
  // Both sides of each bucket edge are listed, for example 74 in 50-74 and 75 in 75-99. Below 5
  // there is no bucket and the text is empty.
  const std::pair<int, const char*> diamonds[] = {
      {0, ""},          {4, ""},          {5, "5-9"},       {9, "5-9"},       {10, "10-49"},
      {49, "10-49"},    {50, "50-74"},    {52, "50-74"},    {74, "50-74"},    {75, "75-99"},
      {99, "75-99"},    {100, "100-199"}, {199, "100-199"}, {200, "200-499"}, {499, "200-499"},
      {500, "500-999"}, {999, "500-999"}, {1000, "1000+"},  {25000, "1000+"}};
  for (const auto& [amount, bucket] : diamonds)
    EXPECT_EQ(OneSignalController::DiamondsReachedBucket(amount), bucket) << amount;
  // Zero categories give the empty text, which the pause test below relies on to send no tag. The
  // last closed bucket ends at 15; 16 and above share one.
  const std::pair<int, const char*> categories[] = {{0, ""},       {1, "1-5"},   {5, "1-5"},
                                                    {6, "6-10"},   {10, "6-10"}, {11, "11-15"},
                                                    {15, "11-15"}, {16, "16+"},  {40, "16+"}};
  for (const auto& [count, bucket] : categories)
    EXPECT_EQ(OneSignalController::QuizCategoriesOwnedBucket(count), bucket) << count;
}

TEST_F(OneSignalPushOpenedTest, DiamondTag_IsSetOnGainsOnlyAndPauseWithoutCategoriesSendsNone) {
  // The balance goes 48, 52, 40. The last figure would fall into 10-49 again, so the unchanged
  // 50-74 shows that the loss sent no tag.
  CurrencyDiamond diamonds;
  diamonds.Add(48);
  EXPECT_EQ(PushService::Tags().at("DiamondsReached"), "10-49");
  diamonds.Add(4);
  EXPECT_EQ(PushService::Tags().at("DiamondsReached"), "50-74");
  diamonds.Remove(12);
  EXPECT_EQ(PushService::Tags().at("DiamondsReached"), "50-74") << "a loss sends nothing";
  // The catalogue holds no owned categories, so pausing has only an empty bucket to report.
  SceneRef().CreateGameObject("Catalogue").AddComponent<QuizCategory::QuizCategoryController>();
  Eng().SetPaused(true);
  Eng().SetPaused(false);
  EXPECT_EQ(PushService::Tags().count("QuizCategoriesOwned"), 0u);
}

TEST_F(OneSignalPushOpenedTest, ConverterTag_CoinsForASlotWhileNoneConvertsAndClearedOnPause) {
  // The cards cost 100, 200, 300 and 400 coins and yield 1 to 4 diamonds. They must be in
  // Balancing before the converter loads its values.
  for (int level = 0; level <= 3; ++level) {
    DiamondCardData card;
    card.Level = level;
    card.CoinRequirement = 100 * (level + 1);
    card.DiamondOutcome = 1 + level;  // one slot per diamond of the highest card
    Balancing::Instance->DiamondCardData.push_back(card);
  }
  auto& converter =
      SceneRef().CreateGameObject("Converter").AddComponent<Scripts::CurrencyConverterController>();
  converter.LoadValues();
  const int cost = converter.GetConverterCosts();
  // The steps below add cost - 1 coins first, which is a real gain only when the cost is above 1.
  ASSERT_GT(cost, 1);
  CurrencyCoin coins;
  // One coin short of the cost sends nothing; the next coin reaches it exactly, so the threshold
  // is inclusive.
  coins.Add(cost - 1);
  EXPECT_EQ(PushService::Tags().count("CoinsButNotConvertingSlots"), 0u);
  coins.Add(1);
  EXPECT_EQ(PushService::Tags().at("CoinsButNotConvertingSlots"), "True");

  // With a slot converting the gain sends nothing, and a pause clears the tag.
  PushService::DeleteTag("CoinsButNotConvertingSlots");
  ASSERT_FALSE(converter.ConverterSlots().empty());
  converter.ConverterSlots().front()->SetState(ConverterSlot::SlotState::Converting);
  ASSERT_EQ(converter.GetConvertingSlotsCount(), 1);
  // The tag was deleted above, so its absence after this gain means it was not sent again. The
  // coins alone would be enough; the converting slot is what holds it back.
  coins.Add(cost);
  EXPECT_EQ(PushService::Tags().count("CoinsButNotConvertingSlots"), 0u);
  // The tag is set by hand so that the pause has something to clear.
  PushService::SendTag("CoinsButNotConvertingSlots", "True");
  Eng().SetPaused(true);
  EXPECT_EQ(PushService::Tags().count("CoinsButNotConvertingSlots"), 0u);
}

}  // namespace
