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
#include "server/UserServerCommunicationController.h"

namespace com::ondrel::Velmora::Scripts::Server {

namespace {

const bool registered = engine::Statics::Register([] {
  ServerCommunicationController::OnServerRequestSuccess.Clear();
  ServerCommunicationController::OnServerRequestFailed.Clear();
});

bool NetworkReachable() {
  return platform::Reachability::Current() != platform::NetworkReachability::NotReachable;
}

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

}  // namespace

engine::Event<RequestType, const std::string&>
    ServerCommunicationController::OnServerRequestSuccess;
engine::Event<RequestType, int64_t, const std::string&>
    ServerCommunicationController::OnServerRequestFailed;

std::string ServerCommunicationController::GetServerURL() {
  (void)registered;
  const bool debug = engine::Application::IsDebugBuild();
  if (Balancing::Instance)
    return debug ? Balancing::Instance->DevBackendServerUrl : Balancing::Instance->BackendServerUrl;
  return platform::AppSettings::GetString(debug ? "backendDebugUrl" : "backendUrl");
}

void ServerCommunicationController::SetHeaderData(platform::WebRequest& request) const {
  engine::Log::Debug("ServerRequest:" + request.Url());
  request.SetRequestHeader("x-jx-platform", PlatformName());
  request.SetRequestHeader("x-jx-api-version", "1.0.0");
  request.SetRequestHeader("x-jx-app-version", Helpers::GetBundleVersion());
  const GameState* state = GameState::Instance;
  if (state && UserServerCommunicationController::IsRegisteredOnServer() &&
      state->UserIdFromServer != GameState::UnregisteredUserId) {
    request.SetRequestHeader(
        "auth-key", "auth-" + std::to_string(state->UserIdFromServer) + "-" + state->Password);
  }
  if (engine::Application::IsDebugBuild()) request.SetRequestHeader("x-jx-debug", "true");
  request.SetRequestHeader("x-jx-locale", platform::Localization::CurrentLanguageCode());
}

engine::Routine ServerCommunicationController::GetRequest(std::string urlpart,
                                                          RequestType requestType) {
  if (!NetworkReachable()) co_return;
  const std::string url = GetServerURL() + urlpart;
  engine::Log::Debug("GetRequest: " + url);
  auto request = platform::WebRequest::Get(url);
  SetHeaderData(*request);
  request->Send();
  const engine::WaitForSeconds poll{0.1};
  while (!request->IsDone()) co_await poll;
  if (request->IsHttpError() || request->IsNetworkError()) {
    engine::Log::Debug("Request Error: " + request->Error());
    OnServerRequestFailed.Raise(requestType, request->ResponseCode(), request->Error());
  }
  if (request->ResponseCode() == 200) {
    engine::Log::Debug("Get-Request successful!");
    OnServerRequestSuccess.Raise(requestType, request->Text());
  }
}

engine::Routine ServerCommunicationController::PostRequest(std::string urlpart,
                                                           platform::WWWForm form,
                                                           RequestType requestType) {
  float remaining = 10.0f;
  while (!NetworkReachable() && remaining > 0) {
    co_await engine::WaitForSeconds{0.1};
    remaining -= 0.1f;
  }
  if (!NetworkReachable()) co_return;
  auto request = platform::WebRequest::Post(GetServerURL() + urlpart, form);
  SetHeaderData(*request);
  request->Send();
  const engine::WaitForSeconds poll{0.1};
  while (!request->IsDone()) co_await poll;
  if (request->IsHttpError() || request->IsNetworkError() || request->ResponseCode() > 200) {
    engine::Log::Debug("Post-Request Error: " + request->Error());
    OnServerRequestFailed.Raise(requestType, request->ResponseCode(), request->Error());
  }
  if (request->ResponseCode() == 200) {
    engine::Log::Debug("Post-Request successful!");
    OnServerRequestSuccess.Raise(requestType, request->Text());
  }
}

engine::Routine ServerCommunicationController::PutRequest(std::string urlpart,
                                                          platform::WWWForm form,
                                                          RequestType requestType) {
  if (!NetworkReachable()) co_return;
  auto request = platform::WebRequest::Put(GetServerURL() + urlpart, form.Encode());
  SetHeaderData(*request);
  request->Send();
  const engine::WaitForSeconds poll{0.1};
  while (!request->IsDone()) co_await poll;
  if (request->IsHttpError() || request->IsNetworkError() || request->ResponseCode() > 200) {
    engine::Log::Debug("Put-Request Error: " + request->Error());
    OnServerRequestFailed.Raise(requestType, request->ResponseCode(), request->Error());
  }
  if (request->ResponseCode() == 200) {
    engine::Log::Debug("Put-Request successful!");
    OnServerRequestSuccess.Raise(requestType, request->Text());
  }
}

engine::Routine ServerCommunicationController::DeleteRequest(std::string urlpart,
                                                             RequestType requestType) {
  if (!NetworkReachable()) co_return;
  auto request = platform::WebRequest::Delete(GetServerURL() + urlpart);
  SetHeaderData(*request);
  request->Send();
  const engine::WaitForSeconds poll{0.1};
  while (!request->IsDone()) co_await poll;
  if (request->IsHttpError() || request->IsNetworkError() || request->ResponseCode() > 200) {
    engine::Log::Debug("Request Error: " + request->Error());
    OnServerRequestFailed.Raise(requestType, request->ResponseCode(), request->Error());
  }
  if (request->ResponseCode() == 200) {
    engine::Log::Debug("Delete-Request successful!");
    OnServerRequestSuccess.Raise(requestType, std::string());
  }
}

}  // namespace com::ondrel::Velmora::Scripts::Server
