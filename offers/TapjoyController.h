// The Tapjoy offerwall wrapper: gives the SDK the backend's user id and connects it once start-up
// has finished, and again with the new id after an account switch. It keeps the wall's content
// requested ahead of time, so a tap finds it ready.
#pragma once

#include <string>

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
  // Shows the wall's content when connected and the placement's content is available and ready;
  // false otherwise.
  bool ShowOfferwall();

  static constexpr const char* kPlacementName = "PlacementOfferwall";
  // The wall's placement; empty until the SDK has connected.
  std::string offerwall;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HandleOnAppStartFinished();
  void HandleOnConnected();
  void HandleOnContentDismissed(const std::string& placement);

  // Set when start-up has finished; no SDK is started before that.
  bool initialized_ = false;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Quiz
