/*
 * Sends quiz results and scores and routes the outcome of a result back to the quiz round.
 * SendQuizResult starts the request and raises the spinner; the matching success or failure event
 * lowers it and calls QuizController, telling it whether the round was quit. Both handlers filter
 * by request type, so a score sent with SendQuizScore ends without touching the spinner or the
 * round.
 */
#include "server/QuizServerCommunicationController.h"

#include "engine/Log.h"
#include "engine/Statics.h"
#include "quiz/QuizController.h"
#include "server/QuizResponseParser.h"
#include "ui/UIWaitingSpinner.h"

namespace com::ondrel::Velmora::Scripts::Server {

namespace {

// The callback given to engine::Statics clears the static pointer, so a reset leaves no stale
// instance behind.
const bool registered =
    engine::Statics::Register([] { QuizServerCommunicationController::Instance = nullptr; });

void SetSpinner(bool isActive) {
  // Does nothing when no spinner exists, so requests also work in a scene without one.
  if (UI::UIWaitingSpinner::Instance) UI::UIWaitingSpinner::Instance->SetActive(isActive);
}

}  // namespace

QuizServerCommunicationController* QuizServerCommunicationController::Instance = nullptr;

// The result is the wire name and has to stay in step with the names the quiz answer parser looks
// up; renaming one side alone would make answers fall back to Category.
std::string QuizServerCommunicationController::QuizTypeName(QuizType quizType) {
  switch (quizType) {
    case QuizType::Category:
      return "Category";
    case QuizType::CategoryOfTheDay:
      return "CategoryOfTheDay";
    case QuizType::QuizOfTheDay:
      return "QuizOfTheDay";
  }
  // Reached only by a value outside the enum: a cast 7 is sent as "7", a name the answer parser
  // does not know.
  return std::to_string(static_cast<int>(quizType));
}

void QuizServerCommunicationController::Awake() {
  (void)registered;
  Instance = this;
}

void QuizServerCommunicationController::OnDestroy() {
  // A later instance may already have taken the pointer in its Awake; that one must not be
  // cleared.
  if (Instance == this) Instance = nullptr;
}

void QuizServerCommunicationController::OnEnable() {
  // Subscribed while enabled and released in OnDisable, so each enabling adds one handler per
  // event and not a second set.
  subscriptions_ +=
      OnServerRequestSuccess.Subscribe([this](RequestType type, const std::string& content) {
        HandleOnServerRequestSuccess(type, content);
      });
  subscriptions_ += OnServerRequestFailed.Subscribe(
      [this](RequestType type, int64_t code, const std::string& error) {
        HandleOnServerRequestFailed(type, code, error);
      });
}

void QuizServerCommunicationController::OnDisable() {
  subscriptions_.Clear();
}

void QuizServerCommunicationController::SendQuizResult(std::string category,
                                                       int correctQuestionCount,
                                                       int totalQuestionCount, bool isQuit,
                                                       QuizType quizType) {
  platform::WWWForm form;
  form.AddField("category", std::move(category));
  form.AddField("correct_question_count", correctQuestionCount);
  form.AddField("total_question_count", totalQuestionCount);
  form.AddField("quiz_type", QuizTypeName(quizType));
  // Both branches send the same form; only the path and the request type differ. The type is what
  // later tells the handlers that the round was quit.
  if (isQuit)
    StartCoroutine(PostRequest("quiz/finishes/aborts", std::move(form), RequestType::QuizQuit));
  else
    StartCoroutine(PostRequest("quiz/finishes", std::move(form), RequestType::QuizResult));
  SetSpinner(true);
}

void QuizServerCommunicationController::SendQuizScore(std::string categoryId, int score,
                                                      std::string email) {
  platform::WWWForm form;
  form.AddField("score", score);
  form.AddField("email", std::move(email));
  form.AddField("category_id", std::move(categoryId));
  StartCoroutine(PostRequest("quiz/scores", std::move(form), RequestType::SendQuizScore));
}

void QuizServerCommunicationController::HandleOnServerRequestSuccess(
    RequestType requestType, const std::string& requestContent) {
  const BaseResponseDataStruct answer = QuizResponseParser::ParseServerResponse(requestContent);
  if (requestType != RequestType::QuizQuit && requestType != RequestType::QuizResult) return;
  // Lowered before the round is told, and also when no QuizController is left to take the answer.
  SetSpinner(false);
  if (auto* quiz = Quiz::QuizController::Instance)
    quiz->HandleQuizResultResponse(answer, requestType == RequestType::QuizQuit);
}

void QuizServerCommunicationController::HandleOnServerRequestFailed(RequestType requestType,
                                                                    int64_t responseCode,
                                                                    const std::string& errorMsg) {
  // Logged ahead of the type filter, so a failed score report leaves a trace here although nothing
  // else reacts to it.
  engine::Log::Debug(CustomEnum::RequestTypeName(requestType) + " failed Code: " +
                     std::to_string(responseCode) + " Message: " + ForLog(errorMsg));
  if (requestType != RequestType::QuizQuit && requestType != RequestType::QuizResult) return;
  // Needed here as well as on success, or a failed report would leave the spinner up.
  SetSpinner(false);
  // The round lets the player leave with a message instead of waiting for an answer that will
  // not come.
  if (auto* quiz = Quiz::QuizController::Instance)
    quiz->HandleQuizResultFailed(requestType == RequestType::QuizQuit);
}

}  // namespace com::ondrel::Velmora::Scripts::Server
