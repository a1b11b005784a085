// The home screen's invite banner: rewarded or used-up texts with the reward amount, the reward
// tag only while invites still pay, and a tap that leads to the profile's friends tab without
// the daily-quiz banner's click event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Balancing.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "offers/ShareController.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApp.h"
#include "ui/UIActionBannerInviteFriends.h"
#include "ui/UIController.h"

namespace {

using namespace com::ondrel::Velmora;
using namespace com::ondrel::Velmora::UI;

class InviteBannerTest : public testing_support::EngineTest {
 protected:
  // The data path points at the shipped tables, from which the expected English texts come, and is
  // set before the services and the banner exist. Persistent data goes to a temporary folder, so a
  // run does not touch real files.
  InviteBannerTest() {
    engine::Application::SetPersistentDataPath(temp_.Path().string());
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    auto& services = SceneRef().CreateGameObject("Services");
    balancing_ = &services.AddComponent<Balancing>();
    // The texts below are built from these two values: 75 coins for an invite, and no more pay
    // once 3 have been rewarded.
    balancing_->ShareInviteRewardInCoins = 75;
    balancing_->ShareInviteRewardCountLimit = 3;
    services.AddComponent<UIController>();
  }

  UIActionBannerInviteFriends& ShowBanner() {
    auto& button = engine::UiBuilder::AddButton(SceneRef().CreateGameObject("Home"), "Invite");
    auto& o = button.GetGameObject();
    // Kept inactive while the component is added and its fields are set, so that it becomes active
    // with all its widgets in place.
    o.SetActive(false);
    auto& banner = o.AddComponent<UIActionBannerInviteFriends>();
    banner.titleText = engine::UiBuilder::LabelOf(o);
    banner.descriptionText = &engine::UiBuilder::AddText(o, "Description");
    banner.rewardGo = &engine::UiBuilder::Panel(o, "RewardTag");
    // Placed inside the tag, so hiding the tag hides the amount too.
    banner.rewardText = &engine::UiBuilder::AddText(*banner.rewardGo, "Reward");
    o.SetActive(true);
    return banner;
  }

  testing_support::TempFolder temp_;
  Balancing* balancing_ = nullptr;
};

TEST_F(InviteBannerTest, TextsAndRewardTagFollowWhetherInvitesStillPay) {
  struct Case {
    int rewardedInvites;
    std::string title;
    std::string description;
    bool tag;
  };
  // 2 is the last count below the limit and 3 reaches it, which pins the switch to the exact
  // value.
  const Case cases[] = {
      {0, "Invite friends", "Get 75 coins for every friend who joins.", true},
      {2, "Invite friends", "Get 75 coins for every friend who joins.", true},
      {3, "Invite friends", "You have collected every invite reward of 75 coins. Keep sharing Velmora with friends!", false},
  };
  for (const Case& c : cases) {
    // Set before the banner is built, since each row looks at a new banner.
    Scripts::ShareController::SetRewardedShareCount(c.rewardedInvites);
    auto& banner = ShowBanner();
    EXPECT_EQ(banner.titleText->text, c.title) << c.rewardedInvites;
    EXPECT_EQ(banner.descriptionText->text, c.description) << c.rewardedInvites;
    EXPECT_EQ(banner.rewardGo->ActiveSelf(), c.tag) << c.rewardedInvites;
    // The amount is filled in even when the tag around it is hidden.
    EXPECT_EQ(banner.rewardText->text, "+75");
  }
}

TEST_F(InviteBannerTest, TapOpensTheFriendsTabWithoutTheBannerClickEvent) {
  std::vector<int> clicks;
  // Listens for the click event shared by the action banners; the list must stay empty although
  // the tap changes the screen.
  auto heard = UIActionBanner::OnActionBannerClicked.Subscribe(
      [&](UIActionBanner::QuizType t) { clicks.push_back(static_cast<int>(t)); });
  auto& banner = ShowBanner();
  banner.GetComponent<engine::Button>()->Tap();
  EXPECT_EQ(UIController::CurrentGameScreen(), UIController::GameScreen::Profile);
  EXPECT_EQ(UIController::CurrentGameScreenTab(), UIController::GameScreenTab::Profile_Friends);
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
