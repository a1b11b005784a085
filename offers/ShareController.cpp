/*
 * Each invite method describes its channel and passes it to one shared routine, which checks the
 * target app, builds the personal link, hands it over and then raises OnFriendsInvited. A refused
 * share returns false before the event, so listeners hear only of links that went out. The reward
 * count is separate: sharing does not change it, and only its setter does.
 */
#include "offers/ShareController.h"

#include "core/Balancing.h"
#include "core/GameState.h"
#include "core/Helpers.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/AppPackageController.h"
#include "platform/NativePlugin.h"
#include "platform/PlayerPrefs.h"

namespace com::ondrel::Velmora::Scripts {

namespace {

using ShareType = ShareController::FriendsShareType;

const bool registered =
    engine::Statics::Register([] { ShareController::OnFriendsInvited.Clear(); });

// The last field is a pointer to a member flag. It is read from the live AppPackageController at
// the moment of sharing, so a channel holds no install state of its own.
struct Channel {
  ShareType type;
  const char* tag;
  // Empty: the system's chooser (or the clipboard for the copy channel).
  const char* package;
  // The app that must be installed; nullptr when none.
  bool AppPackageController::*installed;
};

bool Share(const Channel& channel) {
  (void)registered;
  // Without a package checker the share goes ahead; with one, an app reported missing stops it.
  if (channel.installed && AppPackageController::Instance &&
      !(AppPackageController::Instance->*channel.installed))
    return false;
  const std::string link = ShareController::BuildInviteLink(channel.tag);
  if (link.empty()) {
    engine::Log::Warning(
        "ShareController | No invite link: the install is not registered or no share address "
        "is set");
    return false;
  }
  // The clipboard gets the bare link, while an intent gets the localized message, a space and the
  // link.
  if (channel.type == ShareType::CopyLink) {
    Helpers::CopyStringToClipboard(link);
  } else {
    const std::string text = Helpers::GetLocalizedString("Facebook.ShareIntent.Message") + " " + link;
    platform::NativePlugin::ShareIntent("", text, channel.package);
  }
  // Reports the hand-over only; whether the player went on to send the message is not known here.
  ShareController::OnFriendsInvited.Raise(channel.type);
  return true;
}

}  // namespace

engine::Event<ShareController::FriendsShareType> ShareController::OnFriendsInvited;

int ShareController::RewardedShareCount() {
  return platform::PlayerPrefs::GetInt(RewardedShareCountKey, 0);
}

void ShareController::SetRewardedShareCount(int count) {
  platform::PlayerPrefs::SetInt(RewardedShareCountKey, count);
}

bool ShareController::IsShareRewardAvailable() {
  if (!Balancing::Instance) return false;
  // The limit itself is excluded: with a limit of 5, a count of 4 still earns a reward and 5 does
  // not.
  return RewardedShareCount() < Balancing::Instance->ShareInviteRewardCountLimit;
}

bool ShareController::CanInvite() {
  const int userId =
      GameState::Instance ? GameState::Instance->UserIdFromServer : GameState::UnregisteredUserId;
  // Without a GameState the id counts as unregistered. The null test must stand before the pool is
  // read.
  return userId != GameState::UnregisteredUserId && Balancing::Instance &&
         !Balancing::Instance->ShareServerUrlPool.empty();
}

std::string ShareController::BuildInviteLink(const std::string& channelTag) {
  // This check also guards the two instance pointers used below. The parts are joined without a
  // separator, so for user 42 on WhatsApp the pool address is followed directly by "wa/42".
  if (!CanInvite()) return std::string();
  return Balancing::Instance->GetShareUrlFromPool() + channelTag +
         std::to_string(GameState::Instance->UserIdFromServer);
}

bool ShareController::InviteFriendsFacebook() {
  // The Facebook channel targets the Messenger app, not the Facebook app, for both the install
  // check and the intent.
  return Share({ShareType::Facebook, "fb/", FacebookMessengerPackage,
                &AppPackageController::IsFacebookMessengerInstalled});
}

bool ShareController::InviteFriendsWhatsApp() {
  return Share({ShareType::WhatsApp, "wa/", WhatsAppPackage,
                &AppPackageController::IsWhatsAppInstalled});
}

bool ShareController::InviteFriendsNative() {
  // With nullptr there is no install check, and the empty package leaves the choice of app to the
  // player.
  return Share({ShareType::Native, "nt/", "", nullptr});
}

bool ShareController::InviteFriendsWithCopyLink() {
  return Share({ShareType::CopyLink, "cp/", "", nullptr});
}

bool ShareController::InviteFriendsInstagram() {
  return Share({ShareType::Instagram, "ig/", InstagramPackage,
                &AppPackageController::IsInstagramInstalled});
}

}  // namespace com::ondrel::Velmora::Scripts
