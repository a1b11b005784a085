// The finished-offer list end to end: a poll goes out through the pre-offerwall channel to a
// loopback backend, its answer sets the balances, and screen changes poll again once the
// tuned gap has passed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/Balancing.h"
#include "core/GameState.h"
#include "economy/Currency.h"
#include "engine/GameObject.h"
#include "offers/OfferwallController.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "tests/server/BackendTestPeer.h"
#include "ui/FeedbackScreenData.h"
#include "ui/InappNotificationController.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using Offerwall::OfferwallController;
using UI::UIController;

// Drives the offer controller with its real server channel and reads the outcome from three
// places: the requests the loopback peer received, the shared currencies and the pending
// notification rewards. A test scripts the peer's answer if it needs one, triggers a poll directly
// or through a screen-change event, and calls Settle() before it looks at the results. Polling
// depends on a registered user id, the wall clock and the screen, so the tests vary one of these
// while the others would allow a poll. The last test uses no server and checks how feedback
// dialogs affect the finished-offer flag.
constexpr const char* kListPath = "/api/offer/list";

class OfferwallControllerChannelTest : public backend_test::BackendTestBase {
 protected:
  void SetUp() override {
    BackendTestBase::SetUp();
    auto& root = SceneRef().CreateGameObject("Backend");
    AddBalancing(root);
    gameState_ = &root.AddComponent<GameState>();
    // A registered id is needed here, since with UnregisteredUserId the controller sends no poll
    // at all.
    gameState_->UserIdFromServer = 7;
    root.AddComponent<Scripts::Server::PreOfferwallServerCommunicationController>();
    root.AddComponent<Notification::InappNotificationController>();
    controller_ = &root.AddComponent<OfferwallController>();
  }

  // Counts the requests that arrived for the offer list and ignores other paths. A request still
  // under way is not counted, hence the Settle() before each use.
  size_t Polls() const {
    size_t n = 0;
    for (const auto& r : peer_.Requests())
      if (r.path == kListPath) ++n;
    return n;
  }
  // Raises the static event the controller listens to, so no real screen has to exist.
  static void ChangeScreen(UIController::GameScreen screen) {
    UIController::OnGameScreenChanged.Raise(screen, UIController::GameScreenTab::None, {});
  }

  GameState* gameState_ = nullptr;
  OfferwallController* controller_ = nullptr;
};

TEST_F(OfferwallControllerChannelTest, FreshAccountShowsTheServerBalances) {
  peer_.Answer("GET", kListPath, 200,
               R"({"status": 1, "data": {"transactions": [],
                   "user": {"coins": 200, "gold": 0, "energy": 5, "converter_coins": 0}}})");
  controller_->CheckFinishedOffers();
  Settle();

  EXPECT_EQ(Polls(), 1u);
  EXPECT_TRUE(OfferwallController::LoadedInitialFinishedOffers);
  EXPECT_EQ(Currency::GetShared(CurrencyType::Coin).Amount(), 200);
  EXPECT_EQ(Currency::GetShared(CurrencyType::Energy).Amount(), 5);
}

TEST_F(OfferwallControllerChannelTest, OfferCoinsArriveWithTheirBanner) {
  peer_.Answer("GET", kListPath, 200, R"({"status": 1, "data": {
      "transactions": [{"transactionId": "t1", "amount": 30, "type": "fyber", "currency": "coins"}],
      "user": {"coins": 530, "gold": 0, "energy": 5, "converter_coins": 0}}})");
  controller_->CheckFinishedOffers();
  Settle();

  // The server's 530 coins already include the 30 from the transaction. The balance is therefore
  // set to 530 - 30 = 500, and the 30 wait with the notification; booking 530 at once would count
  // them twice.
  EXPECT_EQ(Currency::GetShared(CurrencyType::Coin).Amount(), 500);
  EXPECT_EQ(Notification::InappNotificationController::GetSumOfPendingNotificationRewardsByType(
                RewardType::Coins),
            30);
}

TEST_F(OfferwallControllerChannelTest, ScreenChangesPollAfterTheGapButNeverForTheQuiz) {
  // Taken before the poll, so the 59 s and 60 s below are measured from a fixed start and not from
  // wherever the clock stands later.
  const int64_t checkedAt = Clock().WallUnixMicros();
  controller_->CheckFinishedOffers();
  Settle();
  ASSERT_EQ(Polls(), 1u);

  Clock().SetWallUnixMicros(checkedAt + 59'000'000);
  ChangeScreen(UIController::GameScreen::HomeScreen);
  Settle();
  EXPECT_EQ(Polls(), 1u) << "59 s after the last poll";

  Clock().SetWallUnixMicros(checkedAt + 60'000'000);
  ChangeScreen(UIController::GameScreen::Quiz);
  Settle();
  EXPECT_EQ(Polls(), 1u) << "the quiz screen";

  // The wall clock is not set again after the quiz step, so this poll shows that the gap had
  // already passed there and that the quiz itself held the poll back without restarting the gap.
  ChangeScreen(UIController::GameScreen::HomeScreen);
  Settle();
  EXPECT_EQ(Polls(), 2u) << "60 s after the last poll";
}

TEST_F(OfferwallControllerChannelTest, UnregisteredInstallNeverPolls) {
  // The id changes after the controller was created, so the controller has to look at it when a
  // poll is due and not just at start-up.
  gameState_->UserIdFromServer = GameState::UnregisteredUserId;
  controller_->CheckFinishedOffers();
  // Moves the clock on by 3600 s, well past the 60 s gap, so the gap cannot be what stops the
  // poll.
  Clock().SetWallUnixMicros(Clock().WallUnixMicros() + 3600'000'000LL);
  ChangeScreen(UIController::GameScreen::HomeScreen);
  Settle();
  EXPECT_EQ(Polls(), 0u);
  EXPECT_FALSE(OfferwallController::LoadedInitialFinishedOffers);
}

TEST_F(OfferwallControllerChannelTest, EnergyRefilledDialogClearsTheOfferFlag) {
  controller_->HasFinishedOffer();
  // A dialog of another type goes first: the flag has to survive it, or opening just any dialog
  // would clear it.
  auto other = std::make_shared<UI::FeedbackScreenData>();
  other->Type = UI::FeedbackScreenType::None;
  UI::UIFeedbackController::OnFeedbackScreenOpened.Raise(other);
  EXPECT_TRUE(controller_->FinishedAppOrOfferwallOffer());

  auto refilled = std::make_shared<UI::FeedbackScreenData>();
  refilled->Type = UI::FeedbackScreenType::EnergyRefilled;
  UI::UIFeedbackController::OnFeedbackScreenOpened.Raise(refilled);
  EXPECT_FALSE(controller_->FinishedAppOrOfferwallOffer());
}

}  // namespace
