// The ayeT-Studios offerwall wrapper: initialises the SDK with its app key and the backend's
// user id once start-up has finished, shows the wall on request and logs the SDK's balance
// callbacks, which the game does not act on (the backend credits the offers).
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora::Scripts {

class AyeTStudiosController : public engine::Component {
 public:
  static AyeTStudiosController* Instance;

  // False on a desktop run; otherwise asks the SDK to show its wall and answers true.
  bool ShowOfferwall();
  // The app key (the setting "ayetStudiosAppKey") and the current server user id to the SDK;
  // ignored before start-up has finished.
  void InitAyeTStudios();

  // The SDK's callbacks.
  void userBalanceInitialized(int available, int pending, int spent);
  void userBalanceChanged(int available, int pending, int spent);
  void deductSuccess();
  void deductFailed();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool initialized_ = false;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Scripts
