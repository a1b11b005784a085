/*
 * Keeps the device settings in one process-wide object, reached through S(), and answers the
 * getters from it. Quit and QuitToFreshStart only raise flags, which stay up until Reset, for
 * other code to act on. Pausing is not a setting: IsPaused asks the current Engine.
 */
#include "engine/Application.h"

#include "engine/Engine.h"

namespace engine {
namespace {
struct Settings {
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string persistentDataPath = "velmora-data";
  std::string dataPath = "data";
  int width = 1080;
  int height = 1920;
  float dpi = 420;
  bool debug = false;
  bool quitRequested = false;
  bool freshStartRequested = false;
};
Settings& S() {
  // Built on the first call, so it is ready even when another file's static initializer asks for a
  // setting.
  static Settings s;
  return s;
}
}  // namespace

RuntimePlatform Application::Platform() { return S().platform; }
void Application::SetPlatform(RuntimePlatform platform) { S().platform = platform; }
bool Application::IsMobilePlatform() { return S().platform != RuntimePlatform::Desktop; }
const std::string& Application::PersistentDataPath() { return S().persistentDataPath; }
void Application::SetPersistentDataPath(std::string path) { S().persistentDataPath = std::move(path); }
const std::string& Application::DataPath() { return S().dataPath; }
void Application::SetDataPath(std::string path) { S().dataPath = std::move(path); }
int Application::ScreenWidth() { return S().width; }
int Application::ScreenHeight() { return S().height; }
float Application::ScreenDpi() { return S().dpi; }
void Application::SetScreen(int width, int height, float dpi) {
  S().width = width;
  S().height = height;
  S().dpi = dpi;
}
bool Application::IsDebugBuild() { return S().debug; }
void Application::SetDebugBuild(bool debug) { S().debug = debug; }
void Application::Quit() { S().quitRequested = true; }
bool Application::QuitRequested() { return S().quitRequested; }
void Application::QuitToFreshStart() {
  // A fresh start is also a quit, so code that checks only QuitRequested still sees it.
  S().quitRequested = true;
  S().freshStartRequested = true;
}
bool Application::FreshStartRequested() { return S().freshStartRequested; }
bool Application::IsPaused() {
  const Engine* e = Engine::Current();
  // Without a current engine the app counts as not paused.
  return e && e->IsPaused();
}
void Application::Reset() {
  // Copied by value, because the assignment below overwrites the stored string.
  const std::string dataPath = S().dataPath;
  S() = Settings{};
  S().dataPath = dataPath;  // where the shipped data lies does not change between runs
}

}  // namespace engine
