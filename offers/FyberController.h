// The main offer partner's wrapper: starts its SDK with the backend's user id once start-up has
// finished, keeps an interstitial and a rewarded video requested ahead of time, opens its coin
// and energy offerwalls and turns the SDK's callbacks into the app's events.
#pragma once

#include <deque>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "offers/VideoAdSource.h"
#include "platform/PartnerSdk.h"

namespace com::ondrel::Velmora::Quiz {

class FyberController : public engine::Component {
 public:
  static FyberController* Instance;

  // True from the moment a rewarded video or interstitial is requested or starts until it ends or
  // turns out to be unavailable.
  static bool IsAdActive;
  // Raised with the new value whenever IsAdActive is set, also when it does not change.
  static engine::Event<bool> OnAdActiveStateChanged;
  static engine::Event<> OnVideoAdNotAvailable;
  static engine::Event<> OnVideoAdFinished;
  // A rewarded video closed with a message other than "CLOSE_FINISHED" (before OnVideoAdFinished).
  static engine::Event<> OnVideoAdAborted;
  // (the interstitial closed without error).
  static engine::Event<bool> OnInterstitialAdFinished;
  // A partner ad started, with its format; raised last in the start callback.
  static engine::Event<platform::PartnerSdk::AdFormat> OnAdStarted;

  // The partner's app id and offer-feed key: settings of the build, empty when not configured.
  static std::string AppId();
  static std::string ApiKey();

  // Starts the loaded interstitial and forgets it; does nothing when none is loaded.
  static void ShowInterstitial(Offerwall::VideoAdSource source);

  // Requests the offerwall of placement "Coins" (or "Energy") with a fresh "_trans_id_"; the wall
  // opens when the SDK reports it available. Always true.
  bool ShowDefaultOfferwall();
  bool ShowEnergyOfferwall();
  // Passes the id to the started SDK; ignored when it is empty or the SDK has not started.
  void UpdateUserID(const std::string& userID);
  // A fresh video transaction id and a rewarded-video request carrying it; ignored while the SDK
  // has not started (its first requests follow its start).
  void RequestNewVideo();
  void RequestNewInterstitial();

  // Plays the loaded rewarded video for that purpose: remembers the purpose as LastVideoUsage,
  // reports the use to the backend with the transaction id the video was requested with, starts
  // it and marks a partner ad active. Without a loaded video nothing is reported and the answer
  // is false. Reports go out one at a time, oldest first: one that got no answer (or a server
  // error) is kept and sent again, before this video's own, when the next video plays.
  bool ShowVideo(Offerwall::VideoAdSource source);
  // The purpose of the last rewarded video shown; the finished-offer crediting sets it back.
  Offerwall::VideoAdSource LastVideoUsage() const { return lastVideoUsage_; }
  void SetLastVideoUsage(Offerwall::VideoAdSource source) { lastVideoUsage_ = source; }

  bool IsVideoReady() const { return rewardedVideoAd_; }
  bool IsInterstitialReady() const { return interstitialAd_; }
  bool IsFyberVideoRequestFinished() const { return isFyberVideoRequestFinished_; }
  bool IsFyberInterstitialRequestFinished() const { return isFyberInterstitialRequestFinished_; }
  const std::string& VideoTransId() const { return videoTransId_; }
  // Video uses not yet taken by the backend, the one out included.
  size_t UnreportedVideoUses() const { return unreportedVideoUses_.size(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  using AdFormat = platform::PartnerSdk::AdFormat;

  static void SetIsAdActive(bool active);
  void HandleOnAppStartFinished();
  void RequestOfferwall(const std::string& placement);
  void HandleOnAdAvailable(AdFormat format, const std::string& placement);
  void HandleOnAdNotAvailable(AdFormat format);
  void HandleOnAdStarted(AdFormat format, const std::string& placement);
  void HandleOnAdFinished(AdFormat format, bool ok, const std::string& message);
  void HandleOnRequestFailed(AdFormat format);
  // A refused or failed video request asks again later, waiting longer after each refusal.
  void ScheduleVideoRetry();
  // Sends the oldest unreported video use unless one is out.
  void SendNextVideoUsage();
  void HandleOnVideoUsageAnswered(bool success, int64_t responseCode);

  struct VideoUse {
    Offerwall::VideoAdSource Source;
    std::string TransId;
  };

  // The SDK's ad handles, reduced to "one is loaded" for this build's SDK.
  bool rewardedVideoAd_ = false;
  bool interstitialAd_ = false;
  int pendingOfferwalls_ = 0;
  bool isFyberVideoRequestFinished_ = false;
  bool isFyberInterstitialRequestFinished_ = false;
  std::string videoTransId_;
  // The transaction id of the request the loaded video answered.
  std::string loadedVideoTransId_;
  Offerwall::VideoAdSource lastVideoUsage_ = Offerwall::VideoAdSource::None;
  int videoRefusals_ = 0;
  std::deque<VideoUse> unreportedVideoUses_;
  bool videoUsageOut_ = false;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Quiz
