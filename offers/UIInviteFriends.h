// The invite panel: the progress towards the limit of rewarded invites, the reward hints while
// invites are still rewarded, and one share button per channel that the tuning values switch on
// and, for the messenger and social apps, that is installed on the device.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIInviteFriends : public engine::Component {
 public:
  engine::Text* progressDescText = nullptr;
  engine::Button* whatsAppShareButton = nullptr;
  engine::Button* facebookMessangerShareButton = nullptr;
  engine::Button* instagramShareButton = nullptr;
  engine::Button* nativeShareButton = nullptr;
  engine::Button* copyToClipboardShareButton = nullptr;
  // Shown only while a further invite is still rewarded.
  std::vector<engine::GameObject*> rewardHints;

  // Fills the panel; runs whenever it is enabled.
  void Init();

  void ActionShareWhatsApp();
  void ActionShareInstagram();
  void ActionShareFacebookMessanger();
  void ActionShareNative();
  void ActionShareCopyToClipboard();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions taps_;
};

}  // namespace com::ondrel::Velmora::UI
