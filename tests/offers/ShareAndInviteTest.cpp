// Friend invites on the native plug-in stand-in: the invite link of each channel with the
// player's id, the installed-app check that gates the app channels, and the invite panel's
// progress, buttons and reward hints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Balancing.h"
#include "core/GameState.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "offers/AppPackageController.h"
#include "offers/ShareController.h"
#include "offers/UIInviteFriends.h"
#include "offers/UIShareReward.h"
#include "platform/Device.h"
#include "platform/NativePlugin.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApp.h"

namespace {

using namespace com::ondrel::Velmora;
using platform::NativePlugin;
using Scripts::ShareController;
using ShareType = Scripts::ShareController::FriendsShareType;

// Stands before the link in every shared text, joined by a single space, so it has to match the
// wording of the sharing code letter for letter.
constexpr const char* kMessage = "Play Velmora with me and earn vouchers with your knowledge!";

// Starts each test with a registered player and a single invite address, but with no package
// checker in the scene. Tests that depend on installed apps add one through CheckPackages or by
// hand.
class ShareAndInviteTest : public testing_support::EngineTest {
 protected:
  ShareAndInviteTest() {
    engine::Application::SetPersistentDataPath(temp_.Path().string());
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    auto& services = SceneRef().CreateGameObject("Services");
    balancing_ = &services.AddComponent<Balancing>();
    balancing_->ShareServerUrlPool = {"https://invite.example/"};
    state_ = &services.AddComponent<GameState>();
    state_->UserIdFromServer = 4711;
    // The callback holds this, so the subscription must not outlive the fixture. invited_ is
    // declared last for that reason to hold: members are destroyed in reverse order, which ends it
    // before the vector it fills.
    invited_ = ShareController::OnFriendsInvited.Subscribe(
        [this](ShareType type) { invitedTypes_.push_back(type); });
  }

  // The package checker with its answers in (they arrive on a later frame).
  AppPackageController& CheckPackages(std::vector<std::string> installed) {
    // The list has to be in place before the checker exists, because the checker asks about its
    // packages as it starts. A list set afterwards counts only from the next check on.
    NativePlugin::SetInstalledPackagesForTests(std::move(installed));
    auto& checker = SceneRef().CreateGameObject("Packages").AddComponent<AppPackageController>();
    // The frames let the new component run, and the drain delivers what is still queued for the
    // main thread. Callers therefore get a checker whose flags are already set.
    Eng().StepFrames(2);
    engine::MainThreadQueue::Drain();
    return checker;
  }

  // Both pointers refer to objects owned by the scene, so a Panel is just a handle and frees
  // nothing.
  struct Panel {
    UI::UIInviteFriends* invite;
    engine::GameObject* hint;
  };
  // Builds a new panel on each call, so tuning, account and reward count changed just before the
  // call are what it shows.
  Panel OpenPanel() {
    auto& o = SceneRef().CreateGameObject("InvitePanel");
    // The object stays inactive while its fields are wired, because the panel reads its state when
    // it is enabled. Enabled any earlier, it would meet null texts and buttons.
    o.SetActive(false);
    auto& invite = o.AddComponent<UI::UIInviteFriends>();
    invite.progressDescText = &engine::UiBuilder::AddText(o, "Progress");
    invite.whatsAppShareButton = &engine::UiBuilder::AddButton(o, "WhatsApp");
    invite.facebookMessangerShareButton = &engine::UiBuilder::AddButton(o, "Messenger");
    invite.instagramShareButton = &engine::UiBuilder::AddButton(o, "Instagram");
    invite.nativeShareButton = &engine::UiBuilder::AddButton(o, "Native");
    invite.copyToClipboardShareButton = &engine::UiBuilder::AddButton(o, "Copy");
    auto* hint = &engine::UiBuilder::Panel(o, "Hint");
    invite.rewardHints.push_back(hint);
    o.SetActive(true);
    return {&invite, hint};
  }

  // The order is WhatsApp, Messenger, Instagram, native, copy, and the expected lists below rely
  // on it. ActiveSelf reads each button's own flag, so the state of the parent panel plays no
  // part.
  static std::vector<bool> Shown(const UI::UIInviteFriends& p) {
    return {p.whatsAppShareButton->GetGameObject().ActiveSelf(),
            p.facebookMessangerShareButton->GetGameObject().ActiveSelf(),
            p.instagramShareButton->GetGameObject().ActiveSelf(),
            p.nativeShareButton->GetGameObject().ActiveSelf(),
            p.copyToClipboardShareButton->GetGameObject().ActiveSelf()};
  }

  testing_support::TempFolder temp_{"velmora-share"};
  // Both components belong to the Services object. Tests change their fields halfway through, and
  // the next share or newly opened panel works with the changed values.
  Balancing* balancing_ = nullptr;
  GameState* state_ = nullptr;
  // Collects one entry for each raised invite, in order. Tests clear it before a share when they
  // want to see that share alone.
  std::vector<ShareType> invitedTypes_;
  engine::Subscription invited_;
};

TEST_F(ShareAndInviteTest, Share_EachChannelHandsOverThePoolAddressItsTagAndThePlayersId) {
  // All three app packages are present, so no channel is held back and a refusal here points to
  // the link or the account.
  CheckPackages({"com.facebook.orca", "com.whatsapp", "com.instagram.android"});
  struct Case {
    bool (*share)();
    ShareType type;
    // Empty for the native chooser, which is not aimed at one app.
    const char* package;
    const char* link;
  };
  const Case cases[] = {
      {&ShareController::InviteFriendsFacebook, ShareType::Facebook, "com.facebook.orca",
       "https://invite.example/fb/4711"},
      {&ShareController::InviteFriendsWhatsApp, ShareType::WhatsApp, "com.whatsapp",
       "https://invite.example/wa/4711"},
      {&ShareController::InviteFriendsNative, ShareType::Native, "",
       "https://invite.example/nt/4711"},
      {&ShareController::InviteFriendsInstagram, ShareType::Instagram, "com.instagram.android",
       "https://invite.example/ig/4711"},
  };
  // Clearing the list first makes the last comparison stricter: the share must raise its own type
  // exactly once, and nothing else.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    invitedTypes_.clear();
    ASSERT_TRUE(c.share());
    // Read only after the ASSERT above, since back() needs at least one recorded share. The
    // reference is used up before the next pass adds another.
    const NativePlugin::Share& share = NativePlugin::Shares().back();
    EXPECT_EQ(share.Caption, "");
    EXPECT_EQ(share.Text, std::string(kMessage) + " " + c.link);
    EXPECT_EQ(share.Package, c.package);
    EXPECT_EQ(invitedTypes_, std::vector<ShareType>{c.type});
  }
  // The copy channel puts the link alone on the clipboard.
  invitedTypes_.clear();
  // Counted beforehand so that the later comparison shows copying hands nothing to the share
  // plug-in.
  const size_t shares = NativePlugin::Shares().size();
  ASSERT_TRUE(ShareController::InviteFriendsWithCopyLink());
  EXPECT_EQ(platform::Device::GetClipboard(), "https://invite.example/cp/4711");
  EXPECT_EQ(platform::Device::Toasts().back(), "Copied to the clipboard");
  EXPECT_EQ(NativePlugin::Shares().size(), shares);
  EXPECT_EQ(invitedTypes_, std::vector<ShareType>{ShareType::CopyLink});
}

// Takes the three conditions one after the other and restores each before breaking the next, so
// every refusal has a single cause.
TEST_F(ShareAndInviteTest, Share_IsRefusedWithoutTheAppAnAccountOrAnAddress) {
  CheckPackages({"com.whatsapp"});
  // An app reported missing stops its channel; the chooser needs no app.
  EXPECT_FALSE(ShareController::InviteFriendsInstagram());
  EXPECT_FALSE(ShareController::InviteFriendsFacebook());
  EXPECT_TRUE(ShareController::InviteFriendsWhatsApp());
  // One record after three calls: the two refused channels never reached the plug-in.
  EXPECT_EQ(NativePlugin::Shares().size(), 1u);

  // An unregistered install has no account for the link to name.
  state_->UserIdFromServer = GameState::UnregisteredUserId;
  EXPECT_FALSE(ShareController::InviteFriendsNative());
  // The copy channel needs no app but does need an account. Nothing was copied earlier in this
  // test, so an empty clipboard shows that the refusal came before the write.
  EXPECT_FALSE(ShareController::InviteFriendsWithCopyLink());
  EXPECT_EQ(platform::Device::GetClipboard(), "");
  // The account is valid again, which leaves the empty pool as the only reason for the next
  // refusal.
  state_->UserIdFromServer = 4711;
  balancing_->ShareServerUrlPool.clear();
  EXPECT_FALSE(ShareController::InviteFriendsNative());
  EXPECT_EQ(NativePlugin::Shares().size(), 1u);
  // Refused invites raise no event, so the single WhatsApp entry from the start is still alone.
  EXPECT_EQ(invitedTypes_, std::vector<ShareType>{ShareType::WhatsApp});
}

// Without a checker in the scene nothing has reported Instagram missing, and only such a report
// stops the channel. The panel is stricter and hides app channels until an answer is there.
TEST_F(ShareAndInviteTest, Share_WithoutAPackageCheckerGoesAhead) {
  EXPECT_TRUE(ShareController::InviteFriendsInstagram());
  EXPECT_EQ(NativePlugin::Shares().back().Package, "com.instagram.android");
}

TEST_F(ShareAndInviteTest, Share_DrawsTheBaseAddressAnewForEveryShare) {
  balancing_->ShareServerUrlPool = {"https://a.example/", "https://b.example/"};
  std::vector<std::string> seen;
  // A fair draw between two addresses would miss one of them in all 64 shares with a chance of 2
  // in 2^64, so a failure here means the address is not drawn per share.
  for (int i = 0; i < 64; ++i) {
    ASSERT_TRUE(ShareController::InviteFriendsNative());
    const std::string& text = NativePlugin::Shares().back().Text;
    // The link holds no space, so everything behind the last space of the text is the link. substr
    // copies it, which keeps it valid when later shares are added.
    seen.push_back(text.substr(text.rfind(' ') + 1));
  }
  EXPECT_NE(std::find(seen.begin(), seen.end(), "https://a.example/nt/4711"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "https://b.example/nt/4711"), seen.end());
}

TEST_F(ShareAndInviteTest, PackageCheck_SetsEachFlagFromItsOwnAnswerAndIgnoresOthers) {
  // Two packages are installed and two are not, with Facebook and Messenger differing, so a flag
  // fed by the wrong answer would show.
  auto& checker = CheckPackages({"com.facebook.katana", "com.instagram.android"});
  // Pins the four packages and the order in which they are asked, with each asked once during
  // start-up.
  EXPECT_EQ(NativePlugin::CheckedPackages(),
            (std::vector<std::string>{"com.facebook.orca", "com.facebook.katana", "com.whatsapp",
                                      "com.instagram.android"}));
  EXPECT_FALSE(checker.IsFacebookMessengerInstalled);
  EXPECT_TRUE(checker.IsFacebookInstalled);
  EXPECT_FALSE(checker.IsWhatsAppInstalled);
  EXPECT_TRUE(checker.IsInstagramInstalled);
  // Both raised answers say "installed". The flags that were false must stay false, since neither
  // name belongs to them.
  NativePlugin::OnPackageChecked.Raise("com.example.other", true);
  NativePlugin::OnPackageChecked.Raise("", true);
  EXPECT_FALSE(checker.IsFacebookMessengerInstalled);
  EXPECT_FALSE(checker.IsWhatsAppInstalled);
  // A repeated check ends with the same flags.
  NativePlugin::SetInstalledPackagesForTests({"com.whatsapp"});
  // The new list turns WhatsApp on and Instagram off, which shows that a repeated check can also
  // clear a flag. The direct call needs no frame, only the drain that delivers the answers.
  checker.RececkAppsAvailable();
  engine::MainThreadQueue::Drain();
  EXPECT_TRUE(checker.IsWhatsAppInstalled);
  EXPECT_FALSE(checker.IsInstagramInstalled);
}

TEST_F(ShareAndInviteTest, Panel_ShowsTheChannelsTheTuningAndTheDeviceAllow) {
  // With every app present the device permits all channels, so the switches alone decide what the
  // cases show.
  CheckPackages({"com.facebook.orca", "com.whatsapp", "com.instagram.android"});
  struct Case {
    const char* name;
    bool whatsApp, facebook, instagram, native, copy;
    std::vector<bool> shown;  // WhatsApp, Messenger, Instagram, native, copy
  };
  const Case cases[] = {
      // Messenger installed, but its switch is off by default.
      {"built in", true, false, true, true, true, {true, false, true, true, true}},
      {"all on", true, true, true, true, true, {true, true, true, true, true}},
      {"all off", false, false, false, false, false, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    balancing_->EnableWhatsAppShare = c.whatsApp;
    balancing_->EnableFacebookShare = c.facebook;
    balancing_->EnableInstagramShare = c.instagram;
    balancing_->EnableNativeShare = c.native;
    balancing_->EnableCopyToClipboardShare = c.copy;
    // Each case needs a panel of its own, because one that is already open keeps its buttons until
    // it is enabled again.
    EXPECT_EQ(Shown(*OpenPanel().invite), c.shown);
  }
}

TEST_F(ShareAndInviteTest, Panel_HidesAppChannelsUntilTheirCheckHasAnsweredAndEveryChannelWhileUnregistered) {
  // This switch is off by default. Left that way, Messenger would stay hidden even after its
  // positive answer.
  balancing_->EnableFacebookShare = true;
  NativePlugin::SetInstalledPackagesForTests({"com.facebook.orca", "com.whatsapp"});
  SceneRef().CreateGameObject("Packages").AddComponent<AppPackageController>();
  // Opened before the answers: only the channels that need no app.
  Panel early = OpenPanel();
  // The answers arrive while the panel is open, and it still shows the two channels it started
  // with: it does not refresh by itself.
  Eng().StepFrames(2);
  engine::MainThreadQueue::Drain();
  EXPECT_EQ(Shown(*early.invite), (std::vector<bool>{false, false, false, true, true}));
  // Enabled again, it reads the answers.
  early.invite->GetGameObject().SetActive(false);
  early.invite->GetGameObject().SetActive(true);
  EXPECT_EQ(Shown(*early.invite), (std::vector<bool>{true, true, false, true, true}));

  state_->UserIdFromServer = GameState::UnregisteredUserId;
  // All five are hidden, native and copy included, because ShareController refuses those without
  // an account too.
  EXPECT_EQ(Shown(*OpenPanel().invite), (std::vector<bool>(5, false)));
}

TEST_F(ShareAndInviteTest, Panel_ProgressIsCappedAtTheLimitAndHintsShowOnlyWhileInvitesPay) {
  struct Case {
    int rewarded;
    const char* progress;
    bool hint;
  };
  // The limit of 10 comes from the default tuning. Counts are clamped to 0..10 for the text, so 12
  // reads as 10 and -3 as 0, while the hint needs a count below the limit: 9 shows it, 10 does
  // not.
  const Case cases[] = {{0, "0 of 10 friends invited", true},
                        {9, "9 of 10 friends invited", true},
                        {10, "10 of 10 friends invited", false},
                        {12, "10 of 10 friends invited", false},
                        {-3, "0 of 10 friends invited", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rewarded);
    // Set before the panel opens, since the text and the hints are filled in at that moment.
    ShareController::SetRewardedShareCount(c.rewarded);
    Panel panel = OpenPanel();
    EXPECT_EQ(panel.invite->progressDescText->text, c.progress);
    EXPECT_EQ(panel.hint->ActiveSelf(), c.hint);
  }
}

TEST_F(ShareAndInviteTest, Panel_ButtonsShareThroughTheirChannel) {
  CheckPackages({"com.whatsapp"});
  Panel panel = OpenPanel();
  ASSERT_TRUE(panel.invite->whatsAppShareButton->Tap());
  EXPECT_EQ(NativePlugin::Shares().back().Text,
            std::string(kMessage) + " https://invite.example/wa/4711");
  ASSERT_TRUE(panel.invite->nativeShareButton->Tap());
  EXPECT_EQ(NativePlugin::Shares().back().Package, "");
  ASSERT_TRUE(panel.invite->copyToClipboardShareButton->Tap());
  EXPECT_EQ(platform::Device::GetClipboard(), "https://invite.example/cp/4711");
  // The hidden Instagram button's action does nothing while the app is reported missing.
  panel.invite->ActionShareInstagram();
  // Two records from four actions: WhatsApp and native. Copying goes to the clipboard, and
  // Instagram is refused by the share call itself, not merely by hiding its button.
  EXPECT_EQ(NativePlugin::Shares().size(), 2u);
}

TEST_F(ShareAndInviteTest, RewardLabel_ShowsTheCoinsOfARewardedInvite) {
  balancing_->ShareInviteRewardInCoins = 75;
  auto& o = SceneRef().CreateGameObject("Reward");
  // Wired while inactive, as in OpenPanel, so that the label exists when the component fills it
  // in.
  o.SetActive(false);
  auto& reward = o.AddComponent<UI::UIShareReward>();
  reward.rewardAmountText = &engine::UiBuilder::AddText(o, "Amount");
  o.SetActive(true);
  EXPECT_EQ(reward.rewardAmountText->text, "+75");
}

TEST_F(ShareAndInviteTest, RewardAvailable_FollowsTheCountAgainstTheLimit) {
  // The comparison is strict: 1 of 2 still pays, 2 of 2 no longer does.
  balancing_->ShareInviteRewardCountLimit = 2;
  ShareController::SetRewardedShareCount(1);
  EXPECT_TRUE(ShareController::IsShareRewardAvailable());
  ShareController::SetRewardedShareCount(2);
  EXPECT_FALSE(ShareController::IsShareRewardAvailable());
}

}  // namespace
