// The push-notification wrapper: starts the push service when the app starts and tells
// start-up, keeps the player's push on/off choice and passes segmentation tags to the service
// once it runs.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/Json.h"
#include "server/BaseResponseDataStruct.h"

namespace com::ondrel::Velmora::Scripts {

class OneSignalController : public engine::Component {
 public:
  static OneSignalController* Instance;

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

  // Pays out a claimed gift push: queues a reward banner for the answer's currency and value,
  // paid when the player dismisses it, and logs "FinishedOffer".
  void HandleRewardedPushResponse(const Server::BaseResponseDataStruct& responseData);

  bool IsOneSignalInitialized() const { return isOneSignalInitialized; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void HandleNotificationOpened(const platform::JsonValue& additionalData);

  bool isOneSignalInitialized = false;
  // Service callbacks check it, so none reaches a component that is gone.
  std::shared_ptr<OneSignalController*> self_;
};

}  // namespace com::ondrel::Velmora::Scripts
