// Test fixture base: an engine on the test clock with one active scene, and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    engine::Log::SetConsoleEnabled(false);
    engine::Log::ClearCaptured();
    engine_ = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
    scene_ = &engine_->CreateScene("Test");
  }
  ~EngineTest() override {
    engine_.reset();
    engine::Log::ClearCaptured();
  }

  engine::Engine& Eng() { return *engine_; }
  engine::Scene& SceneRef() { return *scene_; }
  engine::TestClock& Clock() { return *engine_->GetTestClock(); }

  std::unique_ptr<engine::Engine> engine_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace testing_support
