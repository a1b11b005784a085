/*
 * Drives the program frame by frame: RunFrame reads the clock, advances the game times and takes
 * the scenes through their passes in a fixed order. Scenes are replaced in two steps: a load puts
 * the old ones on unloading_, where ForEachScene skips them, and the end of the frame frees them.
 * Scene builders and hooks are kept outside the engine object and outlast it.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Statics.h"

namespace engine {
namespace {

Engine* current = nullptr;

// Built on first use, so scenes can be registered during static initialisation, whatever order the
// files are initialised in.
std::map<std::string, Engine::SceneBuilder>& Builders() {
  static std::map<std::string, Engine::SceneBuilder> builders;
  return builders;
}

std::vector<std::pair<std::string, std::function<void()>>>& Hooks() {
  static std::vector<std::pair<std::string, std::function<void()>>> hooks;
  return hooks;
}

std::vector<std::pair<std::string, std::function<void()>>>& StepHooks() {
  static std::vector<std::pair<std::string, std::function<void()>>> hooks;
  return hooks;
}

}  // namespace

// Remembers the engine that was current and the destructor puts it back, so nested engines must be
// destroyed in reverse order of creation.
Engine::Engine(std::shared_ptr<Clock> clock) : clock_(std::move(clock)), previous_(current) {
  current = this;
}

Engine::~Engine() {
  // Scenes go first, while Current() still gives this engine and the shared state is in place for
  // their OnDestroy hooks.
  for (auto& scene : scenes_) scene->DestroyAll();
  scenes_.clear();
  loads_.clear();
  MainThreadQueue::Clear();
  Input::Reset();
  Statics::ResetAll();
  Application::Reset();
  current = previous_;
}

Engine* Engine::Current() {
  return current;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  Builders()[std::move(name)] = std::move(builder);
}

// The first hook under a name stays and later ones are ignored, whereas RegisterScene replaces the
// earlier builder.
void Engine::AddFrameHook(std::string name, std::function<void()> hook) {
  for (auto& [n, h] : Hooks()) {
    if (n == name) return;
  }
  Hooks().emplace_back(std::move(name), std::move(hook));
}

void Engine::AddStepHook(std::string name, std::function<void()> hook) {
  for (auto& [n, h] : StepHooks()) {
    if (n == name) return;
  }
  StepHooks().emplace_back(std::move(name), std::move(hook));
}

// An unregistered name is logged and gives an empty scene, so callers never get null.
std::unique_ptr<Scene> Engine::Build(const std::string& name) {
  auto scene = std::make_unique<Scene>(name);
  auto it = Builders().find(name);
  if (it == Builders().end()) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
  } else {
    it->second(*scene);
  }
  return scene;
}

// The old scenes stay in memory until the end of a frame, so code of theirs that asked for the
// load can still return. The new scene is added before it is activated, which makes it the
// ActiveScene() while it wakes.
Scene& Engine::LoadScene(const std::string& name) {
  for (auto& s : scenes_) unloading_.push_back(s.get());
  scenes_.push_back(Build(name));
  Scene& scene = *scenes_.back();
  scene.Activate();
  return scene;
}

Scene& Engine::CreateScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(name));
  scenes_.back()->Activate();
  return *scenes_.back();
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->name_ = name;
  loads_.push_back(load);
  return load;
}

Scene* Engine::FindScene(const std::string& name) const {
  for (const auto& s : scenes_) {
    if (s->Name() == name) return s.get();
  }
  return nullptr;
}

Scene* Engine::ActiveScene() const {
  return scenes_.empty() ? nullptr : scenes_.back().get();
}

// Each load is built once. With activation held back, it stays in the list with its finished scene
// until a later frame finds allowSceneActivation set.
void Engine::ProcessLoads() {
  for (size_t i = 0; i < loads_.size(); ++i) {
    // A copy of the pointer is held because building or activating a scene may add loads and
    // reallocate the list.
    std::shared_ptr<SceneLoad> load = loads_[i];
    if (!load->built_) {
      load->scene_ = Build(load->name_);
      load->built_ = true;
    }
    if (load->allowSceneActivation && !load->done_) {
      for (auto& s : scenes_) unloading_.push_back(s.get());
      scenes_.push_back(std::move(load->scene_));
      scenes_.back()->Activate();
      load->done_ = true;
    }
  }
  std::erase_if(loads_, [](const auto& l) { return l->done_; });
}

// Goes by index because f may add scenes, which then join the same pass. The unloading list is
// checked anew for each scene, so one replaced during the pass is not visited after that.
template <typename F>
void Engine::ForEachScene(F&& f) {
  for (size_t i = 0; i < scenes_.size(); ++i) {
    Scene* s = scenes_[i].get();
    if (std::find(unloading_.begin(), unloading_.end(), s) == unloading_.end()) f(*s);
  }
}

void Engine::RunFrame() {
  if (paused_ || quit_) return;
  const int64_t now = clock_->RealMicros();
  // The first frame has no earlier reading and gets a delta of 0, as does a clock that went
  // backwards.
  const int64_t delta = lastRealMicros_ < 0 ? 0 : std::max<int64_t>(0, now - lastRealMicros_);
  lastRealMicros_ = now;
  ++frameCount_;
  unscaledDeltaMicros_ = delta;
  deltaMicros_ = static_cast<int64_t>(std::llround(static_cast<double>(delta) * timeScale));
  gameMicros_ += deltaMicros_;
  unscaledGameMicros_ += delta;

  Input::BeginFrame();
  MainThreadQueue::Drain();
  for (size_t i = 0; i < Hooks().size(); ++i) Hooks()[i].second();
  ProcessLoads();

  const int64_t fixedStep = Time::ToMicros(fixedDeltaTime);
  // With a 20 ms step, fixed time at 100 ms and game time at 150 ms, steps run to 120 and 140 and
  // the remaining 10 ms carry over. The shortcut without fixed work lands on the same 140.
  while (fixedStep > 0 && fixedMicros_ + fixedStep <= gameMicros_) {
    bool fixedWork = false;
    ForEachScene([&fixedWork](Scene& s) { fixedWork = fixedWork || s.HasFixedWork(); });
    if (!fixedWork) {
      // Nothing waits for a fixed step: the steps due pass without a pass over the scenes.
      fixedMicros_ += (gameMicros_ - fixedMicros_) / fixedStep * fixedStep;
      break;
    }
    fixedMicros_ += fixedStep;
    detail::SetCurrentPhase(detail::Phase::Fixed);
    ForEachScene([](Scene& s) { s.StepRoutines(detail::Phase::Fixed); });
  }

  // A pass goes through all the scenes before the next one begins, so routines resume after the
  // Updates and before any LateUpdate.
  detail::SetCurrentPhase(detail::Phase::Update);
  ForEachScene([](Scene& s) { s.StartPending(); });
  ForEachScene([](Scene& s) { s.Update(); });
  ForEachScene([](Scene& s) { s.StepRoutines(detail::Phase::Update); });
  ForEachScene([](Scene& s) { s.LateUpdate(); });
  detail::SetCurrentPhase(detail::Phase::EndOfFrame);
  ForEachScene([](Scene& s) { s.StepRoutines(detail::Phase::EndOfFrame); });
  detail::SetCurrentPhase(detail::Phase::None);

  ForEachScene([](Scene& s) { s.Sweep(); });
  if (!unloading_.empty()) {
    std::vector<Scene*> gone;
    // Taking the list over leaves unloading_ without pointers to the scenes freed below.
    gone.swap(unloading_);
    std::erase_if(scenes_, [&](const auto& s) {
      return std::find(gone.begin(), gone.end(), s.get()) != gone.end();
    });
  }
  if (Application::QuitRequested()) Quit();
}

// Rounds up to whole frames, at least one: 0.05 s at 20,000 microseconds a frame is 2.5, so 3
// frames. The small subtraction keeps a rounding error just above 3 from becoming 4.
void Engine::Advance(double seconds) {
  const double frames = seconds * 1e6 / static_cast<double>(frameMicros_);
  StepFrames(std::max(1, static_cast<int>(std::ceil(frames - 1e-9))));
}

// Only a test clock is moved on here, with the step hooks run before each move; with another clock
// the frames simply follow its own time.
void Engine::StepFrames(int frames) {
  TestClock* clock = GetTestClock();
  for (int i = 0; i < frames && !quit_; ++i) {
    if (clock) {
      for (auto& [name, hook] : StepHooks()) hook();
      clock->AdvanceMicros(frameMicros_);
    }
    RunFrame();
  }
}

void Engine::SetFrameSeconds(double seconds) {
  // At least one microsecond, since Advance divides by this value.
  frameMicros_ = std::max<int64_t>(1, Time::ToMicros(seconds));
}
double Engine::FrameSeconds() const {
  return static_cast<double>(frameMicros_) / 1e6;
}

TestClock* Engine::GetTestClock() const {
  return dynamic_cast<TestClock*>(clock_.get());
}

void Engine::SetPaused(bool paused) {
  if (paused == paused_ || quit_) return;
  paused_ = paused;
  // Paused time does not count as a frame's delta once the app resumes.
  if (!paused) lastRealMicros_ = clock_->RealMicros();
  ForEachScene([paused](Scene& s) { s.SendPause(paused); });
}

void Engine::Quit() {
  if (quit_) return;
  // Set before the scenes are told, so a quit hook that calls Quit again returns at once.
  quit_ = true;
  ForEachScene([](Scene& s) { s.SendQuit(); });
  for (auto& scene : scenes_) scene->DestroyAll();
}

}  // namespace engine
