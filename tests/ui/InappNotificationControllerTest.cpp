// The reward notification queue with its banner: first in first out, one banner at a time with
// a gap between them, pay on dismiss, refused notifications dropped, the stored queue.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/Currency.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "offers/FyberController.h"
#include "platform/PlayerPrefs.h"
#include "quiz/TutorialController.h"
#include "tests/support/TestApp.h"
#include "ui/InappNotificationController.h"
#include "ui/UIController.h"
#include "ui/UIRewardNotification.h"
#include "ui/UiInappNotification.h"

namespace {

using namespace com::ondrel::Velmora;
using Notification::InappNotificationController;
using Notification::RewardSource;
using Notification::UiInappNotification;
using Notification::UIRewardNotification;

// The braces fill the notification in the order source, reward, pay-on-dismiss flag, category. A
// new Reward is made per call, so changing the payload of one notification leaves the others
// alone.
InappNotificationController::Notification Make(RewardSource source, RewardType type, int value,
                                               bool pay, std::string category = {}) {
  return {source, std::make_shared<Reward>(type, value), pay, std::move(category)};
}

// Tests compare this with a value read earlier instead of a fixed number, so the starting balance
// does not matter.
int Coins() {
  return Currency::GetShared(CurrencyType::Coin).Amount();
}

// The queue alone, without a banner listening.
class InappNotificationControllerTest : public testing_support::EngineTest {
 protected:
  // Stored preferences outlast a single test, so a queue saved by one could otherwise be loaded by
  // the next. They are cleared on both sides of the test.
  void SetUp() override { platform::PlayerPrefs::DeleteAll(); }
  void TearDown() override { platform::PlayerPrefs::DeleteAll(); }
};

// The sum is 50 + 30 = 80 coins. The 20 are left out because they are not paid on dismiss, the
// energy counts under its own type, and the -5 must not lower the total.
TEST_F(InappNotificationControllerTest, PendingSum_CountsOnlyPayOnDismissRewardsOfTheType) {
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Accumulated, RewardType::Coins, 50, true));
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Accumulated, RewardType::Coins, 30, true));
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 20, false));
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::EnergyRestoreWithCoins, RewardType::Energy, 3, true));
  // Refused ones are never paid, so they are not pending either.
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, -5, true));
  // Written out by hand because Make always creates a reward, and a missing one has to be refused
  // too.
  InappNotificationController::ShowInappRewardNotification({RewardSource::Quiz, nullptr, true, ""});
  EXPECT_EQ(
      InappNotificationController::GetSumOfPendingNotificationRewardsByType(RewardType::Coins), 80);
  EXPECT_EQ(
      InappNotificationController::GetSumOfPendingNotificationRewardsByType(RewardType::Energy), 3);
  // A type with nothing queued gives zero.
  EXPECT_EQ(
      InappNotificationController::GetSumOfPendingNotificationRewardsByType(RewardType::Diamonds),
      0);
}

TEST_F(InappNotificationControllerTest, Queue_ShowsItsHeadFirstAndKeepsItWhileShown) {
  std::vector<RewardSource> shown;
  // Declared after the vector its lambda refers to, so it is destroyed first.
  auto subscription = InappNotificationController::OnShowRewardNotification.Subscribe(
      [&](const InappNotificationController::Notification& n) { shown.push_back(n.Source); });
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 10, true));
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::DailyTaskQuiz, RewardType::Coins, 5, true));
  const auto& queue = InappNotificationController::RewardNotificationStack();
  // Both entries are still there although the head was announced: showing does not remove an
  // entry, dismissing does.
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].Source, RewardSource::Quiz);
  // Just the first announcement is pinned down here. That the second waits its turn is tested with
  // the banner below.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), RewardSource::Quiz);
}

// The queue is reached through static functions, so entries could carry over from an earlier test.
// This checks that a new app begins without them.
TEST_F(InappNotificationControllerTest, Queue_StartsEmptyForEachApp) {
  EXPECT_TRUE(InappNotificationController::RewardNotificationStack().empty());
}

TEST_F(InappNotificationControllerTest, Save_WritesAValidJsonArrayHeadFirst) {
  // An empty queue is still written as a valid array, not as an empty text.
  EXPECT_EQ(InappNotificationController::Save(), "[]");
  // The quote, comma and bracket in the category would end the string or the array early if they
  // were written without escaping. The payload below gets a quote for the same reason.
  auto first = Make(RewardSource::Quiz, RewardType::Coins, 40, true, "cat\"1,]");
  first.Reward->payload = "a\"b";
  InappNotificationController::ShowInappRewardNotification(first);
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::RewardedPush, RewardType::Energy, 2, false));
  const std::string text = InappNotificationController::Save();
  // Save both stores the text and returns it, and the two must agree.
  EXPECT_EQ(platform::PlayerPrefs::GetString("NotificationSave"), text);
  bool ok = false;
  const auto parsed = platform::Json::Parse(text, &ok);
  ASSERT_TRUE(ok && parsed.is_array());
  ASSERT_EQ(parsed.size(), 2u);
  // Compares names, order and number form of the fields: Quiz is stored as 7 and Coins as 1.
  // Renumbering either enum would change the meaning of queues already stored on devices. An index
  // of -1 and isOpened false are what a fresh Reward holds.
  EXPECT_EQ(
      platform::Json::Dump(parsed[0]),
      R"({"Source":7,"Reward":{"rewardType":1,"rewardValue":40,"index":-1,"isOpened":false,"payload":"a\"b"},)"
      R"("PayoutRewardOnDismiss":true,"QuizCategoryId":"cat\"1,]"})");

  // Without a text argument the stored value is read. Outside app start it replaces the queue, so
  // the two entries stay two and do not become four.
  InappNotificationController::Load(false);
  const auto& queue = InappNotificationController::RewardNotificationStack();
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].QuizCategoryId, "cat\"1,]");
  EXPECT_EQ(queue[0].Reward->payload, "a\"b");
  EXPECT_TRUE(queue[0].PayoutRewardOnDismiss) << "outside app start the stored flag stays";
  EXPECT_EQ(queue[1].Source, RewardSource::RewardedPush);
}

TEST_F(InappNotificationControllerTest, Load_AtAppStartAppendsBehindQueuedOnesAndNeverPays) {
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Accumulated, RewardType::Coins, 5, true));
  // Stored with the pay flag set, so the false expected below must come from loading at app start.
  const std::string stored =
      R"([{"Source":7,"Reward":{"rewardType":1,"rewardValue":40,"index":-1,"isOpened":false,"payload":""},)"
      R"("PayoutRewardOnDismiss":true,"QuizCategoryId":"c1"}])";
  // The text argument is used in place of the stored value, which SetUp has cleared.
  InappNotificationController::Load(true, stored);
  const auto& queue = InappNotificationController::RewardNotificationStack();
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].Source, RewardSource::Accumulated);
  EXPECT_EQ(queue[1].QuizCategoryId, "c1");
  EXPECT_FALSE(queue[1].PayoutRewardOnDismiss);
  // The loaded 40 coins are no longer pending, so the sum is 5 and not 45.
  EXPECT_EQ(
      InappNotificationController::GetSumOfPendingNotificationRewardsByType(RewardType::Coins), 5);
}

TEST_F(InappNotificationControllerTest, Load_ReadsTheOlderUnescapedForm) {
  // Here each object is wrapped in quotes while the quotes inside it are not escaped, so the text
  // is not valid JSON and needs its own reading. The second entry uses an index of 0, an opened
  // reward and a payload, so that these values are seen to come from the text and not from
  // defaults.
  const std::string old =
      R"(["{"Source":3,"Reward":{"rewardType":1,"rewardValue":50,"index":-1,"isOpened":false,"payload":""},)"
      R"("PayoutRewardOnDismiss":true,"QuizCategoryId":""}","{"Source":9,"Reward":{"rewardType":2,)"
      R"("rewardValue":3,"index":0,"isOpened":true,"payload":"p"},"PayoutRewardOnDismiss":false,"QuizCategoryId":""}"])";
  InappNotificationController::Load(false, old);
  const auto& queue = InappNotificationController::RewardNotificationStack();
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].Source, RewardSource::Accumulated);
  EXPECT_EQ(queue[0].Reward->rewardValue, 50);
  // Loaded with false, so the flag is kept as it was stored.
  EXPECT_TRUE(queue[0].PayoutRewardOnDismiss);
  EXPECT_EQ(queue[1].Source, RewardSource::EnergyRestoreWithCoins);
  EXPECT_EQ(queue[1].Reward->rewardType, RewardType::Energy);
  EXPECT_TRUE(queue[1].Reward->isOpened);
  EXPECT_EQ(queue[1].Reward->payload, "p");
}

TEST_F(InappNotificationControllerTest, Load_MissingOrEmptyStoredValueLoadsNothing) {
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 5, true));
  // Nothing has been saved yet, so the key is missing. Although a load outside app start replaces
  // the queue, having nothing to load must leave the queued entry in place.
  InappNotificationController::Load(false);
  EXPECT_EQ(InappNotificationController::RewardNotificationStack().size(), 1u);
  // Now the key exists but holds no text, which must count the same as a missing key.
  platform::PlayerPrefs::SetString("NotificationSave", "");
  InappNotificationController::Load(false);
  EXPECT_EQ(InappNotificationController::RewardNotificationStack().size(), 1u);
}

// The queue with its banner in a scene.
class RewardBannerTest : public InappNotificationControllerTest {
 protected:
  void SetUp() override {
    // Clears the stored preferences before the controller exists.
    InappNotificationControllerTest::SetUp();
    engine::Application::SetDataPath(VELMORA_DATA_DIR);  // the shipped localization tables
    engine::GameObject& root = SceneRef().CreateGameObject("Notifications");
    root.AddComponent<engine::RectTransform>();
    controller_ = &root.AddComponent<InappNotificationController>();
    dim_ = &engine::UiBuilder::AddImage(root, "Dim");
    engine::GameObject& banner = engine::UiBuilder::Panel(root, "Banner", 600, 200);
    content_ = &banner.AddComponent<UIRewardNotification>();
    content_->titleText = &engine::UiBuilder::AddText(banner, "Title");
    content_->descText = &engine::UiBuilder::AddText(banner, "Desc");
    content_->rewardText = &engine::UiBuilder::AddText(banner, "Reward");
    openButton_ = &banner.AddComponent<engine::Button>();
    content_->openButton = openButton_;
    // The animator sits on the root and not on the banner, so it stays active while the banner
    // object is switched off between notifications.
    animator_ = &root.AddComponent<UiInappNotification>();
    animator_->darkBackground = dim_;
    animator_->uiRewardNotification = content_;
    // Banner and dim start out hidden, and showing a notification has to switch them on. This
    // comes after the wiring, when the animator already knows both.
    banner.SetActive(false);
    dim_->GetGameObject().SetActive(false);
    // Records what is announced, in order, which lets the tests tell a queued notification from a
    // shown one.
    subscription_ = InappNotificationController::OnShowRewardNotification.Subscribe(
        [this](const InappNotificationController::Notification& n) { shown_.push_back(n.Source); });
    // Lets one frame pass with the complete scene before a test queues anything.
    Eng().StepFrames(1);
  }

  // On a screen without a notch the banner rests at -50 and hides at 350.
  float BannerY() const {
    return content_->GetGameObject().GetComponent<engine::RectTransform>()->LocalPosition().y;
  }

  // The scene owns the objects behind these pointers; they are set in SetUp and serve for one
  // test.
  InappNotificationController* controller_ = nullptr;
  UiInappNotification* animator_ = nullptr;
  UIRewardNotification* content_ = nullptr;
  engine::Image* dim_ = nullptr;
  engine::Button* openButton_ = nullptr;
  std::vector<RewardSource> shown_;
  // Stands after shown_ so that it is destroyed before the vector its handler writes to.
  engine::Subscription subscription_;
};

TEST_F(RewardBannerTest, ThreeQueuedAtOnceShowOneAfterAnotherWithAGap) {
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 10, false));
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::DailyTaskQuiz, RewardType::Coins, 5, false));
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::RewardedPush, RewardType::Energy, 1, false));
  // Three are queued but one is announced. While it slides in it counts as animating and not yet
  // as shown.
  EXPECT_EQ(shown_, std::vector<RewardSource>{RewardSource::Quiz});
  EXPECT_TRUE(UiInappNotification::IsAnimating);
  EXPECT_FALSE(UiInappNotification::IsShown());

  Eng().Advance(0.8);  // slide-in over
  EXPECT_FALSE(UiInappNotification::IsAnimating);
  EXPECT_TRUE(UiInappNotification::IsShown());
  EXPECT_FLOAT_EQ(BannerY(), -50);

  // Five seconds at rest and then the slide-out, with a little time to spare.
  Eng().Advance(5.0 + 0.45);  // auto-hide and slide-out
  EXPECT_FALSE(UiInappNotification::IsShown());
  EXPECT_FALSE(content_->GetGameObject().ActiveSelf());
  // The head leaves the queue once its slide-out is over, so 3 entries become 2 while the next is
  // not announced yet.
  EXPECT_EQ(InappNotificationController::RewardNotificationStack().size(), 2u);
  EXPECT_EQ(shown_.size(), 1u) << "the next one waits a second";

  // Just past the one-second gap, which starts when the slide-out ends.
  Eng().Advance(1.05);
  EXPECT_EQ(shown_, (std::vector<RewardSource>{RewardSource::Quiz, RewardSource::DailyTaskQuiz}));
  // One full round for the second banner: slide-in, rest, slide-out and gap, 7.3 seconds in all.
  // The third is announced at its end.
  Eng().Advance(0.8 + 5.0 + 0.45 + 1.05);
  EXPECT_EQ(shown_.back(), RewardSource::RewardedPush);
}

TEST_F(RewardBannerTest, BannerWaitsWhilePartnerAdvertPlaysAndShowsWhenItEnds) {
  using Quiz::FyberController;
  // State and event are separate, so the test sets the flag first and then raises the event, as a
  // listener may read either.
  FyberController::IsAdActive = true;
  FyberController::OnAdActiveStateChanged.Raise(true);
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 10, false));
  // Long enough for a banner to have slid in, so the empty list shows that it is held back and not
  // merely late.
  Eng().Advance(3.0);
  EXPECT_TRUE(shown_.empty());
  EXPECT_FALSE(UiInappNotification::CanShowNextNotification());

  FyberController::IsAdActive = false;
  // The end of the advert itself starts the waiting banner; no time passes between this line and
  // the check.
  FyberController::OnAdActiveStateChanged.Raise(false);
  EXPECT_EQ(shown_, std::vector<RewardSource>{RewardSource::Quiz});
  EXPECT_TRUE(UiInappNotification::IsAnimating);
}

TEST_F(RewardBannerTest, NotchedScreenMovesTheRestingAndHiddenPositionsBy44) {
  struct Case {
    engine::RuntimePlatform platform;
    int width, height;
    float offset;
  };
  // The offset needs an iPhone and a tall notched screen in portrait. The other rows break one
  // condition each: another platform, a smaller screen, and the same screen turned on its side.
  const Case cases[] = {{engine::RuntimePlatform::IPhonePlayer, 1125, 2436, 44},
                        {engine::RuntimePlatform::Android, 1125, 2436, 0},
                        {engine::RuntimePlatform::IPhonePlayer, 1080, 1920, 0},
                        {engine::RuntimePlatform::IPhonePlayer, 2436, 1125, 0}};
  for (const Case& c : cases) {
    engine::Application::SetPlatform(c.platform);
    engine::Application::SetScreen(c.width, c.height, 460);
    EXPECT_FLOAT_EQ(UiInappNotification::GetDeviceOffset(), c.offset) << c.width << "x" << c.height;
  }
  // The last row left a landscape screen, so the notched one is set again before the banner is
  // shown.
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  engine::Application::SetScreen(1125, 2436, 460);
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 10, false));
  // The offset pushes both positions away from zero: hidden at 350 + 44 = 394, resting at -50 - 44
  // = -94.
  EXPECT_FLOAT_EQ(BannerY(), 350 + 44);
  Eng().Advance(0.8);
  EXPECT_FLOAT_EQ(BannerY(), -50 - 44);
  Eng().Advance(5.0 + 0.45);
  EXPECT_FLOAT_EQ(BannerY(), 350 + 44);
}

TEST_F(RewardBannerTest, PaysOnDismissOnlyWhenFlaggedAndOnlyAfterTheSlideOut) {
  // The first notification pays on dismiss and the second does not, so the balance may rise by 50
  // in total and never by 120.
  const int before = Coins();
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 50, true));
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 70, false));
  Eng().Advance(0.8);
  EXPECT_EQ(Coins(), before) << "not paid when it slides in";
  animator_->ActionCloseNotification();
  EXPECT_EQ(Coins(), before) << "not paid while it slides out";
  // Payment happens when the slide-out completes, not when the close is asked for.
  Eng().Advance(0.45);
  EXPECT_EQ(Coins(), before + 50);
  // The gap and then the slide-in of the second banner, which has to be at rest before it can be
  // closed.
  Eng().Advance(1.05 + 0.8);
  animator_->ActionCloseNotification();
  Eng().Advance(0.45);
  EXPECT_EQ(Coins(), before + 50) << "the unflagged one only announces";
  // An entry that pays nothing is removed like any other.
  EXPECT_TRUE(InappNotificationController::RewardNotificationStack().empty());
}

TEST_F(RewardBannerTest, RefusedNotificationIsDroppedWithALogLineAndTheNextShows) {
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 10, true));
  // A value of zero and a missing reward are both refused, since neither is a positive reward.
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::VideoAd, RewardType::Coins, 0, true));
  InappNotificationController::ShowInappRewardNotification(
      {RewardSource::TapResearch, nullptr, true, ""});
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::RewardedPush, RewardType::Coins, 4, true));
  Eng().Advance(0.8);
  animator_->ActionCloseNotification();
  // One slide-out and one gap are enough to reach RewardedPush, so the refused entries between
  // cost no waiting time of their own.
  Eng().Advance(0.45 + 1.05);
  EXPECT_EQ(shown_, (std::vector<RewardSource>{RewardSource::Quiz, RewardSource::RewardedPush}));
  // The entry left is the one now showing, which stays at the head until it is dismissed.
  ASSERT_EQ(InappNotificationController::RewardNotificationStack().size(), 1u);
  EXPECT_TRUE(engine::Log::Contains(
      "Notifications | Dropped notification of source VideoAd without a positive reward"));
  EXPECT_TRUE(engine::Log::Contains(
      "Notifications | Dropped notification of source TapResearch without a positive reward"));
}

TEST_F(RewardBannerTest, TapsDuringTheSlideInDoNothing) {
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 10, false));
  // Two frames in, the banner is still sliding. Closing and tapping must both be ignored, or the
  // animation would be cut short.
  Eng().StepFrames(2);
  animator_->ActionCloseNotification();
  openButton_->Tap();
  Eng().Advance(0.8);
  EXPECT_TRUE(UiInappNotification::IsShown()) << "the banner finished sliding in and stays";
  // The same tap now counts, because the banner is at rest, and it starts the slide-out.
  openButton_->Tap();
  EXPECT_TRUE(UiInappNotification::IsShown()) << "shown until the slide-out completes";
  Eng().Advance(0.45);
  EXPECT_FALSE(UiInappNotification::IsShown());
}

// A tap on the shown banner opens the screen where its reward is spent, except during the
// tutorial, whose steps choose the screens; either way the banner slides out.
TEST_F(RewardBannerTest, TapOpensTheScreenOfTheRewardOutsideTheTutorial) {
  using Screen = UI::UIController::GameScreen;
  using Step = Tutorial::TutorialController::TutorialStep;
  auto& tutorial =
      SceneRef().CreateGameObject("Tutorial").AddComponent<Tutorial::TutorialController>();
  struct Case {
    RewardType type;
    Step step;
    Screen opened;
  };
  // Energy leads to the quiz screen and coins to the bank, while diamonds leave the home screen as
  // it is. The last two rows repeat energy and coins inside the tutorial, where the screen must
  // not change.
  const Case cases[] = {
      {RewardType::Energy, Step::Finish, Screen::QuizTime},
      {RewardType::Coins, Step::Finish, Screen::Bank},
      {RewardType::Diamonds, Step::Finish, Screen::HomeScreen},
      {RewardType::Energy, Step::AboutCategories, Screen::HomeScreen},
      {RewardType::Coins, Step::AboutCategories, Screen::HomeScreen},
  };
  for (const Case& c : cases) {
    const std::string name = "reward " + std::to_string(static_cast<int>(c.type)) + " step " +
                             Tutorial::TutorialController::TutorialStepName(c.step);
    tutorial.SetCurrentTutorialStep(c.step);
    // Puts each row back on the home screen, otherwise the rows that expect no change would see
    // the screen opened by an earlier one.
    UI::UIController::OpenScreen(Screen::HomeScreen);
    InappNotificationController::ShowInappRewardNotification(
        Make(RewardSource::Quiz, c.type, 10, false));
    Eng().Advance(0.8);
    // A tap during the slide-in is ignored, so the checks below mean something only for a banner
    // at rest.
    ASSERT_TRUE(UiInappNotification::IsShown()) << name;
    EXPECT_TRUE(openButton_->Tap()) << name;
    EXPECT_EQ(UI::UIController::CurrentGameScreen(), c.opened) << name;
    // Waits out the slide-out and the gap, so the next row's banner starts as soon as it is
    // queued.
    Eng().Advance(0.45 + 1.05);
    EXPECT_FALSE(UiInappNotification::IsShown()) << name;
  }
}

TEST_F(RewardBannerTest, ContentShowsTheRewardAndDimFadesOutAfterwards) {
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 25, false));
  // The content is filled when the banner is announced, before any time has passed.
  EXPECT_EQ(content_->rewardText->text, "+25");
  // The texts come from the shipped tables; "[Value]" is filled, "[Category]" only for a known id.
  EXPECT_EQ(content_->titleText->text, "Quiz finished: [Category]");
  EXPECT_EQ(content_->descText->text, "You earned 25 coins.");
  EXPECT_TRUE(dim_->GetGameObject().ActiveSelf());
  Eng().Advance(0.8);
  // The dim stops at half opacity, so the screen behind stays visible.
  EXPECT_FLOAT_EQ(dim_->color.a, 0.5f);
  animator_->ActionCloseNotification();
  // Slightly longer than the slide-out, leaving the dim time to fade and switch itself off.
  Eng().Advance(0.6);
  EXPECT_FALSE(dim_->GetGameObject().ActiveSelf());
}

TEST_F(RewardBannerTest, UnpayableRewardTypeIsLoggedAndStillRemoved) {
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Ep, 5, true));
  Eng().Advance(0.8);
  animator_->ActionCloseNotification();
  Eng().Advance(0.45);
  EXPECT_TRUE(InappNotificationController::RewardNotificationStack().empty());
  // Matched exactly as it is logged, with no spaces around the type name.
  EXPECT_TRUE(engine::Log::Contains("GiveReward of typeEpnot implemented!"));
}

// Going to the background stores the queue, since the system may end a paused app unasked;
// coming back stores nothing.
TEST_F(RewardBannerTest, PauseStoresTheQueueAndResumeLeavesTheStore) {
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 30, true));
  // Queueing alone writes nothing to the store.
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("NotificationSave"));
  Eng().SetPaused(true);
  bool ok = false;
  const auto stored =
      platform::Json::Parse(platform::PlayerPrefs::GetString("NotificationSave"), &ok);
  ASSERT_TRUE(ok && stored.is_array());
  EXPECT_EQ(stored.size(), 1u);

  // Queued after the store was written. The text is read again afterwards, so the comparison
  // covers what resuming does and nothing before it.
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 20, true));
  const std::string before = platform::PlayerPrefs::GetString("NotificationSave");
  Eng().SetPaused(false);
  EXPECT_EQ(platform::PlayerPrefs::GetString("NotificationSave"), before);
}

TEST_F(RewardBannerTest, StoredQueueShowsAfterStartWithoutPaying) {
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 30, true));
  InappNotificationController::ShowInappRewardNotification(
      Make(RewardSource::Quiz, RewardType::Coins, 20, true));
  const std::string stored = InappNotificationController::Save();
  // A new run: the queue starts empty and the banner is free.
  Eng().Advance(0.8);
  // Replaces the queue with an empty one while the first banner is still up. Closing that banner
  // and waiting out the gap then leaves the animator free, as after a fresh start.
  InappNotificationController::Load(false, "[]");
  animator_->ActionCloseNotification();
  Eng().Advance(0.45 + 1.05);
  shown_.clear();
  // Read after the leftover banner has closed, so the comparison covers the loaded entries alone.
  const int before = Coins();
  // Takes the queue from the store, where Save put it. The first entry is announced at once and
  // the second has to wait.
  InappNotificationController::Load(true);
  EXPECT_EQ(shown_.size(), 1u);
  for (int i = 0; i < 2; ++i) {
    Eng().Advance(0.8);
    animator_->ActionCloseNotification();
    Eng().Advance(0.45 + 1.05);
  }
  // Both were stored with the pay flag and both were dismissed, yet the 30 and 20 coins are not
  // paid, because loading at app start clears the flag.
  EXPECT_EQ(shown_.size(), 2u);
  EXPECT_EQ(Coins(), before);
}

}  // namespace
