// The partner SDKs as the app uses them: the main offer partner (offerwalls, rewarded videos,
// interstitials), Tapjoy, ironSource, TapResearch, Pollfish and ayeT-Studios. This build has none of them: it keeps what
// each partner is told, for the tests and the terminal, and it has an advert or a wall ready
// only when a test hands one over (DeliverFyberAd, SetIronSourceOfferwallAvailable, ...).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace platform {

class PartnerSdk {
 public:
  enum class Partner { Fyber, Tapjoy, IronSource, TapResearch, Pollfish, AyeTStudios };
  enum class AdFormat { Offerwall, RewardedVideo, Interstitial };
  using Parameters = std::map<std::string, std::string>;

  // One thing a partner was told: "SetUserId" with "22", "RequestAd" with "Interstitial", ...
  struct Call {
    Partner To = Partner::Fyber;
    std::string Operation;
    std::string Detail;
  };
  // One advert request of the main partner.
  struct AdRequest {
    AdFormat Format = AdFormat::Offerwall;
    std::string Placement;
    PartnerSdk::Parameters Params;
  };

  // Every call, in the order they were made.
  static const std::vector<Call>& Calls();
  static std::vector<Call> CallsTo(Partner partner);
  // The user id a partner was last given; empty when none.
  static std::string UserId(Partner partner);

  // Main partner.
  static void FyberStart(const std::string& appId, const std::string& userId,
                         const std::string& securityToken);
  static bool FyberIsStarted();
  static void FyberSetUserId(const std::string& userId);
  static void FyberReportInstall(const std::string& appId);
  static void FyberRequest(AdFormat format, const std::string& placement, Parameters parameters);
  // Plays a delivered advert of that format; false (and nothing plays) without one.
  static bool FyberStartAd(AdFormat format, const std::string& placement = {});
  static const std::vector<AdRequest>& FyberRequests();

  // The main partner's callbacks: (format, placement).
  static engine::Event<AdFormat, const std::string&> OnFyberAdAvailable;
  static engine::Event<AdFormat> OnFyberAdNotAvailable;
  static engine::Event<AdFormat, const std::string&> OnFyberAdStarted;
  // (format, finished without error, the SDK's message such as "CLOSE_FINISHED").
  static engine::Event<AdFormat, bool, const std::string&> OnFyberAdFinished;
  static engine::Event<AdFormat> OnFyberRequestFailed;

  // Run side: from now on every rewarded-video and interstitial request is answered with an
  // advert this many seconds (game time) after it was made; below 0 nothing is answered
  // unless a test does it.
  static void SetFyberLoadDelay(double seconds);
  // Run side: where the partner reports a rewarded video watched to its end (a POST with
  // "user_id", "_trans_id_" and "pub0"); empty: reported nowhere.
  static void SetFyberVideoCallbackUrl(std::string url);
  // The rewarded video on screen, if any.
  static bool IsFyberVideoPlaying();

  // Test side: answers the last request of that format with an advert (raises
  // OnFyberAdAvailable) or with none (OnFyberAdNotAvailable); false when nothing was requested.
  static bool DeliverFyberAd(AdFormat format);
  static bool DenyFyberAd(AdFormat format);
  static bool FailFyberRequest(AdFormat format);
  // Test side: the playing advert of that format closes. A rewarded video closed with
  // "CLOSE_FINISHED" is reported to the video callback address.
  static void FinishFyberAd(AdFormat format, bool ok, const std::string& message);

  // Tapjoy.
  static void TapjoySetUserId(const std::string& userId);
  static bool TapjoyIsConnected();
  // Connects at once here and raises OnTapjoyConnected.
  static void TapjoyConnect();
  static engine::Event<> OnTapjoyConnected;
  // The wall's placement by name; its content is available once requested, and ready only when
  // a test (or the run's "tapjoyContentReady" setting, built in true) says so.
  static void TapjoyCreatePlacement(const std::string& name);
  static void TapjoyRequestContent(const std::string& name);
  static bool TapjoyIsContentAvailable(const std::string& name);
  static bool TapjoyIsContentReady(const std::string& name);
  static void TapjoyShowContent(const std::string& name);
  // (placement name): the shown content was closed.
  static engine::Event<const std::string&> OnTapjoyContentDismissed;
  // Test side.
  static void SetTapjoyContentReady(bool ready);
  static void DismissTapjoyContent();

  // ironSource.
  static void IronSourceSetConsent(bool consent);
  static void IronSourceSetUserId(const std::string& userId);
  static void IronSourceInit(const std::string& appKey, const std::string& adUnits);
  static bool IronSourceIsOfferwallAvailable();
  static void IronSourceShowOfferwall();
  static void SetIronSourceOfferwallAvailable(bool available);
  static void IronSourceOnApplicationPause(bool paused);

  // TapResearch.
  static void TapResearchConfigure(const std::string& apiToken);
  static void TapResearchSetUniqueUserIdentifier(const std::string& userId);
  static void TapResearchInitPlacement(const std::string& placementIdentifier);
  static void TapResearchShowSurveyWall(const std::string& placementIdentifier);
  // (placement identifier, survey wall available).
  static engine::Event<const std::string&, bool> OnTapResearchPlacementReady;
  static engine::Event<const std::string&> OnTapResearchSurveyWallDismissed;
  // Test side: the placement last initialised reports ready.
  static void ReportTapResearchPlacementReady(bool surveyWallAvailable);
  static void DismissTapResearchSurveyWall();

  // Pollfish. A survey is present once initialised unless a test (or the run's
  // "pollfishSurveyPresent" setting, built in true) says otherwise.
  static void PollfishInit(int position, int indicatorPadding, const std::string& apiKey,
                           bool debugMode, bool customMode, const std::string& userId);
  static void PollfishHide();
  static bool PollfishIsSurveyPresent();
  static void PollfishShow();
  // The SDK's listener: a survey was completed.
  static bool PollfishSurveyCompleted();
  // Test side.
  static void SetPollfishSurveyPresent(bool present);
  static void CompletePollfishSurvey();

  // ayeT-Studios. The receiver's four callbacks (test side raises them).
  static void AyeTInit(const std::string& appKey, const std::string& userId);
  static void AyeTShowOfferwall();
  // (available, pending, spent).
  static engine::Event<int, int, int> OnAyeTUserBalanceInitialized;
  static engine::Event<int, int, int> OnAyeTUserBalanceChanged;
  static engine::Event<> OnAyeTDeductSuccess;
  static engine::Event<> OnAyeTDeductFailed;

  // Forgets the recorded calls only; the partners' state and listeners stay.
  static void ClearCalls();
  // Forgets everything (also done when the app's static state is reset).
  static void Reset();

  static std::string PartnerName(Partner partner);
  static std::string AdFormatName(AdFormat format);

 private:
  static void ScheduleDelivery(AdFormat format);
};

}  // namespace platform
