/*
 * Requests the home banners in a coroutine and receives the result through the request events it
 * subscribes to while enabled. Those events carry a request type, and only DynamicBanner results
 * change the state here or reach the banner views. The flag bannerRequestOut_ and the routine
 * handle together prevent a second request while one is running, and ReloadBannerData uses the
 * same pair to replace it.
 */
#include "server/BannerServerCommunicationController.h"

#include "engine/Statics.h"
#include "quiz/UserExperienceData.h"
#include "server/BannerResponseParser.h"
#include "ui/DynamicBannerController.h"
#include "ui/UIWaitingSpinner.h"

namespace com::ondrel::Velmora::Scripts::Server {

namespace {

const bool registered = engine::Statics::Register([] {
  BannerServerCommunicationController::Instance = nullptr;
});

// Does nothing while no spinner exists, so callers need no check of their own.
void SetSpinner(bool isActive) {
  if (UI::UIWaitingSpinner::Instance) UI::UIWaitingSpinner::Instance->SetActive(isActive);
}

}  // namespace

BannerServerCommunicationController* BannerServerCommunicationController::Instance = nullptr;

void BannerServerCommunicationController::Awake() {
  (void)registered;
  Instance = this;
}

void BannerServerCommunicationController::OnEnable() {
  // The callbacks capture this, so their subscriptions are kept in subscriptions_ and dropped in
  // OnDisable.
  subscriptions_ += OnServerRequestSuccess.Subscribe(
      [this](RequestType type, const std::string& text) { HandleOnServerRequestSuccess(type, text); });
  subscriptions_ += OnServerRequestFailed.Subscribe(
      [this](RequestType type, int64_t code, const std::string& error) {
        HandleOnServerRequestFailed(type, code, error);
      });
  subscriptions_ += UI::UIController::OnGameScreenChanged.Subscribe(
      [this](UI::UIController::GameScreen screen, UI::UIController::GameScreenTab tab,
             const UI::UIController::Params& parameters) {
        HandleOnGameScreenChanged(screen, tab, parameters);
      });
}

void BannerServerCommunicationController::OnDisable() { subscriptions_.Clear(); }

void BannerServerCommunicationController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool BannerServerCommunicationController::IsFirstTimeUser() {
  return Tutorial::UserExperienceData::GetShared().IsFirstTimeUser();
}

bool BannerServerCommunicationController::LoadBannerData() {
  if (IsFirstTimeUser()) return false;
  // The request already out answers this call too: one request, and one picture download and
  // decode per banner, for the home screen opened during start-up and start-up's own call.
  if (IsBannerRequestInFlight()) return true;
  SetSpinner(true);
  // The handle is kept so that ReloadBannerData can stop this routine and IsBannerRequestInFlight
  // can ask whether it still runs.
  bannerRequest_ = StartCoroutine(GetRequest("/banner/active", RequestType::DynamicBanner));
  bannerRequestOut_ = true;
  return true;
}

bool BannerServerCommunicationController::ReloadBannerData() {
  if (IsBannerRequestInFlight()) StopCoroutine(bannerRequest_);
  // With the flag down, LoadBannerData cannot mistake the stopped request for one that will still
  // answer, and goes on to send a new one.
  bannerRequestOut_ = false;
  return LoadBannerData();
}

bool BannerServerCommunicationController::IsBannerRequestInFlight() const {
  // Both parts are needed: the handlers lower the flag once a result is in, and the running check
  // covers a routine that ended without reaching either handler.
  return bannerRequestOut_ && IsRunning(bannerRequest_);
}

void BannerServerCommunicationController::HandleOnGameScreenChanged(
    UI::UIController::GameScreen gameScreen, UI::UIController::GameScreenTab /*gameScreenTab*/,
    const UI::UIController::Params& /*parameters*/) {
  // Until one answer has arrived, every visit of the home screen asks again.
  if (gameScreen == UI::UIController::GameScreen::HomeScreen && !isBannerDataLoaded)
    LoadBannerData();
}

void BannerServerCommunicationController::HandleOnServerRequestSuccess(
    RequestType requestType, const std::string& responseText) {
  const BaseResponseDataStruct answer = BannerResponseParser::ParseServerResponse(responseText);
  if (requestType != RequestType::DynamicBanner) return;
  // Lowered before the lists are handed on, so a load started from within the views' handling
  // counts as a new request.
  bannerRequestOut_ = false;
  // Both start out absent and stay so when the answer has no banner block; an empty list is passed
  // on as empty.
  std::optional<std::vector<BannerStructPtr>> top;
  std::optional<std::vector<BannerStructPtr>> action;
  if (answer.BannerResponseData) {
    top = answer.BannerResponseData->TopBanner;
    action = answer.BannerResponseData->ActionBanner;
  }
  if (UI::DynamicBannerController::Instance)
    UI::DynamicBannerController::Instance->HandleServerResponse(top, action);
  isBannerDataLoaded = true;
  // Only after its own request: a success of another type must not take down a spinner that
  // its sender still needs.
  SetSpinner(false);
}

void BannerServerCommunicationController::HandleOnServerRequestFailed(
    RequestType requestType, int64_t /*responseCode*/, const std::string& /*errorMsg*/) {
  if (requestType != RequestType::DynamicBanner) return;
  // isBannerDataLoaded is left as it was, so if no answer has arrived yet the next visit of the
  // home screen asks again.
  bannerRequestOut_ = false;
  SetSpinner(false);
}

}  // namespace com::ondrel::Velmora::Scripts::Server
