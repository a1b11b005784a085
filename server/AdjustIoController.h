// The install-attribution wrapper: starts the attribution service once start-up has finished,
// reduces the attribution it reports to one network-group key kept for good and shared with the
// push and analytics services, forwards a partner's click label or an invite to the backend, and
// hands the backend user id to the analytics service and the crash reporter.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/AttributionService.h"
#include "server/RequestType.h"

namespace com::ondrel::Velmora::Scripts {

class AdjustIoController : public engine::Component {
 public:
  using Attribution = platform::AttributionService::Attribution;

  // The attribution events other components send; each has its event token in the settings.
  enum class AttributionEvent {
    TenQuizzesFinished,
    HundredQuizzesFinished,
    DiamondTotal500,
    CoinTotal500,
    CoinTotal1000,
    TutorialCompleted,
    PayoutRequested,
    QuizCategoryUnlocked,
    SurveyTransactionCredited,
    OfferwallTransactionCredited,
    InviteSuccessCredited,
  };

  static constexpr const char* CurrentNetworkGroupKey = "CurrentNetworkGroup";
  static constexpr const char* IsPlayerLovooUserKey = "IsPlayerLovooUser";
  // Set once the backend has taken the label or invite call of this install; it is never sent
  // again.
  static constexpr const char* FennmarkIdSentKey = "AttributionFennmarkIdSent";
  static constexpr const char* ShareInviteSentKey = "AttributionShareInviteSent";
  // The call asked for and not yet taken: the label, and for the invite its platform. Sent
  // again when start-up finishes and a while after a failure, until the backend takes it.
  static constexpr const char* FennmarkIdPendingKey = "AttributionFennmarkIdPending";
  static constexpr const char* ShareInvitePendingKey = "AttributionShareInvitePending";
  static constexpr const char* ShareInvitePendingPlatformKey =
      "AttributionShareInvitePendingPlatform";
  // How long after a failed call it is sent again, in seconds of game time.
  static constexpr double RetrySeconds = 60;

  static AdjustIoController* Instance;

  // Raised right after the service was started.
  static engine::Event<> OnAdjustIoStarted;

  // The event's token from the settings, and the event sent under it.
  static std::string EventToken(AttributionEvent attributionEvent);
  static void TrackEvent(AttributionEvent attributionEvent);

  // The install's network group; empty until one is stored.
  const std::string& CurrentNetwork() const { return currentNetwork_; }
  bool IsPlayerLovooUser() const { return isPlayerLovooUser_; }

  void HandleOnAppStartFinished();
  // Starts the service once per run.
  void StartAdjustIo(const std::string& deviceId);
  // The service's callback, possibly on another thread: keeps the attribution for the next frame.
  void AttributionChangedDelegate(const std::optional<Attribution>& attribution);
  // Classifies an attribution into its network group and sends the backend calls it asks for.
  void StartAttribution(const std::optional<Attribution>& attribution);
  // Stores the group, unless one is stored already (the first group wins).
  void SetCurrentNetwork(const std::string& currentNetwork);
  void SetPlayerAsLovooUser();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Hands the backend user id to the analytics service and the crash reporter, unless the
  // install is not registered yet.
  static void SetUserIds();
  // Sends the pending label and invite calls that are not out.
  void SendPendingCalls();
  void SendPendingFennmarkCall();
  void SendPendingInviteCall();
  void HandleOnCallAnswered(CustomEnum::RequestType requestType, bool success);

  bool fennmarkCallOut_ = false;
  bool inviteCallOut_ = false;

  std::string currentNetwork_;
  bool isPlayerLovooUser_ = false;
  bool adjustIoStarted_ = false;

  std::mutex attributionMutex_;
  std::optional<Attribution> currentAttribution_;
  bool isAttributionChanged_ = false;

  engine::Subscriptions subscriptions_;
  // The service's callback checks it, so none reaches a component that is gone.
  std::shared_ptr<AdjustIoController*> self_;
};

}  // namespace com::ondrel::Velmora::Scripts
