// The profile screen's two tabs, profile and friend invites; the profile tab shows when enabled.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace com::ondrel::Velmora::UI {

class UITabButton;

class UIProfileTabs : public engine::Component {
 public:
  enum class Tabs : int { Profile = 0, Invite = 1 };

  UITabButton* profileTab = nullptr;
  UITabButton* inviteTab = nullptr;
  engine::GameObject* profilePanel = nullptr;
  engine::GameObject* invitePanel = nullptr;

  void ActionOnProfileTab() { SetTabActive(Tabs::Profile); }
  void ActionOnInviteTab() { SetTabActive(Tabs::Invite); }
  void SetTabActive(Tabs tabType);

 protected:
  void OnEnable() override { SetTabActive(Tabs::Profile); }
};

}  // namespace com::ondrel::Velmora::UI
