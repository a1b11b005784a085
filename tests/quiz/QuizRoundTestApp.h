// A quiz round as the tests meet it: the app's data folder in a temp directory, the cloud
// database read from the test's own small content tree, a loopback backend answering the three
// quiz paths, the round's neighbours (catalogue, energy, tasks, dialogs, spinner, analytics,
// notification queue) and a stand-in for the quiz screen that taps answers with the screen's
// own waits.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Balancing.h"
#include "core/PlayerStats.h"
#include "core/TimeController.h"
#include "economy/Currency.h"
#include "economy/EnergyController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "offers/ActivitiesController.h"
#include "platform/AppSettings.h"
#include "platform/CloudDatabase.h"
#include "platform/CloudWorker.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "platform/Reachability.h"
#include "platform/WebRequest.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizController.h"
#include "quiz/UIQuizCountdown.h"
#include "server/AnalyticsController.h"
#include "server/QuizServerCommunicationController.h"
#include "tests/platform/LoopbackServer.h"
#include "tests/support/TestApp.h"
#include "ui/InappNotificationController.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"
#include "ui/UIWaitingSpinner.h"
#include "tests/support/TempFolder.h"

namespace quiz_test {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using Quiz::QuizController;
using QuizState = QuizController::QuizState;
using QuizType = QuizController::QuizType;
using Notification::InappNotificationController;
using Notification::RewardSource;
using QuizCategory::QuizCategoryController;
using QuizCategory::QuizCategoryDataPtr;
using UI::FeedbackScreenType;
using UI::UIController;

// Plays the quiz screen's part with its waits: opens the screen on Init, shows the countdown,
// taps an answer 0.5 s after a question shows (right or wrong by the plan, right when the plan
// is used up), raises the question's counter 1 s after the tap, ends the validation 2 s later
// and asks for the next question 1 s after the verdict.
class QuizScreenStandIn : public engine::Component {
 public:
  engine::GameObject* countdown = nullptr;
  std::vector<bool> answerPlan;
  bool autoTap = true;

 protected:
  void OnEnable() override {
    subscription_ = QuizController::OnQuizStateChanged.Subscribe(
        [this](QuizState state, const Quiz::QuizQuestionPtr& question) {
          OnState(state, question);
        });
  }
  void OnDisable() override { subscription_.Reset(); }

 private:
  void OnState(QuizState state, const Quiz::QuizQuestionPtr& question) {
    auto& quiz = *QuizController::Instance;
    switch (state) {
      case QuizState::Init:
        UIController::OpenScreen(UIController::GameScreen::Quiz);
        if (countdown) countdown->SetActive(false);
        quiz.StartCountdown();
        break;
      case QuizState::Countdown:
        if (countdown) countdown->SetActive(true);
        break;
      case QuizState::NextQuestion:
        if (autoTap) StartCoroutine(Tap(question));
        break;
      case QuizState::ValidateAnswer:
        StartCoroutine(Validate(question));
        break;
      case QuizState::ShowCorrectResult:
      case QuizState::ShowWrongResult:
        StartCoroutine(Next());
        break;
      default:
        break;
    }
  }

  engine::Routine Tap(Quiz::QuizQuestionPtr question) {
    co_await engine::WaitForSeconds{0.5};
    const bool right = tapped_ < answerPlan.size() ? answerPlan[tapped_] : true;
    ++tapped_;
    for (const auto& answer : question->QuizAnswers) {
      if ((answer.AnswerId == 0) == right) {
        QuizController::Instance->ValidateAnswer(answer);
        break;
      }
    }
  }
  engine::Routine Validate(Quiz::QuizQuestionPtr question) {
    co_await engine::WaitForSeconds{1.0};
    question->IncreaseQuestionRightWrongCounter(question->IsAnswerCorrect());
    co_await engine::WaitForSeconds{2.0};
    QuizController::Instance->FinishAnswerValidation();
  }
  engine::Routine Next() {
    co_await engine::WaitForSeconds{1.0};
    QuizController::Instance->SetNextQuestion();
  }

  engine::Subscription subscription_;
  size_t tapped_ = 0;
};

// One category of the content tree: its id, its name and how many questions it holds (the
// catalogue's "questionCount" may say otherwise).
struct ContentCategory {
  std::string Id;
  int QuestionCount = 0;
  int CatalogueCount = -1;  // -1: the same as QuestionCount
  // With ratios, question q carries the "right_wrong_ratio" RatioOf(q, QuestionCount).
  bool WithRatios = false;
};

// Ratios 0..count-1, each once, spread over the question ids (count must not be a multiple of 7).
inline int RatioOf(int question, int count) { return question * 7 % count; }

class QuizRoundTest : public testing_support::EngineTest {
 protected:
  // The categories of the test's content tree.
  virtual std::vector<ContentCategory> Categories() const {
    return {{"alpha", 4}, {"beta", 12}, {"gamma", 3}};
  }

  QuizRoundTest() {
    engine::Application::SetPersistentDataPath(dir_.string());
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::Application::SetDebugBuild(false);
    platform::Reachability::Force(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  ~QuizRoundTest() override {
    engine_.reset();
    server_.Stop();
    platform::Reachability::Force(std::nullopt);
    engine::Application::Reset();
  }

  void SetUp() override {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      std::shared_ptr<testing_support::Gate> hold;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto held = holds_.find(req.path); held != holds_.end()) hold = held->second;
      }
      if (hold) hold->Wait();
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = answers_.find(req.path);
      res.status = it == answers_.end() ? 200 : it->second.first;
      res.set_content(it == answers_.end() ? R"({"status": 1})" : it->second.second,
                      "application/json");
    };
    server_.Post("/api/.*", handler);
    ASSERT_TRUE(server_.Start());
    WriteContent();
    Launch();
  }

  void WriteContent() {
    platform::JsonValue categories = platform::JsonValue::object();
    platform::JsonValue questions = platform::JsonValue::object();
    for (const ContentCategory& c : Categories()) {
      categories[c.Id] = {
          {"name", "Name of " + c.Id},
          {"price", 0},
          {"questionCount", c.CatalogueCount < 0 ? c.QuestionCount : c.CatalogueCount}};
      if (c.QuestionCount == 0) continue;
      platform::JsonValue node = platform::JsonValue::object();
      for (int q = 0; q < c.QuestionCount; ++q) {
        const std::string n = std::to_string(q);
        node[n] = {{"question", "  " + c.Id + " question " + n + "?\n"},
                   {"answer1", "right " + n},
                   {"answer2", "wrong " + n + " a"},
                   {"answer3", "wrong " + n + " b"},
                   {"answer4", "wrong " + n + " c"}};
        if (c.WithRatios) node[n]["right_wrong_ratio"] = RatioOf(q, c.QuestionCount);
      }
      questions[c.Id] = node;
    }
    platform::JsonValue tree = {{"en", {{"categories", categories}, {"questions", questions}}}};
    content_ = (dir_ / "content.json").string();
    std::ofstream(content_) << platform::Json::Dump(tree);
    platform::AppSettings::Set("contentFile", content_);
  }

  void Launch() {
    auto& root = SceneRef().CreateGameObject("Quiz");
    balancing_ = &root.AddComponent<Balancing>();
    balancing_->BackendServerUrl = server_.Url("/api/");
    balancing_->DevBackendServerUrl = server_.Url("/api/");
    root.AddComponent<Scripts::AnalyticsController>();
    feedback_ = &root.AddComponent<UI::UIFeedbackController>();
    spinner_ = &root.AddComponent<UI::UIWaitingSpinner>();
    spinnerBackground_ = &root.CreateChild("SpinnerBackground");
    spinnerBackground_->SetActive(false);
    spinner_->background = spinnerBackground_;
    catalogue_ = &root.AddComponent<QuizCategoryController>();
    energyController_ = &root.AddComponent<Scripts::EnergyController>();
    activities_ = &root.AddComponent<Offerwall::ActivitiesController>();
    stats_ = &root.AddComponent<PlayerStats>();
    channel_ = &root.AddComponent<Scripts::Server::QuizServerCommunicationController>();
    root.AddComponent<InappNotificationController>();
    quiz_ = &root.AddComponent<QuizController>();
    countdownGo_ = &root.CreateChild("Countdown");
    countdownText_ = &countdownGo_->AddComponent<engine::Text>();
    countdown_ = &countdownGo_->AddComponent<Quiz::UIQuizCountdown>();
    countdown_->countdownText = countdownText_;
    countdownGo_->SetActive(false);
    // Listeners that record come before the screen stand-in, which changes states from inside
    // the state event.
    events_ += QuizController::OnQuizStateChanged.Subscribe(
        [this](QuizState state, const Quiz::QuizQuestionPtr&) {
          states_.push_back(state);
          stateTimes_.push_back(engine::Time::GameTime());
        });
    events_ += Scripts::AnalyticsController::OnAnalyticsEvent.Subscribe(
        [this](const std::string& name, const Scripts::AnalyticsController::Properties& p) {
          analytics_.push_back(name + ":" + platform::Json::Dump(p));
        });
    events_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) { dialogs_.push_back(data->Type); });

    screen_ = &root.AddComponent<QuizScreenStandIn>();
    screen_->countdown = countdownGo_;
    Eng().StepFrames(1);

    catalogue_->LoadQuizCategories();
    Pump();
    SetAppClock(*platform::DateTime::TryCreate(2026, 3, 2, 10, 0, 0));
  }

  // Sets the app clock as its sync would.
  static void SetAppClock(platform::DateTime utc) {
    TimeController::CurrentUTCTimeLegacy =
        platform::DateTime::SpecifyKind(utc, platform::DateTimeKind::Utc);
    TimeController::ServerTimeIsAvailable = true;
  }
  static void AdvanceAppClock(double seconds) {
    SetAppClock(TimeController::CurrentUTCTimeLegacy.Add(platform::TimeSpan::FromSeconds(seconds)));
  }

  // Lets the cloud worker finish and the main thread take its reports.
  void Pump() {
    for (int i = 0; i < 4; ++i) {
      platform::CloudWorker::WaitForIdle();
      Eng().StepFrames(1);
    }
  }
  // Lets the running transfers finish, then lets the request routines see their end.
  void Settle() {
    for (int i = 0; i < 50000 && platform::WebRequest::ActiveCount() > 0; ++i) {
      platform::WebRequest::PollAll();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_EQ(platform::WebRequest::ActiveCount(), 0u);
    Eng().Advance(0.25);
  }
  // Advances the frame loop in steps, letting database replies and answers land on the way.
  void Play(double seconds) {
    const double step = 0.1;
    for (double t = 0; t < seconds; t += step) {
      platform::CloudWorker::WaitForIdle();
      for (int i = 0; i < 50000 && platform::WebRequest::ActiveCount() > 0; ++i) {
        platform::WebRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
      Eng().Advance(step);
    }
  }

  void Answer(const std::string& path, int code, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[path] = {code, std::move(body)};
  }
  // Holds the answers to that path back until the returned gate is opened.
  std::shared_ptr<testing_support::Gate> Hold(const std::string& path) {
    auto gate = server_.MakeGate();
    std::lock_guard<std::mutex> lock(mutex_);
    holds_[path] = gate;
    return gate;
  }
  // A finish or abort answer as the backend sends it.
  static std::string QuizAnswer(int energy, bool rewarded, int coinsAdded, int dailyTaskCoins = 0,
                                const std::string& quizType = "Category",
                                int64_t started = 1772445000, int duration = 1200) {
    platform::JsonValue data = {{"user", {{"id", 7}, {"coins", 900}, {"energy", energy}}},
                                {"energy_generation_started", started},
                                {"energy_generation_duration", duration},
                                {"coins_added", coinsAdded},
                                {"daily_task_coins", dailyTaskCoins},
                                {"quiz_type", quizType}};
    if (rewarded) data["type"] = "rewarded";
    return platform::Json::Dump(platform::JsonValue{{"status", 1}, {"data", data}});
  }

  std::vector<testing_support::RecordedRequest> RequestsTo(const std::string& path) const {
    std::vector<testing_support::RecordedRequest> out;
    for (auto& r : server_.Requests())
      if (r.path == path) out.push_back(r);
    return out;
  }

  QuizCategoryDataPtr Category(const std::string& id) const {
    return catalogue_->GetQuizCategoryById(id);
  }
  Currency& EnergyCurrency() { return Currency::GetShared(CurrencyType::Energy); }
  Currency& Coins() { return Currency::GetShared(CurrencyType::Coin); }

  // Starts a category round and plays it to the server's answer.
  void PlayCategoryRound(const std::string& id, std::vector<bool> plan, double seconds = 60) {
    screen_->answerPlan = std::move(plan);
    quiz_->LoadQuiz(QuizType::Category, Category(id));
    Play(seconds);
  }

  bool Logged(std::string_view text) const {
    for (const auto& line : engine::Log::Captured())
      if (line.text == text) return true;
    return false;
  }
  bool LoggedStartingWith(std::string_view prefix) const {
    for (const auto& line : engine::Log::Captured())
      if (line.text.rfind(prefix, 0) == 0) return true;
    return false;
  }
  bool AnalyticsLogged(const std::string& entry) const {
    return std::find(analytics_.begin(), analytics_.end(), entry) != analytics_.end();
  }
  // The database's current value at a path, read through the stand-in.
  platform::JsonValue DatabaseValue(const std::string& path) {
    platform::CloudWorker::WaitForIdle();
    std::mutex m;
    platform::JsonValue value;
    bool done = false;
    platform::CloudDatabase::GetValue(platform::CloudDatabase::GetReference(path),
                                      [&](const platform::CloudDatabase::ReadResult& result) {
                                        std::lock_guard<std::mutex> lock(m);
                                        value = result.Snapshot.Value();
                                        done = true;
                                      });
    platform::CloudWorker::WaitForIdle();
    std::lock_guard<std::mutex> lock(m);
    EXPECT_TRUE(done);
    return value;
  }

  testing_support::TempFolder folder_{"velmora-quiz"};
  std::filesystem::path dir_ = folder_.Path();
  std::string content_;
  testing_support::LoopbackServer server_;
  std::mutex mutex_;
  std::map<std::string, std::pair<int, std::string>> answers_;
  std::map<std::string, std::shared_ptr<testing_support::Gate>> holds_;

  Balancing* balancing_ = nullptr;
  UI::UIFeedbackController* feedback_ = nullptr;
  UI::UIWaitingSpinner* spinner_ = nullptr;
  engine::GameObject* spinnerBackground_ = nullptr;
  QuizCategoryController* catalogue_ = nullptr;
  Scripts::EnergyController* energyController_ = nullptr;
  Offerwall::ActivitiesController* activities_ = nullptr;
  PlayerStats* stats_ = nullptr;
  Scripts::Server::QuizServerCommunicationController* channel_ = nullptr;
  QuizController* quiz_ = nullptr;
  engine::GameObject* countdownGo_ = nullptr;
  engine::Text* countdownText_ = nullptr;
  Quiz::UIQuizCountdown* countdown_ = nullptr;
  QuizScreenStandIn* screen_ = nullptr;

  engine::Subscriptions events_;
  std::vector<QuizState> states_;
  std::vector<double> stateTimes_;
  std::vector<std::string> analytics_;
  std::vector<FeedbackScreenType> dialogs_;
};

}  // namespace quiz_test
