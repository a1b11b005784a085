// The loading screen's label: shows the translation of the current start-up step, which
// start-up reports as the analytics event "AppStart" with the property "Step".
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/Json.h"

namespace engine {
class Text;
}

namespace com::ondrel::Velmora {

class UISetLoadingStep : public engine::Component {
 public:
  engine::Text* text = nullptr;

  void HandleOnAnalyticsEvent(const std::string& eventName, const platform::JsonValue& properties);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora
