/*
 * Records the app's requests in one static State and answers Init and logins from work posted to
 * the main-thread queue, never inside the call itself. That work reads the test controls when it
 * runs, so a control set after the request but before its turn still takes effect. Reset starts a
 * new generation, and work posted under an older one returns without calling its callback.
 */
#include "platform/SocialSdk.h"

#include <optional>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/Device.h"

namespace platform {

namespace {

struct State {
  bool initialized = false;
  bool initFails = false;
  std::string appId;
  int activateCount = 0;
  std::vector<std::string> permissions;
  std::vector<std::string> appEvents;
  // Unset means the login falls back to the setting; set but empty means the player cancels.
  std::optional<std::string> loginToken;
  std::string loginError;
  std::string accessToken;
  // Bumped by Reset, so work posted before a reset does nothing afterwards.
  int generation = 0;
};

State& S() {
  static State state;
  return state;
}

const bool registered = engine::Statics::Register([] { SocialSdk::Reset(); });

}  // namespace

bool SocialSdk::IsInitialized() {
  return S().initialized;
}

void SocialSdk::Init(std::string appId, std::function<void()> onInitComplete,
                     std::function<void(bool)> /*onHideUnity*/) {
  (void)registered;
  // Stored right away, so AppId is correct before the completion runs.
  S().appId = std::move(appId);
  const int generation = S().generation;
  engine::MainThreadQueue::Post([generation, done = std::move(onInitComplete)] {
    if (generation != S().generation) return;
    // A failing init leaves the flag as it was, so it does not undo an earlier success.
    if (!S().initFails) S().initialized = true;
    if (done) done();
  });
}

void SocialSdk::ActivateApp() {
  ++S().activateCount;
}

void SocialSdk::LogInWithReadPermissions(std::vector<std::string> permissions,
                                         std::function<void(const LoginResult&)> callback) {
  // Holds the latest request only; each login replaces the list.
  S().permissions = std::move(permissions);
  const int generation = S().generation;
  engine::MainThreadQueue::Post([generation, callback = std::move(callback)] {
    if (generation != S().generation) return;
    LoginResult result;
    const std::string token =
        S().loginToken ? *S().loginToken : AppSettings::GetString("socialAccessToken");
    // A set error wins over a token, so SetLoginError must be given an empty string before a login
    // can succeed again.
    if (!S().loginError.empty()) {
      result.Error = S().loginError;
    } else if (token.empty()) {
      result.Cancelled = true;
      Device::TellOutside(
          "(Facebook login stand-in: no account is set in the setting socialAccessToken, so "
          "nothing is linked)");
    } else {
      S().accessToken = token;
    }
    if (callback) callback(result);
  });
}

bool SocialSdk::IsLoggedIn() {
  // Login state has no flag of its own: it follows from the token being non-empty.
  return !S().accessToken.empty();
}
std::string SocialSdk::AccessTokenString() {
  return S().accessToken;
}

void SocialSdk::LogAppEvent(const std::string& appEventName) {
  S().appEvents.push_back(appEventName);
}

const std::string& SocialSdk::AppId() {
  return S().appId;
}
int SocialSdk::ActivateCount() {
  return S().activateCount;
}
// The reference points into the shared state, so its contents change with the next login request
// and with Reset.
const std::vector<std::string>& SocialSdk::RequestedPermissions() {
  return S().permissions;
}
const std::vector<std::string>& SocialSdk::AppEvents() {
  return S().appEvents;
}

// Stays in force for all later inits until changed or Reset.
void SocialSdk::SetInitFails(bool fails) {
  S().initFails = fails;
}
void SocialSdk::SetLoginAccessToken(std::string accessToken) {
  S().loginToken = std::move(accessToken);
}
void SocialSdk::SetLoginError(std::string error) {
  S().loginError = std::move(error);
}

void SocialSdk::Reset() {
  // The counter is read before the state is replaced and then carried over. If it restarted at 0,
  // work posted in the first generation would match again and run after the reset.
  const int generation = S().generation + 1;
  S() = State{};
  S().generation = generation;
}

}  // namespace platform
