// The device services the game calls: advertising id, browser, quit, clipboard, toasts, the
// app's version, the OS level and model, and a per-install id. This build has no phone behind
// it, so each call is recorded and answered from the settings; tests read the records back.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Device {
 public:
  using AdvertisingIdCallback =
      std::function<void(std::string id, bool trackingEnabled, std::string error)>;

  // Answers on a later frame through the main-thread queue, as the device's own service does.
  // Without an id from a test or the "advertisingId" setting the answer is ("", false,
  // "not supported"). The callback must not outlive what it captures.
  static void RequestAdvertisingId(AdvertisingIdCallback callback);
  // Makes later requests answer with this id (an empty id restores the default answer).
  static void SetAdvertisingIdForTests(std::string id, bool trackingEnabled);

  // Opens the address in the system browser; here it writes "Opening <url>" and records it.
  static void OpenUrl(const std::string& url);
  static void Quit();

  static void SetClipboard(std::string text);
  static std::string GetClipboard();
  static void ShowToast(std::string text);

  // What a phone would show outside the game (a browser page, a share sheet, a toast) is told
  // to this listener as one short line; the terminal front end prints it for the player.
  // It outlives the engine's resets.
  static void SetOutsideListener(std::function<void(const std::string&)> listener);
  static void TellOutside(const std::string& line);

  // Settings "versionName" (built in "1.0.0") and "versionCode" (built in 100).
  static std::string VersionName();
  static int VersionCode();
  // Setting "androidApiLevel" (built in 33) on Android, -1 on other platforms (no such level).
  static int ApiLevel();
  // Setting "deviceModel" (built in "Desktop").
  static std::string DeviceModel();
  // A GUID made once per data folder and kept in its file "installation-id".
  static std::string InstallationId();

  static const std::vector<std::string>& OpenedUrls();
  static const std::vector<std::string>& Toasts();
};

}  // namespace platform
