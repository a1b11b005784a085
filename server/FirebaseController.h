// Cloud sign-in and the realtime quiz database. Signs the install in (anonymously, or with a
// Facebook or Google account on request), tells start-up when the database can be read, runs
// the quiz content reads and keeps each question's answer counters and difficulty ratio.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/CloudAuth.h"
#include "platform/DataSnapshot.h"

namespace com::ondrel::Velmora::Scripts {

class FirebaseController : public engine::Component {
 public:
  // Which read a database result answers.
  enum class CallbackType : int {
    QuizCategoryGenre = 0,
    QuizCategory = 1,
    QuizCategoryQuestions = 2,
    SingleQuizQuestion = 3
  };

  // How many questions a read for easy questions keeps.
  static constexpr int EasyQuestionCount = 30;

  static FirebaseController* Instance;

  // Raised on the main thread when a new cloud user became current; the database can be read.
  static engine::Event<> OnFirebaseDatabaseAvailable;
  // (which read, the node) when a read completed; on the main thread.
  static engine::Event<CallbackType, const platform::DataSnapshot&> OnDataFetched;
  // (which read) when a read failed; on the main thread.
  static engine::Event<CallbackType> OnDataFetchedFailed;
  // A Facebook or Google sign-in finished and was reported to the backend.
  static engine::Event<> OnProviderSignInSuccessful;

  // True once a Facebook or Google user became current; never reset within a run.
  bool IsSignedInWithProvider = false;

  // One read of the node at referenceString; the outcome comes through OnDataFetched or
  // OnDataFetchedFailed, tagged with callbackType. With onlyEasyQuestions the node's children
  // are ordered by "right_wrong_ratio" and the EasyQuestionCount most often answered right kept.
  static void GetDatabaseReference(CallbackType callbackType, const std::string& referenceString,
                                   bool onlyEasyQuestions);
  // Adds one to the question's "right" or "wrong" counter and then recomputes its
  // "right_wrong_ratio". Fire and forget.
  static void IncreaseQuestionRightWrongCounter(const std::string& category,
                                                const std::string& questionID, bool isRight);

  void SignInWithFacebook(const std::string& accessToken);
  void SignInWithGoogle();

  // The current cloud user as this component last saw it (none before the first sign-in).
  const std::optional<platform::CloudAuth::User>& FirebaseUser() const { return firebaseUser_; }
  std::string UserDisplayName() const;
  std::string UserEmail() const;
  std::string UserPhotoUrl() const;

  static const char* CallbackTypeName(CallbackType callbackType);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitFirebase();
  void HandleDependencyStatus(platform::CloudAuth::DependencyStatus status);
  void AuthStateChanged();
  void HandleProviderSignIn(const platform::CloudAuth::SignInResult& result,
                            const std::string& provider, bool logFailures);
  static void OnGetValueTaskCompleted(CallbackType callbackType,
                                      const platform::DataSnapshot& snapshot);
  static void OnGetValueTaskFailed(CallbackType callbackType, const std::string& error);

  bool identityServiceReady_ = false;
  std::optional<platform::CloudAuth::User> firebaseUser_;
  engine::Subscription authStateChanged_;
  std::shared_ptr<FirebaseController*> self_;
};

}  // namespace com::ondrel::Velmora::Scripts
