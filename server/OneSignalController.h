// The push-notification wrapper: starts the push service when the app starts and tells
// start-up, keeps the player's push on/off choice, sets the segmentation tags, acts on opened
// pushes (a gift is claimed at the backend and paid out as a reward banner, a screen link opens
// its screen), ties the push user to the backend user id, and asks an iOS player now and then to
// turn pushes on.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "economy/CurrencyType.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "platform/Json.h"
#include "platform/PushService.h"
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
  // paid when the player dismisses it, and logs "FinishedOffer". A refused claim (an error
  // status, no positive value or an unknown currency) pays nothing.
  void HandleRewardedPushResponse(const Server::BaseResponseDataStruct& responseData);

  // Start-up is through: the push user becomes the backend user, and the screen link and gifts
  // opened meanwhile are acted on.
  void HandleOnAppStartFinished();
  // An opened push's additional data: "Gift" (a push id to claim) and "OpenGameScreen" (a
  // screen, or a screen and tab, to open).
  void HandleNotificationOpened(const platform::JsonValue& additionalData);
  // Opens a screen link ("Bank" or "Bank_Vouchers"); only screens the navigation bar is shown
  // on are opened, a link to any other screen is ignored with a log line.
  static void OpenScreen(const std::string& doOpenScreen);
  // The "QuizCategoriesOwned" tag value for a count of unlocked categories; empty for none.
  static std::string QuizCategoriesOwnedBucket(int unlockedCategories);
  // The "DiamondsReached" tag value for a diamond balance; empty below 5.
  static std::string DiamondsReachedBucket(int diamonds);
  // The push user id of the service becomes the backend user id; ignored while unregistered.
  void SetExternalUserId(int userIdFromServer);

  bool IsOneSignalInitialized() const { return isOneSignalInitialized; }
  bool IsRewardedPushOpenedSendingToServer() const { return isRewardedPushOpenedSendingToServer; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Claims every queued gift once start-up has finished, checking every second until then.
  engine::Routine RewardedPushOpenedServerCallback();
  void QueueGift(const std::string& pushId);
  void HandleOnAmountChanged(CurrencyType currencyType, int value, int delta);
  void HandleOnPermissionChanged(platform::PushService::PermissionState from,
                                 platform::PushService::PermissionState to);

  bool isOneSignalInitialized = false;
  bool isAppStartFinished = false;
  bool isRewardedPushOpenedSendingToServer = false;
  bool permissionObserverAdded_ = false;
  // Gifts opened and not yet sent, in the order they were opened; each id is claimed once.
  std::vector<std::string> openedRewardedPushIds_;
  std::set<std::string> claimedPushIds_;
  std::string gameScreenToOpen;
  engine::Subscriptions subscriptions_;
  // Service callbacks check it, so none reaches a component that is gone.
  std::shared_ptr<OneSignalController*> self_;
};

}  // namespace com::ondrel::Velmora::Scripts
