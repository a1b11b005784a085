// The start-up coordinator: sets the formatting culture and runs one routine that passes
// fifteen gates in a fixed order, starting the other subsystems' loads one after another, opens
// the first screen and then raises OnAppStartFinished. It also owns the force-update and
// account-deleted dialogs and the accepted legal versions.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "server/RequestType.h"

namespace com::ondrel::Velmora {

class AppStartController : public engine::Component {
 public:
  // Raised once, at the end of the start-up routine.
  static engine::Event<> OnAppStartFinished;
  // False at launch; true just before OnAppStartFinished is raised. Never reset.
  static bool IsAppStartFinished();
  // Marks start-up finished (or not) without running it, for tests of what follows it.
  static void SetAppStartFinishedForTests(bool finished);

  // Accepted legal versions ("AgreedPrivacyPolicyVersion", "AgreedGeneralTermsAndConditions
  // Version"): read from and written to the preference store at once; -1 when never accepted.
  static int AgreedPrivacyPolicyVersion();
  static void SetAgreedPrivacyPolicyVersion(int version);
  static int AgreedGeneralTermsAndConditionsVersion();
  static void SetAgreedGeneralTermsAndConditionsVersion(int version);
  static bool NeedToAgreeToPrivacyPolicy();
  static bool NeedToAgreeToGeneralTermsAndConditions();

  // Sets the formatting and interface culture from the localization language.
  static void UpdateCulture();
  engine::Routine PlayAppStartRoutine();
  // Marks the install as unregistered and asks the backend to register it. Always true.
  bool RegisterPlayer();
  void ShowForceUpdatePanel();
  void ShowUserAccountNotFoundFeedback();
  void OpenAppStoreLinkToUpdateApp();
  void ShowServerErrorPanel();
  // Stops the start-up routine if it runs.
  void AbortAppStart();
  bool IsAppStartRunning() const;

  // The waits of the mended gates: 1 s, 2 s, 4 s ... capped at 30 s.
  static double RetryDelaySeconds(int attempt);
  // A gate that has waited this long for its answer opens the no-connection dialog.
  static constexpr double GateDialogSeconds = 60;

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  void HandleOnBalancingUpdated() { isBalancingAvailable = true; }
  void HandleOnFirebaseDatabaseAvailable() { isFirebaseDatabaseAvailable = true; }
  void HandleOnQuizCategoryGenresLoaded() { isQuizCategoryGenreDataLoaded = true; }
  void HandleOnQuizCategoriesLoaded() { isQuizCategoryDataLoaded = true; }
  void HandleOnDeviceIdFetched(const std::string& deviceId);
  void HandleOnPlayerRegistered(int playerId);
  void HandleOnPlayerRegisteredFailed(bool isBackendServerOnline);
  void HandleOnOneSignalInitialized() { isOneSignalInitialized = true; }
  void HandleOnFacebookInitialized() { isFacebookInitialized = true; }
  void HandleDynamicBannerLoadingFinished() { isBannerLoadingComplete = true; }
  void HandleOnFeedbackScreenCallToAction(int feedbackScreenType);
  void HandleOnServerRequestFailed(CustomEnum::RequestType requestType, int64_t responseCode,
                                   const std::string& errorMsg);

  // Gates 10 to 12: sends the request, then polls its flag and resends after a failure.
  engine::Routine WaitForRequest(int gate);
  static bool IsGateRequestDone(int gate);
  void SendGateRequest(int gate);
  static void ReportStep(const std::string& stepName);
  // Starts the 60 s count of a gate's wait.
  void BeginGateWait();
  // Called on every poll of a waiting gate: opens the no-connection dialog once the gate has
  // waited GateDialogSeconds (and again after as long); true when the player asked, from that
  // dialog, to try again, so the gate sends its request once more.
  bool PollGateWait();

  bool isBalancingAvailable = false;
  bool isFirebaseDatabaseAvailable = false;
  bool isQuizCategoryGenreDataLoaded = false;
  bool isQuizCategoryDataLoaded = false;
  bool isDeviceIDLoaded = false;
  bool isRegisteredOnServer = false;
  bool isOneSignalInitialized = false;
  bool isFacebookInitialized = false;
  bool isBannerLoadingComplete = false;

  // Failures seen while a gate waits, so the gate can send its request again.
  bool registrationFailed_ = false;
  bool waitingForRequest_ = false;
  CustomEnum::RequestType waitingRequestType_ = CustomEnum::RequestType::UserRegister;
  bool waitingRequestFailed_ = false;
  bool bannerRequestFailed_ = false;
  double gateWaitStartedAt_ = 0;
  bool retryGateNow_ = false;

  engine::RoutineHandle appStartRoutine_;
  engine::WaitForSeconds delay{0.1};
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora
