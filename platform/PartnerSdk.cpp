#include "platform/PartnerSdk.h"

#include "engine/Log.h"
#include "engine/Statics.h"

namespace platform {

namespace {

struct PlayingAd {
  bool delivered = false;
  bool playing = false;
  std::string placement;
};

struct State {
  std::vector<PartnerSdk::Call> calls;
  std::map<PartnerSdk::Partner, std::string> userIds;
  bool fyberStarted = false;
  std::vector<PartnerSdk::AdRequest> fyberRequests;
  std::map<PartnerSdk::AdFormat, PlayingAd> fyberAds;
  bool tapjoyConnected = false;
  bool ironSourceAvailable = false;
  std::string tapResearchPlacement;
};

State& S() {
  static State state;
  return state;
}

void Record(PartnerSdk::Partner partner, std::string operation, std::string detail = {}) {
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
engine::Event<const std::string&, bool> PartnerSdk::OnTapResearchPlacementReady;
engine::Event<const std::string&> PartnerSdk::OnTapResearchSurveyWallDismissed;

const std::vector<PartnerSdk::Call>& PartnerSdk::Calls() {
  (void)registered;
  return S().calls;
}

std::vector<PartnerSdk::Call> PartnerSdk::CallsTo(Partner partner) {
  std::vector<Call> calls;
  for (const Call& call : S().calls)
    if (call.To == partner) calls.push_back(call);
  return calls;
}

std::string PartnerSdk::UserId(Partner partner) {
  auto it = S().userIds.find(partner);
  return it == S().userIds.end() ? std::string() : it->second;
}

void PartnerSdk::FyberStart(const std::string& appId, const std::string& userId,
                            const std::string& /*securityToken*/) {
  // The token is a secret: it is handed over, never recorded.
  S().fyberStarted = true;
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
  std::string detail = AdFormatName(format);
  if (!placement.empty()) detail += " placement=" + placement;
  for (const auto& [name, value] : parameters) detail += " " + name + "=" + value;
  S().fyberRequests.push_back({format, placement, std::move(parameters)});
  Record(Partner::Fyber, "RequestAd", detail);
}

bool PartnerSdk::FyberStartAd(AdFormat format, const std::string& placement) {
  PlayingAd& ad = S().fyberAds[format];
  if (!ad.delivered) {
    Record(Partner::Fyber, "StartAd refused", AdFormatName(format) + ": none delivered");
    return false;
  }
  ad.delivered = false;
  ad.playing = true;
  if (!placement.empty()) ad.placement = placement;
  Record(Partner::Fyber, "StartAd", AdFormatName(format));
  OnFyberAdStarted.Raise(format, ad.placement);
  return true;
}

const std::vector<PartnerSdk::AdRequest>& PartnerSdk::FyberRequests() {
  return S().fyberRequests;
}

namespace {
const PartnerSdk::AdRequest* LastRequestOf(PartnerSdk::AdFormat format) {
  const auto& requests = S().fyberRequests;
  for (auto it = requests.rbegin(); it != requests.rend(); ++it)
    if (it->Format == format) return &*it;
  return nullptr;
}
}  // namespace

bool PartnerSdk::DeliverFyberAd(AdFormat format) {
  const AdRequest* request = LastRequestOf(format);
  if (!request) return false;
  PlayingAd& ad = S().fyberAds[format];
  ad.delivered = true;
  ad.placement = request->Placement;
  const std::string placement = ad.placement;
  OnFyberAdAvailable.Raise(format, placement);
  return true;
}

bool PartnerSdk::DenyFyberAd(AdFormat format) {
  if (!LastRequestOf(format)) return false;
  S().fyberAds[format].delivered = false;
  OnFyberAdNotAvailable.Raise(format);
  return true;
}

void PartnerSdk::FinishFyberAd(AdFormat format, bool ok, const std::string& message) {
  S().fyberAds[format].playing = false;
  OnFyberAdFinished.Raise(format, ok, message);
}

void PartnerSdk::TapjoySetUserId(const std::string& userId) {
  RememberUserId(Partner::Tapjoy, userId);
}

bool PartnerSdk::TapjoyIsConnected() {
  return S().tapjoyConnected;
}

void PartnerSdk::TapjoyConnect() {
  S().tapjoyConnected = true;
  Record(Partner::Tapjoy, "Connect");
}

void PartnerSdk::IronSourceSetConsent(bool consent) {
  Record(Partner::IronSource, "SetConsent", consent ? "true" : "false");
}

void PartnerSdk::IronSourceSetUserId(const std::string& userId) {
  RememberUserId(Partner::IronSource, userId);
}

void PartnerSdk::IronSourceInit(const std::string& appKey, const std::string& adUnits) {
  Record(Partner::IronSource, "Init", "appKey=" + appKey + " adUnits=" + adUnits);
}

bool PartnerSdk::IronSourceIsOfferwallAvailable() {
  return S().ironSourceAvailable;
}

void PartnerSdk::IronSourceShowOfferwall() {
  Record(Partner::IronSource, "ShowOfferwall");
}

void PartnerSdk::SetIronSourceOfferwallAvailable(bool available) {
  S().ironSourceAvailable = available;
}

void PartnerSdk::TapResearchConfigure(const std::string& /*apiToken*/) {
  // The token is a secret: it is handed over, never recorded.
  Record(Partner::TapResearch, "Configure");
}

void PartnerSdk::TapResearchSetUniqueUserIdentifier(const std::string& userId) {
  RememberUserId(Partner::TapResearch, userId);
}

void PartnerSdk::TapResearchInitPlacement(const std::string& placementIdentifier) {
  S().tapResearchPlacement = placementIdentifier;
  Record(Partner::TapResearch, "InitPlacement", placementIdentifier);
}

void PartnerSdk::TapResearchShowSurveyWall(const std::string& placementIdentifier) {
  Record(Partner::TapResearch, "ShowSurveyWall", placementIdentifier);
}

void PartnerSdk::ReportTapResearchPlacementReady(bool surveyWallAvailable) {
  const std::string placement = S().tapResearchPlacement;
  OnTapResearchPlacementReady.Raise(placement, surveyWallAvailable);
}

void PartnerSdk::DismissTapResearchSurveyWall() {
  const std::string placement = S().tapResearchPlacement;
  OnTapResearchSurveyWallDismissed.Raise(placement);
}

void PartnerSdk::ClearCalls() {
  S().calls.clear();
}

void PartnerSdk::Reset() {
  S() = State{};
  OnFyberAdAvailable.Clear();
  OnFyberAdNotAvailable.Clear();
  OnFyberAdStarted.Clear();
  OnFyberAdFinished.Clear();
  OnTapResearchPlacementReady.Clear();
  OnTapResearchSurveyWallDismissed.Clear();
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
  }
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
  return std::to_string(static_cast<int>(format));
}

}  // namespace platform
