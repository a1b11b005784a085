// Runs one quiz round from the question fetch to the server's result: reads the questions from
// the cloud database, builds the round, moves it through its states while the quiz screen shows
// them, judges each answer on the device, reports the round to the backend and applies its
// answer. The coins are the server's to book; the device only shows them.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/DataSnapshot.h"
#include "platform/DateTime.h"
#include "quiz/QuizCategoryData.h"
#include "quiz/QuizData.h"
#include "quiz/QuizQuestion.h"
#include "quiz/QuizResult.h"
#include "server/BaseResponseDataStruct.h"
#include "server/FirebaseController.h"
#include "ui/FeedbackScreenData.h"
#include "ui/InappNotificationController.h"

namespace ScriptableObjects::Variables {
class BoolVariable;
}
namespace com::ondrel::Velmora {
class Currency;
}
namespace com::ondrel::Velmora::Offerwall {
class DailyTask;
class AppOfTheDayData;
}  // namespace com::ondrel::Velmora::Offerwall

namespace com::ondrel::Velmora::Quiz {

class QuizController : public engine::Component {
 public:
  enum class QuizState : int {
    Load = 0,
    Init = 1,
    Countdown = 2,
    NextQuestion = 3,
    ValidateAnswer = 4,
    ShowCorrectResult = 5,
    ShowWrongResult = 6,
    Finish = 7,
    AppOffer = 8,
  };

  // The kind of round; the backend's answer names the same members.
  using QuizType = Scripts::Server::QuizType;
  using Notification = Velmora::Notification::InappNotificationController::Notification;

  // One planned question of a quiz of the day and, once it arrived, its node.
  struct QuizOfTheDayQuestion {
    std::string CategoryId;
    int QuestionId = 0;
    std::optional<platform::DataSnapshot> SnapShot;
    std::string FirebasePath;
  };

  // A question of the round's sequence: question ids repeat across categories, so the pair
  // names it.
  struct SequenceEntry {
    std::string CategoryId;
    int QuestionId = 0;
    bool operator==(const SequenceEntry&) const = default;
  };

  static constexpr const char* IsQuizPausedKey = "IsQuizPaused";
  static constexpr const char* LastPlayedKey = "LastPlayed";
  // How many questions a quiz of the day plans.
  static constexpr int QuizOfTheDayQuestionCount = 10;

  static QuizController* Instance;
  // (new state, the question on screen or none), on every state assignment.
  static engine::Event<QuizState, const QuizQuestionPtr&> OnQuizStateChanged;

  // Scene references: the energy currency (the shared one unless the scene sets another) and
  // the coin boost flag (none: no boost).
  Velmora::Currency* energy = nullptr;
  ::ScriptableObjects::Variables::BoolVariable* isBoostModeActive = nullptr;

  // UTC dates on the app clock of the last finished special quizzes; unset = NullDateTime.
  platform::DateTime lastPlayedQuizOfTheDayUTC;
  platform::DateTime lastPlayedCategoryOfTheDayUTC;

  static std::string QuizStateName(QuizState state);

  // Starts a round: the database reads for its questions, then state Load.
  void LoadQuiz(QuizType quizType, QuizCategory::QuizCategoryDataPtr quizCategoryData);
  // The quiz screen is shown: state Countdown.
  void StartCountdown();
  // The countdown ended: the first question.
  void StartQuiz();
  // The next question, or the finish after the last one.
  void SetNextQuestion();
  // Judges the tapped answer on the current question, then state ValidateAnswer.
  void ValidateAnswer(const QuestionAnswer& answer);
  // Whether the answer is the current question's right one; records nothing.
  bool IsCorrectAnswer(const QuestionAnswer& answer) const;
  // State ShowCorrectResult or ShowWrongResult by the recorded verdict.
  void FinishAnswerValidation();
  // Questions the round asks: before the round is built the planned count, afterwards the
  // length of its sequence (never more than planned).
  int GetQuizQuestionCount() const;
  // The round's category, between rounds the one selected last.
  QuizCategory::QuizCategoryDataPtr GetCurrentQuizCategoryData() const {
    return currentQuizCategoryData_;
  }
  // Leaving the quiz screen: the last-played list and the category's cooldown check.
  void LeaveQuiz(bool isCancelQuiz);
  // Opens a question-report mail about the question on screen.
  void ReportCurrentQuestion();

  // After the last question: the finish request (nothing is sent for a round of no questions).
  void FinishQuiz();
  // The player aborted through the cancel dialog: the abort request.
  void QuitQuiz();
  void SendQuizResult(bool isQuit);
  // The backend's answer to a finish (isQuit false) or abort request.
  void HandleQuizResultResponse(const Scripts::Server::BaseResponseDataStruct& responseData,
                                bool isQuit);
  // The finish or abort request failed: a message, and the player may leave the quiz.
  void HandleQuizResultFailed(bool isQuit);
  // The result of the finished round, built once per round so every reader sees the same
  // best-time flag.
  QuizResult GetQuizResult();
  // The coins shown before the server answered (cancel dialog, offer panel).
  int GetTotalCoinReward() const;
  // Coins the server booked for the last finished round (0 before its answer or when not rewarded).
  int GetQuizResultReward() const { return quizResultReward_; }
  static Velmora::Notification::RewardSource GetRewardSource(QuizType quizType);
  int GetAmountOfCorrectAnswers() const { return amountOfCorrectAnswers_; }
  int GetNumberOfPendingNotifications() const {
    return static_cast<int>(pendingNotifications_.size());
  }
  const std::vector<Notification>& PendingNotifications() const { return pendingNotifications_; }

  // Whether a special quiz may be played again (24 hours after its last finish).
  bool IsQuizTypeAvailable(QuizType quizType) const;

  QuizState CurrentQuizState() const { return currentQuizState_; }
  int CurrentQuestionIndex() const { return currentQuestionIndex_; }
  QuizType CurrentQuizType() const { return currentQuizType_; }
  // The round's questions have arrived and it is built; the countdown waits for it.
  bool QuizQuestionsFetched() const;
  const QuizQuestionPtr& CurrentQuizQuestion() const { return currentQuizQuestion_; }
  const std::shared_ptr<QuizData>& CurrentQuizData() const { return currentQuizData_; }
  const std::vector<SequenceEntry>& QuizQuestionSequence() const { return quizQuestionSequence_; }
  const std::vector<QuizOfTheDayQuestion>& QuizOfTheDayQuestions() const {
    return quizCategoryOfTheDayQuestions_;
  }
  // The language + "/questions/" + category id + "/" + question id path of a question node.
  static std::string GetFirebaseQuestionPath(const std::string& categoryId, int questionId);

  static bool IsQuizPaused();
  static void SetIsQuizPaused(bool isPaused);

  // Selection of the category the next round is about: a category tile, a favourite, the
  // category of the day, a daily quiz task, a quiz banner.
  void HandleOnQuizCategoryItemSelect(QuizCategory::QuizCategoryDataPtr data);
  void HandleOnDailyTaskSelected(const Offerwall::DailyTask& task);
  void HandleOnActionBannerClicked(QuizType quizType);
  // The offer after a quiz was started (its link opens) or hidden: state Finish.
  void HandleOnQuizAppOfferStarted(const Offerwall::AppOfTheDayData* offer);
  void HandleOnQuizAppOfferVisibilityChanged(bool isVisible);

  // {"LastPlayedQuizOfTheDayUTC", "LastPlayedCategoryOfTheDayUTC"} as Unix seconds; no flush.
  void SaveValues();
  // Both dates become unset, then each stored value that is not -1 is taken.
  void LoadValues();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  // A database read issued for a load, answered in the order it was issued.
  struct PendingRead {
    int LoadNumber = 0;
    Scripts::FirebaseController::CallbackType Type{};
    std::string Path;
  };

  void SetCurrentQuizState(QuizState state);
  bool IsQuizStartValid() const;
  void LoadQuestions(const std::string& quizCategoryId);
  void LoadQuizOfTheDay();
  void IssueRead(Scripts::FirebaseController::CallbackType type, const std::string& path,
                 bool onlyEasyQuestions);
  void HandleOnDataFetched(Scripts::FirebaseController::CallbackType callbackType,
                           const platform::DataSnapshot& snapshot);
  void HandleOnDataFetchedFailed(Scripts::FirebaseController::CallbackType callbackType);
  // The load whose read this reply answers; none when no read of the quiz is waiting for it.
  std::optional<int> TakePendingRead(Scripts::FirebaseController::CallbackType callbackType,
                                     const std::string* path);
  bool IsReplyForOpenLoad(std::optional<int> loadNumber) const;
  void FetchQuizCategoryQuestionsCallback(const platform::DataSnapshot& snapshot);
  void FetchSingleQuizCategoryQuestionCallback(const platform::DataSnapshot& snapshot);
  void InitQuizFromCategoryQuestionsSnapshot();
  void InitQuizFromSingleQuestionsList();
  void InitQuiz();
  // Ends the load without a round: a message, and the player may leave.
  void FailLoad(const std::string& reason);
  int GetPlannedQuestionCount() const;
  void CreateQuestionSequence();
  QuizQuestionPtr GetNextQuestion();
  int GetCurrentQuizCategoryTotalQuestionCount() const;
  int GetCurrentQuizCategoryCooldownTarget() const;
  void ShowLeaveMessage();
  void HandleOnLeaveMessageDone(UI::FeedbackScreenType type);
  void HandleOnFeedbackScreenCallToAction(const UI::FeedbackScreenDataPtr& data);
  void HandleOnGameScreenChanged();
  // Hands the round's queued banners to the reward-notification queue.
  void HandOverNotifications();
  void HandleOnAppStartFinished();
  void LogAnalytics(const std::string& eventName, const std::string& parameter,
                    const std::string& value) const;
  Velmora::Currency& Energy() const;

  QuizState currentQuizState_ = QuizState::Load;
  QuizCategory::QuizCategoryDataPtr currentQuizCategoryData_;
  std::shared_ptr<QuizData> currentQuizData_ = std::make_shared<QuizData>();
  QuizQuestionPtr currentQuizQuestion_;
  platform::DateTime startTime_;
  int amountOfCorrectAnswers_ = 0;
  int currentQuestionIndex_ = 0;
  QuizType currentQuizType_ = QuizType::Category;
  int quizResultReward_ = 0;
  std::vector<platform::DataSnapshot> cachedQuizSnapshots_;
  std::vector<QuizOfTheDayQuestion> quizCategoryOfTheDayQuestions_;
  int totalAmountOfDataFetchedEvents_ = 0;
  int currentAmountOfDataFetchedEvents_ = 0;
  std::vector<SequenceEntry> quizQuestionSequence_;
  std::vector<Notification> pendingNotifications_;
  int64_t lastQuizStartFrameCall_ = -1;
  bool quizQuestionsFetched_ = false;

  // Each accepted load gets the next number; replies count only for the open load, which
  // closes when its round is built or it fails.
  int loadNumber_ = 0;
  bool loadOpen_ = false;
  bool roundBuilt_ = false;
  std::deque<PendingRead> pendingReads_;
  // The round has ended (the finish answer arrived, or it had no questions).
  bool roundEnded_ = false;
  // The round's finish was posted: "Quit quiz" no longer posts an abort.
  bool finishSent_ = false;
  // The player quit after the finish was posted and before its answer came.
  bool leftBeforeResult_ = false;
  // The round was loaded as a category quiz while the energy was empty.
  bool startedWithoutEnergy_ = false;
  std::optional<QuizResult> quizResult_;
  // A message dialog is up after which the player leaves the quiz screen.
  bool leaveAfterMessage_ = false;
  bool leaveRoundAfterMessage_ = false;

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Quiz
