// The Google account sign-in: configured once (id token wanted, the app's web client id), it
// lets the player pick an account and returns that account's id token, on the cloud worker
// thread. The stand-in's account is the setting "googleAccount" (an e-mail address); without
// one the player is taken to have closed the picker.
#pragma once

#include <functional>
#include <string>

namespace platform {

class GoogleSignIn {
 public:
  struct Configuration {
    bool RequestIdToken = false;
    std::string WebClientId;
  };
  enum class Status { Success, Canceled, Failed };
  struct Result {
    Status ResultStatus = Status::Failed;
    std::string IdToken;
    std::string Email;
    std::string Error;
  };

  static bool IsConfigured();
  static Configuration GetConfiguration();
  static void Configure(Configuration configuration);

  // Fails with "DEVELOPER_ERROR" when not configured or when the web client id is not of the
  // form twelve digits, "-", 32 lower-case letters and digits, ".apps.googleusercontent.com".
  static void SignIn(std::function<void(const Result&)> done);

  static bool IsValidWebClientId(const std::string& webClientId);
};

}  // namespace platform
