/*
 * Runs start-up as one coroutine that passes a fixed series of gates, from the network check over
 * tuning, SDKs, content and account to the first screen. Awake subscribes to events whose handlers
 * latch flags, and the routine polls these, so an answer that arrives before its gate still
 * counts. The waits share one timer and one retry flag, started by BeginGateWait and read by
 * PollGateWait, so only one gate may wait at a time. A forced update, or a 403 that concerns the
 * account, ends a running routine early without the finished event.
 */
#include "core/AppStartController.h"

#include <algorithm>

#include "core/Balancing.h"
#include "core/GameState.h"
#include "core/Helpers.h"
#include "core/InternetCheck.h"
#include "core/SaveController.h"
#include "core/TimeController.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "offers/ActivitiesController.h"
#include "offers/OfferwallController.h"
#include "platform/AppSettings.h"
#include "platform/Culture.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizCategoryGenreController.h"
#include "quiz/TutorialController.h"
#include "server/AnalyticsController.h"
#include "server/BannerServerCommunicationController.h"
#include "server/FacebookController.h"
#include "server/FirebaseController.h"
#include "server/OneSignalController.h"
#include "server/ServerCommunicationController.h"
#include "server/UserServerCommunicationController.h"
#include "ui/DynamicBannerController.h"
#include "ui/FeedbackScreenType.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora {

namespace {

using CustomEnum::RequestType;
using Offerwall::ActivitiesController;
using Offerwall::OfferwallController;
using QuizCategory::QuizCategoryController;
using QuizCategory::QuizCategoryGenreController;
using Scripts::Server::ServerCommunicationController;
using Scripts::Server::UserServerCommunicationController;
using UI::FeedbackScreenType;
using UI::UIFeedbackController;

// Both names are keys in the stored preferences. Under a changed name the stored agreement reads
// as -1, and the player is asked again.
constexpr const char* kPrivacyKey = "AgreedPrivacyPolicyVersion";
constexpr const char* kTermsKey = "AgreedGeneralTermsAndConditionsVersion";

// Kept outside the object, so the static query works without an instance. Only the reset below and
// the test setter can take it back to false.
bool isAppStartFinished = false;

// The flag and the event outlive any one controller, so the reset clears both. Otherwise a second
// run in the same process would begin as already finished and still call the first run's
// listeners.
const bool registered = engine::Statics::Register([] {
  isAppStartFinished = false;
  AppStartController::OnAppStartFinished.Clear();
});

// The search goes on behind the inserted text, so a replacement that contains the placeholder
// itself cannot loop. The placeholder must not be empty, since an empty one matches everywhere.
void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

engine::Event<> AppStartController::OnAppStartFinished;

bool AppStartController::IsAppStartFinished() {
  return isAppStartFinished;
}

void AppStartController::SetAppStartFinishedForTests(bool finished) { isAppStartFinished = finished; }

// -1 stands for no stored agreement. It lies below every version from 0 up and so counts as not
// yet agreed.
int AppStartController::AgreedPrivacyPolicyVersion() {
  return platform::PlayerPrefs::GetInt(kPrivacyKey, -1);
}
void AppStartController::SetAgreedPrivacyPolicyVersion(int version) {
  platform::PlayerPrefs::SetInt(kPrivacyKey, version);
}
int AppStartController::AgreedGeneralTermsAndConditionsVersion() {
  return platform::PlayerPrefs::GetInt(kTermsKey, -1);
}
void AppStartController::SetAgreedGeneralTermsAndConditionsVersion(int version) {
  platform::PlayerPrefs::SetInt(kTermsKey, version);
}

// Compares the stored version with the one from the tuning, or with the default when no Balancing
// exists. Stored 1 against latest 2 asks again, stored 2 does not. Loading the tuning can change
// the answer, so ask after gate 2.
bool AppStartController::NeedToAgreeToPrivacyPolicy() {
  const int latest = Balancing::Instance ? Balancing::Instance->LatestPrivacyPolicyVersion
                                         : BalancingValues().LatestPrivacyPolicyVersion;
  return AgreedPrivacyPolicyVersion() < latest;
}

bool AppStartController::NeedToAgreeToGeneralTermsAndConditions() {
  const int latest = Balancing::Instance
                         ? Balancing::Instance->LatestGeneralTermsAndConditionsVersion
                         : BalancingValues().LatestGeneralTermsAndConditionsVersion;
  return AgreedGeneralTermsAndConditionsVersion() < latest;
}

// The delay doubles with each attempt up to a cap: attempts 0 to 4 give 1, 2, 4, 8 and 16 seconds,
// and attempt 5 reaches 32, cut to 30. The loop stops there, so a high count cannot overflow.
double AppStartController::RetryDelaySeconds(int attempt) {
  double delaySeconds = 1;
  for (int i = 0; i < attempt && delaySeconds < 30; ++i) delaySeconds *= 2;
  return std::min(delaySeconds, 30.0);
}

void AppStartController::UpdateCulture() {
  using platform::Localization;
  engine::Log::Debug("CurrentLanguage: " + Localization::CurrentLanguage());
  engine::Log::Debug("CurrentLanguageCode: " + Localization::CurrentLanguageCode());
  engine::Log::Debug("CurrentRegion: " + Localization::CurrentRegion());
  engine::Log::Debug("CurrentRegionCode: " + Localization::CurrentRegionCode());
  const auto culture = platform::Culture::Get(Localization::CurrentLanguageCode());
  // An unsupported language code leaves the culture as it was, and dates keep its format.
  if (!culture) {
    engine::Log::Warning("Culture '" + Localization::CurrentLanguageCode() + "' is not supported");
    return;
  }
  platform::Culture::SetCurrent(*culture);
  platform::Culture::SetCurrentUI(*culture);
  engine::Log::Debug("Current culture set to :" + culture->Name());
}

void AppStartController::Awake() {
  (void)registered;
  // Subscribed once for the whole run, so the dialog answers and the 403 rule also hold after
  // start-up.
  subscriptions_ += Scripts::FirebaseController::OnFirebaseDatabaseAvailable.Subscribe(
      [this] { HandleOnFirebaseDatabaseAvailable(); });
  subscriptions_ += QuizCategoryGenreController::OnQuizCategoryGenresLoaded.Subscribe(
      [this] { HandleOnQuizCategoryGenresLoaded(); });
  subscriptions_ += QuizCategoryController::OnQuizCategoriesLoaded.Subscribe(
      [this] { HandleOnQuizCategoriesLoaded(); });
  subscriptions_ += Balancing::OnBalancingUpdated.Subscribe([this] { HandleOnBalancingUpdated(); });
  subscriptions_ += GameState::OnDeviceIdFetched.Subscribe(
      [this](const std::string& id) { HandleOnDeviceIdFetched(id); });
  subscriptions_ += UserServerCommunicationController::OnPlayerRegistered.Subscribe(
      [this](int playerId) { HandleOnPlayerRegistered(playerId); });
  subscriptions_ += UserServerCommunicationController::OnPlayerRegisteredFailed.Subscribe(
      [this](bool online) { HandleOnPlayerRegisteredFailed(online); });
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const UI::FeedbackScreenDataPtr& data) {
        if (data) HandleOnFeedbackScreenCallToAction(static_cast<int>(data->Type));
      });
  subscriptions_ += ServerCommunicationController::OnServerRequestFailed.Subscribe(
      [this](RequestType type, int64_t code, const std::string& error) {
        HandleOnServerRequestFailed(type, code, error);
      });
  subscriptions_ += Scripts::OneSignalController::OnOneSignalInitialized.Subscribe(
      [this] { HandleOnOneSignalInitialized(); });
  subscriptions_ += Scripts::FacebookController::OnFacebookInitialized.Subscribe(
      [this] { HandleOnFacebookInitialized(); });
  subscriptions_ += UI::DynamicBannerController::OnDynamicBannerLoadingFinished.Subscribe(
      [this] { HandleDynamicBannerLoadingFinished(); });
}

// The culture is set first because the account dialog formats its date and time with it. The
// handle is kept so that AbortAppStart can stop the routine.
void AppStartController::Start() {
  UpdateCulture();
  appStartRoutine_ = StartCoroutine(PlayAppStartRoutine(), "PlayAppStartRoutine");
}

// A player can come back from the store without having updated, so the panel opens again on return
// while ForceUpdate holds.
void AppStartController::OnApplicationPause(bool paused) {
  if (!paused && Balancing::Instance && Balancing::Instance->ForceUpdate) ShowForceUpdatePanel();
}

void AppStartController::ReportStep(const std::string& stepName) {
  if (Scripts::AnalyticsController::Instance)
    Scripts::AnalyticsController::Instance->LogTutorialEvent("AppStart", "Step", stepName);
}

// The order matters: ForceUpdate is read after the tuning load, the device id after the save game,
// and the purchase, offer and activity requests go out after registration. The waiting loops test
// their flag first, so a gate already met costs no delay.
engine::Routine AppStartController::PlayAppStartRoutine() {
  const engine::WaitForSeconds poll{0.1};
  const engine::WaitForSeconds afterSaveGame{0.25};

  // 1. Network; the check itself opens the offline dialog while offline.
  while (!InternetCheck::IsConnected()) co_await delay;
  engine::Log::Debug("AppStart-Routine | Internet is connected");
  ReportStep("InternetConnected");
  if (Balancing::Instance) co_await Balancing::Instance->LoadBalancingData(false);

  // 2. Tuning values (applied or found missing).
  engine::Log::Debug("AppStart-Routine | Balancing loaded");
  ReportStep("BalancingLoaded");
  if (Balancing::Instance && Balancing::Instance->ForceUpdate) {
    engine::Log::Debug("AppStart-Routine | Force Update");
    ShowForceUpdatePanel();
    // Leaves IsAppStartFinished false and raises no event, so whatever listens for the end of
    // start-up does not begin on a version that must be updated.
    co_return;
  }

  // 3. Push service.
  BeginGateWait();
  // The result of PollGateWait is dropped here and at the next two gates: the routine has sent no
  // request of its own to repeat, so "Try again" only restarts the timer.
  while (!isOneSignalInitialized) {
    PollGateWait();
    co_await delay;
  }
  engine::Log::Debug("AppStart-Routine | OneSignal initialized");

  // 4. Social SDK.
  BeginGateWait();
  while (!isFacebookInitialized) {
    PollGateWait();
    co_await delay;
  }
  engine::Log::Debug("AppStart-Routine | Facebook initialized");

  // 5. Cloud database, then the genres.
  BeginGateWait();
  while (!isFirebaseDatabaseAvailable) {
    PollGateWait();
    co_await delay;
  }
  engine::Log::Debug("AppStart-Routine | Firebase connected");
  ReportStep("FirebaseConnected");
  if (QuizCategoryGenreController::Instance)
    QuizCategoryGenreController::Instance->LoadQuizCategoryGenres();

  // 6. Genres, then the categories.
  BeginGateWait();
  while (!isQuizCategoryGenreDataLoaded) {
    // True once per press on "Try again"; without a press the loop keeps waiting for the first
    // request's answer.
    if (PollGateWait() && QuizCategoryGenreController::Instance)
      QuizCategoryGenreController::Instance->LoadQuizCategoryGenres();
    co_await delay;
  }
  engine::Log::Debug("AppStart-Routine | Quiz Category Genres loaded");
  if (QuizCategoryController::Instance) QuizCategoryController::Instance->LoadQuizCategories();

  // 7. Categories, then the save game.
  BeginGateWait();
  while (!isQuizCategoryDataLoaded) {
    if (PollGateWait() && QuizCategoryController::Instance) QuizCategoryController::Instance->LoadQuizCategories();
    co_await delay;
  }
  engine::Log::Debug("AppStart-Routine | Quiz Category loaded");
  // Must come before the DeviceId test below, which would otherwise find an empty id and fetch one
  // that the save already holds.
  if (SaveController::Instance) SaveController::Instance->LoadSave();
  co_await afterSaveGame;

  // 8. Device id: only waited for when the save game held none.
  engine::Log::Debug("AppStart-Routine | Save Game loaded");
  if (GameState::Instance && GameState::Instance->DeviceId.empty()) {
    GameState::Instance->LoadDeviceID();
    BeginGateWait();
    while (!isDeviceIDLoaded) {
      if (PollGateWait() && GameState::Instance) GameState::Instance->LoadDeviceID();
      co_await poll;
    }
  }
  engine::Log::Debug("AppStart-Routine | Device ID loaded");

  // 9. Registration. Every later gate needs the account, so a failed registration is sent
  // again with growing delays until it succeeds.
  if (!UserServerCommunicationController::IsRegisteredOnServer()) {
    // Cleared before the call, so a failure reported while RegisterPlayer is still running is not
    // wiped.
    registrationFailed_ = false;
    RegisterPlayer();
    int attempt = 0;
    double retryAt = -1;
    BeginGateWait();
    while (!isRegisteredOnServer) {
      // A registration is never sent twice while one may still be out: two accounts could come
      // back. The failure path below resends it.
      PollGateWait();
      // A failure only plans the resend; -1 in retryAt means none is planned. If the first attempt
      // fails at 20.0, the next goes out at 21.0, and if that one fails at 21.5, the third is due
      // at 23.5.
      if (registrationFailed_) {
        registrationFailed_ = false;
        retryAt = engine::Time::GameTime() + RetryDelaySeconds(attempt++);
      }
      if (retryAt >= 0 && engine::Time::GameTime() >= retryAt) {
        retryAt = -1;
        RegisterPlayer();
        // Tests the flag again without a pause, since the answer may have come during the call.
        // This cannot spin: a new failure plans its resend at least one second ahead.
        continue;
      }
      co_await poll;
    }
    engine::Log::Debug("AppStart-Routine | Player registered");
  }

  // 10. Purchased categories.
  if (!QuizCategoryController::LoadedPurchasedCategories) co_await WaitForRequest(10);
  engine::Log::Debug("AppStart-Routine | Categories updated");

  // 11. Finished offers.
  if (!OfferwallController::LoadedInitialFinishedOffers) co_await WaitForRequest(11);
  engine::Log::Debug("AppStart-Routine | Finished offers loaded");

  // 12. Activities.
  if (!ActivitiesController::LoadedInitialActivities) co_await WaitForRequest(12);
  engine::Log::Debug("AppStart-Routine | Activities loaded");
  ReportStep("ActivitiesLoaded");

  // 13. First screen.
  const bool needsLegal = NeedToAgreeToPrivacyPolicy() || NeedToAgreeToGeneralTermsAndConditions();
  // The routine does not wait for consent here, so start-up can finish while the legal screen is
  // still open.
  UI::UIController::OpenScreen(
      needsLegal ? UI::UIController::GameScreen::Legal : UI::UIController::GameScreen::HomeScreen,
      UI::UIController::GameScreenTab::None, {});

  // 14. Home banners, outside the tutorial only. The gate waits only for a request that went
  // out, and only until it has failed: the banners come again with the next home screen.
  if (!Tutorial::TutorialController::IsInTutorial()) {
    auto* banners = Scripts::Server::BannerServerCommunicationController::Instance;
    // Reset before sending, because the failure handler sets it for any banner request, and an
    // older failure would end this wait at once.
    bannerRequestFailed_ = false;
    const bool sent = banners && banners->LoadBannerData();
    engine::Log::Debug("AppStart-Routine | Banner loaded");
    BeginGateWait();
    while (sent && !isBannerLoadingComplete && !bannerRequestFailed_) {
      // "Try again" sends the banner request anew, also while a slow one is still out.
      if (PollGateWait() && Scripts::Server::BannerServerCommunicationController::Instance)
        Scripts::Server::BannerServerCommunicationController::Instance->ReloadBannerData();
      co_await delay;
    }
  }

  // 15. Finish at the end of this frame.
  co_await engine::WaitForEndOfFrame{};
  // Set before the event, so a listener that asks IsAppStartFinished already gets true.
  isAppStartFinished = true;
  OnAppStartFinished.Raise();
}

// The numbers are the routine's step numbers. Anything but 10 and 11 means the activities, here as
// in SendGateRequest and WaitForRequest, so a new gate needs its own case in all three.
bool AppStartController::IsGateRequestDone(int gate) {
  switch (gate) {
    case 10:
      return QuizCategoryController::LoadedPurchasedCategories;
    case 11:
      return OfferwallController::LoadedInitialFinishedOffers;
    default:
      return ActivitiesController::LoadedInitialActivities;
  }
}

void AppStartController::SendGateRequest(int gate) {
  switch (gate) {
    case 10:
      if (UserServerCommunicationController::Instance)
        UserServerCommunicationController::Instance->GetUserPurchasedCategories();
      break;
    case 11:
      if (OfferwallController::Instance) OfferwallController::Instance->CheckFinishedOffers();
      break;
    default:
      if (ActivitiesController::Instance) ActivitiesController::Instance->LoadActivities();
      break;
  }
}

// Sends the gate's request and repeats it after a failure or a press on "Try again" until the done
// flag is set. Failures arrive through HandleOnServerRequestFailed, which compares the type stored
// here, so type and flags must be set before sending.
engine::Routine AppStartController::WaitForRequest(int gate) {
  waitingRequestType_ = gate == 10   ? RequestType::PlayerCategories
                        : gate == 11 ? RequestType::FinishedOffers
                                     : RequestType::Activities;
  waitingRequestFailed_ = false;
  waitingForRequest_ = true;
  SendGateRequest(gate);
  int attempt = 0;
  double retryAt = -1;
  BeginGateWait();
  // The flag is still polled while a resend is due, so an answer that arrives meanwhile counts.
  while (!IsGateRequestDone(gate)) {
    // A press makes the resend due now and leaves the attempt count alone, so it does not lengthen
    // later delays.
    if (PollGateWait()) retryAt = engine::Time::GameTime();
    if (waitingRequestFailed_) {
      waitingRequestFailed_ = false;
      // On the third failure the count is 2 and the delay 4 seconds: failed at 50.0, due at 54.0.
      retryAt = engine::Time::GameTime() + RetryDelaySeconds(attempt++);
    }
    if (retryAt >= 0 && engine::Time::GameTime() >= retryAt) {
      retryAt = -1;
      SendGateRequest(gate);
      continue;
    }
    co_await delay;
  }
  waitingForRequest_ = false;
}

// Drops a press left over from an earlier dialog; otherwise the new gate would at once repeat a
// request it has just sent.
void AppStartController::BeginGateWait() {
  gateWaitStartedAt_ = engine::Time::GameTime();
  retryGateNow_ = false;
}

// Called on each pass of a waiting loop. After GateDialogSeconds it opens the dialog, unless that
// one is already showing, and counts anew, so a closed dialog returns after the same span. Reading
// the retry flag clears it, so one press causes one resend.
bool AppStartController::PollGateWait() {
  if (engine::Time::GameTime() - gateWaitStartedAt_ >= GateDialogSeconds) {
    gateWaitStartedAt_ = engine::Time::GameTime();
    auto* feedback = UIFeedbackController::Instance;
    if (feedback && feedback->CurrentFeedbackScreenType() != FeedbackScreenType::InternetConnectionLost) {
      engine::Log::Debug("AppStart-Routine | No answer for " + std::to_string(static_cast<int>(GateDialogSeconds)) +
                         " s");
      feedback->OpenFeedbackScreen(FeedbackScreenType::InternetConnectionLost);
    }
  }
  const bool retry = retryGateNow_;
  retryGateNow_ = false;
  return retry;
}

// Does nothing once OnPlayerRegistered has come, so a late resend cannot ask for a second account.
// The result is always true and says nothing about success.
bool AppStartController::RegisterPlayer() {
  if (!isRegisteredOnServer) {
    if (GameState::Instance) GameState::Instance->UserIdFromServer = GameState::UnregisteredUserId;
    if (UserServerCommunicationController::Instance)
      UserServerCommunicationController::Instance->Register();
  }
  return true;
}

void AppStartController::HandleOnDeviceIdFetched(const std::string& /*deviceId*/) {
  isDeviceIDLoaded = true;
}

void AppStartController::HandleOnPlayerRegistered(int /*playerId*/) {
  isRegisteredOnServer = true;
}

void AppStartController::HandleOnPlayerRegisteredFailed(bool /*isBackendServerOnline*/) {
  // Gate 9 sends the registration again after a growing delay instead of going on without an
  // account.
  registrationFailed_ = true;
}

void AppStartController::HandleOnFeedbackScreenCallToAction(int feedbackScreenType) {
  switch (static_cast<FeedbackScreenType>(feedbackScreenType)) {
    case FeedbackScreenType::UserAccountNotFound:
      // The account is gone on the server: the app comes back as a new install, as after the
      // player's own deletion. Quitting alone would bring this dialog back at every start.
      engine::Log::Debug("AppStartController | account not found, quitting for a fresh start");
      engine::Application::QuitToFreshStart();
      break;
    case FeedbackScreenType::ForceAppUpdate:
      OpenAppStoreLinkToUpdateApp();
      break;
    case FeedbackScreenType::InternetConnectionLost:
      // "Try again": a waiting gate sends its request once more and counts its wait anew.
      retryGateNow_ = true;
      gateWaitStartedAt_ = engine::Time::GameTime();
      break;
    default:
      break;
  }
}

// Tells a waiting gate to resend, ends the banner wait, and checks a 403 for a lost account. A 500
// can only do the first two; the type test keeps other requests' failures from triggering a gate's
// resend.
void AppStartController::HandleOnServerRequestFailed(RequestType requestType, int64_t responseCode,
                                                     const std::string& /*errorMsg*/) {
  if (waitingForRequest_ && requestType == waitingRequestType_) waitingRequestFailed_ = true;
  if (requestType == RequestType::DynamicBanner) bannerRequestFailed_ = true;
  if (responseCode != 403) return;
  // A 403 answers a request whose auth-key names no account the server knows: one deleted by
  // the player (its date stored), or deleted while its answer was lost. Before registration no
  // request carries an account, so a 403 then says nothing about it.
  const bool deletionStored = UserServerCommunicationController::AccountDeletionDateTimeUtc() !=
                              TimeController::NullDateTime;
  if (!deletionStored && !UserServerCommunicationController::IsRegisteredOnServer()) return;
  if (!deletionStored)
    engine::Log::Warning("AppStartController | " + CustomEnum::RequestTypeName(requestType) +
                         " answered 403: the account is not known to the backend");
  // The abort follows even if no dialog could be opened, since the gates would otherwise keep
  // resending requests for an account the server does not know.
  ShowUserAccountNotFoundFeedback();
  AbortAppStart();
}

void AppStartController::ShowForceUpdatePanel() {
  if (UIFeedbackController::Instance)
    UIFeedbackController::Instance->OpenFeedbackScreen(FeedbackScreenType::ForceAppUpdate);
}

// Uses the same dialog as a slow gate, so its button also leads to the retry flag.
void AppStartController::ShowServerErrorPanel() {
  if (UIFeedbackController::Instance)
    UIFeedbackController::Instance->OpenFeedbackScreen(FeedbackScreenType::InternetConnectionLost);
}

void AppStartController::ShowUserAccountNotFoundFeedback() {
  if (!UIFeedbackController::Instance) return;
  UI::FeedbackScreenDataPtr data = UIFeedbackController::Instance->GetFeedbackScreenData(
      FeedbackScreenType::UserAccountNotFound);
  if (!data) {
    engine::Log::Warning("AppStartController | No dialog record of type UserAccountNotFound");
    return;
  }
  // Without a stored date the dialog keeps its own text: the account could not be found.
  if (UserServerCommunicationController::AccountDeletionDateTimeUtc() ==
      TimeController::NullDateTime) {
    UIFeedbackController::Instance->OpenFeedbackScreen(data);
    return;
  }
  // The deletion time is stored in UTC and shown in local time. Each [Date] and [Time] in the text
  // is filled in the current culture's long format; a text without them stays as it is.
  std::string text = Scripts::Helpers::GetLocalizedString("Popup.Account.Status.Deleted.Desc");
  const platform::DateTime local =
      UserServerCommunicationController::AccountDeletionDateTimeUtc().ToLocalTime();
  ReplaceAll(text, "[Date]", platform::Culture::Current().LongDate(local));
  ReplaceAll(text, "[Time]", platform::Culture::Current().LongTime(local));
  // A ready text in place of the key: the dialog's translation of it yields the text itself.
  data->FirstDescriptionKey = text;
  UIFeedbackController::Instance->OpenFeedbackScreen(data);
}

void AppStartController::OpenAppStoreLinkToUpdateApp() {
  platform::Device::OpenUrl(platform::AppSettings::GetString("storeUpdateUrl"));
}

// Does nothing before Start or after the routine has ended, so a 403 later in the run only shows
// the dialog. An abort midway leaves the finished event unraised.
void AppStartController::AbortAppStart() {
  if (appStartRoutine_ && IsRunning(appStartRoutine_)) StopCoroutine(appStartRoutine_);
}

// Not the opposite of IsAppStartFinished: after a forced update or an abort midway, both are
// false.
bool AppStartController::IsAppStartRunning() const {
  return appStartRoutine_ && IsRunning(appStartRoutine_);
}

}  // namespace com::ondrel::Velmora
