// Test fixture base: an app on a data folder of its own; Restart() ends that app and starts a
// new one on the same folder, as a player closing and reopening the game.
#pragma once

#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

class DataFolderTest : public ::testing::Test {
 protected:
  // `fileName` is the store's file in the data folder, kept in file_ for the tests.
  explicit DataFolderTest(const std::string& fileName) {
    namespace fs = std::filesystem;
    engine::Log::SetConsoleEnabled(false);
    engine::Statics::ResetAll();
    file_ = (fs::path(dir_) / fileName).string();
    StartApp();
  }
  ~DataFolderTest() override {
    engine_.reset();
    engine::Log::ClearCaptured();
  }

  void StartApp() {
    engine::Application::SetPersistentDataPath(dir_);
    engine_ = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
  }

  TempFolder folder_{"velmora-store"};
  std::unique_ptr<engine::Engine> engine_;
  std::string dir_ = folder_.Path().string();
  std::string file_;
};

}  // namespace testing_support
