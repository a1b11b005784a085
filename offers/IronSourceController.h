// The ironSource offerwall wrapper: gives the SDK consent and the backend's user id and starts its
// offerwall once start-up has finished, and again after an account switch.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora::Quiz {

class IronSourceController : public engine::Component {
 public:
  static IronSourceController* Instance;

  // The SDK reports an offerwall available.
  static bool IsIronSourceAvailable();

  // Consent, the current server user id, then the SDK started for the offerwall only; ignored
  // before start-up has finished, whose own start uses the id current by then.
  void LoadIronSource();
  // Shows the SDK's offerwall when it is available; false otherwise.
  bool ShowOfferwall();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void HandleOnAppStartFinished();

  // Set when start-up has finished; no SDK is started before that.
  bool initialized_ = false;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Quiz
