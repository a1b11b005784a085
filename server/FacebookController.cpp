/*
 * Starts the Facebook SDK, passes a Facebook login on to Firebase and reports app events,
 * including the end of the tutorial. The SDK answers through callbacks that may come after this
 * component is gone, so they reach it through self_, which Awake creates and OnDestroy empties.
 * Awake must therefore run before Start or FacebookLogin.
 */
#include "server/FacebookController.h"

#include <memory>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/SocialSdk.h"
#include "server/AdjustIoController.h"
#include "server/FirebaseController.h"

namespace com::ondrel::Velmora::Scripts {

namespace {
const bool registered = engine::Statics::Register([] {
  FacebookController::Instance = nullptr;
  FacebookController::OnFacebookInitialized.Clear();
});
}  // namespace

FacebookController* FacebookController::Instance = nullptr;
engine::Event<> FacebookController::OnFacebookInitialized;

void FacebookController::Awake() {
  (void)registered;
  Instance = this;
  // A shared cell holding the plain pointer; SDK callbacks keep only a weak reference to it, so
  // they do not extend its life.
  self_ = std::make_shared<FacebookController*>(this);
}

void FacebookController::OnEnable() {
  subscriptions_ += Tutorial::TutorialController::OnCurrentTutorialStepChanged.Subscribe(
      [this](Tutorial::TutorialController::TutorialStep step) {
        HandleOnCurrentTutorialStepChanged(step);
      });
}

void FacebookController::OnDisable() { subscriptions_.Clear(); }

void FacebookController::OnDestroy() {
  // Empties the cell, so a late callback finds null and does nothing even if the cell itself still
  // exists.
  if (self_) *self_ = nullptr;
  if (Instance == this) Instance = nullptr;
}

void FacebookController::Start() {
  using platform::SocialSdk;
  // The SDK may already be running when this component starts; Init is then skipped and the same
  // steps are done at once.
  if (SocialSdk::IsInitialized()) {
    SocialSdk::ActivateApp();
    OnFacebookInitialized.Raise();
    isFacebookInitialized = true;
    return;
  }
  std::weak_ptr<FacebookController*> weak = self_;
  SocialSdk::Init(
      platform::AppSettings::GetString("facebookAppId"),
      [weak] {
        if (auto self = weak.lock(); self && *self) (*self)->InitCallback();
      },
      [](bool /*isGameShown*/) {});
}

void FacebookController::InitCallback() {
  using platform::SocialSdk;
  // After a failed start the flag stays false, so LogAppEvent keeps dropping its events.
  if (!SocialSdk::IsInitialized()) {
    engine::Log::Debug("Failed to Initialize the Facebook SDK");
    return;
  }
  SocialSdk::ActivateApp();
  // The event comes before the flag, as listeners of the first run expect.
  OnFacebookInitialized.Raise();
  isFacebookInitialized = true;
}

void FacebookController::FacebookLogin() {
  std::weak_ptr<FacebookController*> weak = self_;
  platform::SocialSdk::LogInWithReadPermissions(
      {"public_profile", "email"}, [weak](const platform::SocialSdk::LoginResult& /*result*/) {
        // The login result is not used; AuthCallback asks the SDK itself whether someone is logged
        // in.
        if (auto self = weak.lock(); self && *self) (*self)->AuthCallback();
      });
}

void FacebookController::AuthCallback() {
  if (!platform::SocialSdk::IsLoggedIn()) {
    engine::Log::Debug("User cancelled login");
    return;
  }
  if (FirebaseController::Instance)
    FirebaseController::Instance->SignInWithFacebook(platform::SocialSdk::AccessTokenString());
}

void FacebookController::LogAppEvent(const std::string& appEventName) {
  // Events are dropped here, not queued. That includes one logged by a listener of
  // OnFacebookInitialized during the first start, as the flag is set after the event.
  if (!isFacebookInitialized) return;
  platform::SocialSdk::LogAppEvent(appEventName);
}

void FacebookController::HandleOnCurrentTutorialStepChanged(
    Tutorial::TutorialController::TutorialStep newTutorialStep) {
  if (newTutorialStep != Tutorial::TutorialController::TutorialStep::Finish) return;
  LogAppEvent("fb_mobile_tutorial_completion");
  // Does not depend on the Facebook flag, so this call is made even when the app event above was
  // dropped.
  AdjustIoController::TrackEvent(AdjustIoController::AttributionEvent::TutorialCompleted);
}

}  // namespace com::ondrel::Velmora::Scripts
