/*
 * Stands in for a phone's services by keeping what the game asked for in one state object and
 * taking its answers from the app settings. What the player would see outside the game goes as one
 * line to a listener, which is held apart from that state so that a reset does not drop it. The
 * advertising id is answered later through the main-thread queue, and the installation id lives on
 * disk with a copy cached in the state.
 */
#include "platform/Device.h"

#include <cctype>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/DurableFile.h"
#include "platform/Guid.h"

namespace platform {
namespace {

// Nothing here is locked, so the methods that touch it have to be called from one thread.
struct State {
  std::string testAdvertisingId;
  bool testTrackingEnabled = false;
  std::string clipboard;
  std::vector<std::string> openedUrls;
  std::vector<std::string> toasts;
  std::string installationIdPath;  // the file the cached id belongs to
  std::string installationId;
};

// Built on first use, so it is ready even when another file's static initialiser calls in early.
State& S() {
  static State state;
  return state;
}

// A reset swaps in a fresh State, which also forgets the cached installation id; the next request
// reads the file again.
const bool registered = engine::Statics::Register([] { S() = State{}; });

std::function<void(const std::string&)>& OutsideListener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}

// "support%40velmora.example" as the player reads it; a broken escape stays as it is and control
// characters are left out, so the line cannot be made to look like something else.
std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      // Both characters are known to be hex digits by now, so stoi cannot throw. "%40" gives 0x40,
      // which is "@", and the index skips the two digits.
      c = static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    }
    // The check comes after decoding, so "%0A" is dropped just like a raw line break. Bytes from
    // 0x80 up pass, which keeps UTF-8 text whole.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out += c;
  }
  return out;
}

}  // namespace

void Device::RequestAdvertisingId(AdvertisingIdCallback callback) {
  if (!callback) return;
  // A test id wins over the setting. Id and tracking flag are copied now, so a change made before
  // the callback runs does not alter this answer.
  std::string id = S().testAdvertisingId;
  bool tracking = S().testTrackingEnabled;
  if (id.empty()) {
    id = AppSettings::GetString("advertisingId");
    // Tracking counts as allowed unless the setting denies it, but without an id it is false,
    // whatever a test set.
    tracking = !id.empty() && AppSettings::GetBool("advertisingTrackingEnabled", true);
  }
  std::string error = id.empty() ? "not supported" : "";
  engine::MainThreadQueue::Post([callback = std::move(callback), id = std::move(id), tracking,
                                 error = std::move(error)]() { callback(id, tracking, error); });
}

void Device::SetAdvertisingIdForTests(std::string id, bool trackingEnabled) {
  S().testAdvertisingId = std::move(id);
  S().testTrackingEnabled = trackingEnabled;
}

void Device::OpenUrl(const std::string& url) {
  engine::Log::Debug("Opening " + url);
  S().openedUrls.push_back(url);
  // A mail link opens the mail app; its encoded body would only fill the screen.
  if (const std::string scheme = "mailto:"; url.rfind(scheme, 0) == 0) {
    // For "mailto:a%40b?body=hi" the "?" is at 12, so 12 - 7 = 5 characters, "a%40b", are decoded.
    // Without a "?" the count is still far beyond the end, and substr stops at the end of the
    // text.
    const std::string address =
        PercentDecoded(url.substr(scheme.size(), url.find('?') - scheme.size()));
    TellOutside("(mail app opens a message to " + address + ")");
    return;
  }
  TellOutside("(browser opens " + url + ")");
}

void Device::SetOutsideListener(std::function<void(const std::string&)> listener) {
  OutsideListener() = std::move(listener);
}

void Device::TellOutside(const std::string& line) {
  // Without a listener the line is dropped.
  if (OutsideListener()) OutsideListener()(line);
}

void Device::Quit() {
  engine::Application::Quit();
}

void Device::SetClipboard(std::string text) {
  S().clipboard = std::move(text);
}

std::string Device::GetClipboard() {
  return S().clipboard;
}

void Device::ShowToast(std::string text) {
  // The listener is told first, because the next line moves the text away.
  TellOutside("(" + text + ")");
  S().toasts.push_back(std::move(text));
}

std::string Device::VersionName() {
  return AppSettings::GetString("versionName", "1.0.0");
}

int Device::VersionCode() {
  return AppSettings::GetInt("versionCode", 100);
}

int Device::ApiLevel() {
  if (engine::Application::Platform() != engine::RuntimePlatform::Android) return -1;
  return AppSettings::GetInt("androidApiLevel", 33);
}

std::string Device::DeviceModel() {
  return AppSettings::GetString("deviceModel", "Desktop");
}

std::string Device::InstallationId() {
  const std::filesystem::path path =
      std::filesystem::path(engine::Application::PersistentDataPath()) / "installation-id";
  State& s = S();
  // The path is compared as well, so a changed data folder gets its own id rather than the cached
  // one.
  if (s.installationIdPath == path.string() && !s.installationId.empty()) return s.installationId;

  std::string stored = DurableFile::Read(path.string()).value_or("");
  // The file ends in a line break, and Guid::Parse accepts exact lengths only.
  while (!stored.empty() && std::isspace(static_cast<unsigned char>(stored.back())))
    stored.pop_back();
  std::string id;
  // The id is written out again from the parsed value, so upper-case digits or braces in the file
  // still give the standard form. An all-zero GUID is treated as unreadable.
  if (auto parsed = Guid::Parse(stored); parsed && !parsed->IsEmpty()) {
    id = parsed->ToString();
  } else {
    if (!stored.empty()) {
      engine::Log::Warning("Device | Installation id in " + path.string() +
                           " is unreadable, making a new one");
    }
    id = Guid::NewGuid().ToString();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // A failed write is logged there; the id still serves this run and the next run makes another.
    DurableFile::WriteAtomically(path.string(), id + "\n");
  }
  s.installationIdPath = path.string();
  s.installationId = id;
  return id;
}

// The reference is to the live list: later calls add to it and a reset empties it.
const std::vector<std::string>& Device::OpenedUrls() {
  return S().openedUrls;
}

const std::vector<std::string>& Device::Toasts() {
  return S().toasts;
}

}  // namespace platform
