// Shows the coin bar on every screen but those of its filter, and lifts it above a running sale's
// banner.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/UIController.h"

namespace engine {
class GameObject;
}

namespace com::ondrel::Velmora::UI {

class UICoinFillBarShowHide : public engine::Component {
 public:
  static constexpr float SaleOffset = 120;

  engine::GameObject* content = nullptr;
  std::vector<UIController::GameScreen> gameScreenFilter;

  void MoveCoinBoostBarIfSaleIsActive();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription screenChanged_;
};

}  // namespace com::ondrel::Velmora::UI
