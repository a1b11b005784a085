/*
 * Start runs a dependency check, and its success subscribes to sign-in state changes and looks at
 * the current user at once. With no user an anonymous sign-in is started, and its own state change
 * then leads back into AuthStateChanged, which stores the new user and announces the database.
 * Provider sign-ins report separately through HandleProviderSignIn. Reports that need the
 * component reach it through a weak handle on the main thread, so Awake must have created self_
 * before Start runs. The database reads and counter updates are static, use no instance state, and
 * the reads answer through the static events.
 */
#include "server/FirebaseController.h"

#include <algorithm>
#include <utility>

#include "core/Balancing.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/CloudDatabase.h"
#include "platform/CrashReporter.h"
#include "platform/GoogleSignIn.h"
#include "platform/Json.h"
#include "server/AnalyticsController.h"
#include "server/FacebookController.h"
#include "server/OneSignalController.h"
#include "server/UserServerCommunicationController.h"

namespace com::ondrel::Velmora::Scripts {

namespace {
// The lambda returns the instance pointer and the four events to their empty state, so that
// neither an old component nor old subscribers outlive the run they belong to.
const bool registered = engine::Statics::Register([] {
  FirebaseController::Instance = nullptr;
  FirebaseController::OnFirebaseDatabaseAvailable.Clear();
  FirebaseController::OnDataFetched.Clear();
  FirebaseController::OnDataFetchedFailed.Clear();
  FirebaseController::OnProviderSignInSuccessful.Clear();
});

using platform::CloudAuth;
using platform::CloudDatabase;
using Handle = std::weak_ptr<FirebaseController*>;

// This tag is sent as "True" while there is no cloud user and deleted once a user with a provider
// photo becomes current; an anonymous sign-in alone leaves it set.
constexpr const char* kNotLoggedInTag = "IsNotLoggedIn";

// Hands a worker-thread report to the main thread; it is dropped if the component is gone.
void OnMainThread(Handle handle, std::function<void(FirebaseController&)> work) {
  // The handle is locked when the posted work runs, not when it is posted, so a component
  // destroyed in between is still noticed. The locked pointer keeps only the small shared cell
  // alive, not the component itself.
  engine::MainThreadQueue::Post([handle = std::move(handle), work = std::move(work)] {
    if (auto self = handle.lock()) work(**self);
  });
}

// This is the first segment of every question path built below, so it decides which language's
// counters are changed. Without a Balancing instance it is "en".
std::string ContentLanguage() {
  return Balancing::Instance ? Balancing::Instance->GetSupportedLanguage() : std::string("en");
}

// Reads one counter from a question node, with 0 handed over as the fallback value.
int64_t Counter(const platform::DataSnapshot& question, const char* child) {
  return platform::Json::ToInt64Truncated(question.Child(child).Value(), 0);
}

// Tells a provider account from an anonymous one by its photo address alone. The match is a
// case-sensitive substring search, and an empty address counts as no provider.
bool IsProviderPhoto(const std::string& photoUrl) {
  return !photoUrl.empty() && (photoUrl.find("facebook") != std::string::npos ||
                               photoUrl.find("google") != std::string::npos);
}

}  // namespace

FirebaseController* FirebaseController::Instance = nullptr;
engine::Event<> FirebaseController::OnFirebaseDatabaseAvailable;
engine::Event<FirebaseController::CallbackType, const platform::DataSnapshot&>
    FirebaseController::OnDataFetched;
engine::Event<FirebaseController::CallbackType> FirebaseController::OnDataFetchedFailed;
engine::Event<> FirebaseController::OnProviderSignInSuccessful;

// Gives the failure log a readable name. The switch has no default, so "Unknown" is reached only
// by a value outside the enumerators.
const char* FirebaseController::CallbackTypeName(CallbackType callbackType) {
  switch (callbackType) {
    case CallbackType::QuizCategoryGenre:
      return "QuizCategoryGenre";
    case CallbackType::QuizCategory:
      return "QuizCategory";
    case CallbackType::QuizCategoryQuestions:
      return "QuizCategoryQuestions";
    case CallbackType::SingleQuizQuestion:
      return "SingleQuizQuestion";
  }
  return "Unknown";
}

void FirebaseController::Awake() {
  (void)registered;
  Instance = this;
  // The component is the only lasting owner of this cell; callbacks copy it into weak handles, and
  // releasing it in OnDestroy makes them all expire.
  self_ = std::make_shared<FirebaseController*>(this);
}

void FirebaseController::Start() {
  InitFirebase();
}

// The subscription goes first so no further state changes are asked for, then the handle expires
// so work already queued does nothing. Instance is cleared only if it still points here, because
// another component may have taken it over in its Awake.
void FirebaseController::OnDestroy() {
  authStateChanged_.Reset();
  identityServiceReady_ = false;
  self_.reset();
  if (Instance == this) Instance = nullptr;
}

// Like the two accessors after it, this reads the stored user and returns an empty string while
// there is none.
std::string FirebaseController::UserDisplayName() const {
  return firebaseUser_ ? firebaseUser_->DisplayName : std::string();
}
std::string FirebaseController::UserEmail() const {
  return firebaseUser_ ? firebaseUser_->Email : std::string();
}
std::string FirebaseController::UserPhotoUrl() const {
  return firebaseUser_ ? firebaseUser_->PhotoUrl : std::string();
}

void FirebaseController::InitFirebase() {
  engine::Log::Debug("FirebaseController | InitFirebase started...");
  Handle handle = self_;
  // The callback captures the handle instead of this, because the check may finish after the
  // component is gone.
  CloudAuth::CheckAndFixDependencies([handle](CloudAuth::DependencyStatus status) {
    OnMainThread(handle,
                 [status](FirebaseController& self) { self.HandleDependencyStatus(status); });
  });
}

// Any status but Available ends the setup here: identityServiceReady_ stays false, nothing is
// subscribed and OnFirebaseDatabaseAvailable is not raised.
void FirebaseController::HandleDependencyStatus(CloudAuth::DependencyStatus status) {
  if (status != CloudAuth::DependencyStatus::Available) {
    engine::Log::Error("Could not resolve all Firebase dependencies: " +
                       CloudAuth::DependencyStatusName(status));
    return;
  }
  engine::Log::Debug("Firebase DependencyStatus.Available");
  CloudDatabase::RootReference();
  // Must be set before the subscription and the direct call below, since AuthStateChanged returns
  // at once while it is false.
  identityServiceReady_ = true;
  Handle handle = self_;
  authStateChanged_ = CloudAuth::SubscribeStateChanged([handle] {
    OnMainThread(handle, [](FirebaseController& self) { self.AuthStateChanged(); });
  });
  // Handles the state that exists already, such as a user kept from an earlier run, without
  // relying on the subscription to report it. If both report the same user, the comparison in
  // AuthStateChanged drops the second.
  AuthStateChanged();
}

// Compares the service's current user with the stored one and acts only on a difference. On a
// first start without a user both are empty, so the call starts the anonymous sign-in and returns;
// the later state change brings the user.
void FirebaseController::AuthStateChanged() {
  if (!identityServiceReady_) return;
  engine::Log::Debug("FirebaseAuthStateChanged");
  const std::optional<CloudAuth::User> current = CloudAuth::CurrentUser();
  if (!current) {
    if (OneSignalController::Instance)
      OneSignalController::Instance->SendTag(kNotLoggedInTag, "True");
    CloudAuth::SignInAnonymously([](const CloudAuth::SignInResult& result) {
      // Only logged; the sign-in brings its own state change.
      engine::MainThreadQueue::Post([result] {
        switch (result.Status) {
          case CloudAuth::TaskStatus::Canceled:
            engine::Log::Error("SignInAnonymouslyAsync was canceled.");
            break;
          case CloudAuth::TaskStatus::Faulted:
            engine::Log::Error("SignInAnonymouslyAsync encountered an error: " + result.Error);
            break;
          case CloudAuth::TaskStatus::Completed:
            engine::Log::Debug("Firebase SignIn Successful");
            break;
        }
      });
    });
  }
  // Two missing users count as equal, as do two users with the same id. The ids are compared only
  // when both exist, so neither optional is read while empty.
  const bool same = current.has_value() == firebaseUser_.has_value() &&
                    (!current || current->UserId == firebaseUser_->UserId);
  if (same) return;
  if (current && IsProviderPhoto(current->PhotoUrl)) {
    if (OneSignalController::Instance) OneSignalController::Instance->DeleteTag(kNotLoggedInTag);
    if (FacebookController::Instance) FacebookController::Instance->LogAppEvent("LoggedIn");
    // Only ever set to true here; a later sign-out or anonymous user leaves it as it is.
    IsSignedInWithProvider = true;
    platform::CrashReporter::SetUserEmail(current->Email);
    platform::CrashReporter::SetUserName(current->DisplayName);
  }
  // The stored user surely exists here: the states differ and the current one is empty. The line
  // must stay above the assignment, which would erase the id it logs.
  if (!current) engine::Log::Debug("Signed out " + firebaseUser_->UserId);
  // Stored before the event is raised, so subscribers that ask for FirebaseUser() already get the
  // new user.
  firebaseUser_ = current;
  if (current) {
    engine::Log::Debug("Signed in " + current->UserId);
    OnFirebaseDatabaseAvailable.Raise();
  }
}

// Exchanges the access token for a cloud sign-in; the last argument makes HandleProviderSignIn log
// a cancel or an error, unlike on the Google path.
void FirebaseController::SignInWithFacebook(const std::string& accessToken) {
  Handle handle = self_;
  CloudAuth::SignInWithFacebookAccessToken(
      accessToken, [handle](const CloudAuth::SignInResult& result) {
        OnMainThread(handle, [result](FirebaseController& self) {
          self.HandleProviderSignIn(result, "Facebook", true);
        });
      });
}

void FirebaseController::SignInWithGoogle() {
  // Configuration happens once, before the first sign-in; later calls reuse it.
  if (!platform::GoogleSignIn::IsConfigured()) {
    platform::GoogleSignIn::Configure(
        {true, platform::AppSettings::GetString("googleWebClientId")});
  }
  Handle handle = self_;
  platform::GoogleSignIn::SignIn([handle](const platform::GoogleSignIn::Result& account) {
    // Canceled or failed: the player stays as they are, and nothing is logged.
    if (account.ResultStatus != platform::GoogleSignIn::Status::Success) return;
    // The account's id token is traded for a cloud sign-in in a second asynchronous step. Only the
    // handle is carried through, and the component is touched not before OnMainThread.
    CloudAuth::SignInWithGoogleIdToken(account.IdToken,
                                       [handle](const CloudAuth::SignInResult& result) {
                                         OnMainThread(handle, [result](FirebaseController& self) {
                                           self.HandleProviderSignIn(result, "Google", false);
                                         });
                                       });
  });
}

// The common end of both provider paths. Storing the user is left to AuthStateChanged; this method
// only reports the success.
void FirebaseController::HandleProviderSignIn(const CloudAuth::SignInResult& result,
                                              const std::string& provider, bool logFailures) {
  if (result.Status == CloudAuth::TaskStatus::Canceled) {
    if (logFailures) engine::Log::Error("SignInWithCredentialAsync was canceled.");
    return;
  }
  // A completed result without a user is treated as a failure, which also makes the dereference
  // below valid.
  if (result.Status == CloudAuth::TaskStatus::Faulted || !result.SignedInUser) {
    if (logFailures)
      engine::Log::Error("SignInWithCredentialAsync encountered an error: " + result.Error);
    return;
  }
  const CloudAuth::User& user = *result.SignedInUser;
  engine::Log::Debug("User signed in successfully: " + user.DisplayName + " (" + user.UserId + ")");
  // The backend is handed the cloud id before the event is raised, so subscribers may count on
  // that call having been made.
  if (auto* channel = Server::UserServerCommunicationController::Instance)
    channel->SendFirebaseID(user.UserId);
  if (AnalyticsController::Instance)
    AnalyticsController::Instance->LogEvent("UserLoggedIn", "Provider", provider);
  OnProviderSignInSuccessful.Raise();
}

void FirebaseController::GetDatabaseReference(CallbackType callbackType,
                                              const std::string& referenceString,
                                              bool onlyEasyQuestions) {
  CloudDatabase::Reference reference = CloudDatabase::GetReference(referenceString);
  // The questions answered right most often, so a new player starts with the easy ones.
  if (onlyEasyQuestions)
    reference = reference.OrderByChild("right_wrong_ratio").LimitToLast(EasyQuestionCount);
  // Only the read's type and a copy of the result go to the main thread, so overlapping reads keep
  // their own tags. Two reads of the same type cannot be told apart by the subscriber.
  CloudDatabase::GetValue(reference, [callbackType](const CloudDatabase::ReadResult& result) {
    engine::MainThreadQueue::Post([callbackType, result] {
      if (result.Ok) {
        OnGetValueTaskCompleted(callbackType, result.Snapshot);
      } else {
        OnGetValueTaskFailed(callbackType, result.Error);
      }
    });
  });
}

void FirebaseController::OnGetValueTaskCompleted(CallbackType callbackType,
                                                 const platform::DataSnapshot& snapshot) {
  OnDataFetched.Raise(callbackType, snapshot);
}

void FirebaseController::OnGetValueTaskFailed(CallbackType callbackType, const std::string& error) {
  engine::Log::Error(std::string("FirebaseController | Read for ") +
                     CallbackTypeName(callbackType) + " failed: " + error);
  OnDataFetchedFailed.Raise(callbackType);
}

void FirebaseController::IncreaseQuestionRightWrongCounter(const std::string& category,
                                                           const std::string& questionID,
                                                           bool isRight) {
  const std::string questionPath = ContentLanguage() + "/questions/" + category + "/" + questionID;
  // The update functions run on the database's thread and may run more than once: they use
  // only the value they are handed and the numbers captured before they started.
  CloudDatabase::RunTransaction(
      questionPath + "/" + (isRight ? "right" : "wrong"),
      [](CloudDatabase::MutableData& data) {
        // A counter that is not there yet starts from the fallback 0, so the first answer makes it
        // 1.
        data.Value = platform::Json::ToInt64Truncated(data.Value, 0) + 1;
        return CloudDatabase::TransactionOutcome::Success;
      },
      [questionPath](const CloudDatabase::TransactionResult&) {
        // The whole question node is read back so both counters come from one snapshot; the
        // transaction itself handled just one of them. A failed read leaves the stored ratio
        // untouched.
        CloudDatabase::GetValue(CloudDatabase::Reference(questionPath),
                                [questionPath](const CloudDatabase::ReadResult& read) {
                                  if (!read.Ok) return;
                                  const int64_t right = Counter(read.Snapshot, "right");
                                  const int64_t wrong = Counter(read.Snapshot, "wrong");
                                  // The divisor is at least 1, so a question never answered wrong
                                  // does not divide by zero: 7 right and 0 wrong give 7.0, while 3
                                  // right and 4 wrong give 0.75.
                                  const float ratio =
                                      static_cast<float>(right) /
                                      static_cast<float>(std::max<int64_t>(1, wrong));
                                  CloudDatabase::RunTransaction(
                                      questionPath + "/right_wrong_ratio",
                                      [ratio](CloudDatabase::MutableData& data) {
                                        // The ratio was fixed before the transaction began, so a
                                        // repeated run of this function writes the same number.
                                        data.Value = ratio;
                                        return CloudDatabase::TransactionOutcome::Success;
                                      },
                                      nullptr);
                                });
      });
}

}  // namespace com::ondrel::Velmora::Scripts
