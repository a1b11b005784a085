// The push-notification wrapper: starts the push service when the app starts and tells
// start-up, keeps the player's push on/off choice and passes segmentation tags to the service
// once it runs, and asks an iOS player now and then to turn pushes on.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/Json.h"
#include "server/BaseResponseDataStruct.h"

namespace com::ondrel::Velmora::Tutorial {
class UserExperienceData;
}

namespace com::ondrel::Velmora::Scripts {

class OneSignalController : public engine::Component {
 public:
  static OneSignalController* Instance;

  // The first-time-user level; Awake takes the shared one when the scene sets none.
  Tutorial::UserExperienceData* userExperience = nullptr;

  static constexpr const char* IsNotificationEnabledKey = "IsNotificationEnabled";
  static constexpr const char* HasSeenAskToEnableNotificationsFeedbackKey =
      "HasSeenAskToEnableNotificationsFeedback";

  // Raised once, when the push service has been started; start-up waits for it.
  static engine::Event<> OnOneSignalInitialized;

  // The player's push choice, stored at once; false when never set.
  static bool IsNotificationEnabled();
  static void SetIsNotificationEnabled(bool enabled);
  static bool HasSeenAskToEnableNotificationsFeedback();
  static void SetHasSeenAskToEnableNotificationsFeedback(bool seen);

  // Passed to the service once it runs; dropped before that.
  void SendTag(const std::string& tagName, const std::string& tagValue);
  void DeleteTag(const std::string& key);

  // Flips the stored choice and turns pushes on or off to match.
  void ChangePushNotifications();
  // Registers for pushes (the permission prompt where there is one), then subscribes.
  void EnablePushNotifications();
  // Stores false, then unsubscribes.
  void DisablePushNotifications();

  // Opens the ask-to-enable-notifications dialog (true) for an iOS player with pushes off who
  // has not confirmed it yet and is past the first-time-user level, after every third finished
  // quiz; false when it is not due.
  bool CheckToShowAskToActivateNotifications();

  // Pays out a claimed gift push: queues a reward banner for the answer's currency and value,
  // paid when the player dismisses it, and logs "FinishedOffer".
  void HandleRewardedPushResponse(const Server::BaseResponseDataStruct& responseData);

  bool IsOneSignalInitialized() const { return isOneSignalInitialized; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HandleNotificationOpened(const platform::JsonValue& additionalData);

  bool isOneSignalInitialized = false;
  engine::Subscriptions subscriptions_;
  // Service callbacks check it, so none reaches a component that is gone.
  std::shared_ptr<OneSignalController*> self_;
};

}  // namespace com::ondrel::Velmora::Scripts
