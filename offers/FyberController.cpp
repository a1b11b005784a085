/*
 * Drives the partner SDK's three ad formats and turns its callbacks into static events. Once
 * start-up finishes, the SDK is started and the first video and interstitial are requested; the
 * availability callbacks set the loaded flags, the show methods use them up, and the finish
 * callbacks schedule the next request. Offerwalls have no loaded flag and open straight from the
 * availability callback. Alongside runs a queue of video-use reports, sent to the backend one at a
 * time, where the answer to one report releases the next.
 */
#include "offers/FyberController.h"

#include <algorithm>

#include "core/AppStartController.h"
#include "core/GameState.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/OfferwallController.h"
#include "platform/AppSettings.h"
#include "platform/Guid.h"
#include "server/AnalyticsController.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "server/ServerCommunicationController.h"

namespace com::ondrel::Velmora::Quiz {

using platform::PartnerSdk;

FyberController* FyberController::Instance = nullptr;
bool FyberController::IsAdActive = false;
engine::Event<bool> FyberController::OnAdActiveStateChanged;
engine::Event<> FyberController::OnVideoAdNotAvailable;
engine::Event<> FyberController::OnVideoAdFinished;
engine::Event<> FyberController::OnVideoAdAborted;
engine::Event<bool> FyberController::OnInterstitialAdFinished;
engine::Event<PartnerSdk::AdFormat> FyberController::OnAdStarted;

namespace {

const bool registered = engine::Statics::Register([] {
  FyberController::Instance = nullptr;
  FyberController::IsAdActive = false;
  FyberController::OnAdActiveStateChanged.Clear();
  FyberController::OnVideoAdNotAvailable.Clear();
  FyberController::OnVideoAdFinished.Clear();
  FyberController::OnVideoAdAborted.Clear();
  FyberController::OnInterstitialAdFinished.Clear();
  FyberController::OnAdStarted.Clear();
});

// Names under which delayed calls are scheduled and cancelled. Places that share a name replace
// each other's pending call, so a retry and the reload after a finished video cannot both be
// waiting.
constexpr const char* kFirstRequests = "RequestFirstAds";
constexpr const char* kRequestNewVideo = "RequestNewVideo";
constexpr const char* kRequestNewInterstitial = "RequestNewInterstitial";

constexpr double kFirstRetrySeconds = 2.0;
constexpr double kLongestRetrySeconds = 64.0;

std::string FreshTransId() {
  return platform::Guid::NewGuid().ToString();
}

}  // namespace

void FyberController::Awake() {
  (void)registered;
  Instance = this;
  // A desktop run without the partner's SDK: nobody waits for answers that never come.
  if (!platform::AppSettings::GetBool("fyberSdk", true)) {
    isFyberVideoRequestFinished_ = true;
    isFyberInterstitialRequestFinished_ = true;
  }
}

std::string FyberController::AppId() {
  return platform::AppSettings::GetString("fyberAppId");
}

std::string FyberController::ApiKey() {
  return platform::AppSettings::GetString("fyberApiKey");
}

void FyberController::OnEnable() {
  subscriptions_ +=
      AppStartController::OnAppStartFinished.Subscribe([this] { HandleOnAppStartFinished(); });
  subscriptions_ += PartnerSdk::OnFyberAdAvailable.Subscribe(
      [this](AdFormat format, const std::string& placement) {
        HandleOnAdAvailable(format, placement);
      });
  subscriptions_ += PartnerSdk::OnFyberAdNotAvailable.Subscribe(
      [this](AdFormat format) { HandleOnAdNotAvailable(format); });
  subscriptions_ +=
      PartnerSdk::OnFyberAdStarted.Subscribe([this](AdFormat format, const std::string& placement) {
        HandleOnAdStarted(format, placement);
      });
  subscriptions_ += PartnerSdk::OnFyberAdFinished.Subscribe(
      [this](AdFormat format, bool ok, const std::string& message) {
        HandleOnAdFinished(format, ok, message);
      });
  subscriptions_ += PartnerSdk::OnFyberRequestFailed.Subscribe(
      [this](AdFormat format) { HandleOnRequestFailed(format); });
  using Channel = Scripts::Server::ServerCommunicationController;
  subscriptions_ += Channel::OnServerRequestSuccess.Subscribe(
      [this](CustomEnum::RequestType type, const std::string&) {
        // The success event carries no status code, so 200 stands in for it; the handler looks at
        // the code only when success is false.
        if (type == CustomEnum::RequestType::FyberVideoUsage) HandleOnVideoUsageAnswered(true, 200);
      });
  subscriptions_ += Channel::OnServerRequestFailed.Subscribe(
      [this](CustomEnum::RequestType type, int64_t code, const std::string&) {
        if (type == CustomEnum::RequestType::FyberVideoUsage)
          HandleOnVideoUsageAnswered(false, code);
      });
}

void FyberController::OnDisable() {
  subscriptions_.Clear();
  // The answer of a report out now is no longer heard: it is sent again when enabled.
  videoUsageOut_ = false;
}

void FyberController::OnDestroy() {
  // An instance created later may already have taken the pointer in its Awake; the test leaves
  // that one in place.
  if (Instance == this) Instance = nullptr;
}

void FyberController::SetIsAdActive(bool active) {
  IsAdActive = active;
  OnAdActiveStateChanged.Raise(active);
}

void FyberController::HandleOnAppStartFinished() {
  // Without a game state the id for unregistered users is passed, so the SDK is still started;
  // UpdateUserID can replace it later.
  const int userId =
      GameState::Instance ? GameState::Instance->UserIdFromServer : GameState::UnregisteredUserId;
  const std::string appId = AppId();
  PartnerSdk::FyberStart(appId, std::to_string(userId),
                         platform::AppSettings::GetString("fyberSecurityToken"));
  PartnerSdk::FyberReportInstall(appId);
  // If start-up reports its end again within the 10 seconds, the wait begins anew instead of the
  // first requests going out twice.
  CancelInvoke(kFirstRequests);
  Invoke(kFirstRequests, 10.0, [this] {
    RequestNewVideo();
    RequestNewInterstitial();
  });
}

void FyberController::ShowInterstitial(Offerwall::VideoAdSource source) {
  FyberController* self = Instance;
  if (!self || !self->interstitialAd_) return;
  // A refused start leaves interstitialAd_ set, so the ad can be tried again; the flag drops here
  // only after the SDK has accepted.
  if (!PartnerSdk::FyberStartAd(AdFormat::Interstitial)) return;
  self->interstitialAd_ = false;
  SetIsAdActive(true);
  if (Scripts::AnalyticsController::Instance) {
    Scripts::AnalyticsController::Instance->LogEvent("StartedInterstitialAd", "Source",
                                                     Offerwall::VideoAdSourceName(source));
  }
}

bool FyberController::ShowDefaultOfferwall() {
  RequestOfferwall("Coins");
  return true;
}

bool FyberController::ShowEnergyOfferwall() {
  RequestOfferwall("Energy");
  return true;
}

void FyberController::RequestOfferwall(const std::string& placement) {
  // Counts walls asked for and not yet started: HandleOnAdStarted takes one off,
  // HandleOnAdNotAvailable clears the count.
  ++pendingOfferwalls_;
  PartnerSdk::FyberRequest(AdFormat::Offerwall, placement, {{"_trans_id_", FreshTransId()}});
}

void FyberController::UpdateUserID(const std::string& userID) {
  if (userID.empty() || !PartnerSdk::FyberIsStarted()) return;
  PartnerSdk::FyberSetUserId(userID);
}

void FyberController::RequestNewVideo() {
  if (!PartnerSdk::FyberIsStarted()) return;
  // A new id per request. HandleOnAdAvailable copies it to loadedVideoTransId_ when the video
  // arrives, so a request made after that does not by itself change the id a loaded video is
  // reported under.
  videoTransId_ = FreshTransId();
  PartnerSdk::FyberRequest(AdFormat::RewardedVideo, {},
                           {{"_trans_id_", videoTransId_}, {"pub0", videoTransId_}});
}

bool FyberController::ShowVideo(Offerwall::VideoAdSource source) {
  // The use is reported before anything else, and the backend credits the video only once it
  // knows of its use: a report that failed before goes out again now, ahead of this one.
  lastVideoUsage_ = source;
  unreportedVideoUses_.push_back({source, loadedVideoTransId_});
  SendNextVideoUsage();
  if (!rewardedVideoAd_) {
    engine::Log::Warning("FyberController | No rewarded video loaded for " +
                         Offerwall::VideoAdSourceName(source));
    return false;
  }
  if (!PartnerSdk::FyberStartAd(AdFormat::RewardedVideo)) return false;
  // Dropped here without waiting for the start callback, so the same video is not taken as ready
  // twice.
  rewardedVideoAd_ = false;
  SetIsAdActive(true);
  return true;
}

void FyberController::SendNextVideoUsage() {
  // One report at a time keeps the order and lets an answer be matched to the front of the queue
  // without reading a transaction id from it.
  if (videoUsageOut_ || unreportedVideoUses_.empty()) return;
  auto* channel = Scripts::Server::PreOfferwallServerCommunicationController::Instance;
  if (!channel) return;
  // A copy, so the values passed on stay valid even if the queue changes during the call. The flag
  // is set before sending, since an answer arriving inside the call would otherwise be dropped as
  // unexpected.
  const VideoUse use = unreportedVideoUses_.front();
  videoUsageOut_ = true;
  channel->SendFyberVideoUsage(use.Source, use.TransId);
}

void FyberController::HandleOnVideoUsageAnswered(bool success, int64_t responseCode) {
  // An answer that comes when no report is out, such as one for a report given up in OnDisable,
  // must not remove an entry.
  if (!videoUsageOut_) return;
  videoUsageOut_ = false;
  if (unreportedVideoUses_.empty()) return;
  // No answer or a server error: the report is kept for the next video. Any other answer is the
  // backend's last word on it.
  if (!success && (responseCode == 0 || responseCode >= 500)) {
    engine::Log::Warning("FyberController | Video use " + unreportedVideoUses_.front().TransId +
                         " not reported; sent again with the next video");
    // The entry stays at the front and nothing more is sent now, so a 503 or a code of 0 causes no
    // immediate resend; a 400 goes on to the removal below.
    return;
  }
  if (!success)
    engine::Log::Warning("FyberController | Video use " + unreportedVideoUses_.front().TransId +
                         " refused (" + std::to_string(responseCode) + ")");
  unreportedVideoUses_.pop_front();
  SendNextVideoUsage();
}

void FyberController::ScheduleVideoRetry() {
  double delay = kFirstRetrySeconds;
  // With 0 refusals counted the wait is 2 s, with 1 it is 4 s, with 5 it is 64 s. The second loop
  // condition stops the doubling there, so a long run of refusals cannot make the number grow
  // without end.
  for (int i = 0; i < videoRefusals_ && delay < kLongestRetrySeconds; ++i) delay *= 2;
  ++videoRefusals_;
  CancelInvoke(kRequestNewVideo);
  Invoke(kRequestNewVideo, std::min(delay, kLongestRetrySeconds), [this] { RequestNewVideo(); });
}

void FyberController::HandleOnRequestFailed(AdFormat format) {
  if (format != AdFormat::RewardedVideo) return;
  // A failed request counts as no video, so every wait ends, and the next one follows later.
  rewardedVideoAd_ = false;
  isFyberVideoRequestFinished_ = true;
  OnVideoAdNotAvailable.Raise();
  ScheduleVideoRetry();
}

void FyberController::RequestNewInterstitial() {
  PartnerSdk::FyberRequest(AdFormat::Interstitial, {}, {});
}

void FyberController::HandleOnAdAvailable(AdFormat format, const std::string& placement) {
  switch (format) {
    case AdFormat::RewardedVideo:
      rewardedVideoAd_ = true;
      loadedVideoTransId_ = videoTransId_;
      isFyberVideoRequestFinished_ = true;
      videoRefusals_ = 0;
      break;
    case AdFormat::Interstitial:
      interstitialAd_ = true;
      isFyberInterstitialRequestFinished_ = true;
      break;
    case AdFormat::Offerwall:
      // Second half of RequestOfferwall: the wall opens here, and just for the two placements this
      // class requests.
      if (placement == "Coins" || placement == "Energy")
        PartnerSdk::FyberStartAd(format, placement);
      break;
  }
}

void FyberController::HandleOnAdNotAvailable(AdFormat format) {
  SetIsAdActive(false);
  switch (format) {
    case AdFormat::RewardedVideo:
      rewardedVideoAd_ = false;
      isFyberVideoRequestFinished_ = true;
      OnVideoAdNotAvailable.Raise();
      ScheduleVideoRetry();
      break;
    case AdFormat::Interstitial:
      interstitialAd_ = false;
      isFyberInterstitialRequestFinished_ = true;
      break;
    case AdFormat::Offerwall:
      // The callback names no placement, so the refusal cannot be matched to one request and the
      // whole count goes back to zero.
      pendingOfferwalls_ = 0;
      break;
  }
}

void FyberController::HandleOnAdStarted(AdFormat format, const std::string& /*placement*/) {
  SetIsAdActive(true);
  switch (format) {
    case AdFormat::RewardedVideo:
      rewardedVideoAd_ = false;
      break;
    case AdFormat::Interstitial:
      interstitialAd_ = false;
      break;
    case AdFormat::Offerwall:
      if (pendingOfferwalls_ > 0) --pendingOfferwalls_;
      break;
  }
  OnAdStarted.Raise(format);
}

void FyberController::HandleOnAdFinished(AdFormat format, bool ok, const std::string& message) {
  SetIsAdActive(false);
  switch (format) {
    case AdFormat::RewardedVideo:
      // Both events go out for a video closed early, aborted first; a listener of
      // OnVideoAdFinished alone cannot tell the two endings apart.
      if (message != "CLOSE_FINISHED") OnVideoAdAborted.Raise();
      OnVideoAdFinished.Raise();
      isFyberVideoRequestFinished_ = false;
      if (Offerwall::OfferwallController::Instance)
        Offerwall::OfferwallController::Instance->CheckFinishedOffers();
      // A burst of finishes schedules one request.
      videoRefusals_ = 0;
      // Also removes a retry left by ScheduleVideoRetry, which uses the same name and could be up
      // to 64 seconds away.
      CancelInvoke(kRequestNewVideo);
      Invoke(kRequestNewVideo, 2.0, [this] { RequestNewVideo(); });
      break;
    case AdFormat::Interstitial:
      isFyberInterstitialRequestFinished_ = false;
      CancelInvoke(kRequestNewInterstitial);
      Invoke(kRequestNewInterstitial, 2.0, [this] { RequestNewInterstitial(); });
      OnInterstitialAdFinished.Raise(ok);
      break;
    case AdFormat::Offerwall:
      break;
  }
}

}  // namespace com::ondrel::Velmora::Quiz
