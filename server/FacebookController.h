// The social network SDK wrapper: initialises the SDK when the app starts and tells start-up,
// runs the Facebook login that precedes a Facebook sign-in to the cloud, and sends the app's
// social app events (the first-run tutorial's completion among them).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "quiz/TutorialController.h"

namespace com::ondrel::Velmora::Scripts {

class FacebookController : public engine::Component {
 public:
  static FacebookController* Instance;

  // Raised once the SDK is initialised; start-up waits for it.
  static engine::Event<> OnFacebookInitialized;

  // Starts a login with the read permissions "public_profile" and "email"; a logged-in result
  // signs in to the cloud with its access token.
  void FacebookLogin();
  // Sent only once the SDK is initialised; before that the event is dropped.
  void LogAppEvent(const std::string& appEventName);
  void HandleOnCurrentTutorialStepChanged(Tutorial::TutorialController::TutorialStep newTutorialStep);

  bool IsFacebookInitialized() const { return isFacebookInitialized; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void InitCallback();
  void AuthCallback();

  bool isFacebookInitialized = false;
  engine::Subscriptions subscriptions_;
  // SDK callbacks check it, so none reaches a component that is gone.
  std::shared_ptr<FacebookController*> self_;
};

}  // namespace com::ondrel::Velmora::Scripts
