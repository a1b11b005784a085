#include "server/OneSignalController.h"

#include <memory>

#include "core/Helpers.h"
#include "core/PlayerStats.h"
#include "economy/EnergyController.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/PlayerPrefs.h"
#include "platform/PushService.h"
#include "quiz/TutorialController.h"
#include "quiz/UserExperienceData.h"
#include "server/AnalyticsController.h"
#include "ui/FeedbackScreenType.h"
#include "ui/InappNotificationController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::Scripts {

namespace {
const bool registered = engine::Statics::Register([] {
  OneSignalController::Instance = nullptr;
  OneSignalController::OnOneSignalInitialized.Clear();
});
}  // namespace

OneSignalController* OneSignalController::Instance = nullptr;
engine::Event<> OneSignalController::OnOneSignalInitialized;

bool OneSignalController::IsNotificationEnabled() {
  return platform::PlayerPrefs::GetBool(IsNotificationEnabledKey, false);
}

void OneSignalController::SetIsNotificationEnabled(bool enabled) {
  platform::PlayerPrefs::SetBool(IsNotificationEnabledKey, enabled);
}

bool OneSignalController::HasSeenAskToEnableNotificationsFeedback() {
  return platform::PlayerPrefs::GetBool(HasSeenAskToEnableNotificationsFeedbackKey, false);
}

void OneSignalController::SetHasSeenAskToEnableNotificationsFeedback(bool seen) {
  platform::PlayerPrefs::SetBool(HasSeenAskToEnableNotificationsFeedbackKey, seen);
}

void OneSignalController::Awake() {
  (void)registered;
  Instance = this;
  self_ = std::make_shared<OneSignalController*>(this);
  if (!userExperience) userExperience = &Tutorial::UserExperienceData::GetShared();
}

void OneSignalController::OnEnable() {
  // Only the confirmation counts as seen; closing the dialog lets it come again.
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [](const UI::FeedbackScreenDataPtr& data) {
        if (data && data->Type == UI::FeedbackScreenType::AskToActivateNotifications)
          SetHasSeenAskToEnableNotificationsFeedback(true);
      });
}

void OneSignalController::OnDisable() {
  subscriptions_.Clear();
}

void OneSignalController::OnDestroy() {
  if (self_) *self_ = nullptr;
  if (Instance == this) Instance = nullptr;
}

void OneSignalController::Start() {
  using platform::PushService;
  std::weak_ptr<OneSignalController*> weak = self_;
  // The permission prompt is asked for by the app itself, at a moment of its choosing.
  PushService::StartInit(platform::AppSettings::GetString("pushAppId"), false,
                         [weak](const platform::JsonValue& data) {
                           if (auto self = weak.lock(); self && *self)
                             (*self)->HandleNotificationOpened(data);
                         });
  OnOneSignalInitialized.Raise();
  isOneSignalInitialized = true;

  PushService::IdsAvailable([](const std::string& userId, const std::string& pushToken) {
    engine::Log::Debug("#OneSignal UserID:" + userId);
    engine::Log::Debug("#OneSignal PushToken:" + pushToken);
  });
  if (IsNotificationEnabled()) EnablePushNotifications();
  if (Tutorial::TutorialController::IsInTutorial()) SendTag("NotUsedTheOfferwallOffers", "True");
  if (EnergyController::Instance && !EnergyController::Instance->IsEnergyEmpty())
    DeleteTag("HasNoEnergy");
}

void OneSignalController::SendTag(const std::string& tagName, const std::string& tagValue) {
  if (!isOneSignalInitialized) return;
  platform::PushService::SendTag(tagName, tagValue);
}

void OneSignalController::DeleteTag(const std::string& key) {
  if (!isOneSignalInitialized) return;
  platform::PushService::DeleteTag(key);
}

void OneSignalController::ChangePushNotifications() {
  const bool enabled = !IsNotificationEnabled();
  SetIsNotificationEnabled(enabled);
  if (enabled)
    EnablePushNotifications();
  else
    DisablePushNotifications();
}

void OneSignalController::EnablePushNotifications() {
  platform::PushService::RegisterForPushNotifications();
  platform::PushService::SetSubscription(true);
}

void OneSignalController::DisablePushNotifications() {
  SetIsNotificationEnabled(false);
  platform::PushService::SetSubscription(false);
}

bool OneSignalController::CheckToShowAskToActivateNotifications() {
  if (!Helpers::IsIosDevice() || IsNotificationEnabled() ||
      HasSeenAskToEnableNotificationsFeedback())
    return false;
  if (userExperience && userExperience->IsFirstTimeUser()) return false;
  const int finished = PlayerStats::Instance ? PlayerStats::Instance->QuizFinishedCount() : 0;
  if (finished <= 0 || finished % 3 != 0) return false;
  auto* feedback = UI::UIFeedbackController::Instance;
  if (!feedback) return false;
  feedback->OpenFeedbackScreen(UI::FeedbackScreenType::AskToActivateNotifications);
  return true;
}

void OneSignalController::HandleRewardedPushResponse(
    const Server::BaseResponseDataStruct& responseData) {
  using Notification::InappNotificationController;
  using Notification::RewardSource;
  const std::string& currency = responseData.UserResponseData.Currency;
  RewardType type = RewardType::None;
  if (currency == "coins")
    type = RewardType::Coins;
  else if (currency == "energy")
    type = RewardType::Energy;
  else if (currency == "gold")
    type = RewardType::Diamonds;

  if (type == RewardType::None) {
    // A banner for a currency the app does not know would show a reward that never arrives.
    engine::Log::Warning("OneSignalController | Gift answer with unknown currency '" + currency +
                         "'; no reward banner");
  } else {
    InappNotificationController::Notification notification;
    notification.Source = RewardSource::RewardedPush;
    notification.Reward = std::make_shared<Reward>(type, responseData.UserResponseData.Value);
    notification.PayoutRewardOnDismiss = true;
    InappNotificationController::ShowInappRewardNotification(std::move(notification));
  }
  if (AnalyticsController::Instance)
    AnalyticsController::Instance->LogEvent("FinishedOffer", "Type", "RewardedPushNotification");
}

void OneSignalController::HandleNotificationOpened(const platform::JsonValue& /*additionalData*/) {
  // Gift pushes and screen links are acted on once the push feature handles opened pushes.
}

}  // namespace com::ondrel::Velmora::Scripts
