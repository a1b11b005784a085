/*
 * Sends backend requests for the channels that derive from it and broadcasts their outcomes
 * through two static events. A request passes the network test, gets its address from GetServerURL
 * and its headers from SetHeaderData, is sent, and is then polled until done, with the routine
 * suspended between polls. GET handles its answer itself and ends in the virtual
 * DoResponseActions, while POST, PUT and DELETE share SendWriteRequest, which does not call it. A
 * 200 counts as success only when ResponseParser finds a proper envelope in the body, except for
 * DELETE, whose body is ignored.
 */
#include "server/ServerCommunicationController.h"

#include <memory>

#include "core/Balancing.h"
#include "core/GameState.h"
#include "core/Helpers.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/Localization.h"
#include "platform/Reachability.h"
#include "platform/WebRequest.h"
#include "server/LogRedaction.h"
#include "server/RequestTable.h"
#include "server/ResponseParser.h"
#include "server/UserServerCommunicationController.h"
#include "ui/UIWaitingSpinner.h"

namespace com::ondrel::Velmora::Scripts::Server {

namespace {

// Hands Statics a function that clears both events; whoever subscribed before it runs has to
// subscribe again afterwards.
const bool registered = engine::Statics::Register([] {
  ServerCommunicationController::OnServerRequestSuccess.Clear();
  ServerCommunicationController::OnServerRequestFailed.Clear();
});

bool NetworkReachable() {
  return platform::Reachability::Current() != platform::NetworkReachability::NotReachable;
}

// The running platform as the engine names it.
std::string PlatformName() {
  switch (engine::Application::Platform()) {
    case engine::RuntimePlatform::Android:
      return "Android";
    case engine::RuntimePlatform::IPhonePlayer:
      return "IPhonePlayer";
    case engine::RuntimePlatform::Desktop:
      break;
  }
  return "LinuxPlayer";
}

// The "auth-key" value of a registered install; empty while there is none.
std::string AuthKey() {
  const GameState* state = GameState::Instance;
  // Three things rule the key out: no game state, an install that is not registered, or a user id
  // that still has the unregistered value. Past these the key is built from id and password, so id
  // 42 with password pw gives auth-42-pw.
  if (!state || !UserServerCommunicationController::IsRegisteredOnServer() ||
      state->UserIdFromServer == GameState::UnregisteredUserId) {
    return {};
  }
  return "auth-" + std::to_string(state->UserIdFromServer) + "-" + state->Password;
}

constexpr const char* kMalformedAnswer = "Malformed answer";

// An answer that is no envelope (not JSON, not an object, no status) is a failed request: no
// reader may take its missing figures for zeros.
bool AnswerIsEnvelope(RequestType requestType, const std::string& text) {
  if (ResponseParser::IsWellFormedEnvelope(text)) return true;
  engine::Log::Warning("ServerRequest | Answer to " + CustomEnum::RequestTypeName(requestType) +
                       " is no well-formed envelope (" + std::to_string(text.size()) +
                       " bytes); treated as failed");
  return false;
}

}  // namespace

engine::Event<RequestType, const std::string&>
    ServerCommunicationController::OnServerRequestSuccess;
engine::Event<RequestType, int64_t, const std::string&>
    ServerCommunicationController::OnServerRequestFailed;

std::string ServerCommunicationController::GetServerURL() {
  (void)registered;
  const bool debug = engine::Application::IsDebugBuild();
  // Balancing wins once its instance exists. Before that the addresses come from the app settings,
  // where the release address is handed in as the fallback for the debug one.
  if (Balancing::Instance) {
    return debug ? Balancing::Instance->DevBackendServerUrl : Balancing::Instance->BackendServerUrl;
  }
  const std::string release = platform::AppSettings::GetString("backendUrl");
  return debug ? platform::AppSettings::GetString("backendDebugUrl", release) : release;
}

std::string ServerCommunicationController::ForLog(std::string text) {
  if (const GameState* state = GameState::Instance) {
    // The whole key is masked before the password it contains. The other way round, auth-42-pw
    // would already have lost its pw, the key would no longer match, and the part with the user id
    // would stay in the line.
    text = LogRedaction::MaskSecret(std::move(text), AuthKey());
    text = LogRedaction::MaskSecret(std::move(text), state->Password);
  }
  return text;
}

void ServerCommunicationController::SetHeaderData(platform::WebRequest& request) const {
  engine::Log::Debug("ServerRequest:" + ForLog(request.Url()));
  request.SetRequestHeader("x-jx-platform", PlatformName());
  request.SetRequestHeader("x-jx-api-version", "1.0.0");
  request.SetRequestHeader("x-jx-app-version", Helpers::GetBundleVersion());
  if (std::string authKey = AuthKey(); !authKey.empty()) {
    request.SetRequestHeader("auth-key", std::move(authKey));
  }
  if (engine::Application::IsDebugBuild()) request.SetRequestHeader("x-jx-debug", "true");
  request.SetRequestHeader("x-jx-locale", platform::Localization::CurrentLanguageCode());
  SetTransferOptions(request);
}

void ServerCommunicationController::SetTransferOptions(platform::WebRequest& request) {
  request.SetStallTimeout(StallTimeoutSeconds);
}

void ServerCommunicationController::HandleDroppedRequest(RequestType requestType) {
  const RequestDefinition* definition = RequestTable::Find(requestType);
  // The spinner goes off before the event is raised, so a handler that starts another blocking
  // request and switches it on again is not undone.
  if (definition && definition->Blocking && UI::UIWaitingSpinner::Instance) {
    UI::UIWaitingSpinner::Instance->SetActive(false);
  }
  // Nothing was sent, so no answer will come: the waiters run their failure paths now.
  engine::Log::Debug("Request dropped: " + CustomEnum::RequestTypeName(requestType) + " (no network)");
  OnServerRequestFailed.Raise(requestType, 0, DroppedRequestError);
}

bool ServerCommunicationController::DoResponseActions(BaseResponseDataStruct responseData,
                                                      int64_t responseCode,
                                                      RequestType requestType) {
  // True does not mean success: a code such as 503, or the 0 of a malformed answer, passes both
  // tests, is logged and returns true. An override has to look at responseCode or the status as
  // well.
  if (responseCode == 500 || responseCode == 404) return false;
  if (responseCode == 403) {
    engine::Log::Debug("Reset Login?");
    return false;
  }
  engine::Log::Debug("### message: [" + std::to_string(responseCode) + "] [" +
                     CustomEnum::RequestTypeName(requestType) + "] " +
                     ForLog(LogRedaction::DumpRedacted(responseData.Message)) + " " +
                     ForLog(LogRedaction::DumpRedacted(responseData.JsonData)));
  return true;
}

// The address part is taken by value because the coroutine outlives the call that starts it; a
// reference could dangle after the first co_await. The channel must stay alive too, as
// DoResponseActions is called on it at the end.
engine::Routine ServerCommunicationController::GetRequest(std::string urlpart,
                                                          RequestType requestType) {
  if (!NetworkReachable()) {
    HandleDroppedRequest(requestType);
    co_return;
  }
  const std::string url = GetServerURL() + urlpart;
  engine::Log::Debug("GetRequest: " + ForLog(url));
  auto request = platform::WebRequest::Get(url);
  SetHeaderData(*request);
  // A GET whose answer changes server state goes out once, on a connection of its own.
  const RequestDefinition* definition = RequestTable::Find(requestType);
  if (definition && definition->ChangesServerState) request->SetFreshConnection(true);
  request->Send();
  const engine::WaitForSeconds poll{PollSeconds};
  while (!request->IsDone()) co_await poll;

  const int64_t responseCode = request->ResponseCode();
  // Only a 200 carries an answer: a 204 or 304 leaves the caller with nothing, so it fails too.
  if (request->IsHttpError() || request->IsNetworkError() || responseCode != 200) {
    engine::Log::Debug("Request Error: " + ForLog(request->Error()));
    OnServerRequestFailed.Raise(requestType, responseCode, request->Error());
  }
  // A malformed answer counts as no answer at all: code 0, and nothing of it is read.
  const bool malformed = responseCode == 200 && !AnswerIsEnvelope(requestType, request->Text());
  // A 200 that carries an HTML page takes this path: the waiters get code 0 instead of 200, as
  // they do for a dropped request, and the error text tells the two apart.
  if (malformed) {
    OnServerRequestFailed.Raise(requestType, 0, kMalformedAnswer);
  } else if (responseCode == 200) {
    engine::Log::Debug("Get-Request successful!");
    OnServerRequestSuccess.Raise(requestType, request->Text());
  }
  // The body of an error answer is parsed as well; an error page that is no JSON object gives a
  // struct with status Failure. The returned bool is not used here.
  DoResponseActions(ResponseParser::ParseServerResponse(malformed ? "" : request->Text()),
                    malformed ? 0 : responseCode, requestType);
}

engine::Routine ServerCommunicationController::PostRequest(std::string urlpart,
                                                           platform::WWWForm form,
                                                           RequestType requestType) {
  // 32-bit steps of 0.1 s: at most 100 waits.
  float remaining = PostNetworkWaitSeconds;
  while (!NetworkReachable() && remaining > 0) {
    co_await engine::WaitForSeconds{PollSeconds};
    remaining -= static_cast<float>(PollSeconds);
  }
  // Asked again because the loop ends for either reason: the network is back, or the time is used
  // up.
  if (!NetworkReachable()) {
    HandleDroppedRequest(requestType);
    co_return;
  }
  co_await SendWriteRequest(platform::WebRequest::Post(GetServerURL() + urlpart, form), requestType,
                            "Post-Request Error: ", "Post-Request successful!", true);
}

engine::Routine ServerCommunicationController::PutRequest(std::string urlpart,
                                                          platform::WWWForm form,
                                                          RequestType requestType) {
  if (!NetworkReachable()) {
    HandleDroppedRequest(requestType);
    co_return;
  }
  co_await SendWriteRequest(platform::WebRequest::Put(GetServerURL() + urlpart, form.Encode()),
                            requestType, "Put-Request Error: ", "Put-Request successful!", true);
}

engine::Routine ServerCommunicationController::DeleteRequest(std::string urlpart,
                                                             RequestType requestType) {
  if (!NetworkReachable()) {
    HandleDroppedRequest(requestType);
    co_return;
  }
  // The answer body of a DELETE is not read.
  co_await SendWriteRequest(platform::WebRequest::Delete(GetServerURL() + urlpart), requestType,
                            "Request Error: ", "Delete-Request successful!", false);
}

// The shared pointer is held by value in the coroutine frame, which keeps the request alive
// through the waits. The two log lines are bare pointers and must outlive the routine; the callers
// pass string literals.
engine::Routine ServerCommunicationController::SendWriteRequest(
    std::shared_ptr<platform::WebRequest> request, RequestType requestType, const char* errorLine,
    const char* successLine, bool passBody) const {
  SetHeaderData(*request);
  request->Send();
  const engine::WaitForSeconds poll{PollSeconds};
  while (!request->IsDone()) co_await poll;

  const int64_t responseCode = request->ResponseCode();
  // Codes such as 201 and 204 count as failures here, so a DELETE answered with 204 raises
  // OnServerRequestFailed with 204.
  if (request->IsHttpError() || request->IsNetworkError() || responseCode > 200) {
    engine::Log::Debug(errorLine + ForLog(request->Error()));
    OnServerRequestFailed.Raise(requestType, responseCode, request->Error());
  }
  // DELETE passes false for passBody and skips the envelope check, so its 200 succeeds whatever
  // the body holds.
  if (responseCode == 200 && passBody && !AnswerIsEnvelope(requestType, request->Text())) {
    OnServerRequestFailed.Raise(requestType, 0, kMalformedAnswer);
  } else if (responseCode == 200) {
    engine::Log::Debug(successLine);
    // The text given to the handlers may be a temporary; a handler that needs it later has to copy
    // it.
    OnServerRequestSuccess.Raise(requestType, passBody ? request->Text() : std::string());
  }
}

}  // namespace com::ondrel::Velmora::Scripts::Server
