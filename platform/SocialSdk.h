// The social network's SDK as the app uses it: initialise (with a completion and a hide-app
// callback), activate the app, log in with read permissions, the current access token and app
// events by name. This build has no social network: it keeps what it is asked on the device,
// and a login succeeds only with the setting "socialAccessToken", else it reports a cancel.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class SocialSdk {
 public:
  struct LoginResult {
    bool Cancelled = false;
    // Empty for a success or a cancel.
    std::string Error;
  };

  static bool IsInitialized();
  // Completes on the main thread at the next frame; onInitComplete runs whether or not the SDK
  // came up (IsInitialized tells). The app id is kept, not checked.
  static void Init(std::string appId, std::function<void()> onInitComplete,
                   std::function<void(bool isGameShown)> onHideUnity);
  static void ActivateApp();
  // Answers on the main thread at the next frame. Logged in afterwards exactly when the result
  // is neither cancelled nor an error.
  static void LogInWithReadPermissions(std::vector<std::string> permissions,
                                       std::function<void(const LoginResult&)> callback);
  static bool IsLoggedIn();
  // The current access token's text; empty when not logged in.
  static std::string AccessTokenString();
  static void LogAppEvent(const std::string& appEventName);

  // What the app asked, for tests and the debug console.
  static const std::string& AppId();
  static int ActivateCount();
  static const std::vector<std::string>& RequestedPermissions();
  static const std::vector<std::string>& AppEvents();

  // Test controls: the next initialisations fail; the next logins answer with this token
  // (empty: the player cancels) or an error.
  static void SetInitFails(bool fails);
  static void SetLoginAccessToken(std::string accessToken);
  static void SetLoginError(std::string error);

  // Forgets everything (also done when the app's static state is reset).
  static void Reset();
};

}  // namespace platform
