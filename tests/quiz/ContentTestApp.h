// The quiz content as the catalogue and genre tests meet it: the app's data folder in a temp
// directory, the cloud database's tree written from the test's own small fixture, a loopback
// backend, the catalogue's neighbours (account channel, analytics, dialogs, spinner) and a pump
// that lets the cloud worker's reports reach the main thread.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/Balancing.h"
#include "core/TimeController.h"
#include "economy/Currency.h"
#include "engine/GameObject.h"
#include "platform/AppSettings.h"
#include "platform/CloudWorker.h"
#include "platform/PlayerPrefs.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizCategoryGenreController.h"
#include "server/AnalyticsController.h"
#include "server/FacebookController.h"
#include "server/UserServerCommunicationController.h"
#include "tests/server/BackendTestPeer.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIWaitingSpinner.h"

namespace content_test {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using QuizCategory::QuizCategoryController;
using QuizCategory::QuizCategoryData;
using QuizCategory::QuizCategoryGenreController;
using State = QuizCategoryData::State;

class ContentTest : public backend_test::BackendTestBase {
 protected:
  // The tree of the test's database; a test may replace it before Launch().
  virtual std::string Content() const = 0;

  void SetUp() override {
    BackendTestBase::SetUp();
    content_ = (dir_ / "content.json").string();
    std::ofstream(content_) << Content();
    Launch();
  }

  // One launch of the app on the test's folder.
  void Launch() {
    platform::AppSettings::Set("contentFile", content_);
    auto& root = SceneRef().CreateGameObject("Content");
    balancing_ = &AddBalancing(root);
    channel_ = &root.AddComponent<Scripts::Server::UserServerCommunicationController>();
    root.AddComponent<Scripts::AnalyticsController>();
    root.AddComponent<Scripts::FacebookController>();
    feedback_ = &root.AddComponent<UI::UIFeedbackController>();
    auto& spinner = root.AddComponent<UI::UIWaitingSpinner>();
    spinnerBackground_ = &root.CreateChild("SpinnerBackground");
    spinnerBackground_->SetActive(false);
    spinner.background = spinnerBackground_;
    catalogue_ = &root.AddComponent<QuizCategoryController>();
    genres_ = &root.AddComponent<QuizCategoryGenreController>();
    Eng().StepFrames(1);

    events_.Clear();
    analytics_.clear();
    dialogs_.clear();
    changes_.clear();
    events_ += Scripts::AnalyticsController::OnAnalyticsEvent.Subscribe(
        [this](const std::string& name, const Scripts::AnalyticsController::Properties& p) {
          analytics_.push_back(name + ":" + platform::Json::Dump(p));
        });
    events_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) { dialogs_.push_back(data->Type); });
    events_ += QuizCategoryData::OnQuizCategoryDataChanged.Subscribe([this](QuizCategoryData& c) {
      changes_.push_back(c.ID + ":" + std::to_string(static_cast<int>(c.CurrentState)));
    });
  }

  // Ends the app (saving nothing more) and starts it again on the same folder.
  void Relaunch() {
    events_.Clear();
    engine_.reset();
    // A new run of the same install: the folders stay.
    engine::Application::SetPersistentDataPath(dir_.string());
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    engine_ = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
    scene_ = &engine_->CreateScene("Test");
    engine::Log::ClearCaptured();
    Launch();
  }

  // Lets the cloud worker finish and the main thread take its reports, round after round.
  void Pump() {
    for (int i = 0; i < 4; ++i) {
      platform::CloudWorker::WaitForIdle();
      Eng().StepFrames(1);
    }
  }

  // Reads the catalogue from the database and applies the saved state, as start-up does.
  void LoadCatalogue() {
    catalogue_->LoadQuizCategories();
    Pump();
  }

  std::vector<std::string> CatalogueIds() const {
    std::vector<std::string> ids;
    for (const auto& c : catalogue_->QuizCategories()) ids.push_back(c->ID);
    return ids;
  }
  QuizCategory::QuizCategoryDataPtr Category(const std::string& id) const {
    for (const auto& c : catalogue_->QuizCategories())
      if (c->ID == id) return c;
    return nullptr;
  }

  // Sets the app clock as its sync would: the published UTC time, marked as the server's.
  static void SetAppClock(platform::DateTime utc) {
    TimeController::CurrentUTCTimeLegacy =
        platform::DateTime::SpecifyKind(utc, platform::DateTimeKind::Utc);
    TimeController::ServerTimeIsAvailable = true;
  }

  bool AnalyticsLogged(const std::string& entry) const {
    return std::find(analytics_.begin(), analytics_.end(), entry) != analytics_.end();
  }

  std::string content_;
  Balancing* balancing_ = nullptr;
  Scripts::Server::UserServerCommunicationController* channel_ = nullptr;
  UI::UIFeedbackController* feedback_ = nullptr;
  engine::GameObject* spinnerBackground_ = nullptr;
  QuizCategoryController* catalogue_ = nullptr;
  QuizCategoryGenreController* genres_ = nullptr;
  engine::Subscriptions events_;
  std::vector<std::string> analytics_;
  std::vector<UI::FeedbackScreenType> dialogs_;
  std::vector<std::string> changes_;
};

}  // namespace content_test
