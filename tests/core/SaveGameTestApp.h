// Test app for the save game: an engine on the test clock whose data folder is a fresh temporary
// folder, with the save participants on one object of the scene. Restart() ends the app (as a
// quit would) and starts a new one on the same folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "audio/AudioController.h"
#include "core/GameState.h"
#include "core/PlayerStats.h"
#include "core/SaveController.h"
#include "economy/CurrencyConverterController.h"
#include "economy/DailyRewardController.h"
#include "economy/EnergyController.h"
#include "economy/PayoutController.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/AppOfferController.h"
#include "offers/FyberDailyTaskController.h"
#include "offers/InfluencerController.h"
#include "platform/PlayerPrefs.h"
#include "platform/SecureStorage.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizController.h"
#include "quiz/TutorialController.h"

namespace savegame_test {

namespace fs = std::filesystem;

class SaveGameTestApp : public ::testing::Test {
 protected:
  SaveGameTestApp() {
    engine::Log::SetConsoleEnabled(false);
    engine::Statics::ResetAll();
    std::string pattern = (fs::temp_directory_path() / "velmora-save-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    StartEngine();
  }
  ~SaveGameTestApp() override {
    engine_.reset();
    engine::Log::ClearCaptured();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  void StartEngine() {
    engine::Application::SetPersistentDataPath(dir_);
    engine_ = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
    engine::Application::SetPersistentDataPath(dir_);
    scene_ = &engine_->CreateScene("Main");
    engine::Log::ClearCaptured();
  }

  // Quits the running app the way the player does, then launches a new one on the same folder.
  void Restart() {
    engine_->Quit();
    engine_.reset();
    StartEngine();
  }

  // The core object of the main scene with every save participant, in the scene's order.
  engine::GameObject& AddSaveParticipants() {
    auto& core = scene_->CreateGameObject("Core");
    core.AddComponent<com::ondrel::Velmora::GameState>();
    core.AddComponent<com::ondrel::Velmora::SaveController>();
    core.AddComponent<com::ondrel::Velmora::Scripts::EnergyController>();
    core.AddComponent<com::ondrel::Velmora::Scripts::DailyRewardController>();
    core.AddComponent<com::ondrel::Velmora::QuizCategory::QuizCategoryController>();
    core.AddComponent<com::ondrel::Velmora::Quiz::QuizController>();
    core.AddComponent<com::ondrel::Velmora::Tutorial::TutorialController>();
    core.AddComponent<com::ondrel::Velmora::Scripts::CurrencyConverterController>();
    core.AddComponent<com::ondrel::Velmora::Scripts::PayoutController>();
    core.AddComponent<com::ondrel::Velmora::PlayerStats>();
    core.AddComponent<com::ondrel::Velmora::Scripts::InfluencerController>();
    core.AddComponent<com::ondrel::Velmora::Scripts::FyberDailyTaskController>();
    core.AddComponent<com::ondrel::Velmora::Scripts::AppOfferController>();
    core.AddComponent<com::ondrel::Scripts::Audio::AudioController>();
    return core;
  }

  // What is on disk once the store's writer has written every save handed to it.
  std::string ReadFile(const std::string& name) const {
    platform::PlayerPrefs::WaitForWriter();
    std::ifstream in(fs::path(dir_) / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool FileExists(const std::string& name) const {
    platform::PlayerPrefs::WaitForWriter();
    return fs::exists(fs::path(dir_) / name);
  }

  std::string AllLogText() const {
    std::string all;
    for (const auto& line : engine::Log::Captured()) all += line.text + "\n";
    return all;
  }

  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene_ = nullptr;
  std::string dir_;
};

}  // namespace savegame_test
