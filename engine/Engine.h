// The frame loop. One Engine exists while the app runs; it owns the scenes and the clock and
// runs each frame in a fixed order: input, main-thread queue, frame hooks (the HTTP client
// polls there), scene loads, fixed steps, Start, Update, routines and delayed calls,
// LateUpdate, end-of-frame routines, then destruction of what was destroyed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

// A scene load in the background; activation can be held back until allowed.
class SceneLoad : public AsyncOperation {
 public:
  bool allowSceneActivation = true;
  bool IsDone() const override { return done_; }
  float Progress() const override { return done_ ? 1.0f : (built_ ? 0.9f : 0.0f); }

 private:
  friend class Engine;
  std::string name_;
  std::unique_ptr<Scene> scene_;
  bool built_ = false;
  bool done_ = false;
};

class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  explicit Engine(std::shared_ptr<Clock> clock = std::make_shared<SystemClock>());
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  // Scene builders by name; they outlive engines and resets.
  static void RegisterScene(std::string name, SceneBuilder builder);
  // Work run at the start of every frame of any engine, registered once under a name.
  static void AddFrameHook(std::string name, std::function<void()> hook);
  // Work run by StepFrames on the test clock before each frame it steps, registered once under a
  // name: there the test, not the frame, waits for work handed off to finish.
  static void AddStepHook(std::string name, std::function<void()> hook);

  // Builds and activates a scene at once, unloading the others at the end of the frame.
  Scene& LoadScene(const std::string& name);
  // An empty scene that is already active (tests build their objects into it).
  Scene& CreateScene(const std::string& name);
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  Scene* FindScene(const std::string& name) const;
  Scene* ActiveScene() const;

  void RunFrame();
  // Test clock only: steps whole frames of FrameSeconds() until `seconds` have passed.
  void Advance(double seconds);
  void StepFrames(int frames);
  void SetFrameSeconds(double seconds);
  double FrameSeconds() const;
  Clock& GetClock() const { return *clock_; }
  TestClock* GetTestClock() const;

  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }
  // Sends the quit notification, then destroys the scenes. The engine runs no more frames.
  void Quit();
  bool HasQuit() const { return quit_; }

  // Read by Time.
  int64_t GameMicros() const { return gameMicros_; }
  int64_t UnscaledGameMicros() const { return unscaledGameMicros_; }
  int64_t DeltaMicros() const { return deltaMicros_; }
  int64_t UnscaledDeltaMicros() const { return unscaledDeltaMicros_; }
  int64_t FrameCount() const { return frameCount_; }
  double timeScale = 1.0;
  int targetFrameRate = 60;
  double fixedDeltaTime = 0.02;

 private:
  std::unique_ptr<Scene> Build(const std::string& name);
  void ProcessLoads();
  template <typename F>
  void ForEachScene(F&& f);

  std::shared_ptr<Clock> clock_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<Scene*> unloading_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  int64_t lastRealMicros_ = -1;
  int64_t gameMicros_ = 0;
  int64_t unscaledGameMicros_ = 0;
  int64_t fixedMicros_ = 0;
  int64_t deltaMicros_ = 0;
  int64_t unscaledDeltaMicros_ = 0;
  int64_t frameCount_ = 0;
  int64_t frameMicros_ = 16667;
  bool paused_ = false;
  bool quit_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
