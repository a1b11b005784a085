// The Tapjoy offerwall wrapper: gives the SDK the backend's user id and connects it once start-up
// has finished, and again with the new id after an account switch.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora::Quiz {

class TapjoyController : public engine::Component {
 public:
  static TapjoyController* Instance;

  // The SDK is connected.
  static bool IsTapjoyAvailable();

  // Hands the current server user id to the SDK and connects it when it is not connected;
  // ignored before start-up has finished, whose own start uses the id current by then.
  void LoadTapjoy();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HandleOnAppStartFinished();

  // Set when start-up has finished; no SDK is started before that.
  bool initialized_ = false;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Quiz
