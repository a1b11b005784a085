/*
 * Keeps one signed-in user in memory and in a JSON file, and tells subscribers when that user
 * changes. Public calls first load the kept user, then post the sign-in to CloudWorker, where each
 * provider builds a User or an error and hands it to Finish. Finish updates the state and file
 * under the mutex, then reports to the caller and the listeners with the mutex released. Loading
 * must come before posting, because it also sets the path that Keep writes to.
 */
#include "platform/CloudAuth.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/CloudWorker.h"
#include "platform/Digest.h"
#include "platform/DurableFile.h"
#include "platform/Json.h"
#include "platform/Random.h"

namespace platform {
namespace {

// Shared between the list and the copies Finish takes; `alive` lets a copy skip a listener
// unsubscribed in the meantime.
struct Listener {
  std::function<void()> handler;
  bool alive = true;
};

struct Failure {
  CloudAuth::TaskStatus status;
  std::string error;
};

// The mutex guards all other fields. It also makes the struct unassignable, so the reset clears
// field by field.
struct AuthState {
  std::mutex mutex;
  bool loaded = false;
  std::string userFile;
  std::optional<CloudAuth::User> current;
  std::vector<std::shared_ptr<Listener>> listeners;
  std::deque<Failure> failures;
};

AuthState& S() {
  static AuthState state;
  return state;
}

const bool registered = engine::Statics::Register([] {
  // Waits before taking the mutex: running jobs need it in Finish, so waiting with it held would
  // deadlock. Clearing the queue afterwards also catches what those last jobs put there.
  CloudWorker::WaitForIdle();
  engine::MainThreadQueue::Clear();
  AuthState& s = S();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  s.userFile.clear();
  s.current.reset();
  for (auto& listener : s.listeners) listener->alive = false;
  s.listeners.clear();
  s.failures.clear();
});

// Indexed by the numeric value of DependencyStatus, so the order must match the enum.
const char* const kStatusNames[] = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
    "UnavailableUpdating", "UnavailableOther",
};

// Reads the kept user on first use in a run (main thread: it reads the data folder).
void EnsureLoaded() {
  (void)registered;
  AuthState& s = S();
  std::lock_guard lock(s.mutex);
  if (s.loaded) return;
  // Set before reading, so a missing or unreadable file is not tried again until the static state
  // is reset.
  s.loaded = true;
  s.userFile = CloudAuth::UserFilePath();
  const auto text = DurableFile::Read(s.userFile);
  if (!text) return;
  JsonValue record;
  // A record without a uid counts as unreadable. The file is moved aside while the message is
  // built, so dropping the log call would also leave it in place.
  if (!Json::TryParseObject(*text, record) || Json::GetString(record, "uid").empty()) {
    engine::Log::Error("CloudAuth | kept user '" + s.userFile + "' is unreadable; kept aside as '" +
                       DurableFile::MoveAside(s.userFile) + "'");
    return;
  }
  s.current =
      CloudAuth::User{Json::GetString(record, "uid"), Json::GetString(record, "displayName"),
                      Json::GetString(record, "email"), Json::GetString(record, "photoUrl"),
                      Json::GetString(record, "providerId")};
}

// With the lock held.
void Keep(AuthState& s) {
  // Passing an error code keeps a failed removal from throwing on the worker.
  std::error_code ec;
  const auto folder = std::filesystem::path(s.userFile).parent_path();
  DurableFile::CreatePrivateFolders(folder.string(), ec);
  if (!s.current) {
    std::filesystem::remove(s.userFile, ec);
    return;
  }
  JsonValue record = JsonValue::object();
  record["uid"] = s.current->UserId;
  record["displayName"] = s.current->DisplayName;
  record["email"] = s.current->Email;
  record["photoUrl"] = s.current->PhotoUrl;
  record["providerId"] = s.current->ProviderId;
  // Mode 0600 limits the file to its owner, as it holds a name and an e-mail address.
  DurableFile::WriteAtomically(s.userFile, Json::Dump(record), 0600);
}

// Worker thread: makes `user` current and notifies the listeners when that changed the user.
// A queued failure ends the sign-in instead.
void Finish(std::optional<CloudAuth::User> user, std::string error,
            const CloudAuth::SignInCallback& done) {
  AuthState& s = S();
  CloudAuth::SignInResult result;
  std::vector<std::shared_ptr<Listener>> notify;
  {
    std::lock_guard lock(s.mutex);
    // A queued failure wins even over a valid user. It is used up by this one sign-in and leaves
    // the current user and the file untouched.
    if (!s.failures.empty()) {
      result.Status = s.failures.front().status;
      result.Error = s.failures.front().error;
      s.failures.pop_front();
    } else if (!user) {
      result.Status = CloudAuth::TaskStatus::Faulted;
      result.Error = std::move(error);
    } else {
      // Only the id counts: signing in again with the same id refreshes the stored details but
      // notifies nobody.
      const bool changed = !s.current || s.current->UserId != user->UserId;
      s.current = user;
      Keep(s);
      result.Status = CloudAuth::TaskStatus::Completed;
      result.SignedInUser = user;
      // Handlers run from this copy after the lock is released, since they may call CurrentUser or
      // unsubscribe, which both lock the mutex.
      if (changed) notify = s.listeners;
    }
  }
  // The sign-in reports first, then the listeners hear of the new user.
  if (done) done(result);
  for (const auto& listener : notify) {
    // Checked at each turn, because `done` or an earlier handler may have unsubscribed this one.
    if (listener->alive) listener->handler();
  }
}

// The same prefix and credential give the same id, so a repeated sign-in is not a user change. A
// two-letter prefix plus 26 digest characters makes 28.
std::string AccountId(const std::string& prefix, const std::string& credential) {
  return prefix + Digest::SHA1(prefix + ":" + credential).substr(0, 26);
}

}  // namespace

std::string CloudAuth::DependencyStatusName(DependencyStatus status) {
  // A negative value becomes a huge index and also ends in the fallback.
  const auto index = static_cast<size_t>(status);
  return index < std::size(kStatusNames) ? kStatusNames[index] : "UnavailableOther";
}

void CloudAuth::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  EnsureLoaded();
  const std::string configured = AppSettings::GetString("cloudDependencyStatus", "Available");
  // Stays in force when the configured name matches no known status.
  DependencyStatus status = DependencyStatus::UnavailableOther;
  for (size_t i = 0; i < std::size(kStatusNames); ++i) {
    if (configured == kStatusNames[i]) status = static_cast<DependencyStatus>(i);
  }
  // The status is worked out before posting, so the worker never reads AppSettings, which has no
  // lock.
  CloudWorker::Post([status, done = std::move(done)] {
    if (done) done(status);
  });
}

std::optional<CloudAuth::User> CloudAuth::CurrentUser() {
  EnsureLoaded();
  std::lock_guard lock(S().mutex);
  return S().current;
}

engine::Subscription CloudAuth::SubscribeStateChanged(std::function<void()> handler) {
  EnsureLoaded();
  auto listener = std::make_shared<Listener>(Listener{std::move(handler), true});
  {
    std::lock_guard lock(S().mutex);
    S().listeners.push_back(listener);
  }
  // A weak pointer keeps the subscription from prolonging the handler's life; once a reset has
  // dropped the listener, unsubscribing does nothing.
  std::weak_ptr<Listener> weak = listener;
  return engine::Subscription([weak] {
    auto l = weak.lock();
    if (!l) return;
    std::lock_guard lock(S().mutex);
    // Erasing alone would not reach a copy Finish already holds.
    l->alive = false;
    auto& v = S().listeners;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (*it == l) {
        v.erase(it);
        break;
      }
    }
  });
}

void CloudAuth::SignInAnonymously(SignInCallback done) {
  EnsureLoaded();
  CloudWorker::Post([done = std::move(done)] {
    std::optional<User> user;
    {
      std::lock_guard lock(S().mutex);
      // Reuses a current anonymous user, keeping its id. After any other provider, a new anonymous
      // user replaces the current one.
      if (S().current && S().current->ProviderId == "anonymous") user = S().current;
    }
    if (!user) user = User{Random::SecureRandomHex(14), "", "", "", "anonymous"};
    Finish(user, "", done);
  });
}

void CloudAuth::SignInWithFacebookAccessToken(const std::string& accessToken, SignInCallback done) {
  EnsureLoaded();
  CloudWorker::Post([accessToken, done = std::move(done)] {
    if (accessToken.empty()) {
      return Finish(std::nullopt, "The supplied auth credential is malformed or has expired.",
                    done);
    }
    // The picture URL below skips the two-letter "fb" and uses the next 15 characters.
    const std::string id = AccountId("fb", accessToken);
    Finish(User{id, "Facebook Player", "",
                "https://graph.facebook.com/" + id.substr(2, 15) + "/picture?type=large",
                "facebook.com"},
           "", done);
  });
}

void CloudAuth::SignInWithGoogleIdToken(const std::string& idToken, SignInCallback done) {
  EnsureLoaded();
  CloudWorker::Post([idToken, done = std::move(done)] {
    // The stand-in's tokens are "gid." + the account's e-mail address.
    const std::string prefix = "gid.";
    // Rejects a token without the prefix, or with nothing after it.
    if (idToken.rfind(prefix, 0) != 0 || idToken.size() == prefix.size()) {
      return Finish(std::nullopt, "The supplied auth credential is malformed or has expired.",
                    done);
    }
    const std::string email = idToken.substr(prefix.size());
    const std::string id = AccountId("gg", email);
    // "gid.ann@mail" leaves "ann@mail" and the display name "ann". Without an "@", find returns
    // npos and the whole text becomes the name.
    Finish(User{id, email.substr(0, email.find('@')), email,
                "https://lh3.googleusercontent.com/a/" + id.substr(2), "google.com"},
           "", done);
  });
}

std::string CloudAuth::UserFilePath() {
  return engine::Application::PersistentDataPath() + "/cloud_auth.json";
}

void CloudAuth::FailNextSignIn(TaskStatus status, std::string error) {
  std::lock_guard lock(S().mutex);
  // Failures queue in order: two calls fail the next two sign-ins, whichever provider they use.
  S().failures.push_back(Failure{status, std::move(error)});
}

}  // namespace platform
