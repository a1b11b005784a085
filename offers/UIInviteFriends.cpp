/*
 * Draws the invite panel and passes taps on to ShareController. Each enable binds the buttons and
 * runs Init, which combines the limit and channel switches from Balancing, the installed apps from
 * AppPackageController and the invite state from ShareController. The panel subscribes to button
 * taps only, so a change in any of these values shows at the next Init.
 */
#include "offers/UIInviteFriends.h"

#include <algorithm>
#include <string>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "offers/AppPackageController.h"
#include "offers/ShareController.h"

namespace com::ondrel::Velmora::UI {

using Scripts::ShareController;

namespace {

// Searches on from behind the inserted text, so a replacement that contains the pattern is not
// replaced again. In "[value]/[max]" with "3" for "[value]", the match at 0 is replaced and the
// search resumes at 1. The pattern must not be empty: it would match at each resumed position and
// the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// A button that is not wired is skipped, so a panel may leave out channels.
void Show(engine::Button* button, bool shown) {
  if (button) button->GetGameObject().SetActive(shown);
}

}  // namespace

void UIInviteFriends::OnEnable() {
  // Captures the member pointer by value, since the lambda outlives this call; the subscription
  // goes into taps_ and ends with OnDisable.
  auto bind = [this](engine::Button* button, void (UIInviteFriends::*action)()) {
    if (button) taps_ += button->onClick.Subscribe([this, action] { (this->*action)(); });
  };
  bind(whatsAppShareButton, &UIInviteFriends::ActionShareWhatsApp);
  bind(facebookMessangerShareButton, &UIInviteFriends::ActionShareFacebookMessanger);
  bind(instagramShareButton, &UIInviteFriends::ActionShareInstagram);
  bind(nativeShareButton, &UIInviteFriends::ActionShareNative);
  bind(copyToClipboardShareButton, &UIInviteFriends::ActionShareCopyToClipboard);
  Init();
}

void UIInviteFriends::OnDisable() {
  taps_.Clear();
}

void UIInviteFriends::Init() {
  const Balancing* balancing = Balancing::Instance;
  const int limit = balancing ? balancing->ShareInviteRewardCountLimit : 0;
  if (progressDescText) {
    std::string text = Scripts::Helpers::GetLocalizedString("InviteFriends.Progress.Desc");
    // std::clamp needs an upper bound no lower than the lower one, hence the max for a negative
    // limit. With 7 rewarded shares and a limit of 5 the text gets 5 and 5; without Balancing it
    // gets 0 and 0.
    const int shown = std::clamp(ShareController::RewardedShareCount(), 0, std::max(limit, 0));
    ReplaceAll(text, "[value]", std::to_string(shown));
    ReplaceAll(text, "[max]", std::to_string(limit));
    progressDescText->text = text;
  }
  const AppPackageController* apps = AppPackageController::Instance;
  // Without a registered account (or a share address) no link can be made, so no channel shows.
  const bool canInvite = ShareController::CanInvite();
  // A missing controller counts as a failed condition and hides the button.
  Show(whatsAppShareButton, canInvite && apps && apps->IsWhatsAppInstalled && balancing &&
                                balancing->EnableWhatsAppShare);
  Show(facebookMessangerShareButton, canInvite && apps && apps->IsFacebookMessengerInstalled &&
                                         balancing && balancing->EnableFacebookShare);
  Show(instagramShareButton, canInvite && apps && apps->IsInstagramInstalled && balancing &&
                                 balancing->EnableInstagramShare);
  // The native share and the copied link depend on no particular app, so AppPackageController has
  // no say here.
  Show(nativeShareButton, canInvite && balancing && balancing->EnableNativeShare);
  Show(copyToClipboardShareButton, canInvite && balancing && balancing->EnableCopyToClipboardShare);
  const bool rewarded = ShareController::IsShareRewardAvailable();
  for (engine::GameObject* hint : rewardHints)
    if (hint) hint->SetActive(rewarded);
}

void UIInviteFriends::ActionShareWhatsApp() {
  // Asked again at the tap, because the button reflects the state at the last Init and this public
  // method can also be called without it.
  if (AppPackageController::Instance && AppPackageController::Instance->IsWhatsAppInstalled)
    ShareController::InviteFriendsWhatsApp();
}

void UIInviteFriends::ActionShareInstagram() {
  if (AppPackageController::Instance && AppPackageController::Instance->IsInstagramInstalled)
    ShareController::InviteFriendsInstagram();
}

void UIInviteFriends::ActionShareFacebookMessanger() {
  if (AppPackageController::Instance &&
      AppPackageController::Instance->IsFacebookMessengerInstalled)
    ShareController::InviteFriendsFacebook();
}

void UIInviteFriends::ActionShareNative() {
  ShareController::InviteFriendsNative();
}

void UIInviteFriends::ActionShareCopyToClipboard() {
  ShareController::InviteFriendsWithCopyLink();
}

}  // namespace com::ondrel::Velmora::UI
