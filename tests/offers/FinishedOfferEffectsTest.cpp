// The local effect of each finished-offer type, applied once however often the backend lists
// the transaction: attribution events, the invite counter and its push tag, the converter
// boost, the daily-reward dialog, and the plain video held back while a video purpose is
// pending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/Currency.h"
#include "economy/CurrencyConverterController.h"
#include "economy/DailyRewardController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "offers/FyberController.h"
#include "offers/OfferwallController.h"
#include "offers/ShareController.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionService.h"
#include "platform/Json.h"
#include "platform/PushService.h"
#include "server/OneSignalController.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApp.h"
#include "ui/FeedbackScreenData.h"
#include "ui/InappNotificationController.h"
#include "ui/UIFeedbackController.h"

namespace {

using namespace com::ondrel::Velmora;
using Offerwall::OfferwallController;
using FT = UI::FeedbackScreenType;

// Builds one scene object carrying the controllers that react to finished offers, and records what
// they raise. Tests read the recorded vectors and counters straight after Receive, without running
// another frame, so the effects have to happen inside that call.
class FinishedOfferEffectsTest : public testing_support::EngineTest {
 protected:
  FinishedOfferEffectsTest() {
    // Saved state goes to this fixture's own temporary folder. folder_ is a member, so it already
    // exists when the constructor body runs.
    engine::Application::SetPersistentDataPath(folder_.Path().string());
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    auto& root = SceneRef().CreateGameObject("Offers");
    root.AddComponent<Notification::InappNotificationController>();
    // The scene object owns its components; the pointers kept here only borrow them and are valid
    // until the engine is reset.
    feedback_ = &root.AddComponent<UI::UIFeedbackController>();
    root.AddComponent<Scripts::OneSignalController>();
    root.AddComponent<Scripts::CurrencyConverterController>();
    root.AddComponent<Scripts::DailyRewardController>();
    fyber_ = &root.AddComponent<Quiz::FyberController>();
    controller_ = &root.AddComponent<OfferwallController>();
    // These handlers capture this and write to the fixture's members, so the subscriptions are
    // kept in a member rather than in a local that would end with the constructor.
    subscriptions_ += Scripts::CurrencyConverterController::OnBoostAllConvertingSlots.Subscribe([this] { ++boosts_; });
    subscriptions_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& d) { dialogs_.push_back(d); });
    subscriptions_ += OfferwallController::OnFinishedOfferReceived.Subscribe(
        [this](const Payout::FinishedOfferData& offer) { handled_.push_back(offer.TransactionId); });
    Eng().RunFrame();  // the push service starts on the first frame
  }
  // engine_ belongs to the base class and would otherwise be destroyed after this class's members.
  // Resetting it here tears the engine down while the vectors, the subscriptions and the temporary
  // folder still exist; the application paths are cleared after that.
  ~FinishedOfferEffectsTest() override {
    engine_.reset();
    engine::Application::Reset();
  }

  void Receive(const std::string& text) { controller_->ReceivedFinishedOffers(platform::Json::Parse(text)); }
  // The tokens the attribution service was asked to track; analytics hears none of them.
  static std::vector<std::string> AttributionTokens() {
    // A non-fatal check inside the loop, so every recorded event is examined and the tokens are
    // still returned. It covers all events since the last analytics reset.
    for (const auto& e : platform::AnalyticsService::Events())
      EXPECT_NE(e.Name, "AttributionEvent") << "attribution went to analytics";
    return platform::AttributionService::TrackedEvents();
  }

  testing_support::TempFolder folder_;
  UI::UIFeedbackController* feedback_ = nullptr;
  Quiz::FyberController* fyber_ = nullptr;
  OfferwallController* controller_ = nullptr;
  engine::Subscriptions subscriptions_;
  int boosts_ = 0;
  std::vector<UI::FeedbackScreenDataPtr> dialogs_;
  // Transaction ids in the order they were announced; an id announced twice would appear twice.
  std::vector<std::string> handled_;
};

// The same answer is delivered twice per case, so the expected figures are totals for both
// deliveries: a share count of 1 means the second delivery added nothing.
TEST_F(FinishedOfferEffectsTest, EachTypesEffectIsAppliedOnce) {
  // An empty list or a zero means the effect must be absent. The amount matters as well as the
  // type: invite_success with 100 tracks a token and raises the counter, while with 0 it does
  // neither, though it is still announced.
  const struct {
    const char* type;
    int amount;
    std::vector<std::string> tokens;
    int boosts;
    int shareCount;
    std::vector<FT> dialogs;
  } cases[] = {
      {"tap_research", 10, {"s7pk4g"}, 0, 0, {}},
      {"fyber", 30, {"c2wx8b"}, 0, 0, {}},
      {"fyber_energy", 2, {"c2wx8b"}, 0, 0, {}},
      {"pollfish", 5, {}, 0, 0, {}},
      {"invite_success", 100, {"t9gv3n"}, 0, 1, {}},
      {"invite_success", 0, {}, 0, 0, {}},
      {"fyber_boost", 0, {}, 1, 0, {FT::BoostSuccessfullyAskUpgrade}},
      {"daily_reward", 50, {}, 0, 0, {FT::DailyReward}},
      {"rewarded_push", 5, {}, 0, 0, {}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.amount));
    platform::AnalyticsService::Reset();
    platform::AttributionService::Reset();
    // The counter is static and carries over between cases; starting from 0 lets shareCount be
    // read as the increase.
    Scripts::ShareController::SetRewardedShareCount(0);
    boosts_ = 0;
    dialogs_.clear();
    handled_.clear();
    // One controller serves all cases and remembers transactions, so each case needs a new id, t1
    // to t9. With a reused id the later cases would show no effect.
    const std::string id = "t" + std::to_string(++n);
    const std::string answer = R"({"transactions": [{"transactionId": ")" + id + R"(", "amount": )" +
                               std::to_string(c.amount) + R"(, "type": ")" + c.type + R"(", "currency": "coins"}]})";
    Receive(answer);
    Receive(answer);
    EXPECT_EQ(handled_, std::vector<std::string>{id});
    EXPECT_EQ(AttributionTokens(), c.tokens);
    EXPECT_EQ(boosts_, c.boosts);
    EXPECT_EQ(Scripts::ShareController::RewardedShareCount(), c.shareCount);
    std::vector<FT> opened;
    for (const auto& d : dialogs_) opened.push_back(d->Type);
    EXPECT_EQ(opened, c.dialogs);
    // The dialog must carry the reward itself, here 50 coins, and not just the right screen type.
    if (!c.dialogs.empty() && c.dialogs[0] == FT::DailyReward) {
      EXPECT_EQ(dialogs_[0]->Reward->rewardType, RewardType::Coins);
      EXPECT_EQ(dialogs_[0]->Reward->rewardValue, c.amount);
    }
  }
}

TEST_F(FinishedOfferEffectsTest, InviteCountTagsThePlayerByItsRange) {
  const struct {
    // The count before the invite; the tag follows the count after it. Starting at 3 gives 4 and
    // stays in "1-4", 4 gives 5 and moves to "5-9", and 9 gives 10 and moves to "10+".
    int before;
    const char* tag;
  } cases[] = {{0, "1-4"}, {3, "1-4"}, {4, "5-9"}, {8, "5-9"}, {9, "10+"}, {20, "10+"}};
  int n = 0;
  for (const auto& c : cases) {
    Scripts::ShareController::SetRewardedShareCount(c.before);
    // Ids i1 to i6 make each invite a new transaction; a repeated id would leave the counter where
    // it was.
    Receive(R"({"transactions": [{"transactionId": "i)" + std::to_string(++n) +
            R"(", "amount": 100, "type": "invite_success", "currency": "coins"}]})");
    EXPECT_EQ(Scripts::ShareController::RewardedShareCount(), c.before + 1);
    EXPECT_EQ(platform::PushService::Tags().at("FriendsInvited"), c.tag) << c.before;
  }
}

TEST_F(FinishedOfferEffectsTest, PlainVideoWaitsWhileAVideoPurposeIsPending) {
  // Marks a video purpose as pending before the plain video's transaction arrives.
  fyber_->SetLastVideoUsage(Offerwall::VideoAdSource::EnergyDailyTask);
  const char* answer =
      R"({"transactions": [{"transactionId": "v1", "amount": 20, "type": "fyber_video", "currency": "coins"}],
          "user": {"coins": 220}})";
  Receive(answer);
  EXPECT_TRUE(handled_.empty());
  // The held-back delivery uses up the pending purpose and does not remember v1. That is why the
  // identical answer below is handled as new.
  EXPECT_EQ(fyber_->LastVideoUsage(), Offerwall::VideoAdSource::None);
  Receive(answer);
  EXPECT_EQ(handled_, std::vector<std::string>{"v1"});
  // The balance is the server's full 220, with none of the 20 held back, because a plain video has
  // no banner to wait for.
  EXPECT_EQ(Currency::GetShared(CurrencyType::Coin).Amount(), 220);
}

}  // namespace
