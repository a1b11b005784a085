// What the game can ask of the device it runs on: the platform, the screen, the app's folders
// and version, pause and quit. Values are settings, so a desktop run can pose as a phone.
#pragma once

#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, Desktop };

class Application {
 public:
  static RuntimePlatform Platform();
  static void SetPlatform(RuntimePlatform platform);
  static bool IsMobilePlatform();

  // Folder where the app keeps its saved state and caches.
  static const std::string& PersistentDataPath();
  static void SetPersistentDataPath(std::string path);
  // Folder of the authored data shipped with the app.
  static const std::string& DataPath();
  static void SetDataPath(std::string path);

  static int ScreenWidth();
  static int ScreenHeight();
  static float ScreenDpi();
  static void SetScreen(int width, int height, float dpi);

  static bool IsDebugBuild();
  static void SetDebugBuild(bool debug);

  // Asks the app to quit at the end of the current frame.
  static void Quit();
  static bool QuitRequested();
  // Asks the app to quit at the end of the current frame and to be started again as a new
  // install: its host erases the saved state before the next start.
  static void QuitToFreshStart();
  static bool FreshStartRequested();
  static bool IsPaused();

  // Returns every setting to its built-in value.
  static void Reset();
};

}  // namespace engine
