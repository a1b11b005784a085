// The push-notification service as the app uses it: started with an app id, its automatic
// permission prompt setting and an opened-notification handler; tags, registering for pushes,
// the subscription switch, a permission observer, the ids callback and the external user id.
// This build receives no pushes: it keeps what it is asked, and OpenNotification hands a
// payload to the handler as a tapped push would (the "push" command of velmora uses it).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/Json.h"

namespace platform {

class PushService {
 public:
  enum class PermissionState { NotDetermined, Denied, Authorized };

  // The payload's additional data (an object; empty when the push carried none).
  using NotificationOpenedHandler = std::function<void(const JsonValue& additionalData)>;
  using PermissionObserver = std::function<void(PermissionState from, PermissionState to)>;
  using IdsAvailableCallback =
      std::function<void(const std::string& pushUserId, const std::string& pushToken)>;

  static void StartInit(std::string appId, bool autoPromptEnabled,
                        NotificationOpenedHandler openedHandler);
  static bool IsStarted();

  static void SendTag(const std::string& key, const std::string& value);
  static void DeleteTag(const std::string& key);
  // Shows the system permission prompt where the platform has one; the player's first answer
  // reaches the permission observers on the main thread at the next frame.
  static void RegisterForPushNotifications();
  static void SetSubscription(bool enabled);
  static void AddPermissionObserver(PermissionObserver observer);
  // Answers on the main thread at the next frame with this install's push user id and token.
  static void IdsAvailable(IdsAvailableCallback callback);
  static void SetExternalUserId(const std::string& externalUserId);

  // A tapped push: its additional data goes to the opened-notification handler; a push tapped
  // before the service started (the tap launched the app) is handed over when it starts.
  static void OpenNotification(const JsonValue& additionalData);

  // What the app asked, for tests and the debug console.
  static const std::string& AppId();
  static bool AutoPromptEnabled();
  static const std::map<std::string, std::string>& Tags();
  static bool Subscribed();
  static int RegisterCount();
  static PermissionState Permission();
  static const std::string& ExternalUserId();
  static size_t PermissionObserverCount();

  // Test control: how the player answers the next permission prompt (allows by default).
  static void SetPromptAnswer(PermissionState answer);

  // Forgets everything (also done when the app's static state is reset).
  static void Reset();
};

}  // namespace platform
