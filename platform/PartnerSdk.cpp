/*
 * Simulates six advert, offer-wall and survey partners in one shared State, recording the calls
 * made to them instead of showing real content. A Fyber advert runs from FyberRequest through a
 * delivery, either timed by the load delay or made directly with DeliverFyberAd, to FyberStartAd
 * and FinishFyberAd; delivery, start and finish each raise an event. Waiting steps post themselves
 * again on the main-thread queue and carry the generation number, so Reset silences them. The
 * other partners keep a few flags and names, which setters and app settings steer, and their walls
 * open empty.
 */
#include "platform/PartnerSdk.h"

#include <optional>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "platform/AppSettings.h"
#include "platform/Device.h"
#include "platform/WWWForm.h"
#include "platform/WebRequest.h"

namespace platform {

namespace {

// No partner runs here, so a wall that opens has nothing in it: the player is told so, and how a
// finished offer can be booked instead.
void TellEmptyWall(const std::string& wall, const char* content) {
  Device::TellOutside("(offer wall " + wall + " opens: the stand-in has no " + content +
                      "; book a finished offer with the devserver's test hook)");
}

// There is one of these per format. A delivery sets delivered, and a start, failure or denial
// clears it, so one delivery allows one start; playing lasts from start to finish.
struct PlayingAd {
  bool delivered = false;
  bool playing = false;
  std::string placement;
  // The request parameters of the delivered or playing advert.
  PartnerSdk::Parameters params;
};

struct State {
  std::vector<PartnerSdk::Call> calls;
  std::map<PartnerSdk::Partner, std::string> userIds;
  bool fyberStarted = false;
  std::vector<PartnerSdk::AdRequest> fyberRequests;
  // Read with operator[], which creates an entry on first access; a format never used therefore
  // reads as neither delivered nor playing.
  std::map<PartnerSdk::AdFormat, PlayingAd> fyberAds;
  bool tapjoyConnected = false;
  // True from a content request until that placement is shown; creating a placement only enters it
  // as false.
  std::map<std::string, bool> tapjoyContentRequested;
  // Unset leaves the answer to the app setting; a value set by SetTapjoyContentReady wins over it.
  // pollfishSurveyPresent works the same way.
  std::optional<bool> tapjoyContentReady;
  std::string tapjoyShownPlacement;
  bool pollfishInitialised = false;
  std::optional<bool> pollfishSurveyPresent;
  bool pollfishSurveyCompleted = false;
  bool ironSourceAvailable = false;
  std::string tapResearchPlacement;
  // Negative means that requests wait for an explicit DeliverFyberAd. Zero still goes through the
  // queue, so the delivery never happens inside FyberRequest.
  double loadDelay = -1;
  std::string videoCallbackUrl;
  // Bumped by Reset, so a delivery scheduled before it never lands after it.
  uint64_t generation = 0;
};

State& S() {
  static State state;
  return state;
}

void Record(PartnerSdk::Partner partner, std::string operation, std::string detail = {}) {
  // The log line has to be built before the push below, which moves both strings away.
  engine::Log::Debug("PartnerSdk | " + PartnerSdk::PartnerName(partner) + " " + operation +
                     (detail.empty() ? "" : " " + detail));
  S().calls.push_back({partner, std::move(operation), std::move(detail)});
}

void RememberUserId(PartnerSdk::Partner partner, const std::string& userId) {
  S().userIds[partner] = userId;
  Record(partner, "SetUserId", userId);
}

const bool registered = engine::Statics::Register([] { PartnerSdk::Reset(); });

}  // namespace

engine::Event<PartnerSdk::AdFormat, const std::string&> PartnerSdk::OnFyberAdAvailable;
engine::Event<PartnerSdk::AdFormat> PartnerSdk::OnFyberAdNotAvailable;
engine::Event<PartnerSdk::AdFormat, const std::string&> PartnerSdk::OnFyberAdStarted;
engine::Event<PartnerSdk::AdFormat, bool, const std::string&> PartnerSdk::OnFyberAdFinished;
engine::Event<PartnerSdk::AdFormat> PartnerSdk::OnFyberRequestFailed;
engine::Event<const std::string&, bool> PartnerSdk::OnTapResearchPlacementReady;
engine::Event<const std::string&> PartnerSdk::OnTapResearchSurveyWallDismissed;
engine::Event<> PartnerSdk::OnTapjoyConnected;
engine::Event<const std::string&> PartnerSdk::OnTapjoyContentDismissed;
engine::Event<int, int, int> PartnerSdk::OnAyeTUserBalanceInitialized;
engine::Event<int, int, int> PartnerSdk::OnAyeTUserBalanceChanged;
engine::Event<> PartnerSdk::OnAyeTDeductSuccess;
engine::Event<> PartnerSdk::OnAyeTDeductFailed;

// The reference is to the live record: it grows with later calls and is emptied by ClearCalls and
// Reset.
const std::vector<PartnerSdk::Call>& PartnerSdk::Calls() {
  (void)registered;
  return S().calls;
}

// Returns copies in the order the calls were made, so the result stays as it is after ClearCalls.
std::vector<PartnerSdk::Call> PartnerSdk::CallsTo(Partner partner) {
  std::vector<Call> calls;
  for (const Call& call : S().calls)
    if (call.To == partner) calls.push_back(call);
  return calls;
}

std::string PartnerSdk::UserId(Partner partner) {
  // Looks up without inserting; a partner that was never given a user id yields an empty string.
  auto it = S().userIds.find(partner);
  return it == S().userIds.end() ? std::string() : it->second;
}

void PartnerSdk::FyberStart(const std::string& appId, const std::string& userId,
                            const std::string& /*securityToken*/) {
  // The token is a secret: it is handed over, never recorded.
  S().fyberStarted = true;
  // Stored directly rather than through RememberUserId, so that starting leaves one "Start" entry
  // and no extra "SetUserId".
  S().userIds[Partner::Fyber] = userId;
  Record(Partner::Fyber, "Start", "appId=" + appId + " userId=" + userId);
}

bool PartnerSdk::FyberIsStarted() {
  return S().fyberStarted;
}

void PartnerSdk::FyberSetUserId(const std::string& userId) {
  RememberUserId(Partner::Fyber, userId);
}

void PartnerSdk::FyberReportInstall(const std::string& appId) {
  Record(Partner::Fyber, "ReportInstall", appId);
}

void PartnerSdk::FyberRequest(AdFormat format, const std::string& placement,
                              Parameters parameters) {
  // The detail is assembled before the parameters are moved into the request below. A rewarded
  // video for placement "p" with parameter a=1 is recorded as "RewardedVideo placement=p a=1".
  std::string detail = AdFormatName(format);
  if (!placement.empty()) detail += " placement=" + placement;
  for (const auto& [name, value] : parameters) detail += " " + name + "=" + value;
  // The request must be stored before ScheduleDelivery runs, because that counts the stored
  // requests, this one included.
  S().fyberRequests.push_back({format, placement, std::move(parameters)});
  Record(Partner::Fyber, "RequestAd", detail);
  if (format == AdFormat::Offerwall)
    TellEmptyWall(PartnerName(Partner::Fyber) + (placement.empty() ? "" : " " + placement),
                  "offers");
  else if (S().loadDelay >= 0)
    ScheduleDelivery(format);
}

void PartnerSdk::SetFyberLoadDelay(double seconds) {
  S().loadDelay = seconds;
}

void PartnerSdk::SetFyberVideoCallbackUrl(std::string url) {
  S().videoCallbackUrl = std::move(url);
}

bool PartnerSdk::IsFyberVideoPlaying() {
  return S().fyberAds[AdFormat::RewardedVideo].playing;
}

bool PartnerSdk::FyberStartAd(AdFormat format, const std::string& placement) {
  PlayingAd& ad = S().fyberAds[format];
  if (!ad.delivered) {
    Record(Partner::Fyber, "StartAd refused", AdFormatName(format) + ": none delivered");
    return false;
  }
  // Uses up the delivery, so a second start is refused until another arrives. Both flags change
  // before the event, so listeners already see the advert as playing.
  ad.delivered = false;
  ad.playing = true;
  // A placement given at the start replaces the one from the request; an empty one leaves the
  // requested placement in force.
  if (!placement.empty()) ad.placement = placement;
  Record(Partner::Fyber, "StartAd", AdFormatName(format));
  OnFyberAdStarted.Raise(format, ad.placement);
  return true;
}

const std::vector<PartnerSdk::AdRequest>& PartnerSdk::FyberRequests() {
  return S().fyberRequests;
}

namespace {
// Searches from the back to find the newest request. The pointer leads into the request vector, so
// it must not be kept across another FyberRequest or a Reset; nullptr means the format has not
// been requested.
const PartnerSdk::AdRequest* LastRequestOf(PartnerSdk::AdFormat format) {
  const auto& requests = S().fyberRequests;
  for (auto it = requests.rbegin(); it != requests.rend(); ++it)
    if (it->Format == format) return &*it;
  return nullptr;
}

// Checked once a frame until the load delay has passed; the newest request is answered.
void PollDelivery(PartnerSdk::AdFormat format, double due, uint64_t generation, size_t requests) {
  if (S().generation != generation) return;
  // A newer request of the format has its own delivery.
  size_t count = 0;
  for (const auto& r : S().fyberRequests)
    if (r.Format == format) ++count;
  // With two requests of one format, the first poll carries 1 and the second carries 2. Once both
  // are stored the count is 2, so the first poll stops and only the second delivers.
  if (count != requests) return;
  // Must read the same clock as ScheduleDelivery used for the due time. Until then the poll posts
  // itself again with its values unchanged.
  if (engine::Time::GameTime() < due) {
    engine::MainThreadQueue::Post(
        [format, due, generation, requests] { PollDelivery(format, due, generation, requests); });
    return;
  }
  PartnerSdk::DeliverFyberAd(format);
}
}  // namespace

void PartnerSdk::ScheduleDelivery(AdFormat format) {
  size_t count = 0;
  for (const auto& r : S().fyberRequests)
    if (r.Format == format) ++count;
  // The delay is read once, here: at game time 10 with a delay of 2 the advert is due at 12, and a
  // later SetFyberLoadDelay affects only later requests.
  const double due = engine::Time::GameTime() + S().loadDelay;
  const uint64_t generation = S().generation;
  engine::MainThreadQueue::Post(
      [format, due, generation, count] { PollDelivery(format, due, generation, count); });
}

// Answers the newest request of the format and overwrites what an earlier delivery left in its
// entry. Returns false, without an event, when the format was never requested.
bool PartnerSdk::DeliverFyberAd(AdFormat format) {
  const AdRequest* request = LastRequestOf(format);
  if (!request) return false;
  PlayingAd& ad = S().fyberAds[format];
  ad.delivered = true;
  ad.placement = request->Placement;
  ad.params = request->Params;
  // A copy, because a listener may start the advert under another placement and so change the
  // stored string while the event is still passing it round.
  const std::string placement = ad.placement;
  OnFyberAdAvailable.Raise(format, placement);
  return true;
}

// Withdraws a delivered advert before telling listeners, so a start made from a listener is
// refused. Without any request of the format it returns false and raises nothing.
bool PartnerSdk::FailFyberRequest(AdFormat format) {
  if (!LastRequestOf(format)) return false;
  S().fyberAds[format].delivered = false;
  OnFyberRequestFailed.Raise(format);
  return true;
}

// Works like FailFyberRequest but raises the other outcome: the request was answered, and there is
// no advert to show.
bool PartnerSdk::DenyFyberAd(AdFormat format) {
  if (!LastRequestOf(format)) return false;
  S().fyberAds[format].delivered = false;
  OnFyberAdNotAvailable.Raise(format);
  return true;
}

namespace {
constexpr double kCallbackWaitSeconds = 5.0;

// Checked once a frame until the partner's report to the backend has its answer.
void RaiseFinishAfterCallback(std::shared_ptr<WebRequest> callback, PartnerSdk::AdFormat format,
                              bool ok, std::string message, double deadline, uint64_t generation) {
  // A Reset during the wait ends it silently; the finish is not reported to listeners who
  // subscribed afterwards.
  if (S().generation != generation) return;
  // Whichever comes first ends the wait. A callback sent at real time 100 has the deadline 105: an
  // answer at 101 lets the next check report the finish, and without one the first check at or
  // after 105 does. Only the arrival of an answer counts here; ok and message are passed on as
  // FinishFyberAd received them.
  if (!callback->IsDone() && engine::Time::RealtimeSinceStartup() < deadline) {
    // The shared pointer travels from one check to the next and keeps the request alive while it
    // waits. The lambda is mutable because it moves its captures onwards.
    engine::MainThreadQueue::Post([callback = std::move(callback), format, ok,
                                   message = std::move(message), deadline, generation]() mutable {
      RaiseFinishAfterCallback(std::move(callback), format, ok, std::move(message), deadline,
                               generation);
    });
    return;
  }
  PartnerSdk::OnFyberAdFinished.Raise(format, ok, message);
}
}  // namespace

// Ends the advert in one of two ways. A rewarded video whose message is exactly "CLOSE_FINISHED",
// with a callback address set, reports to the backend first and raises the finish after the answer
// or the time limit. Every other case raises it before this call returns.
void PartnerSdk::FinishFyberAd(AdFormat format, bool ok, const std::string& message) {
  PlayingAd& ad = S().fyberAds[format];
  // Cleared before the callback wait, so IsFyberVideoPlaying is already false while the backend is
  // still being asked.
  ad.playing = false;
  Record(Partner::Fyber, "FinishAd", AdFormatName(format) + " " + message);
  // The partner credits a video watched to its end on the backend, never in the app.
  if (format == AdFormat::RewardedVideo && message == "CLOSE_FINISHED" &&
      !S().videoCallbackUrl.empty()) {
    WWWForm form;
    form.AddField("user_id", UserId(Partner::Fyber));
    // The parameters are those of the delivered request: one made with a=1 sends a=1 back beside
    // the user id.
    for (const auto& [name, value] : ad.params) form.AddField(name, value);
    // The app looks for the credit as soon as the video closes, so the close is reported once
    // the backend has answered the partner (or after a few seconds without an answer).
    RaiseFinishAfterCallback(WebRequest::Post(S().videoCallbackUrl, form)->Send(), format, ok,
                             message, engine::Time::RealtimeSinceStartup() + kCallbackWaitSeconds,
                             S().generation);
    return;
  }
  OnFyberAdFinished.Raise(format, ok, message);
}

void PartnerSdk::TapjoySetUserId(const std::string& userId) {
  RememberUserId(Partner::Tapjoy, userId);
}

bool PartnerSdk::TapjoyIsConnected() {
  return S().tapjoyConnected;
}

void PartnerSdk::TapjoyConnect() {
  // The flag is set before the event, so a listener that asks TapjoyIsConnected gets true.
  // Connecting completes within this call.
  S().tapjoyConnected = true;
  Record(Partner::Tapjoy, "Connect");
  OnTapjoyConnected.Raise();
}

void PartnerSdk::TapjoyCreatePlacement(const std::string& name) {
  // emplace leaves an existing entry alone, so creating a placement again does not discard content
  // already requested for it.
  S().tapjoyContentRequested.emplace(name, false);
  Record(Partner::Tapjoy, "CreatePlacement", name);
}

void PartnerSdk::TapjoyRequestContent(const std::string& name) {
  // Also enters a name for which no placement was created.
  S().tapjoyContentRequested[name] = true;
  Record(Partner::Tapjoy, "RequestContent", name);
}

bool PartnerSdk::TapjoyIsContentAvailable(const std::string& name) {
  const auto it = S().tapjoyContentRequested.find(name);
  return it != S().tapjoyContentRequested.end() && it->second;
}

// Content must have been requested and not shown since. After that the value from
// SetTapjoyContentReady decides, then the app setting, and true when neither is given.
bool PartnerSdk::TapjoyIsContentReady(const std::string& name) {
  if (!TapjoyIsContentAvailable(name)) return false;
  return S().tapjoyContentReady.value_or(AppSettings::GetBool("tapjoyContentReady", true));
}

void PartnerSdk::TapjoyShowContent(const std::string& name) {
  // Shown content is used up until it is requested again.
  S().tapjoyContentRequested[name] = false;
  S().tapjoyShownPlacement = name;
  Record(Partner::Tapjoy, "ShowContent", name);
  TellEmptyWall(PartnerName(Partner::Tapjoy), "offers");
  // The empty wall closes at once, as a player would close it, so the next tap finds it again.
  const uint64_t generation = S().generation;
  // Posted rather than raised here, so the caller has returned from TapjoyShowContent before its
  // dismissal listeners run.
  engine::MainThreadQueue::Post([generation] {
    if (S().generation == generation && !S().tapjoyShownPlacement.empty())
      OnTapjoyContentDismissed.Raise(S().tapjoyShownPlacement);
  });
}

void PartnerSdk::SetTapjoyContentReady(bool ready) {
  S().tapjoyContentReady = ready;
}

void PartnerSdk::DismissTapjoyContent() {
  // A copy, since a listener may show other content straight away and overwrite the stored name.
  const std::string placement = S().tapjoyShownPlacement;
  OnTapjoyContentDismissed.Raise(placement);
}

void PartnerSdk::IronSourceSetConsent(bool consent) {
  Record(Partner::IronSource, "SetConsent", consent ? "true" : "false");
}

void PartnerSdk::IronSourceSetUserId(const std::string& userId) {
  RememberUserId(Partner::IronSource, userId);
}

void PartnerSdk::IronSourceInit(const std::string& appKey, const std::string& adUnits) {
  // The key is a secret: it is handed over, never recorded; the record says whether one came.
  Record(Partner::IronSource, "Init",
         std::string("appKey=") + (appKey.empty() ? "none" : "set") + " adUnits=" + adUnits);
}

// Initialising does not change this; it stays false until SetIronSourceOfferwallAvailable says
// otherwise.
bool PartnerSdk::IronSourceIsOfferwallAvailable() {
  return S().ironSourceAvailable;
}

void PartnerSdk::IronSourceShowOfferwall() {
  Record(Partner::IronSource, "ShowOfferwall");
  TellEmptyWall(PartnerName(Partner::IronSource), "offers");
}

void PartnerSdk::SetIronSourceOfferwallAvailable(bool available) {
  S().ironSourceAvailable = available;
}

void PartnerSdk::IronSourceOnApplicationPause(bool paused) {
  Record(Partner::IronSource, "OnApplicationPause", paused ? "true" : "false");
}

void PartnerSdk::TapResearchConfigure(const std::string& /*apiToken*/) {
  // The token is a secret: it is handed over, never recorded.
  Record(Partner::TapResearch, "Configure");
}

void PartnerSdk::TapResearchSetUniqueUserIdentifier(const std::string& userId) {
  RememberUserId(Partner::TapResearch, userId);
}

void PartnerSdk::TapResearchInitPlacement(const std::string& placementIdentifier) {
  // Only the latest placement is kept, and both the ready report and the wall's dismissal name it,
  // whichever placement the wall was shown for.
  S().tapResearchPlacement = placementIdentifier;
  Record(Partner::TapResearch, "InitPlacement", placementIdentifier);
}

void PartnerSdk::TapResearchShowSurveyWall(const std::string& placementIdentifier) {
  Record(Partner::TapResearch, "ShowSurveyWall", placementIdentifier);
  TellEmptyWall(PartnerName(Partner::TapResearch), "surveys");
}

void PartnerSdk::ReportTapResearchPlacementReady(bool surveyWallAvailable) {
  // Copied so that a listener which initialises another placement does not change the name being
  // reported.
  const std::string placement = S().tapResearchPlacement;
  OnTapResearchPlacementReady.Raise(placement, surveyWallAvailable);
}

void PartnerSdk::DismissTapResearchSurveyWall() {
  const std::string placement = S().tapResearchPlacement;
  OnTapResearchSurveyWallDismissed.Raise(placement);
}

void PartnerSdk::PollfishInit(int position, int indicatorPadding, const std::string& /*apiKey*/,
                              bool debugMode, bool customMode, const std::string& userId) {
  // The key is a secret: it is handed over, never recorded.
  S().pollfishInitialised = true;
  S().userIds[Partner::Pollfish] = userId;
  Record(Partner::Pollfish, "Init",
         "position=" + std::to_string(position) + " padding=" + std::to_string(indicatorPadding) +
             " debug=" + (debugMode ? "true" : "false") +
             " custom=" + (customMode ? "true" : "false") + " userId=" + userId);
}

void PartnerSdk::PollfishHide() {
  Record(Partner::Pollfish, "Hide");
}

// Needs PollfishInit first: before it the answer is false even if SetPollfishSurveyPresent said
// true. Afterwards that value wins over the app setting, which defaults to true.
bool PartnerSdk::PollfishIsSurveyPresent() {
  if (!S().pollfishInitialised) return false;
  return S().pollfishSurveyPresent.value_or(AppSettings::GetBool("pollfishSurveyPresent", true));
}

void PartnerSdk::PollfishShow() {
  Record(Partner::Pollfish, "Show");
  TellEmptyWall(PartnerName(Partner::Pollfish), "surveys");
}

bool PartnerSdk::PollfishSurveyCompleted() {
  return S().pollfishSurveyCompleted;
}

void PartnerSdk::SetPollfishSurveyPresent(bool present) {
  S().pollfishSurveyPresent = present;
}

void PartnerSdk::CompletePollfishSurvey() {
  // Stays true until Reset; showing or hiding surveys does not clear it.
  S().pollfishSurveyCompleted = true;
}

void PartnerSdk::AyeTInit(const std::string& /*appKey*/, const std::string& userId) {
  // The key is a secret: it is handed over, never recorded.
  S().userIds[Partner::AyeTStudios] = userId;
  Record(Partner::AyeTStudios, "Init", "userId=" + userId);
}

void PartnerSdk::AyeTShowOfferwall() {
  Record(Partner::AyeTStudios, "ShowOfferwall");
  TellEmptyWall(PartnerName(Partner::AyeTStudios), "offers");
}

// Empties only the call record. User ids, Fyber requests and advert states remain, unlike after
// Reset.
void PartnerSdk::ClearCalls() {
  S().calls.clear();
}

void PartnerSdk::Reset() {
  // Has to be taken before the state is replaced, as a new State starts again at 0. Work posted
  // under generation 3 then finds 4 and stops, where a plain reset could bring an old number back
  // into use.
  const uint64_t generation = S().generation + 1;
  // Also returns the load delay to -1 and empties the video callback address, so both must be set
  // again for timed deliveries and backend reports.
  S() = State{};
  S().generation = generation;
  // The events live outside State, so each has to be cleared by hand; a new event needs its own
  // line here, or its listeners survive a reset.
  OnFyberAdAvailable.Clear();
  OnFyberAdNotAvailable.Clear();
  OnFyberAdStarted.Clear();
  OnFyberAdFinished.Clear();
  OnFyberRequestFailed.Clear();
  OnTapResearchPlacementReady.Clear();
  OnTapResearchSurveyWallDismissed.Clear();
  OnTapjoyConnected.Clear();
  OnTapjoyContentDismissed.Clear();
  OnAyeTUserBalanceInitialized.Clear();
  OnAyeTUserBalanceChanged.Clear();
  OnAyeTDeductSuccess.Clear();
  OnAyeTDeductFailed.Clear();
}

std::string PartnerSdk::PartnerName(Partner partner) {
  switch (partner) {
    case Partner::Fyber:
      return "Fyber";
    case Partner::Tapjoy:
      return "Tapjoy";
    case Partner::IronSource:
      return "IronSource";
    case Partner::TapResearch:
      return "TapResearch";
    case Partner::Pollfish:
      return "Pollfish";
    case Partner::AyeTStudios:
      return "AyeTStudios";
  }
  // Reached only by a value outside the cases above, which is then recorded as its number. Leaving
  // out a default lets compilers warn when a new partner has no case.
  return std::to_string(static_cast<int>(partner));
}

std::string PartnerSdk::AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Offerwall:
      return "Offerwall";
    case AdFormat::RewardedVideo:
      return "RewardedVideo";
    case AdFormat::Interstitial:
      return "Interstitial";
  }
  // As in PartnerName, a value without a case shows up in the record as its number.
  return std::to_string(static_cast<int>(format));
}

}  // namespace platform
