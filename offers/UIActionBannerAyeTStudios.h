// A banner button of the screens that opens the ayeT-Studios offerwall.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
}

namespace com::ondrel::Velmora::UI {

class UIActionBannerAyeTStudios : public engine::Component {
 public:
  engine::Button* button = nullptr;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription tap_;
};

}  // namespace com::ondrel::Velmora::UI
