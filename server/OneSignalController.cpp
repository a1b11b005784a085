/*
 * Connects the push service to the game: opened pushes become gift claims or screen changes, and
 * game events become tags on the push user. Start initialises the service, and tags are dropped
 * until then. Pushes opened while the app is still starting are held back: the screen name is
 * stored and gifts wait in a queue, until HandleOnAppStartFinished sets the flag that both paths
 * check. A single coroutine drains the gift queue, and the backend's answer to a claim is turned
 * into a reward banner by HandleRewardedPushResponse. The player's notification choices live in
 * PlayerPrefs.
 */
#include "server/OneSignalController.h"

#include <memory>

#include "core/AppStartController.h"
#include "core/GameState.h"
#include "core/Helpers.h"
#include "core/PlayerStats.h"
#include "economy/Currency.h"
#include "economy/CurrencyConverterController.h"
#include "economy/EnergyController.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/PlayerPrefs.h"
#include "platform/PushService.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/TutorialController.h"
#include "quiz/UserExperienceData.h"
#include "server/AnalyticsController.h"
#include "server/UserServerCommunicationController.h"
#include "ui/FeedbackScreenType.h"
#include "ui/InappNotificationController.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::Scripts {

namespace {
// Empties the static instance pointer and event, so no component or subscriber is carried over
// from an earlier run.
const bool registered = engine::Statics::Register([] {
  OneSignalController::Instance = nullptr;
  OneSignalController::OnOneSignalInitialized.Clear();
});
using UI::UIController;
using GS = UIController::GameScreen;

// The screens a push may open: those the navigation bar is shown on, which a player reaches by
// taps anyway. Quiz, loading, legal and intro screens need a flow of their own before them.
bool IsLinkableScreen(GS screen) {
  // An allow list: a screen added to the enum later stays closed to pushes until it is named here.
  switch (screen) {
    case GS::HomeScreen:
    case GS::EarnCoins:
    case GS::QuizThemes:
    case GS::Bank:
    case GS::Profile:
    case GS::QuizTime:
    case GS::Energy:
    case GS::Settings:
      return true;
    default:
      return false;
  }
}

// Pushes carry texts, but an operator's tool may send a number.
std::string PayloadText(const platform::JsonValue& value) {
  // An integer 42 becomes "42". Any other type, a fraction or null included, gives an empty text,
  // which callers treat as not set.
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  return {};
}

}  // namespace

OneSignalController* OneSignalController::Instance = nullptr;
engine::Event<> OneSignalController::OnOneSignalInitialized;

bool OneSignalController::IsNotificationEnabled() {
  // Notifications count as off until the player or the permission prompt has turned them on.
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
  // Created before OnEnable and Start, whose service callbacks take weak copies of it.
  self_ = std::make_shared<OneSignalController*>(this);
  // An instance assigned beforehand is kept; the shared one is only the default.
  if (!userExperience) userExperience = &Tutorial::UserExperienceData::GetShared();
}

void OneSignalController::OnEnable() {
  // Only the confirmation counts as seen; closing the dialog lets it come again.
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [](const UI::FeedbackScreenDataPtr& data) {
        if (data && data->Type == UI::FeedbackScreenType::AskToActivateNotifications)
          SetHasSeenAskToEnableNotificationsFeedback(true);
      });
  subscriptions_ +=
      AppStartController::OnAppStartFinished.Subscribe([this] { HandleOnAppStartFinished(); });
  subscriptions_ +=
      Currency::OnAmountChanged.Subscribe([this](CurrencyType type, int value, int delta) {
        HandleOnAmountChanged(type, value, delta);
      });
  // A registration that succeeds after start-up ties the push user to the new account.
  subscriptions_ += Server::UserServerCommunicationController::OnPlayerRegistered.Subscribe(
      [this](int userId) { SetExternalUserId(userId); });
  // The service keeps its observers for the whole run, so it is added only once.
  if (!permissionObserverAdded_) {
    // The flag is not cleared in OnDisable, so enabling the component again renews the event
    // subscriptions but not this observer.
    permissionObserverAdded_ = true;
    std::weak_ptr<OneSignalController*> weak = self_;
    platform::PushService::AddPermissionObserver([weak](platform::PushService::PermissionState from,
                                                        platform::PushService::PermissionState to) {
      // Both checks matter: the cell may be gone, or it may still exist with the null that
      // OnDestroy wrote into it.
      if (auto self = weak.lock(); self && *self) (*self)->HandleOnPermissionChanged(from, to);
    });
  }
}

// Ends the event subscriptions made in OnEnable; the push service's observer and its opened-push
// callback stay in place.
void OneSignalController::OnDisable() {
  subscriptions_.Clear();
}

void OneSignalController::OnDestroy() {
  // Nulling the shared pointer makes service callbacks that arrive later do nothing, even if one
  // still holds the cell.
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
  // Has to precede the tag calls further down, which SendTag and DeleteTag would otherwise drop.
  isOneSignalInitialized = true;

  PushService::IdsAvailable([](const std::string& userId, const std::string& pushToken) {
    engine::Log::Debug("#OneSignal UserID:" + userId);
    engine::Log::Debug("#OneSignal PushToken:" + pushToken);
  });
  // Registers again on each start for a player who has notifications on; for the others nothing is
  // registered here.
  if (IsNotificationEnabled()) EnablePushNotifications();
  if (Tutorial::TutorialController::IsInTutorial()) SendTag("NotUsedTheOfferwallOffers", "True");
  if (EnergyController::Instance && !EnergyController::Instance->IsEnergyEmpty())
    DeleteTag("HasNoEnergy");
}

// Calls made before Start has initialised the service are dropped, not queued, so a caller that
// needs the tag must send it again.
void OneSignalController::SendTag(const std::string& tagName, const std::string& tagValue) {
  if (!isOneSignalInitialized) return;
  platform::PushService::SendTag(tagName, tagValue);
}

void OneSignalController::DeleteTag(const std::string& key) {
  if (!isOneSignalInitialized) return;
  platform::PushService::DeleteTag(key);
}

// Flips the stored choice first and then brings the service in line with it.
void OneSignalController::ChangePushNotifications() {
  const bool enabled = !IsNotificationEnabled();
  SetIsNotificationEnabled(enabled);
  if (enabled)
    EnablePushNotifications();
  else
    DisablePushNotifications();
}

// Leaves the stored choice alone, so callers set it themselves; DisablePushNotifications, by
// contrast, stores it too.
void OneSignalController::EnablePushNotifications() {
  platform::PushService::RegisterForPushNotifications();
  platform::PushService::SetSubscription(true);
}

void OneSignalController::DisablePushNotifications() {
  SetIsNotificationEnabled(false);
  platform::PushService::SetSubscription(false);
}

// Returns true only if the dialog was really opened, so a caller can tell whether the screen is
// taken. It is meant for iOS devices with notifications off, whose player has not confirmed the
// dialog yet and is no first-time user.
bool OneSignalController::CheckToShowAskToActivateNotifications() {
  if (!Helpers::IsIosDevice() || IsNotificationEnabled() ||
      HasSeenAskToEnableNotificationsFeedback())
    return false;
  if (userExperience && userExperience->IsFirstTimeUser()) return false;
  const int finished = PlayerStats::Instance ? PlayerStats::Instance->QuizFinishedCount() : 0;
  // Asks after every third finished quiz: 3, 6, 9 and so on. Zero needs its own test because 0 % 3
  // is also 0.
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
  using Status = CustomEnum::ServerResponseStatusCode;
  // The backend's "gold" is the game's Diamonds; an unknown currency leaves the type at None and
  // is turned away below.
  const std::string& currency = responseData.UserResponseData.Currency;
  const int value = responseData.UserResponseData.Value;
  RewardType type = RewardType::None;
  if (currency == "coins")
    type = RewardType::Coins;
  else if (currency == "energy")
    type = RewardType::Energy;
  else if (currency == "gold")
    type = RewardType::Diamonds;

  // A refused claim (already claimed, unknown push) books nothing at the backend, so a banner
  // would pay a reward the server never gave.
  const Status status = responseData.Status;
  const bool refused =
      status == Status::Failure || status == Status::ErrorOccurred || status == Status::WrongMethod;
  // The amount and currency are checked even when the status is no refusal: "coins" with value 0
  // shows no banner, while "gold" with value 5 shows one for 5 Diamonds.
  if (refused || value <= 0 || type == RewardType::None) {
    engine::Log::Warning("OneSignalController | Gift claim refused (status " +
                         std::to_string(static_cast<int>(status)) + ", currency '" + currency +
                         "', value " + std::to_string(value) + "); no reward banner");
    return;
  }
  InappNotificationController::Notification notification;
  notification.Source = RewardSource::RewardedPush;
  notification.Reward = std::make_shared<Reward>(type, value);
  // The reward is paid when the banner is dismissed, so nothing is booked in this method.
  notification.PayoutRewardOnDismiss = true;
  InappNotificationController::ShowInappRewardNotification(std::move(notification));
  if (AnalyticsController::Instance)
    AnalyticsController::Instance->LogEvent("FinishedOffer", "Type", "RewardedPushNotification");
}

void OneSignalController::SetExternalUserId(int userIdFromServer) {
  // Until registration succeeds the id is the unregistered mark, shared by every new install.
  if (userIdFromServer == GameState::UnregisteredUserId) return;
  platform::PushService::SetExternalUserId(std::to_string(userIdFromServer));
}

// The external id is set first, then the flag, then the held-back work is released. The coroutine
// is started only if none is running; one begun by an early push is already waiting for the flag.
void OneSignalController::HandleOnAppStartFinished() {
  if (GameState::Instance) SetExternalUserId(GameState::Instance->UserIdFromServer);
  isAppStartFinished = true;
  if (!gameScreenToOpen.empty()) OpenScreen(gameScreenToOpen);
  if (!openedRewardedPushIds_.empty() && !isRewardedPushOpenedSendingToServer)
    StartCoroutine(RewardedPushOpenedServerCallback(), "RewardedPushOpenedServerCallback");
}

// One push may carry both a gift and a screen, and both are handled. Data that is not a JSON
// object is ignored.
void OneSignalController::HandleNotificationOpened(const platform::JsonValue& additionalData) {
  if (!additionalData.is_object()) return;
  if (additionalData.contains("Gift")) {
    engine::Log::Debug("OneSignalController.HandleNotificationOpened() | Processing Gift-Push!");
    const std::string pushId = PayloadText(additionalData["Gift"]);
    if (pushId.empty()) {
      engine::Log::Warning(
          "OneSignal-Push 'GiftCoins': Error parsing additional data PushId is not set!");
    } else {
      QueueGift(pushId);
    }
  }
  if (additionalData.contains("OpenGameScreen")) {
    // Before start-up has finished only the name is kept, so of several early pushes the last one
    // decides the screen.
    gameScreenToOpen = PayloadText(additionalData["OpenGameScreen"]);
    if (isAppStartFinished) OpenScreen(gameScreenToOpen);
  }
}

// An id is refused if it is already claimed or still queued. With a coroutine running, adding to
// the queue is enough, because its loop checks the queue again after each send.
void OneSignalController::QueueGift(const std::string& pushId) {
  // The same push opened again is not claimed again; another gift waits its turn.
  if (claimedPushIds_.count(pushId)) return;
  for (const auto& queued : openedRewardedPushIds_)
    if (queued == pushId) return;
  openedRewardedPushIds_.push_back(pushId);
  if (!isRewardedPushOpenedSendingToServer)
    StartCoroutine(RewardedPushOpenedServerCallback(), "RewardedPushOpenedServerCallback");
}

engine::Routine OneSignalController::RewardedPushOpenedServerCallback() {
  // Set before the first wait, so a gift arriving meanwhile joins the queue instead of starting a
  // second coroutine.
  isRewardedPushOpenedSendingToServer = true;
  const engine::WaitForSeconds second{1.0};
  while (!isAppStartFinished) co_await second;
  while (!openedRewardedPushIds_.empty()) {
    // The id is copied before the erase, which would leave a reference into the queue dangling.
    const std::string pushId = openedRewardedPushIds_.front();
    openedRewardedPushIds_.erase(openedRewardedPushIds_.begin());
    // Marked as it leaves the queue, so QueueGift finds the id in one of its two lists at any time
    // from here on.
    claimedPushIds_.insert(pushId);
    engine::Log::Debug(
        "OneSignalController.RewardedPushOpenedServerCallback() | send 'RewardedPushOpened(" +
        pushId + ")' to Server!");
    if (auto* channel = Server::UserServerCommunicationController::Instance)
      channel->SendRewardedPushOpened(pushId);
  }
  isRewardedPushOpenedSendingToServer = false;
}

void OneSignalController::OpenScreen(const std::string& doOpenScreen) {
  // The part before the first underscore names the screen, while the tab lookup gets the whole
  // text: "Bank_X" is split into the screen "Bank" and the tab "Bank_X". Without an underscore the
  // tab is None.
  const size_t underscore = doOpenScreen.find('_');
  const std::string screenName =
      underscore == std::string::npos ? doOpenScreen : doOpenScreen.substr(0, underscore);
  // HomeScreen is the fallback for an unknown name and is itself linkable.
  const GS screen = Helpers::ToEnum(screenName, GS::HomeScreen, &UIController::GameScreenFromName);
  const UIController::GameScreenTab tab =
      underscore == std::string::npos
          ? UIController::GameScreenTab::None
          : Helpers::ToEnum(doOpenScreen, UIController::GameScreenTab::None,
                            &UIController::GameScreenTabFromName);
  // Checked after the name is resolved, so the enum value decides and not the spelling in the
  // push.
  if (!IsLinkableScreen(screen)) {
    engine::Log::Warning("OneSignalController | Push link to screen '" + doOpenScreen +
                         "' ignored: it cannot be opened from a push");
    return;
  }
  UIController::OpenScreen(screen, tab, {});
}

void OneSignalController::HandleOnPermissionChanged(platform::PushService::PermissionState from,
                                                    platform::PushService::PermissionState to) {
  using State = platform::PushService::PermissionState;
  // Only the first answer to the permission prompt is taken over; later changes in the system
  // settings leave the stored choice as it is.
  if (from != State::NotDetermined) return;
  if (to == State::Authorized) {
    SetIsNotificationEnabled(true);
    platform::PushService::SetSubscription(true);
  } else if (to == State::Denied) {
    DisablePushNotifications();
  }
}

void OneSignalController::OnApplicationPause(bool paused) {
  // The tags are refreshed when the app goes to the background, not when it returns.
  if (!paused) return;
  auto* converter = CurrencyConverterController::Instance;
  // Takes back the tag that HandleOnAmountChanged sets, once at least one slot is converting.
  if (converter && converter->GetConvertingSlotsCount() > 0)
    DeleteTag("CoinsButNotConvertingSlots");
  auto* catalogue = QuizCategory::QuizCategoryController::Instance;
  if (!catalogue) return;
  const std::string bucket = QuizCategoriesOwnedBucket(
      static_cast<int>(catalogue->GetListOfAllUnlockedQuizCategories().size()));
  if (!bucket.empty()) SendTag("QuizCategoriesOwned", bucket);
}

// Groups the count into coarse tag values: 5 gives "1-5", 6 gives "6-10" and 16 gives "16+". Zero
// or less gives an empty text, and the caller then sends no tag.
std::string OneSignalController::QuizCategoriesOwnedBucket(int unlockedCategories) {
  if (unlockedCategories <= 0) return {};
  if (unlockedCategories <= 5) return "1-5";
  if (unlockedCategories <= 10) return "6-10";
  if (unlockedCategories <= 15) return "11-15";
  return "16+";
}

std::string OneSignalController::DiamondsReachedBucket(int diamonds) {
  struct Bucket {
    int from;
    const char* name;
  };
  // Ordered from the highest threshold down, because the first match wins: 120 fails 1000, 500 and
  // 200 and stops at "100-199". In ascending order every amount from 5 up would end in "5-9".
  static constexpr Bucket kBuckets[] = {{1000, "1000+"},  {500, "500-999"}, {200, "200-499"},
                                        {100, "100-199"}, {75, "75-99"},    {50, "50-74"},
                                        {10, "10-49"},    {5, "5-9"}};
  for (const Bucket& bucket : kBuckets)
    if (diamonds >= bucket.from) return bucket.name;
  return {};
}

void OneSignalController::HandleOnAmountChanged(CurrencyType currencyType, int value, int delta) {
  // Only gains count, so spending never lowers the "DiamondsReached" tag.
  if (delta <= 0) return;
  if (currencyType == CurrencyType::Diamond) {
    const std::string bucket = DiamondsReachedBucket(value);
    if (!bucket.empty()) SendTag("DiamondsReached", bucket);
  } else if (currencyType == CurrencyType::Coin) {
    auto* converter = CurrencyConverterController::Instance;
    // Tags a player who can pay for a conversion but has no slot running; having exactly the cost
    // is enough.
    if (converter && value >= converter->GetConverterCosts() &&
        converter->GetConvertingSlotsCount() == 0)
      SendTag("CoinsButNotConvertingSlots", "True");
  }
}

}  // namespace com::ondrel::Velmora::Scripts
