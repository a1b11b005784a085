/*
 * Builds the requests for offers, tasks, energy and video usage and starts each as a coroutine.
 * Sending is one-way here, except for the offer list: DoResponseActions passes its data to
 * OfferwallController once the base class has accepted the answer. The component holds no request
 * state of its own, so calls do not depend on one another.
 */
#include "server/PreOfferwallServerCommunicationController.h"

#include "core/GameState.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/OfferwallController.h"

namespace com::ondrel::Velmora::Scripts::Server {

namespace {

// Registers a reset of the static pointer with engine::Statics when the program's statics are
// initialised.
const bool registered = engine::Statics::Register([] {
  PreOfferwallServerCommunicationController::Instance = nullptr;
});

// The form's "type" of a pre-offerwall task; nullptr for a request that is none.
const char* TaskTypeName(RequestType requestType) {
  // These texts match the fixed "type" values in the request table, where the four tasks share one
  // path; a new task needs an entry in both places.
  switch (requestType) {
    case RequestType::AppRating: return "app_rating";
    case RequestType::FyberDailyOffer: return "fyber_daily_offer";
    case RequestType::FacebookLike: return "facebook_like";
    case RequestType::DailyReward: return "daily_reward";
    default: return nullptr;
  }
}

}  // namespace

PreOfferwallServerCommunicationController* PreOfferwallServerCommunicationController::Instance =
    nullptr;

void PreOfferwallServerCommunicationController::Awake() {
  (void)registered;
  Instance = this;
}

void PreOfferwallServerCommunicationController::OnDestroy() {
  // Leaves the pointer alone when another instance has replaced this one since its Awake.
  if (Instance == this) Instance = nullptr;
}

void PreOfferwallServerCommunicationController::GetFinishedOffers() {
  engine::Log::Debug("GetFinishedOffers");
  StartCoroutine(GetRequest("offer/list", RequestType::FinishedOffers));
}

void PreOfferwallServerCommunicationController::SendAppTaskStarted(RequestType requestType,
                                                                   int /*id*/) {
  const char* type = TaskTypeName(requestType);
  // Stops before a form is built, so a request type that is no task, such as FinishedOffers, only
  // leaves a log line.
  if (!type) {
    engine::Log::Debug("Reward Type " + CustomEnum::RequestTypeName(requestType) +
                       " not defined yet");
    return;
  }
  platform::WWWForm form;
  form.AddField("type", type);
  // The original request type goes along, since path and method are the same for all four tasks
  // and cannot tell their outcomes apart.
  StartCoroutine(PostRequest("preofferwalls/tasks", std::move(form), requestType));
}

void PreOfferwallServerCommunicationController::SendEnergyRestoreWithCoins() {
  platform::WWWForm form;
  form.AddField("package", "energy_medium");
  StartCoroutine(PutRequest("user/energy", std::move(form), RequestType::RestoreEnergyWithCoins));
}

void PreOfferwallServerCommunicationController::SendFyberVideoUsage(
    Offerwall::VideoAdSource videoSource, std::string transId) {
  // Read at send time, so the path carries the id as it stands now; without a GameState the
  // unregistered id goes into the path instead. User 42 posts to "fybers/42/videos".
  const int userId = GameState::Instance ? GameState::Instance->UserIdFromServer
                                         : GameState::UnregisteredUserId;
  platform::WWWForm form;
  form.AddField("transaction_id", std::move(transId));
  form.AddField("video_type", Offerwall::VideoAdSourceName(videoSource));
  StartCoroutine(PostRequest("fybers/" + std::to_string(userId) + "/videos", std::move(form),
                             RequestType::FyberVideoUsage));
}

bool PreOfferwallServerCommunicationController::DoResponseActions(
    BaseResponseDataStruct responseData, int64_t responseCode, RequestType requestType) {
  // The base check runs first for every request type, and its refusal ends the handling here.
  if (!ServerCommunicationController::DoResponseActions(responseData, responseCode, requestType))
    return false;
  // A poll that failed has no list to hand on; the failure event lets its sender ask again.
  if (responseCode != 200 || requestType != RequestType::FinishedOffers) return false;
  // Without an OfferwallController the list is dropped, yet the result is still true. True
  // therefore means an offer list answered with 200, not that offers were credited.
  if (Offerwall::OfferwallController::Instance)
    Offerwall::OfferwallController::Instance->ReceivedFinishedOffers(responseData.JsonData);
  return true;
}

}  // namespace com::ondrel::Velmora::Scripts::Server
