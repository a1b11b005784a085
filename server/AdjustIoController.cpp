/*
 * Starts the attribution service after start-up and turns its reports into a stored network group
 * and calls to the backend. A report arrives in a callback, waits under a mutex and is classified
 * in Update. A label or invite is first written to PlayerPrefs as pending and then sent; the
 * answer either marks it as sent or schedules another try. Events tracked before the service runs
 * wait in a static list that StartAdjustIo empties. One flag for each kind of call keeps a second
 * one from going out while the first is unanswered.
 */
#include "server/AdjustIoController.h"

#include <string>
#include <vector>

#include "core/AppStartController.h"
#include "core/GameState.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/CrashReporter.h"
#include "platform/PlayerPrefs.h"
#include "server/AnalyticsController.h"
#include "server/OneSignalController.h"
#include "server/ServerCommunicationController.h"
#include "server/UserServerCommunicationController.h"

namespace com::ondrel::Velmora::Scripts {

namespace {

// Events tracked before the controller has started the service, sent once it has.
std::vector<std::string>& HeldEvents() {
  static std::vector<std::string> held;
  return held;
}

const bool registered = engine::Statics::Register([] {
  AdjustIoController::Instance = nullptr;
  AdjustIoController::OnAdjustIoStarted.Clear();
  HeldEvents().clear();
});

// The match is case-sensitive and may sit anywhere in the text: "Lovoo" is found in "My Lovoo Ads"
// but not in "my lovoo ads".
bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// A click label that names someone: not empty and not the network's "unknown".
bool IsUsableLabel(const std::string& label) {
  return !label.empty() && label != "unknown";
}

// The invite platforms, in the order they are tested.
std::string SharePlatform(const std::string& network) {
  static constexpr std::pair<const char*, const char*> kPlatforms[] = {{"Facebook", "facebook"},
                                                                       {"WhatsApp", "whatsapp"},
                                                                       {"Native", "native"},
                                                                       {"CopyPaste", "copypaste"},
                                                                       {"Instagram", "instagram"}};
  // The first match in table order wins, so "Share Native Facebook" gives "facebook". A network
  // with none of these names gives an empty string, which StartAttribution takes as no platform.
  for (const auto& [name, key] : kPlatforms)
    if (Contains(network, name)) return key;
  return {};
}

}  // namespace

AdjustIoController* AdjustIoController::Instance = nullptr;
engine::Event<> AdjustIoController::OnAdjustIoStarted;

std::string AdjustIoController::EventToken(AttributionEvent attributionEvent) {
  using platform::AppSettings;
  switch (attributionEvent) {
    case AttributionEvent::TenQuizzesFinished:
      return AppSettings::GetString("attributionTokenQuizzes10", "q7k2m9");
    case AttributionEvent::HundredQuizzesFinished:
      return AppSettings::GetString("attributionTokenQuizzes100", "h3x8p1");
    case AttributionEvent::DiamondTotal500:
      return AppSettings::GetString("attributionTokenDiamonds500", "d5n4w6");
    case AttributionEvent::CoinTotal500:
      return AppSettings::GetString("attributionTokenCoins500", "c2r7t5");
    case AttributionEvent::CoinTotal1000:
      return AppSettings::GetString("attributionTokenCoins1000", "c9v3j8");
    case AttributionEvent::TutorialCompleted:
      return AppSettings::GetString("attributionTokenTutorialCompleted", "t6b1z4");
    case AttributionEvent::PayoutRequested:
      return AppSettings::GetString("attributionTokenPayoutRequested", "f4rz8q");
    case AttributionEvent::QuizCategoryUnlocked:
      return AppSettings::GetString("attributionTokenCategoryUnlocked", "u8c5k2");
    // This token and the two after it are fixed here; the cases above look theirs up in the
    // settings.
    case AttributionEvent::SurveyTransactionCredited:
      return "s7pk4g";
    case AttributionEvent::OfferwallTransactionCredited:
      return "c2wx8b";
    case AttributionEvent::InviteSuccessCredited:
      return "t9gv3n";
  }
  return {};
}

void AdjustIoController::TrackEvent(AttributionEvent attributionEvent) {
  // The controller starts the service when start-up has finished; until then events wait.
  if (Instance && !Instance->adjustIoStarted_) {
    // The token is looked up now, so the list holds finished tokens and not the enum values.
    HeldEvents().push_back(EventToken(attributionEvent));
    return;
  }
  platform::AttributionService::TrackEvent(EventToken(attributionEvent));
}

void AdjustIoController::Awake() {
  (void)registered;
  Instance = this;
  // The service's callback gets only a weak reference to this shared cell. OnDestroy writes
  // nullptr into it, so a callback that comes later finds no component to call.
  self_ = std::make_shared<AdjustIoController*>(this);
  if (platform::PlayerPrefs::HasKey(CurrentNetworkGroupKey))
    currentNetwork_ = platform::PlayerPrefs::GetString(CurrentNetworkGroupKey);
  isPlayerLovooUser_ = platform::PlayerPrefs::GetInt(IsPlayerLovooUserKey, 0) == 1;
}

void AdjustIoController::OnEnable() {
  subscriptions_ +=
      AppStartController::OnAppStartFinished.Subscribe([this] { HandleOnAppStartFinished(); });
  // A registration that succeeds after start-up hands out the ids it could not hand out then.
  subscriptions_ += Server::UserServerCommunicationController::OnPlayerRegistered.Subscribe(
      [](int) { SetUserIds(); });
  // These events also report requests made elsewhere; HandleOnCallAnswered picks out its own by
  // type and by the out flags.
  subscriptions_ += Server::ServerCommunicationController::OnServerRequestSuccess.Subscribe(
      [this](CustomEnum::RequestType type, const std::string&) {
        HandleOnCallAnswered(type, true);
      });
  subscriptions_ += Server::ServerCommunicationController::OnServerRequestFailed.Subscribe(
      [this](CustomEnum::RequestType type, int64_t, const std::string&) {
        HandleOnCallAnswered(type, false);
      });
}

void AdjustIoController::OnDisable() {
  subscriptions_.Clear();
  // Answers are no longer heard; the pending calls go out again later.
  fennmarkCallOut_ = false;
  inviteCallOut_ = false;
}

void AdjustIoController::OnDestroy() {
  if (self_) *self_ = nullptr;
  if (Instance == this) Instance = nullptr;
}

void AdjustIoController::HandleOnAppStartFinished() {
  StartAdjustIo(GameState::Instance ? GameState::Instance->DeviceId : std::string());
  SetUserIds();
  // Calls left pending in PlayerPrefs by an earlier run go out here, without waiting for a new
  // attribution report.
  SendPendingCalls();
}

void AdjustIoController::SendPendingCalls() {
  SendPendingFennmarkCall();
  SendPendingInviteCall();
}

void AdjustIoController::SendPendingFennmarkCall() {
  using platform::PlayerPrefs;
  auto* channel = Server::UserServerCommunicationController::Instance;
  if (!channel) return;
  if (!fennmarkCallOut_ && PlayerPrefs::HasKey(FennmarkIdPendingKey) &&
      !PlayerPrefs::HasKey(FennmarkIdSentKey)) {
    // Set before the call, so that even an answer arriving during it finds the flag up and is not
    // ignored.
    fennmarkCallOut_ = true;
    channel->AddFennmarkID(PlayerPrefs::GetString(FennmarkIdPendingKey));
  }
}

void AdjustIoController::SendPendingInviteCall() {
  using platform::PlayerPrefs;
  auto* channel = Server::UserServerCommunicationController::Instance;
  if (!channel) return;
  // The same three conditions as for the label: asked for, not yet taken and not already out.
  if (!inviteCallOut_ && PlayerPrefs::HasKey(ShareInvitePendingKey) &&
      !PlayerPrefs::HasKey(ShareInviteSentKey)) {
    inviteCallOut_ = true;
    channel->AcceptShareInvite(PlayerPrefs::GetString(ShareInvitePendingKey),
                               PlayerPrefs::GetString(ShareInvitePendingPlatformKey));
  }
}

void AdjustIoController::HandleOnCallAnswered(CustomEnum::RequestType requestType, bool success) {
  using platform::PlayerPrefs;
  const bool fennmark = requestType == CustomEnum::RequestType::AddFennmarkID;
  const bool invite = requestType == CustomEnum::RequestType::ShareInvite;
  // Goes on only for a label or invite answer whose call is out. For ShareInvite with
  // inviteCallOut_ set, the first half is true and the second false, so the method continues; for
  // an unrelated type both halves are true and it returns.
  if ((!fennmark || !fennmarkCallOut_) && (!invite || !inviteCallOut_)) return;
  (fennmark ? fennmarkCallOut_ : inviteCallOut_) = false;
  if (!success) {
    engine::Log::Warning(std::string("AdjustIoController | The ") +
                         (fennmark ? "label" : "invite") + " call failed; it is sent again later");
    // Cancelling first leaves one timer for both calls. If the label fails at 0 seconds and the
    // invite at 10, both are sent again at 70.
    CancelInvoke("RetryAttributionCalls");
    Invoke("RetryAttributionCalls", RetrySeconds, [this] { SendPendingCalls(); });
    return;
  }
  // The sent key is written before the pending one is deleted. If both exist, the sent key alone
  // stops another call, while the opposite order could leave neither.
  PlayerPrefs::SetInt(fennmark ? FennmarkIdSentKey : ShareInviteSentKey, 1);
  PlayerPrefs::DeleteKey(fennmark ? FennmarkIdPendingKey : ShareInvitePendingKey);
  if (invite) PlayerPrefs::DeleteKey(ShareInvitePendingPlatformKey);
}

void AdjustIoController::SetUserIds() {
  const GameState* state = GameState::Instance;
  if (!state || state->UserIdFromServer == GameState::UnregisteredUserId) return;
  const std::string id = std::to_string(state->UserIdFromServer);
  if (AnalyticsController::Instance) AnalyticsController::Instance->SetUserID(id);
  platform::CrashReporter::SetUserIdentifier(id);
}

void AdjustIoController::StartAdjustIo(const std::string& /*deviceId*/) {
  if (adjustIoStarted_) return;
  platform::AttributionService::Config config;
  config.AppToken = platform::AppSettings::GetString("attributionAppToken", "v8m3k2q9x4ta");
  config.Environment = engine::Application::IsDebugBuild() ? "sandbox" : "production";
  config.LogLevel = "info";
  std::weak_ptr<AdjustIoController*> weak = self_;
  config.OnAttributionChanged = [weak](const std::optional<Attribution>& attribution) {
    if (auto self = weak.lock(); self && *self) (*self)->AttributionChangedDelegate(attribution);
  };
  // Set before the service starts and the held events go out, so an event tracked from now on goes
  // directly to the service and does not join the list being emptied.
  adjustIoStarted_ = true;
  platform::AttributionService::Start(std::move(config));
  std::vector<std::string> held;
  // The swap empties the static list before the loop, so nothing that touches the list meanwhile
  // disturbs the iteration, and no token is sent twice.
  held.swap(HeldEvents());
  for (const std::string& token : held) platform::AttributionService::TrackEvent(token);
  OnAdjustIoStarted.Raise();
}

// Only copies the report and raises the flag, leaving storage and backend calls to Update. A
// second report before the next frame replaces the first, so only the latest is classified.
void AdjustIoController::AttributionChangedDelegate(const std::optional<Attribution>& attribution) {
  std::lock_guard lock(attributionMutex_);
  currentAttribution_ = attribution;
  isAttributionChanged_ = true;
}

void AdjustIoController::Update() {
  std::optional<Attribution> attribution;
  {
    // The lock covers just the flag and the copy. It is released before StartAttribution, so a
    // callback never waits for the classification and its calls.
    std::lock_guard lock(attributionMutex_);
    if (!isAttributionChanged_) return;
    isAttributionChanged_ = false;
    attribution = currentAttribution_;
  }
  StartAttribution(attribution);
}

void AdjustIoController::StartAttribution(const std::optional<Attribution>& attribution) {
  using platform::PlayerPrefs;
  auto* channel = Server::UserServerCommunicationController::Instance;
  // An absent report and one with an empty network both count as "unknown", which is stored like
  // any other group and then stays.
  if (!attribution || attribution->Network.empty()) {
    SetCurrentNetwork("unknown");
    return;
  }
  const std::string& network = attribution->Network;
  // The tests run from top to bottom and the first match decides, so "Lovoo Influencer" counts as
  // Lovoo. Their order is therefore part of the result.
  if (Contains(network, "Lovoo")) {
    if (Contains(network, "NonIncentive")) {
      SetCurrentNetwork("lovoo_nonIncentive");
    } else {
      SetCurrentNetwork("lovoo");
      // Runs even when SetCurrentNetwork has kept an older group, so the mark does not depend on
      // the stored group being "lovoo".
      SetPlayerAsLovooUser();
    }
  } else if (Contains(network, "Fennmark")) {
    SetCurrentNetwork("fennmark");
    // The label is the partner's user id; the backend takes it once per install.
    // The first label asked for is the one sent until the backend has taken it.
    if (IsUsableLabel(attribution->ClickLabel) && !PlayerPrefs::HasKey(FennmarkIdSentKey) &&
        !PlayerPrefs::HasKey(FennmarkIdPendingKey)) {
      PlayerPrefs::SetString(FennmarkIdPendingKey, attribution->ClickLabel);
    }
    // The label is stored by now; without a channel it stays pending until a later
    // SendPendingCalls.
    if (channel) SendPendingFennmarkCall();
  } else if (Contains(network, "Influencer")) {
    // The creative is appended as it stands, so "anna" gives "influencer_anna" and an empty one
    // gives "influencer_".
    SetCurrentNetwork("influencer_" + attribution->Creative);
  } else if (Contains(network, "Share")) {
    // For "Share WhatsApp" with the label "42", the group becomes "whatsapp" if none is stored,
    // and the pending invite holds "42" and "whatsapp".
    const std::string platform = SharePlatform(network);
    if (!platform.empty()) SetCurrentNetwork(platform);
    // The invite names the platform this link was shared on; without one the backend could not
    // credit the inviter, so nothing is sent. The label is the inviter's backend user id.
    if (platform.empty()) {
      engine::Log::Warning("AdjustIoController | Invite attribution '" + network +
                           "' names no platform; invite not sent");
    } else {
      // A pending invite blocks a newer one, which keeps the stored label and platform from the
      // same attribution.
      if (IsUsableLabel(attribution->ClickLabel) && !PlayerPrefs::HasKey(ShareInviteSentKey) &&
          !PlayerPrefs::HasKey(ShareInvitePendingKey)) {
        PlayerPrefs::SetString(ShareInvitePendingKey, attribution->ClickLabel);
        PlayerPrefs::SetString(ShareInvitePendingPlatformKey, platform);
      }
      if (channel) SendPendingInviteCall();
    }
  } else {
    // A network that matches none of the names above becomes a group under its own full name.
    SetCurrentNetwork(network);
  }
}

void AdjustIoController::SetCurrentNetwork(const std::string& currentNetwork) {
  // Returning here also skips the push tag and the user property, so both go out only when the
  // first group is stored and agree with it.
  if (platform::PlayerPrefs::HasKey(CurrentNetworkGroupKey)) return;
  currentNetwork_ = currentNetwork;
  platform::PlayerPrefs::SetString(CurrentNetworkGroupKey, currentNetwork);
  if (OneSignalController::Instance)
    OneSignalController::Instance->SendTag("InstallFrom", currentNetwork);
  if (AnalyticsController::Instance)
    AnalyticsController::Instance->SetOnceUserProperty("InstallFrom", currentNetwork);
}

void AdjustIoController::SetPlayerAsLovooUser() {
  isPlayerLovooUser_ = true;
  platform::PlayerPrefs::SetInt(IsPlayerLovooUserKey, 1);
}

}  // namespace com::ondrel::Velmora::Scripts
