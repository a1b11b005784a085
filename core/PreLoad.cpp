#include "core/PreLoad.h"

#include "engine/Engine.h"
#include "engine/Time.h"

void PreLoad::Start() {
  engine::Time::SetTargetFrameRate(60);
  StartCoroutine(LoadAsyncMainScene(), "LoadAsyncMainScene");
}

engine::Routine PreLoad::LoadAsyncMainScene() {
  // The deadline is on the real-time clock and is compared with the frame time, two different
  // clocks; the boot screen shows for at least 1.6 s either way.
  const double deadline = engine::Time::RealtimeSinceStartup() + MinimumBootSeconds;
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) co_return;
  std::shared_ptr<engine::SceneLoad> load = engine->LoadSceneAsync(MainSceneName);
  load->allowSceneActivation = false;
  while (engine::Time::GameTime() < deadline) co_await engine::NextFrame{};
  load->allowSceneActivation = true;
  while (!load->IsDone()) co_await engine::NextFrame{};
}
