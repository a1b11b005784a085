// The cloud identity service: a dependency check before first use, anonymous sign-in, sign-in
// with a social-network access token or a Google id token, the current user and a
// state-changed notification. Results and notifications come on the cloud worker thread. The
// signed-in user is kept in a file of its own in the app's data folder, so a later launch
// starts signed in.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Event.h"

namespace platform {

class CloudAuth {
 public:
  struct User {
    std::string UserId;
    std::string DisplayName;
    std::string Email;
    std::string PhotoUrl;
    std::string ProviderId;  // "anonymous", "facebook.com" or "google.com"
    bool operator==(const User&) const = default;
  };

  enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
  };
  static std::string DependencyStatusName(DependencyStatus status);

  enum class TaskStatus { Completed, Canceled, Faulted };
  struct SignInResult {
    TaskStatus Status = TaskStatus::Faulted;
    std::string Error;
    std::optional<User> SignedInUser;
  };
  using SignInCallback = std::function<void(const SignInResult&)>;

  // Reports whether the services can be used; the stand-in answers the setting
  // "cloudDependencyStatus" (a status name, "Available" when unset).
  static void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);

  // The signed-in user, if any. Any thread.
  static std::optional<User> CurrentUser();
  // Called on the worker thread after the current user changed (signed in, switched account).
  [[nodiscard]] static engine::Subscription SubscribeStateChanged(std::function<void()> handler);

  // A signed-in anonymous user stays; otherwise a new anonymous user is made.
  static void SignInAnonymously(SignInCallback done);
  // The same token always gives the same linked account; the account becomes the current user.
  static void SignInWithFacebookAccessToken(const std::string& accessToken, SignInCallback done);
  static void SignInWithGoogleIdToken(const std::string& idToken, SignInCallback done);

  // Where the signed-in user is kept: "cloud_auth.json" in the persistent data folder.
  static std::string UserFilePath();

  // Stand-in: the next sign-in ends with this status and error instead of signing in.
  static void FailNextSignIn(TaskStatus status, std::string error);
};

}  // namespace platform
