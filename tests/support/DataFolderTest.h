// Test fixture base: an app on a data folder of its own; Restart() ends that app and starts a
// new one on the same folder, as a player closing and reopening the game.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace testing_support {

class DataFolderTest : public ::testing::Test {
 protected:
  // `fileName` is the store's file in the data folder, kept in file_ for the tests.
  explicit DataFolderTest(const std::string& fileName) {
    namespace fs = std::filesystem;
    engine::Log::SetConsoleEnabled(false);
    engine::Statics::ResetAll();
    std::string pattern = (fs::temp_directory_path() / "velmora-store-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    file_ = (fs::path(dir_) / fileName).string();
    StartApp();
  }
  ~DataFolderTest() override {
    engine_.reset();
    engine::Log::ClearCaptured();
    std::filesystem::remove_all(dir_);
  }

  void StartApp() {
    engine::Application::SetPersistentDataPath(dir_);
    engine_ = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
  }

  std::unique_ptr<engine::Engine> engine_;
  std::string dir_;
  std::string file_;
};

}  // namespace testing_support
