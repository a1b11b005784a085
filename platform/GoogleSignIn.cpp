/*
 * Answers sign-in requests from a stored configuration and the account named in the settings. The
 * configuration sits behind a mutex, and each request takes its own copy before the work is posted
 * to the cloud worker, where the outcome is decided and the callback runs. Configuring has to come
 * before signing in, or the request fails.
 */
#include "platform/GoogleSignIn.h"

#include <mutex>
#include <regex>

#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/CloudWorker.h"
#include "platform/Device.h"

namespace platform {
namespace {

struct SignInState {
  std::mutex mutex;
  bool configured = false;
  GoogleSignIn::Configuration configuration;
};

SignInState& S() {
  static SignInState state;
  return state;
}

// After a reset sign-in fails again until Configure is called.
const bool registered = engine::Statics::Register([] {
  std::lock_guard lock(S().mutex);
  S().configured = false;
  S().configuration = {};
});

}  // namespace

bool GoogleSignIn::IsConfigured() {
  std::lock_guard lock(S().mutex);
  return S().configured;
}

GoogleSignIn::Configuration GoogleSignIn::GetConfiguration() {
  std::lock_guard lock(S().mutex);
  return S().configuration;
}

// A later call replaces the earlier configuration. The client id is not checked here but at each
// sign-in.
void GoogleSignIn::Configure(Configuration configuration) {
  (void)registered;
  std::lock_guard lock(S().mutex);
  S().configuration = std::move(configuration);
  S().configured = true;
}

bool GoogleSignIn::IsValidWebClientId(const std::string& webClientId) {
  // Compiled once, on the first call. regex_match needs the whole text to fit, so extra characters
  // before or after the id make it invalid.
  static const std::regex form("[0-9]{12}-[a-z0-9]{32}\\.apps\\.googleusercontent\\.com");
  return std::regex_match(webClientId, form);
}

void GoogleSignIn::SignIn(std::function<void(const Result&)> done) {
  Configuration configuration;
  bool configured = false;
  {
    // The lock covers just the copying and is released before any other service is called. A later
    // Configure or reset does not affect a request already under way.
    std::lock_guard lock(S().mutex);
    configured = S().configured;
    configuration = S().configuration;
  }
  const std::string account = AppSettings::GetString("googleAccount");
  // The stand-in signs in the account the settings name; without one the player is told why
  // the tap ends at once.
  if (account.empty())
    Device::TellOutside(
        "(Google sign-in stand-in: no account is set in the setting googleAccount, so nothing is "
        "linked)");
  CloudWorker::Post([configured, configuration, account, done = std::move(done)] {
    Result result;
    // The configuration is checked before the account, so a wrong set-up is reported as Failed
    // even when no account is set.
    if (!configured || !IsValidWebClientId(configuration.WebClientId)) {
      result.ResultStatus = Status::Failed;
      result.Error = "DEVELOPER_ERROR";
    } else if (account.empty()) {
      result.ResultStatus = Status::Canceled;
    } else {
      result.ResultStatus = Status::Success;
      result.Email = account;
      // The stand-in's id token names the account; the identity service reads it back.
      if (configuration.RequestIdToken) result.IdToken = "gid." + account;
    }
    // An empty callback is allowed; a given one runs on the worker thread, so it must not assume
    // the caller's.
    if (done) done(result);
  });
}

}  // namespace platform
