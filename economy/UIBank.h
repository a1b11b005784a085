// The bank screen: the lock panel that a first-time user sees until the coins reach the first
// diamond card's price, and the active diamond card initialised from the card record.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class GameObject;
}

namespace com::ondrel::Velmora::Tutorial {
class UserExperienceData;
}

namespace com::ondrel::Velmora::UI {

class UIDiamondCard;
class UITabButton;

class UIBank : public engine::Component {
 public:
  engine::GameObject* lockScreen = nullptr;
  Tutorial::UserExperienceData* currentUserExperience = nullptr;
  UIDiamondCard* activeDiamondCard = nullptr;

  // Runs the lock check and the card's update, as enabling does.
  void Init();
  // A first-time user sees the lock while the coins are below the level-0 card's price.
  void CheckLockScreen();
  // The card shows the card record: its slot, level and state, as the active card.
  void UpdateActiveDiamondCard();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription userExperienceChanged_;
};

// The bank's three tabs, local to the widget: each shows its panel and selects its button.
class UIBankTabs : public engine::Component {
 public:
  enum class Tabs : int { Bank = 0, GiftVouchers = 1, Upgrades = 2 };

  UITabButton* bankTab = nullptr;
  UITabButton* vouchersTab = nullptr;
  UITabButton* upgradesTab = nullptr;
  engine::GameObject* panelBank = nullptr;
  engine::GameObject* panelVouchers = nullptr;
  engine::GameObject* panelUpgrades = nullptr;

  void ActionOpenTabBank() { SetTabActive(Tabs::Bank); }
  void ActionOpenTabVouchers() { SetTabActive(Tabs::GiftVouchers); }
  void ActionOpenTabUpgrades() { SetTabActive(Tabs::Upgrades); }
  void SetTabActive(Tabs tab);

 protected:
  void OnEnable() override { SetTabActive(Tabs::Bank); }
};

}  // namespace com::ondrel::Velmora::UI
