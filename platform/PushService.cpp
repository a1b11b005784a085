/*
 * Holds push messaging state in one in-process record and hands tapped notifications to the app's
 * handler. A tap that comes before the start waits in a queue, which StartInit drains in arrival
 * order. Permission answers and id requests go through the main thread queue, so their callbacks
 * run after the call that caused them has returned. Reset replaces the record and makes callbacks
 * still queued from before it do nothing.
 */
#include "platform/PushService.h"

#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/Statics.h"
#include "platform/Guid.h"

namespace platform {

namespace {

struct State {
  bool started = false;
  std::string appId;
  bool autoPrompt = true;
  PushService::NotificationOpenedHandler openedHandler;
  std::map<std::string, std::string> tags;
  bool subscribed = false;
  int registerCount = 0;
  PushService::PermissionState permission = PushService::PermissionState::NotDetermined;
  PushService::PermissionState promptAnswer = PushService::PermissionState::Authorized;
  std::vector<PushService::PermissionObserver> observers;
  std::string externalUserId;
  std::string pushUserId;
  std::string pushToken;
  // Pushes tapped before the service started; it hands them over when it starts.
  std::vector<JsonValue> pendingOpened;
  // Queued callbacks carry the value they were posted under. One posted at 3 finds 4 after a Reset
  // and returns without calling anyone.
  int generation = 0;
};

State& S() {
  static State state;
  return state;
}

const bool registered = engine::Statics::Register([] { PushService::Reset(); });

}  // namespace

void PushService::StartInit(std::string appId, bool autoPromptEnabled,
                            NotificationOpenedHandler openedHandler) {
  (void)registered;
  S().appId = std::move(appId);
  S().autoPrompt = autoPromptEnabled;
  S().openedHandler = std::move(openedHandler);
  S().started = true;
  // A repeated start keeps the ids from the first one; after a Reset the next start makes new
  // ones.
  if (S().pushUserId.empty()) {
    S().pushUserId = Guid::NewGuid().ToString();
    S().pushToken = Guid::NewGuid().ToString();
  }
  // The queue is emptied before the first handler call, so a handler that calls StartInit again
  // neither gets the same pushes twice nor changes the vector being looped over. The started flag
  // must already be set here, or OpenNotification would queue each push again.
  std::vector<JsonValue> pending;
  pending.swap(S().pendingOpened);
  for (const JsonValue& data : pending) OpenNotification(data);
}

bool PushService::IsStarted() { return S().started; }

void PushService::SendTag(const std::string& key, const std::string& value) {
  S().tags[key] = value;
}

void PushService::DeleteTag(const std::string& key) { S().tags.erase(key); }

void PushService::RegisterForPushNotifications() {
  // Counts calls that show no prompt too.
  ++S().registerCount;
  const PermissionState before = S().permission;
  // The prompt shows only while the player has not answered it.
  if (before != PermissionState::NotDetermined) return;
  const PermissionState answer = S().promptAnswer;
  // An unanswered prompt leaves the permission as it was, so a later call can ask again.
  if (answer == PermissionState::NotDetermined) return;
  // Permission() gives the new answer at once, before the observers hear of it, and a second call
  // in between returns early without a second notice.
  S().permission = answer;
  // The player answers the prompt later: the observers hear of it at the next frame.
  const int generation = S().generation;
  engine::MainThreadQueue::Post([generation, before, answer] {
    if (generation != S().generation) return;
    // A copy: an observer may add another one.
    const auto observers = S().observers;
    for (const auto& observer : observers) observer(before, answer);
  });
}

void PushService::SetPromptAnswer(PermissionState answer) { S().promptAnswer = answer; }

void PushService::SetSubscription(bool enabled) { S().subscribed = enabled; }

void PushService::AddPermissionObserver(PermissionObserver observer) {
  S().observers.push_back(std::move(observer));
}

void PushService::IdsAvailable(IdsAvailableCallback callback) {
  const int generation = S().generation;
  engine::MainThreadQueue::Post([generation, callback = std::move(callback)] {
    // The ids are read when the callback runs, so a StartInit made after the request but before
    // that still fills them in.
    if (generation != S().generation || !callback) return;
    callback(S().pushUserId, S().pushToken);
  });
}

void PushService::SetExternalUserId(const std::string& externalUserId) {
  S().externalUserId = externalUserId;
}

void PushService::OpenNotification(const JsonValue& additionalData) {
  // Handlers can rely on getting an object: null, an array or a plain value becomes an empty one.
  const JsonValue data = additionalData.is_object() ? additionalData : JsonValue::object();
  if (!S().started) {
    S().pendingOpened.push_back(data);
    return;
  }
  // Once started without a handler, a tapped push is dropped, not queued.
  if (!S().openedHandler) return;
  // A copy: the handler may start the service again.
  const auto handler = S().openedHandler;
  handler(data);
}

const std::string& PushService::AppId() { return S().appId; }
bool PushService::AutoPromptEnabled() { return S().autoPrompt; }
const std::map<std::string, std::string>& PushService::Tags() { return S().tags; }
bool PushService::Subscribed() { return S().subscribed; }
int PushService::RegisterCount() { return S().registerCount; }
PushService::PermissionState PushService::Permission() { return S().permission; }
const std::string& PushService::ExternalUserId() { return S().externalUserId; }

size_t PushService::PermissionObserverCount() { return S().observers.size(); }

void PushService::Reset() {
  // The count has to outlive the fresh State; starting again at 0 could match a callback queued
  // earlier.
  const int generation = S().generation + 1;
  S() = State{};
  S().generation = generation;
}

}  // namespace platform
