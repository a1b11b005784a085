/*
 * Runs one quiz round from the request to the booked result. LoadQuiz resets the round and issues
 * database reads, the reply handlers match each reply to its load, and InitQuiz fixes the question
 * sequence. After the countdown, SetNextQuestion, ValidateAnswer and FinishAnswerValidation step
 * through the questions until FinishQuiz or QuitQuiz reports to the server. The server's answer
 * then updates energy, rewards and play times, while reward banners wait in pendingNotifications_
 * until the quiz screen is left. State changes go through SetCurrentQuizState, which tells the
 * listeners.
 */
#include "quiz/QuizController.h"

#include <algorithm>
#include <utility>

#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "core/BoolVariable.h"
#include "core/Helpers.h"
#include "core/PlayerStats.h"
#include "core/TimeController.h"
#include "economy/Currency.h"
#include "economy/EnergyController.h"
#include "economy/PayoutController.h"
#include "economy/ServerBalance.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "offers/ActivitiesController.h"
#include "offers/AppOfTheDayData.h"
#include "offers/AppOfferController.h"
#include "offers/DailyTask.h"
#include "offers/InfluencerController.h"
#include "offers/OfferFeedValues.h"
#include "offers/UIDailyTaskEntry.h"
#include "platform/CrashReporter.h"
#include "platform/Device.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/WWWForm.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/SpecialQuizController.h"
#include "quiz/TutorialController.h"
#include "quiz/UIFavoriteCategoryEntry.h"
#include "quiz/UIQuizAppOffer.h"
#include "quiz/UIQuizCategoryItem.h"
#include "quiz/UIQuizCountdown.h"
#include "quiz/UserExperienceData.h"
#include "server/AnalyticsController.h"
#include "server/FacebookController.h"
#include "server/QuizServerCommunicationController.h"
#include "server/ResponseFieldReader.h"
#include "ui/UIActionBanner.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"
#include "ui/UIWaitingSpinner.h"

namespace com::ondrel::Velmora::Quiz {

using QuizCategory::QuizCategoryController;
using QuizCategory::QuizCategoryData;
using QuizCategory::QuizCategoryDataPtr;
using Scripts::AnalyticsController;
using Scripts::EnergyController;
using Scripts::FirebaseController;
using Scripts::Helpers;
using Scripts::Server::QuizServerCommunicationController;
using Tutorial::TutorialController;
using CallbackType = FirebaseController::CallbackType;
using InappNotificationController = Notification::InappNotificationController;
using RewardSource = Notification::RewardSource;

QuizController* QuizController::Instance = nullptr;
engine::Event<QuizController::QuizState, const QuizQuestionPtr&> QuizController::OnQuizStateChanged;

namespace {

const bool registered = engine::Statics::Register([] {
  QuizController::Instance = nullptr;
  QuizController::OnQuizStateChanged.Clear();
});

std::string Language() {
  return Balancing::Instance ? Balancing::Instance->GetSupportedLanguage() : "en";
}

// Without a Balancing instance the reference points to one set of default values, made on first
// use and kept for the rest of the run.
const BalancingValues& Tuning() {
  static const BalancingValues defaults;
  return Balancing::Instance ? static_cast<const BalancingValues&>(*Balancing::Instance) : defaults;
}

// "a//b/" and "/a/b" name the node "a/b", as the database's snapshots write it.
std::string NormalizedPath(const std::string& path) {
  // Cuts at each slash and keeps only the pieces that are not empty. For "a//b/" the pieces are
  // "a", an empty one, "b" and an empty one at the end, which gives "a/b".
  std::string out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) {
      if (!out.empty()) out += '/';
      out.append(path, start, end - start);
    }
    // The last piece ends at size(), so start becomes size() + 1 and the loop stops.
    start = end + 1;
  }
  return out;
}

// URL escaping of the UTF-8 text with a space written as "%20", never "+".
std::string MyEscapeURL(const std::string& text) {
  // The exchange below relies on a plus sign of the text itself being escaped already, so that
  // each remaining "+" is a space. Mail links need this because they take "+" literally.
  std::string escaped = platform::WWWForm::EncodeComponent(text);
  std::string out;
  for (char c : escaped) {
    if (c == '+')
      out += "%20";
    else
      out += c;
  }
  return out;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // An empty search text is found at every position, so the loop below would never end.
  if (from.empty()) return;
  // The search goes on behind the inserted text. A replacement that contains the placeholder
  // itself is therefore not replaced again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void SetSpinner(bool isActive) {
  if (UI::UIWaitingSpinner::Instance) UI::UIWaitingSpinner::Instance->SetActive(isActive);
}

bool IsInTutorial() {
  return TutorialController::IsInTutorial();
}

}  // namespace

// The switch has no default branch, so a compiler can point out a new state without a name; a
// value outside the enum is shown as its number.
std::string QuizController::QuizStateName(QuizState state) {
  switch (state) {
    case QuizState::Load:
      return "Load";
    case QuizState::Init:
      return "Init";
    case QuizState::Countdown:
      return "Countdown";
    case QuizState::NextQuestion:
      return "NextQuestion";
    case QuizState::ValidateAnswer:
      return "ValidateAnswer";
    case QuizState::ShowCorrectResult:
      return "ShowCorrectResult";
    case QuizState::ShowWrongResult:
      return "ShowWrongResult";
    case QuizState::Finish:
      return "Finish";
    case QuizState::AppOffer:
      return "AppOffer";
  }
  return std::to_string(static_cast<int>(state));
}

// --- lifecycle ---

void QuizController::Awake() {
  (void)registered;
  Instance = this;
  // A currency that was set beforehand is kept; the shared energy is only the fallback.
  if (!energy) energy = &Currency::GetShared(CurrencyType::Energy);
}

void QuizController::OnDestroy() {
  // Leaves Instance alone when another controller has taken it over in the meantime.
  if (Instance == this) Instance = nullptr;
}

void QuizController::OnEnable() {
  // The handlers capture this, so they are all held in one collection that OnDisable empties
  // before the component goes away.
  subscriptions_ += FirebaseController::OnDataFetched.Subscribe(
      [this](CallbackType type, const platform::DataSnapshot& snapshot) {
        HandleOnDataFetched(type, snapshot);
      });
  subscriptions_ += FirebaseController::OnDataFetchedFailed.Subscribe(
      [this](CallbackType type) { HandleOnDataFetchedFailed(type); });
  // Both the button and the closing of the error message end in HandleOnLeaveMessageDone; its flag
  // makes the second of the two do nothing.
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const UI::FeedbackScreenDataPtr& data) { HandleOnFeedbackScreenCallToAction(data); });
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenClosed.Subscribe(
      [this](UI::FeedbackScreenType type) { HandleOnLeaveMessageDone(type); });
  subscriptions_ += UIQuizCountdown::OnQuizCountdownFinished.Subscribe([this] { StartQuiz(); });
  subscriptions_ += UIQuizAppOffer::OnQuizAppOfferStarted.Subscribe(
      [this](const Offerwall::AppOfTheDayData* offer) { HandleOnQuizAppOfferStarted(offer); });
  subscriptions_ += UIQuizAppOffer::OnQuizAppOfferVisibilityChanged.Subscribe(
      [this](bool isVisible) { HandleOnQuizAppOfferVisibilityChanged(isVisible); });
  subscriptions_ += UI::UIController::OnGameScreenChanged.Subscribe(
      [this](UI::UIController::GameScreen, UI::UIController::GameScreenTab,
             const UI::UIController::Params&) { HandleOnGameScreenChanged(); });
  subscriptions_ +=
      AppStartController::OnAppStartFinished.Subscribe([this] { HandleOnAppStartFinished(); });
  // Tiles, favourite entries and special quizzes all set the same current category, so the last
  // pick of any of them counts.
  subscriptions_ += QuizCategory::UIQuizCategoryItem::OnQuizCategoryItemSelect.Subscribe(
      [this](const QuizCategoryDataPtr& data) { HandleOnQuizCategoryItemSelect(data); });
  subscriptions_ += QuizCategory::UIFavoriteCategoryEntry::OnQuizCategoryItemSelected.Subscribe(
      [this](const QuizCategoryDataPtr& data) { HandleOnQuizCategoryItemSelect(data); });
  subscriptions_ += Offerwall::UIDailyTaskEntry::OnDailyTaskSelected.Subscribe(
      [this](const Offerwall::DailyTask& task) { HandleOnDailyTaskSelected(task); });
  subscriptions_ += SpecialQuizController::OnSpecialQuizCategorySelected.Subscribe(
      [this](const QuizCategoryDataPtr& data) { HandleOnQuizCategoryItemSelect(data); });
  subscriptions_ += UI::UIActionBanner::OnActionBannerClicked.Subscribe(
      [this](QuizType quizType) { HandleOnActionBannerClicked(quizType); });
}

void QuizController::OnDisable() {
  subscriptions_.Clear();
}

void QuizController::OnApplicationPause(bool paused) {
  // Pausing on the quiz screen stores the flag and resuming clears it. A flag that is still set at
  // the next app start therefore means that the app ended during a paused quiz.
  SetIsQuizPaused(paused &&
                  UI::UIController::CurrentGameScreen() == UI::UIController::GameScreen::Quiz);
}

bool QuizController::IsQuizPaused() {
  return platform::PlayerPrefs::GetInt(IsQuizPausedKey, 0) != 0;
}

void QuizController::SetIsQuizPaused(bool isPaused) {
  platform::PlayerPrefs::SetInt(IsQuizPausedKey, isPaused ? 1 : 0);
}

void QuizController::HandleOnAppStartFinished() {
  if (!IsQuizPaused()) return;
  if (AnalyticsController::Instance)
    AnalyticsController::Instance->LogEvent("QuizCancelledByGameQuit");
  // Cleared after it was reported, so the same lost quiz is not logged again at the next start.
  SetIsQuizPaused(false);
}

Currency& QuizController::Energy() const {
  // Covers calls that come before Awake has set the pointer.
  return energy ? *energy : Currency::GetShared(CurrencyType::Energy);
}

void QuizController::LogAnalytics(const std::string& eventName, const std::string& parameter,
                                  const std::string& value) const {
  if (AnalyticsController::Instance)
    AnalyticsController::Instance->LogEvent(eventName, parameter, value);
}

// --- state ---

void QuizController::SetCurrentQuizState(QuizState state) {
  engine::Log::Debug("QuizState | " + QuizStateName(currentQuizState_) + " -> " +
                     QuizStateName(state));
  // Stored before the event is raised, so a listener that asks for the state, or sets the next
  // one, already works with the new value.
  currentQuizState_ = state;
  OnQuizStateChanged.Raise(state, currentQuizQuestion_);
}

// --- category selection ---

void QuizController::HandleOnQuizCategoryItemSelect(QuizCategoryDataPtr data) {
  currentQuizCategoryData_ = std::move(data);
}

void QuizController::HandleOnDailyTaskSelected(const Offerwall::DailyTask& task) {
  // Tasks of other kinds must not change the category of the quiz.
  if (task.Type != Offerwall::DailyTaskType::Quiz) return;
  if (auto* catalogue = QuizCategoryController::Instance)
    currentQuizCategoryData_ = catalogue->GetQuizCategoryById(task.Category);
}

void QuizController::HandleOnActionBannerClicked(QuizType quizType) {
  currentQuizType_ = quizType;
}

void QuizController::HandleOnFeedbackScreenCallToAction(const UI::FeedbackScreenDataPtr& data) {
  if (!data) return;
  if (data->Type == UI::FeedbackScreenType::QuizOfTheDay) {
    // The category may be null here: the quiz of the day is the one type that LoadQuiz accepts
    // without one.
    LoadQuiz(QuizType::QuizOfTheDay, currentQuizCategoryData_);
    return;
  }
  if (data->Type == UI::FeedbackScreenType::CancelQuiz) {
    // "Quit quiz" aborts the round under way.
    QuitQuiz();
    return;
  }
  // Any dialog other than the error message is ignored there, so the start and purchase dialogs
  // are left to the category lists.
  HandleOnLeaveMessageDone(data->Type);
}

// --- loading ---

void QuizController::LoadQuiz(QuizType quizType, QuizCategoryDataPtr quizCategoryData) {
  // Refuses a load that cannot run, clears what the last round left behind, issues the reads and
  // raises the Load state. A category of the day is exempt from the frame rule below: it is
  // neither stopped by it nor recorded for it.
  const int64_t frame = engine::Time::FrameCount();
  // Several listeners answer the same dialog's call-to-action (category screens; this round and
  // the special-quiz prompt for the quiz of the day); the first accepted load of a frame wins.
  if (quizType != QuizType::CategoryOfTheDay && lastQuizStartFrameCall_ == frame) {
    engine::Log::Debug("LoadQuiz | A category quiz was already started in this frame");
    return;
  }
  // The other types read their questions by category id. The quiz of the day draws its own
  // questions and makes a category record later if there is none.
  if (quizType != QuizType::QuizOfTheDay && !quizCategoryData) {
    engine::Log::Warning("Unable to Load Quiz-Type " +
                         QuizServerCommunicationController::QuizTypeName(quizType) +
                         ", because given QuizCategoryData is null!");
    return;
  }
  // Category and type have to be set before IsQuizStartValid, which reads both.
  currentQuizCategoryData_ = std::move(quizCategoryData);
  currentQuestionIndex_ = 0;
  currentQuizType_ = quizType;
  if (!IsQuizStartValid()) {
    engine::Log::Warning("[WARNING] Quiz is not valid, because in cooldown!");
    return;
  }
  // Recorded only now, so a refused load cannot swallow a valid one of the same frame.
  if (quizType != QuizType::CategoryOfTheDay) lastQuizStartFrameCall_ = frame;

  engine::Log::Debug("LoadQuiz");
  // The round gets a new object, so questions of the previous one cannot mix with those about to
  // arrive.
  currentQuizData_ = std::make_shared<QuizData>();
  cachedQuizSnapshots_.clear();
  quizQuestionSequence_.clear();
  currentQuizQuestion_.reset();
  quizResult_.reset();
  quizResultReward_ = 0;
  // Noted at the start, because the server's answer changes the energy before GetQuizResult passes
  // this on.
  startedWithoutEnergy_ = quizType == QuizType::Category && Energy().IsEmpty(false);
  roundBuilt_ = false;
  roundEnded_ = false;
  finishSent_ = false;
  leftBeforeResult_ = false;
  leaveAfterMessage_ = false;
  // Reads still waiting keep the number of their own load, so their late replies no longer match
  // and are dropped.
  ++loadNumber_;
  // Has to be set before the reads are issued: a load without any questions fails inside the call
  // below and clears it again.
  loadOpen_ = true;

  if (quizType == QuizType::QuizOfTheDay)
    LoadQuizOfTheDay();
  else
    LoadQuestions(currentQuizCategoryData_->ID);
  // InitQuiz clears the flag too, so the Load state can never be raised on top of a later one.
  if (!loadOpen_) return;  // the load failed at once and said so
  SetCurrentQuizState(QuizState::Load);
}

bool QuizController::IsQuizStartValid() const {
  // The quiz of the day mixes questions of many categories, so the cooldown of the selected one
  // does not block it.
  if (currentQuizType_ == QuizType::QuizOfTheDay) return true;
  return !(currentQuizCategoryData_ && currentQuizCategoryData_->IsInCooldown());
}

void QuizController::IssueRead(CallbackType type, const std::string& path, bool onlyEasyQuestions) {
  // Noted before the request goes out, so the entry exists whenever the reply comes. The path is
  // normalised to compare equal to the path of the snapshot.
  pendingReads_.push_back(PendingRead{loadNumber_, type, NormalizedPath(path)});
  FirebaseController::GetDatabaseReference(type, path, onlyEasyQuestions);
}

void QuizController::LoadQuestions(const std::string& quizCategoryId) {
  // Blocks StartQuiz until the reply to this read has been handled.
  quizQuestionsFetched_ = false;
  const std::string path = Language() + "/questions/" + quizCategoryId;
  // First-time users get the easy questions.
  const bool onlyEasyQuestions = Tutorial::UserExperienceData::GetShared().IsFirstTimeUser();
  IssueRead(CallbackType::QuizCategoryQuestions, path, onlyEasyQuestions);
  engine::Log::Debug("LoadQuestions: " + path);
  LogAnalytics("QuizLoaded", "QuizCategoryId", quizCategoryId);
}

std::string QuizController::GetFirebaseQuestionPath(const std::string& categoryId, int questionId) {
  // For language "en", category "c" and question 7 this gives "en/questions/c/7".
  return Language() + "/questions/" + categoryId + "/" + std::to_string(questionId);
}

void QuizController::LoadQuizOfTheDay() {
  // Draws the questions first, as pairs of category and question id, and then reads each one by
  // its own path. The list stays in drawing order, which is also the order of the quiz.
  quizCategoryOfTheDayQuestions_.clear();
  auto* catalogue = QuizCategoryController::Instance;
  std::vector<std::string> ids;
  if (catalogue) ids = catalogue->GetListOfAllAvailableQuizCategoryIds();
  // The words count anywhere in the id, so "season_x" and "my_season" are both left out of the
  // mix.
  std::erase_if(ids, [](const std::string& id) {
    return id.find("influencer") != std::string::npos || id.find("season") != std::string::npos;
  });
  // Decides the order in which the categories take their turns below.
  Helpers::Shuffle(ids);
  platform::Random::InitState(static_cast<int>(engine::Time::FrameCount()));

  // The categories take turns in their shuffled order. Each draw picks a question id from 0 to
  // the category's count - 1 that this quiz has not drawn yet; a category without questions
  // left is passed over, so a small catalogue gives a shorter quiz rather than repeats.
  struct Pool {
    std::string CategoryId;
    // The question ids this category can still give. A drawn id is erased, so it cannot come up
    // twice.
    std::vector<int> Unused;
  };
  std::vector<Pool> pools;
  for (const std::string& id : ids) {
    // The catalogue cannot be null here: without it the list of ids is empty and the loop does not
    // run.
    auto category = catalogue->GetQuizCategoryById(id);
    if (!category || category->QuestionCount <= 0) continue;
    Pool pool{id, {}};
    for (int q = 0; q < category->QuestionCount; ++q) pool.Unused.push_back(q);
    pools.push_back(std::move(pool));
  }
  size_t turn = 0;
  // With A holding one question and B two, the draws are A, B and, since A is empty by then, B
  // again. The next search finds nothing and the quiz ends up with three questions.
  while (static_cast<int>(quizCategoryOfTheDayQuestions_.size()) < QuizOfTheDayQuestionCount) {
    bool drawn = false;
    // Tries each pool once, beginning with the one whose turn it is. Without any pools the body
    // never runs, so the division by their number is never reached.
    for (size_t tried = 0; tried < pools.size() && !drawn; ++tried) {
      Pool& pool = pools[(turn + tried) % pools.size()];
      if (pool.Unused.empty()) continue;
      // The pick is used as an index, so the upper end of the range must be exclusive.
      const int pick = platform::Random::Range(0, static_cast<int>(pool.Unused.size()));
      const int questionId = pool.Unused[static_cast<size_t>(pick)];
      pool.Unused.erase(pool.Unused.begin() + pick);
      quizCategoryOfTheDayQuestions_.push_back(
          {pool.CategoryId, questionId, std::nullopt,
           GetFirebaseQuestionPath(pool.CategoryId, questionId)});
      // The next turn goes to the pool after the one that gave a question, not after the one that
      // was tried first.
      turn = (turn + tried + 1) % pools.size();
      drawn = true;
    }
    if (!drawn) break;
  }

  currentAmountOfDataFetchedEvents_ = 0;
  // The round is built once the fetched count reaches this total. A question that cannot be read
  // lowers the total instead of raising the count.
  totalAmountOfDataFetchedEvents_ = static_cast<int>(quizCategoryOfTheDayQuestions_.size());
  if (quizCategoryOfTheDayQuestions_.empty()) {
    FailLoad("QuizController | No category has questions for a quiz of the day");
    return;
  }
  for (const QuizOfTheDayQuestion& entry : quizCategoryOfTheDayQuestions_) {
    IssueRead(CallbackType::SingleQuizQuestion, entry.FirebasePath, false);
    engine::Log::Debug("Load single question: " + entry.FirebasePath);
  }
}

std::optional<int> QuizController::TakePendingRead(CallbackType callbackType,
                                                   const std::string* path) {
  // Without a path the oldest waiting read of the type is taken, because new reads are added at
  // the end.
  const std::string normalized = path ? NormalizedPath(*path) : std::string();
  for (auto it = pendingReads_.begin(); it != pendingReads_.end(); ++it) {
    if (it->Type != callbackType) continue;
    if (path && it->Path != normalized) continue;
    // Copied out first, since the erase makes the iterator invalid.
    const int loadNumber = it->LoadNumber;
    pendingReads_.erase(it);
    return loadNumber;
  }
  return std::nullopt;
}

bool QuizController::IsReplyForOpenLoad(std::optional<int> loadNumber) const {
  // All three have to hold: a read was waiting, it belongs to the latest load, and that load is
  // neither built nor failed. After load 4 has begun, a reply to load 3 fails the second test.
  return loadNumber && *loadNumber == loadNumber_ && loadOpen_;
}

void QuizController::HandleOnDataFetched(CallbackType callbackType,
                                         const platform::DataSnapshot& snapshot) {
  if (callbackType != CallbackType::QuizCategoryQuestions &&
      callbackType != CallbackType::SingleQuizQuestion)
    return;
  // The entry is taken even if the reply is then ignored. When the same category is loaded twice,
  // the first reply uses up the entry of the first load and the second reply finds that of the
  // second.
  const std::optional<int> loadNumber = TakePendingRead(callbackType, &snapshot.Path());
  if (!IsReplyForOpenLoad(loadNumber)) {
    engine::Log::Debug("QuizController - Fetch | Ignored a reply that no open load waits for: " +
                       snapshot.Path());
    return;
  }
  if (callbackType == CallbackType::QuizCategoryQuestions)
    FetchQuizCategoryQuestionsCallback(snapshot);
  else
    FetchSingleQuizCategoryQuestionCallback(snapshot);
}

void QuizController::HandleOnDataFetchedFailed(CallbackType callbackType) {
  if (callbackType != CallbackType::QuizCategoryQuestions &&
      callbackType != CallbackType::SingleQuizQuestion)
    return;
  // Reads are answered in the order they were issued, so the failure answers the oldest one
  // still waiting.
  std::string path;
  // The path is looked up before TakePendingRead removes the entry, because the failure event
  // itself does not carry one.
  for (const PendingRead& read : pendingReads_) {
    if (read.Type == callbackType) {
      path = read.Path;
      break;
    }
  }
  const std::optional<int> loadNumber = TakePendingRead(callbackType, nullptr);
  if (!IsReplyForOpenLoad(loadNumber)) return;
  if (callbackType == CallbackType::QuizCategoryQuestions) {
    // A category quiz rests on a single read, so losing it ends the load.
    FailLoad("QuizController - Fetch | Unable to read questions from path: " + path);
    return;
  }
  // A lost single question shortens the quiz of the day instead of holding it up.
  FetchSingleQuizCategoryQuestionCallback(platform::DataSnapshot(path, platform::JsonValue()));
}

void QuizController::FetchQuizCategoryQuestionsCallback(const platform::DataSnapshot& snapshot) {
  // Set even for an empty reply; QuizQuestionsFetched therefore asks for a built round as well.
  quizQuestionsFetched_ = true;
  if (!snapshot.HasChildren()) {
    FailLoad("QuizController - No questions available for category " +
             (currentQuizCategoryData_ ? currentQuizCategoryData_->ID : std::string()));
    return;
  }
  if (currentQuizType_ == QuizType::QuizOfTheDay) return;
  cachedQuizSnapshots_.push_back(snapshot);
  InitQuizFromCategoryQuestionsSnapshot();
}

void QuizController::InitQuizFromCategoryQuestionsSnapshot() {
  for (const platform::DataSnapshot& node : cachedQuizSnapshots_)
    currentQuizData_->InitQuestions(node, node.Key());
  // The node had children, yet none of them became a question, so there is nothing to play.
  if (currentQuizData_->GetTotalQuestionCount() == 0) {
    FailLoad("QuizController - No readable question for category " +
             (currentQuizCategoryData_ ? currentQuizCategoryData_->ID : std::string()));
    return;
  }
  InitQuiz();
}

void QuizController::FetchSingleQuizCategoryQuestionCallback(
    const platform::DataSnapshot& snapshot) {
  // Finds the drawn question by its path, stores or drops it, and builds the round when no
  // question is outstanding any more.
  const std::string path = NormalizedPath(snapshot.Path());
  // The reply holds the question with its right answer: only a debug build logs it whole.
  engine::Log::Debug("QuizController - Fetch | SingleQuizCategoryQuestionCallback: " +
                     (engine::Application::IsDebugBuild() ? snapshot.GetRawJsonValue() : path) +
                     " count: " + std::to_string(snapshot.ChildrenCount()));
  auto entry =
      std::find_if(quizCategoryOfTheDayQuestions_.begin(), quizCategoryOfTheDayQuestions_.end(),
                   [&](const QuizOfTheDayQuestion& e) {
                     return !e.SnapShot && NormalizedPath(e.FirebasePath) == path;
                   });
  // No entry with this path is still waiting for its data, so the counters must not move.
  if (entry == quizCategoryOfTheDayQuestions_.end()) return;
  if (!snapshot.HasChildren()) {
    engine::Log::Warning("QuizController - Fetch | No data available from path: " + path);
    quizCategoryOfTheDayQuestions_.erase(entry);
    // With five questions of which one is lost, the total falls to 4 and four good replies
    // complete the quiz, whichever order they come in.
    --totalAmountOfDataFetchedEvents_;
  } else {
    entry->SnapShot = snapshot;
    ++currentAmountOfDataFetchedEvents_;
  }
  if (currentAmountOfDataFetchedEvents_ < totalAmountOfDataFetchedEvents_) return;
  // When all are lost both counters are 0, so the check above lets this point be reached with an
  // empty list.
  if (quizCategoryOfTheDayQuestions_.empty()) {
    FailLoad("QuizController | None of the questions of the quiz of the day could be read");
    return;
  }
  quizQuestionsFetched_ = true;
  InitQuizFromSingleQuestionsList();
}

void QuizController::InitQuizFromSingleQuestionsList() {
  // Each entry left has its snapshot: unreadable ones were erased, and the counters agree only
  // when the rest are filled.
  for (const QuizOfTheDayQuestion& entry : quizCategoryOfTheDayQuestions_)
    currentQuizData_->AddQuizQuestion(*entry.SnapShot, entry.CategoryId);
  if (currentQuizData_->GetTotalQuestionCount() == 0) {
    FailLoad("QuizController | None of the questions of the quiz of the day could be read");
    return;
  }
  // Sending the result needs a category. If none was selected, a record is made with the id of the
  // first question's category and the number of questions in this quiz.
  if (!currentQuizCategoryData_) {
    auto category = std::make_shared<QuizCategoryData>();
    category->ID = quizCategoryOfTheDayQuestions_.front().CategoryId;
    category->QuestionCount = static_cast<int>(quizCategoryOfTheDayQuestions_.size());
    currentQuizCategoryData_ = std::move(category);
  }
  InitQuiz();
}

void QuizController::FailLoad(const std::string& reason) {
  engine::Log::Warning(reason);
  // From here on, replies of the same load that are still on their way are ignored.
  loadOpen_ = false;
  SetSpinner(false);
  // No round was played, so the message leads back without LeaveQuiz and its cooldown check. This
  // must be set before the message, which can be done with at once when no screen can show it.
  leaveRoundAfterMessage_ = false;
  ShowLeaveMessage();
}

void QuizController::InitQuiz() {
  const auto* tutorial = TutorialController::Instance;
  // The steps are compared by their order in the enum: in a step before ChooseCategories the
  // questions keep the order in which they were read.
  const bool pastTutorialQuiz = !tutorial || tutorial->CurrentTutorialStep() >=
                                                 TutorialController::TutorialStep::ChooseCategories;
  // The quiz of the day is left alone, since its order was already settled by the draw.
  if (pastTutorialQuiz && currentQuizType_ != QuizType::QuizOfTheDay)
    currentQuizData_->ShuffleQuizQuestions();
  if (auto* catalogue = QuizCategoryController::Instance; catalogue && currentQuizCategoryData_)
    catalogue->PrintPlayedQuestionIdsOfCategory(currentQuizCategoryData_->ID);
  // Runs after the shuffle, because the sequence takes the questions in the order of the list.
  CreateQuestionSequence();
  loadOpen_ = false;
  roundBuilt_ = true;
  amountOfCorrectAnswers_ = 0;
  currentQuestionIndex_ = 0;
  // Raised last, so that listeners find the sequence, the counters and the question count of the
  // finished round.
  SetCurrentQuizState(QuizState::Init);
}

int QuizController::GetPlannedQuestionCount() const {
  if (currentQuizType_ == QuizType::QuizOfTheDay)
    return static_cast<int>(quizCategoryOfTheDayQuestions_.size());
  const int perQuiz = Tuning().QuestionsPerQuiz;
  if (!currentQuizCategoryData_) return perQuiz;
  // A category with 7 questions gives a round of 7 when the setting asks for 10, and a round of 10
  // when it has 30.
  return std::min(currentQuizCategoryData_->QuestionCount, perQuiz);
}

int QuizController::GetQuizQuestionCount() const {
  // Once the round is built the real length counts. It can be below the plan if fewer questions
  // were readable than the category record promises.
  if (roundBuilt_) return static_cast<int>(quizQuestionSequence_.size());
  return GetPlannedQuestionCount();
}

void QuizController::CreateQuestionSequence() {
  // A negative number would turn into a huge one in the unsigned type, so it is raised to 0 first.
  const size_t count = static_cast<size_t>(std::max(0, GetPlannedQuestionCount()));
  const auto* catalogue = QuizCategoryController::Instance;
  quizQuestionSequence_.clear();
  // Compares category and question id together, as the same question id can occur in several
  // categories of a quiz of the day.
  auto contains = [this](const SequenceEntry& entry) {
    return std::find(quizQuestionSequence_.begin(), quizQuestionSequence_.end(), entry) !=
           quizQuestionSequence_.end();
  };
  // Questions not played today come first; played ones only fill up what is left.
  for (const QuizQuestionPtr& question : currentQuizData_->QuizQuestions) {
    // With 5 wanted and 3 of 8 questions not yet played, this pass takes those 3 and the next one
    // adds the first 2 of the played ones.
    if (quizQuestionSequence_.size() >= count) break;
    SequenceEntry entry{question->CategoryId, question->QuestionId};
    const bool playable =
        !catalogue || catalogue->IsQuestionPlayable(entry.CategoryId, entry.QuestionId);
    if (playable && !contains(entry)) quizQuestionSequence_.push_back(std::move(entry));
  }
  for (const QuizQuestionPtr& question : currentQuizData_->QuizQuestions) {
    if (quizQuestionSequence_.size() >= count) break;
    SequenceEntry entry{question->CategoryId, question->QuestionId};
    if (!contains(entry)) quizQuestionSequence_.push_back(std::move(entry));
  }
}

// --- playing ---

void QuizController::StartCountdown() {
  SetCurrentQuizState(QuizState::Countdown);
}

void QuizController::StartQuiz() {
  if (!QuizQuestionsFetched()) {
    engine::Log::Warning(
        "StartQuiz called before questions have been loaded from Firebase... wait for it!");
    SetSpinner(true);
    return;
  }
  SetSpinner(false);
  // Playing time counts from here, after the countdown, so loading and counting down do not
  // lengthen it.
  startTime_ = TimeController::CurrentServerUTCTime();
  SetNextQuestion();
}

bool QuizController::QuizQuestionsFetched() const {
  // The first flag only says that a reply came; the second says that it gave a playable round.
  return quizQuestionsFetched_ && roundBuilt_;
}

QuizQuestionPtr QuizController::GetNextQuestion() {
  if (quizQuestionSequence_.empty()) CreateQuestionSequence();
  // An index outside the sequence gives no question, which SetNextQuestion takes as the end of the
  // round.
  if (currentQuestionIndex_ < 0 ||
      static_cast<size_t>(currentQuestionIndex_) >= quizQuestionSequence_.size())
    return nullptr;
  const SequenceEntry& entry = quizQuestionSequence_[static_cast<size_t>(currentQuestionIndex_)];
  return currentQuizData_->GetQuestionById(entry.CategoryId, entry.QuestionId);
}

void QuizController::SetNextQuestion() {
  // QuitQuiz clears the flag, so a late call after an abort stops here and does not finish the
  // round as well.
  if (!roundBuilt_) {
    engine::Log::Warning("QuizController | SetNextQuestion without a built round");
    return;
  }
  const int count = GetQuizQuestionCount();
  // Null comes either after the last question or when a question of the sequence cannot be found;
  // both finish the round.
  QuizQuestionPtr question = currentQuestionIndex_ < count ? GetNextQuestion() : nullptr;
  if (!question) {
    FinishQuiz();
    if (IsInTutorial() && AnalyticsController::Instance)
      AnalyticsController::Instance->LogTutorialEvent("Tutorial", "Step", "QuizFinished");
    return;
  }
  currentQuizQuestion_ = question;
  auto* catalogue = QuizCategoryController::Instance;
  // The round takes on the category of its first question if none was set, because the result is
  // sent under a category id.
  if (!currentQuizCategoryData_ && catalogue)
    currentQuizCategoryData_ = catalogue->GetQuizCategoryById(question->CategoryId);
  // A quiz of the day mixes categories; each question counts as played in its own.
  const std::string playedCategory =
      currentQuizType_ == QuizType::QuizOfTheDay || !currentQuizCategoryData_
          ? question->CategoryId
          : currentQuizCategoryData_->ID;
  // The tutorial's questions are not the catalogue's: they never count as played.
  if (catalogue && !QuizCategoryController::IsTutorialCategoryId(playedCategory))
    catalogue->SetCategoryQuestionIdPlayed(playedCategory, question->QuestionId);
  // Moves on before the event, so listeners see a number counted from 1. It also equals the
  // questions shown so far, which an abort reports as its total.
  ++currentQuestionIndex_;
  SetCurrentQuizState(QuizState::NextQuestion);
  // Only the first and the last question are logged: a round of 5 gives QuizQuestion1 and
  // QuizQuestion5.
  if (IsInTutorial() && (currentQuestionIndex_ == 1 || currentQuestionIndex_ == count) &&
      AnalyticsController::Instance) {
    AnalyticsController::Instance->LogTutorialEvent(
        "Tutorial", "Step", "QuizQuestion" + std::to_string(currentQuestionIndex_));
  }
}

void QuizController::ValidateAnswer(const QuestionAnswer& answer) {
  if (!currentQuizQuestion_) {
    engine::Log::Warning("QuizController | ValidateAnswer without a question on screen");
    return;
  }
  // Each call with the right answer adds a point, so it has to be called once per question.
  if (currentQuizQuestion_->IsAnswerCorrect(answer)) ++amountOfCorrectAnswers_;
  SetCurrentQuizState(QuizState::ValidateAnswer);
}

bool QuizController::IsCorrectAnswer(const QuestionAnswer& answer) const {
  // Only compares ids and, unlike ValidateAnswer, changes neither the score nor the state.
  return currentQuizQuestion_ && answer.AnswerId == currentQuizQuestion_->CorrectAnswerId();
}

void QuizController::FinishAnswerValidation() {
  // The call without an argument leaves it to the question to know the given answer, so
  // ValidateAnswer must have run before. Without a question the result counts as wrong.
  const bool right = currentQuizQuestion_ && currentQuizQuestion_->IsAnswerCorrect();
  SetCurrentQuizState(right ? QuizState::ShowCorrectResult : QuizState::ShowWrongResult);
}

// --- leaving ---

int QuizController::GetCurrentQuizCategoryTotalQuestionCount() const {
  // Counts the questions that were loaded, not those in the round's sequence.
  if (!currentQuizData_ || currentQuizData_->GetTotalQuestionCount() == 0) {
    engine::Log::Warning(
        "Unable to determine total number of question for category, returning default 100 now!");
    return 100;
  }
  return currentQuizData_->GetTotalQuestionCount();
}

int QuizController::GetCurrentQuizCategoryCooldownTarget() const {
  // The number of played questions at which LeaveQuiz starts the cooldown. It comes from the
  // catalogue's information on the category, else from the number of loaded questions.
  if (!currentQuizCategoryData_) {
    engine::Log::Warning(
        "Unable to get CurrentQuizCategory-CoodownTarget, because currentQuizCategoryData is "
        "null!");
    return 100;
  }
  std::optional<QuizCategory::CategoryInfo> info;
  if (const auto* catalogue = QuizCategoryController::Instance)
    info = catalogue->GetQuizCategoryInfo(currentQuizCategoryData_->ID);
  if (!info) {
    engine::Log::Warning(
        "Unable to get CurrentQuizCategory-CoodownTarget for unknown CategoryId '" +
        currentQuizCategoryData_->ID + "'. Use fallback to total question count!");
    return GetCurrentQuizCategoryTotalQuestionCount();
  }
  return info->QuestionCountForCooldown;
}

void QuizController::LeaveQuiz(bool /*isCancelQuiz*/) {
  // A quiz of the day belongs to no single category, so there is none to list as last played or to
  // cool down.
  if (currentQuizType_ == QuizType::QuizOfTheDay) return;
  if (!currentQuizCategoryData_) {
    engine::Log::Warning(
        "[WARNING] unable to access quiz category to check category cooldown, check code!");
    return;
  }
  // The tutorial quiz is no catalogue category: it never shows as last played nor cools down.
  if (QuizCategoryController::IsTutorialCategoryId(currentQuizCategoryData_->ID)) return;
  auto* catalogue = QuizCategoryController::Instance;
  if (!catalogue) return;
  // The category joins the last played list whether or not it goes into cooldown below.
  catalogue->UpdateListOfLastPlayedQuizCategories(currentQuizCategoryData_);
  const std::string& id = currentQuizCategoryData_->ID;
  const int played = catalogue->GetNumberOfCategoryQuestionsPlayed(id);
  const int total = GetCurrentQuizCategoryTotalQuestionCount();
  engine::Log::Debug("Category '" + id + "'-Question stats: " + std::to_string(played) + "/" +
                     std::to_string(total) + " questions played today.");
  // With a target of 20, the cooldown starts at 20 played questions but not yet at 19.
  if (played >= GetCurrentQuizCategoryCooldownTarget()) currentQuizCategoryData_->StartCooldown();
}

void QuizController::ShowLeaveMessage() {
  auto* feedback = UI::UIFeedbackController::Instance;
  // Both are needed, the controller and the data of the error screen; without either of them no
  // message could be opened.
  if (feedback && feedback->GetFeedbackScreenData(UI::FeedbackScreenType::ServerError)) {
    // Set before the screen opens, so its button or closing event is recognised however soon it
    // comes.
    leaveAfterMessage_ = true;
    feedback->OpenFeedbackScreen(UI::FeedbackScreenType::ServerError);
    return;
  }
  // Nothing can show the message: the player must not be kept waiting for it.
  leaveAfterMessage_ = true;
  HandleOnLeaveMessageDone(UI::FeedbackScreenType::ServerError);
}

void QuizController::HandleOnLeaveMessageDone(UI::FeedbackScreenType type) {
  if (!leaveAfterMessage_ || type != UI::FeedbackScreenType::ServerError) return;
  // Cleared first, so the second event of the same message, or a screen change made below, cannot
  // run this again.
  leaveAfterMessage_ = false;
  // Set only after a result could not be reported: that round was played and still has to count
  // for the last played list and the cooldown.
  if (leaveRoundAfterMessage_) {
    leaveRoundAfterMessage_ = false;
    LeaveQuiz(false);
  }
  // A load can fail while the player is on another screen, and that screen should then stay open.
  if (UI::UIController::CurrentGameScreen() == UI::UIController::GameScreen::Quiz)
    UI::UIController::OpenScreen(UI::UIController::GameScreen::QuizTime);
}

void QuizController::ReportCurrentQuestion() {
  if (!currentQuizQuestion_) {
    engine::Log::Warning("QuizController | No question on screen to report");
    return;
  }
  const QuizQuestion& question = *currentQuizQuestion_;
  const std::string address =
      MyEscapeURL(Helpers::GetLocalizedString("ReportQuestion.Email.MailToAdress"));
  const std::string subject =
      MyEscapeURL(Helpers::GetLocalizedString("ReportQuestion.Email.Subject"));
  // The placeholders are filled in the plain text and the whole body is escaped afterwards.
  // Escaping first would change the square brackets, and no placeholder would be found.
  std::string body = Helpers::GetLocalizedString("ReportQuestion.Email.Body");
  ReplaceAll(body, "[LanguageCode]", Language());
  ReplaceAll(body, "[Category]",
             currentQuizCategoryData_ ? currentQuizCategoryData_->ID : question.CategoryId);
  ReplaceAll(body, "[QuestionID]", std::to_string(question.QuestionId));
  ReplaceAll(body, "[QuestionTitle]", question.QuestionText);
  // The answer placeholders count from 0: [Answer0], [Answer1] and so on.
  for (size_t i = 0; i < question.QuizAnswers.size(); ++i)
    ReplaceAll(body, "[Answer" + std::to_string(i) + "]", question.QuizAnswers[i].AnswerText);
  platform::Device::OpenUrl("mailto:" + address + "?subject=" + subject +
                            "&body=" + MyEscapeURL(body));
}

// --- finish and result ---

void QuizController::FinishQuiz() {
  // A round without questions has nothing to report and goes straight to the Finish state.
  if (GetQuizQuestionCount() == 0) {
    engine::Log::Warning("[WARNING] Something went wrong, Quiz ended because it has 0 questions!");
    roundEnded_ = true;
    SetCurrentQuizState(QuizState::Finish);
    return;
  }
  if (currentQuizType_ == QuizType::QuizOfTheDay)
    LogAnalytics("QuizOfTheDay", "Step", "Finished");
  else if (currentQuizType_ == QuizType::CategoryOfTheDay)
    LogAnalytics("CategoryOfTheDay", "Step", "Finished");
  // The state does not change yet; AppOffer or Finish is set when the server has answered.
  SendQuizResult(false);
}

void QuizController::QuitQuiz() {
  if (finishSent_) {
    // The round went to the server as finished: an abort now would book a second round and take
    // one more energy point. The player just leaves; the finish's answer still books the result.
    engine::Log::Debug("QuizController | The round has ended; leaving without an abort");
    // If the answer is already here, the round can be left at once. Otherwise
    // HandleQuizResultResponse does so when it arrives, because the flag tells it that the player
    // has gone.
    if (roundEnded_)
      LeaveQuiz(false);
    else
      leftBeforeResult_ = true;
    if (UI::UIController::CurrentGameScreen() == UI::UIController::GameScreen::Quiz)
      UI::UIController::OpenScreen(UI::UIController::GameScreen::QuizTime);
    return;
  }
  // Sent before the round is taken apart.
  SendQuizResult(true);
  // The aborted round is over: no later answer or question of it can lead to a finish.
  roundBuilt_ = false;
  currentQuizQuestion_.reset();
  if (currentQuizType_ == QuizType::QuizOfTheDay)
    LogAnalytics("QuizOfTheDay", "Step", "Quitted");
  else if (currentQuizType_ == QuizType::CategoryOfTheDay)
    LogAnalytics("CategoryOfTheDay", "Step", "Quitted");
}

void QuizController::SendQuizResult(bool isQuit) {
  if (!currentQuizCategoryData_) {
    const std::string name =
        std::string("QuizController.SendQuizResult(") + (isQuit ? "True" : "False") + ")";
    engine::Log::Error(name + " | currentQuizCategoryData is NULL");
    platform::CrashReporter::RecordCustomException(name, "currentQuizCategoryData is NULL",
                                                   "QuizController::SendQuizResult");
    return;
  }
  auto* channel = QuizServerCommunicationController::Instance;
  if (!channel) {
    engine::Log::Warning("QuizController | No quiz channel to send the result");
    return;
  }
  const std::string& categoryId = currentQuizCategoryData_->ID;
  // An abort reports the questions shown so far, 3 when the player quits on the third; a finish
  // reports the whole round.
  const int total = isQuit ? currentQuestionIndex_ : GetQuizQuestionCount();
  channel->SendQuizResult(categoryId, amountOfCorrectAnswers_, total, isQuit, currentQuizType_);
  // An abort is not marked as a finish and sends no score.
  if (isQuit) return;
  // From now on QuitQuiz only leaves the screen and sends nothing more.
  finishSent_ = true;
  // A quiz whose category id is that of the active influencer also sends its score, on top of the
  // normal result.
  const auto influencer = Scripts::InfluencerController::GetLocalActiveInfluencer();
  if (influencer && influencer->Id == categoryId)
    channel->SendQuizScore(categoryId, amountOfCorrectAnswers_,
                           Scripts::PayoutController::PayoutEmail());
}

Notification::RewardSource QuizController::GetRewardSource(QuizType quizType) {
  switch (quizType) {
    case QuizType::CategoryOfTheDay:
      return RewardSource::CategoryOfTheDay;
    case QuizType::QuizOfTheDay:
      return RewardSource::QuizOfTheDay;
    case QuizType::Category:
      break;
  }
  // An ordinary category quiz ends up here, as does any value outside the enum.
  return RewardSource::Quiz;
}

void QuizController::HandleQuizResultResponse(
    const Scripts::Server::BaseResponseDataStruct& responseData, bool isQuit) {
  // Books the server's answer in a fixed order: energy and daily task first, which apply to an
  // abort too, then the way out for an abort, and after that the play time, reward and result of a
  // finished round.
  const auto& quiz = responseData.QuizResponseData;
  const int serverEnergy = responseData.UserResponseData.Energy;
  // The raw answer is searched because the parsed number alone cannot tell a missing energy field
  // from an energy of 0.
  const platform::JsonValue* user =
      Scripts::Server::ResponseFieldReader::Find(responseData.JsonData, "user");
  const bool carriesEnergy =
      user && user->is_object() && Scripts::Server::ResponseFieldReader::Has(*user, "energy");
  const std::string categoryId = currentQuizCategoryData_ ? currentQuizCategoryData_->ID : "";
  // Kept for GetQuizResult, so the result shows the coins the server granted and not a local
  // estimate.
  quizResultReward_ = quiz.IsRewarded() ? quiz.CoinsAdded : 0;

  auto* energyController = EnergyController::Instance;
  if (energyController)
    energyController->SetEnergyRefillDurationInSeconds(quiz.EnergyGenerationDuration);
  Currency& currency = Energy();
  // An answer without the energy figure leaves the local amount as it is.
  if (carriesEnergy) ServerBalance::Apply(currency, serverEnergy);
  const std::string amount = std::to_string(currency.Amount());
  if (!carriesEnergy)
    engine::Log::Warning("Quiz Energy | the answer carries no energy; keeping " + amount + "/5");
  else if (currency.Amount() == serverEnergy)
    engine::Log::Debug("Quiz Energy | amount of " + amount +
                       "/5 equals reported energy by server!");
  else
    engine::Log::Warning("Quiz Energy | amount of " + amount +
                         "/5 does *NOT* equal reported energy(" + std::to_string(serverEnergy) +
                         ") by server!");
  // A start time of 0 or below is not taken over, and the refill clock stays as it was.
  if (quiz.EnergyGenerationStarted >= 1 && energyController)
    energyController->UpdateEnergyRefillStartTime(
        Helpers::TimeFromUnixTimestamp(quiz.EnergyGenerationStarted));

  // Comes before the abort branch, so coins the server grants for the task are announced after an
  // abort as well.
  if (quiz.DailyTaskCoins >= 1) {
    if (auto* activities = Offerwall::ActivitiesController::Instance) {
      if (auto task = activities->GetDailyQuizTaskOfCategory(categoryId)) task->Finish();
    }
    pendingNotifications_.push_back(
        {RewardSource::DailyTaskQuiz,
         std::make_shared<Reward>(RewardType::Coins, quiz.DailyTaskCoins), false, categoryId});
    LogAnalytics("DailyTaskFinished", "DailyTaskType", "Quiz");
  }

  if (isQuit) {
    // An abort raises no result state: the round is left, and a player without energy is shown the
    // energy offer.
    LeaveQuiz(false);
    if (currency.IsEmpty(false)) EnergyController::OpenEnergyOfferFeedback(true);
    return;
  }

  // The special quiz counts as played once the server has booked it.
  if (currentQuizType_ == QuizType::QuizOfTheDay)
    lastPlayedQuizOfTheDayUTC = TimeController::CurrentServerUTCTime();
  else if (currentQuizType_ == QuizType::CategoryOfTheDay)
    lastPlayedCategoryOfTheDayUTC = TimeController::CurrentServerUTCTime();
  // Must be set before GetQuizResult is called below, since only an ended round has its result
  // stored.
  roundEnded_ = true;

  if (quizResultReward_ > 0 && !IsInTutorial()) {
    // Goes to the front, so the banner for the quiz comes before the one for the daily task queued
    // above.
    pendingNotifications_.insert(
        pendingNotifications_.begin(),
        {GetRewardSource(quiz.QuizType),
         std::make_shared<Reward>(RewardType::Coins, quizResultReward_), false, categoryId});
  } else if (quizResultReward_ > 0) {
    // The tutorial quiz shows no banner to pay its coins: they are booked with the answer, as
    // earned coins, and the balance then is the server's.
    Currency& coins = Currency::GetShared(CurrencyType::Coin);
    coins.Add(quizResultReward_);
    // If the answer carries no coin balance, the local addition stands as it is.
    if (user && user->is_object() && Scripts::Server::ResponseFieldReader::Has(*user, "coins"))
      ServerBalance::Apply(coins, responseData.UserResponseData.Coins);
  }

  if (leftBeforeResult_) {
    // The player left the quiz screen while this answer was on its way: the round is left now
    // and its banners are handed on at once.
    leftBeforeResult_ = false;
    LeaveQuiz(false);
    // The screen change that normally hands the banners over has already happened, so it cannot do
    // it for this round.
    HandOverNotifications();
  }

  // This first call after the end fixes the playing time; later calls return the same result.
  const QuizResult result = GetQuizResult();
  if (AnalyticsController::Instance) {
    AnalyticsController::Properties properties = AnalyticsController::Properties::object();
    properties["IsRewarded"] = quiz.IsRewarded() ? "True" : "False";
    properties["PlayTimeInSeconds"] =
        std::to_string(result.PlayTime.Ticks() / platform::TimeSpan::TicksPerSecond);
    AnalyticsController::Instance->LogEvent("QuizFinished", properties);
  }
  if (auto* facebook = Scripts::FacebookController::Instance) facebook->LogAppEvent("QuizFinished");

  const bool offerAvailable = Scripts::AppOfferController::Instance &&
                              Scripts::AppOfferController::Instance->DownloadOffersAvailable();
  const bool paymentEnabled = Balancing::Instance && Balancing::Instance->IsPaymentEnabled();
  // An app offer needs all three: payment enabled, an offer to show and no tutorial. Otherwise the
  // round goes directly to Finish.
  SetCurrentQuizState(paymentEnabled && offerAvailable && !IsInTutorial() ? QuizState::AppOffer
                                                                          : QuizState::Finish);
}

void QuizController::HandleQuizResultFailed(bool isQuit) {
  engine::Log::Warning(std::string("QuizController | The quiz ") + (isQuit ? "abort" : "finish") +
                       " could not be reported; the player leaves the quiz");
  // The played round still has to be left properly, so LeaveQuiz runs once the message is done
  // with. The flag is set first because that can happen at once.
  leaveRoundAfterMessage_ = true;
  ShowLeaveMessage();
}

QuizResult QuizController::GetQuizResult() {
  if (quizResult_) return *quizResult_;
  // While the round is running, each call builds a fresh interim result, with the time up to now
  // and no record.
  QuizResult result;
  result.Reward = quizResultReward_;
  result.PlayedWithoutEnergy = startedWithoutEnergy_;
  result.PlayTime = TimeController::CurrentServerUTCTime() - startTime_;
  result.AmountOfCorrectAnswers = amountOfCorrectAnswers_;
  result.TotalAmountOfQuestions = GetQuizQuestionCount();
  // Only the ended round offers its time to the best-time record, and only once.
  if (!roundEnded_) return result;
  if (auto* stats = PlayerStats::Instance)
    result.IsNewTimeRecord = stats->SetNewQuizCompletedTimeScore(result.PlayTime);
  // Stored so that a later call can neither lengthen the time nor offer it to the record again.
  quizResult_ = result;
  return result;
}

int QuizController::GetTotalCoinReward() const {
  int factor = 1;
  switch (currentQuizType_) {
    case QuizType::Category:
      factor = Energy().IsEmpty(false) ? 0 : 1;
      break;
    case QuizType::QuizOfTheDay:
      factor = Tuning().QuizOfTheDayVisualRewardFactor;
      break;
    case QuizType::CategoryOfTheDay:
      factor = Tuning().QuizCategoryOfTheDayVisualRewardFactor;
      break;
  }
  // With 4 right answers, a factor of 3 and a boost of 2 this gives 12 and then 24. The booking
  // does not use this figure but the coins named in the server's answer.
  int reward = factor * amountOfCorrectAnswers_;
  if (isBoostModeActive && isBoostModeActive->IsTrue()) reward *= Tuning().BoostModeCoinFactor;
  return reward;
}

void QuizController::HandleOnQuizAppOfferStarted(const Offerwall::AppOfTheDayData* offer) {
  if (offer) Offerwall::OfferFeedValues::OpenWebLink(offer->URL, "QuizController");
  // Without an offer no page opens, but the round still moves on to its end.
  SetCurrentQuizState(QuizState::Finish);
}

void QuizController::HandleOnQuizAppOfferVisibilityChanged(bool /*isVisible*/) {
  // Once a started offer has moved the round on, this check keeps Finish from being raised a
  // second time.
  if (currentQuizState_ == QuizState::AppOffer) SetCurrentQuizState(QuizState::Finish);
}

void QuizController::HandleOnGameScreenChanged() {
  // Only a change away from the quiz screen hands the banners over, so they do not cover a running
  // round or its result.
  if (UI::UIController::PreviousGameScreen() != UI::UIController::GameScreen::Quiz) return;
  HandOverNotifications();
}

void QuizController::HandOverNotifications() {
  if (pendingNotifications_.empty()) return;
  engine::Log::Debug("Notifications | Created " + std::to_string(pendingNotifications_.size()) +
                     " Quiz-Notifications!");
  std::vector<Notification> handOver;
  // The pending list is emptied before the first banner is shown, so anything that calls this
  // again meanwhile does not show the same banners twice.
  handOver.swap(pendingNotifications_);
  for (Notification& notification : handOver)
    InappNotificationController::ShowInappRewardNotification(std::move(notification));
}

bool QuizController::IsQuizTypeAvailable(QuizType quizType) const {
  platform::DateTime last;
  switch (quizType) {
    case QuizType::Category:
      // Cooldowns of single categories are checked by LoadQuiz and play no part here.
      return true;
    case QuizType::CategoryOfTheDay:
      last = lastPlayedCategoryOfTheDayUTC;
      break;
    case QuizType::QuizOfTheDay:
      last = lastPlayedQuizOfTheDayUTC;
      break;
  }
  // The null date stands for never played.
  if (last == TimeController::NullDateTime) return true;
  // The wait is a full day from the last play, not a change of date: played at 18:00, the quiz
  // opens again at 18:00 the next day.
  return TimeController::CurrentServerUTCTime() - last >= platform::TimeSpan::FromDays(1.0);
}

// --- save game ---

void QuizController::SaveValues() {
  // Both times go into one JSON text under one key; LoadValues has to use the same field names.
  platform::JsonValue save = platform::JsonValue::object();
  save["LastPlayedQuizOfTheDayUTC"] = Helpers::UnixTimestampFromDateTime(lastPlayedQuizOfTheDayUTC);
  save["LastPlayedCategoryOfTheDayUTC"] =
      Helpers::UnixTimestampFromDateTime(lastPlayedCategoryOfTheDayUTC);
  platform::PlayerPrefs::SetString(LastPlayedKey, platform::Json::Dump(save));
}

void QuizController::LoadValues() {
  // Reset before anything is read, so each early return below leaves both quizzes as never played.
  lastPlayedQuizOfTheDayUTC = TimeController::NullDateTime;
  lastPlayedCategoryOfTheDayUTC = TimeController::NullDateTime;
  const std::string text = platform::PlayerPrefs::GetString(LastPlayedKey);
  if (text.empty()) return;
  platform::JsonValue save;
  if (!platform::Json::TryParseObject(text, save)) {
    engine::Log::Warning(
        "QuizController | Unreadable LastPlayed; the special quizzes count as never played");
    return;
  }
  // A missing field also gives -1, which keeps the null date set above.
  const int64_t quizOfTheDay = platform::Json::GetInt64(save, "LastPlayedQuizOfTheDayUTC", -1);
  if (quizOfTheDay != -1) lastPlayedQuizOfTheDayUTC = Helpers::TimeFromUnixTimestamp(quizOfTheDay);
  const int64_t categoryOfTheDay =
      platform::Json::GetInt64(save, "LastPlayedCategoryOfTheDayUTC", -1);
  if (categoryOfTheDay != -1)
    lastPlayedCategoryOfTheDayUTC = Helpers::TimeFromUnixTimestamp(categoryOfTheDay);
}

}  // namespace com::ondrel::Velmora::Quiz
