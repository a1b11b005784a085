// Friend invites: the player's personal invite link, handed to a messenger, the share sheet or
// the clipboard, and the count of invites the backend has rewarded (kept in the preference
// store), which decides whether a further invite still earns a reward.
#pragma once

#include <string>

#include "engine/Event.h"

namespace com::ondrel::Velmora::Scripts {

class ShareController {
 public:
  enum class FriendsShareType : int {
    None = 0,
    Facebook = 1,
    WhatsApp = 2,
    Native = 3,
    CopyLink = 4,
    Instagram = 5
  };

  static constexpr const char* RewardedShareCountKey = "RewardedShareCount";
  static constexpr const char* FacebookMessengerPackage = "com.facebook.orca";
  static constexpr const char* FacebookPackage = "com.facebook.katana";
  static constexpr const char* WhatsAppPackage = "com.whatsapp";
  static constexpr const char* InstagramPackage = "com.instagram.android";

  // Raised after every share that was handed over.
  static engine::Event<FriendsShareType> OnFriendsInvited;

  // Read from and written to the preference store at once; 0 when never set.
  static int RewardedShareCount();
  static void SetRewardedShareCount(int count);
  // False without tuning values; otherwise fewer rewarded invites than the tuning limit.
  static bool IsShareRewardAvailable();

  // Each answers true once the link was handed over. False, and nothing is shared, when the
  // channel's app is reported as not installed, while the install is unregistered (the link
  // would carry no account) or when the tuning values hold no share address.
  static bool InviteFriendsFacebook();
  static bool InviteFriendsWhatsApp();
  static bool InviteFriendsNative();
  static bool InviteFriendsWithCopyLink();
  static bool InviteFriendsInstagram();

  // A base address of the tuning pool, the channel tag ("wa/") and the server user id; empty
  // while the install is unregistered or the pool is empty.
  static std::string BuildInviteLink(const std::string& channelTag);
  // Whether an invite link can be made now (a registered install and a share address).
  static bool CanInvite();
};

}  // namespace com::ondrel::Velmora::Scripts
