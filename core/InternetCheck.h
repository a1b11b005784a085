// Watches whether the device can reach a network and publishes it as IsOnline() with a change
// event. While offline it keeps the connection-lost dialog open and closes it when the network
// returns. Checks every 5 s while online and every 0.1 s while offline.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora {

class InternetCheck : public engine::Component {
 public:
  // (new state) on every change of IsOnline().
  static engine::Event<bool> OnInternetConnectionStateChanged;

  // The last known state; false at launch before the first check.
  static bool IsOnline();
  // Stores a different value and raises the change event; the same value does nothing.
  static void SetIsOnline(bool isOnline);
  // Checks the platform's reachability now, opens the offline dialog when offline (unless it
  // is the current dialog) and returns IsOnline().
  static bool IsConnected();
  static bool IsOfflineFeedbackPanelOpen();
  static void ShowOfflineFeedbackPanel();

  // forced: replaces the running check loop; not forced: starts one only if none ever ran.
  void RestartCheckInternet(bool forced);
  engine::Routine StartCheckInternetConnection();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnApplicationPause(bool paused) override;
  void OnDisable() override;

 private:
  void HandleOnInternetConnectionStateChanged(bool isOnline);

  engine::RoutineHandle connectionCheck_;
  bool everStarted_ = false;
  engine::WaitForSeconds onlineInterval_{5.0};
  engine::WaitForSeconds offlineInterval_{0.1};
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora
