#include "app/AppHost.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <utility>

#include "app/PushCommand.h"
#include "app/Scenes.h"
#include "app/TerminalFrontEnd.h"
#include "app/VideoCommands.h"
#include "core/AppStartController.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/AppSettings.h"
#include "platform/CloudDatabase.h"
#include "platform/Device.h"
#include "platform/DurableFile.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "platform/Reachability.h"
#include "platform/SecureStorage.h"
#include "platform/TimeZone.h"
#include "platform/WebRequest.h"

namespace app {
namespace {

std::atomic<int> pendingPause{0};  // 1 pause, 2 resume
std::atomic<bool> pendingQuit{false};

void OnSignal(int signal) {
  if (signal == SIGTSTP) pendingPause = 1;
  if (signal == SIGCONT) pendingPause = 2;
  if (signal == SIGINT || signal == SIGTERM) pendingQuit = true;
}

engine::RuntimePlatform PlatformFromName(const std::string& name) {
  if (name == "iOS" || name == "IPhonePlayer") return engine::RuntimePlatform::IPhonePlayer;
  if (name == "Desktop") return engine::RuntimePlatform::Desktop;
  return engine::RuntimePlatform::Android;
}

// Reads "pause", "resume" and "quit" lines from standard input without blocking the frame.
bool playMode = false;

// Standard input is read in raw chunks and split into lines here, so several lines that arrive
// together are all handled (a buffered reader would keep the later ones until more input came).
std::string pendingInput;
bool inputClosed = false;

// Lines run in the order they came; in play mode a line that names a button or screen not shown
// yet waits for it, a few seconds at most, and the lines after it wait behind it.
std::deque<std::string> queuedLines;
int64_t headWaitingSince = -1;  // real microseconds; -1 while nothing waits
constexpr int64_t kLineWaitMicros = 5'000'000;

void HandleLine(engine::Engine& engine, const std::string& line) {
  // In play mode the front end's command table takes "push" too.
  if (!playMode && HandlePushCommand(line)) return;
  if (playMode && HandleFrontEndLine(engine, line)) return;
  if (line == "pause") engine.SetPaused(true);
  if (line == "resume") engine.SetPaused(false);
  if (line == "quit") pendingQuit = true;
}

void RunQueuedLines(engine::Engine& engine) {
  while (!queuedLines.empty()) {
    if (playMode && !FrontEndLineIsReady(engine, queuedLines.front())) {
      const int64_t now = engine.GetClock().RealMicros();
      if (headWaitingSince < 0) headWaitingSince = now;
      if (now - headWaitingSince < kLineWaitMicros) return;
    }
    headWaitingSince = -1;
    const std::string line = std::move(queuedLines.front());
    queuedLines.pop_front();
    HandleLine(engine, line);
  }
}

void PollCommands(engine::Engine& engine) {
  if (FrontEndIsFullScreen()) {
    bool ended = false;
    for (std::string& line : ReadFrontEndLines(ended)) queuedLines.push_back(std::move(line));
    if (ended) inputClosed = true;
    RunQueuedLines(engine);
    if (inputClosed && queuedLines.empty()) pendingQuit = true;
    return;
  }
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  while (!inputClosed && ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLIN | POLLHUP))) {
    char buf[4096];
    const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
      inputClosed = true;
      break;
    }
    pendingInput.append(buf, static_cast<size_t>(n));
  }
  for (size_t eol = pendingInput.find('\n'); eol != std::string::npos; eol = pendingInput.find('\n')) {
    std::string line = pendingInput.substr(0, eol);
    pendingInput.erase(0, eol + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    queuedLines.push_back(std::move(line));
  }
  if (inputClosed && !pendingInput.empty()) queuedLines.push_back(std::exchange(pendingInput, {}));
  RunQueuedLines(engine);
  // The end of a player's input leaves the game as `quit` does (the save runs), once the lines
  // before it ran.
  if (inputClosed && playMode && queuedLines.empty()) pendingQuit = true;
}

const char* LevelPrefix(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Debug: return "";
    case engine::LogLevel::Warning: return "WARNING: ";
    case engine::LogLevel::Error: return "ERROR: ";
  }
  return "";
}

// The log goes to a file in the data folder (or where --log says; "-" is standard error), so the
// screen shows only the game. Returns the file's path, empty for standard error.
std::FILE* logFile = nullptr;
std::string OpenLog(const std::string& target) {
  if (target == "-") {
    engine::Log::SetSink([](const engine::LogLine& line) {
      std::fprintf(stderr, "%s%s\n", LevelPrefix(line.level), line.text.c_str());
      std::fflush(stderr);
    });
    return {};
  }
  std::string path = target;
  if (path.empty()) {
    const std::filesystem::path folder = engine::Application::PersistentDataPath();
    std::error_code ec;
    platform::DurableFile::CreatePrivateFolders(folder.string(), ec);
    path = (folder / "velmora.log").string();
  }
  logFile = platform::DurableFile::OpenPrivateForAppend(path);
  if (!logFile) {
    std::cerr << "cannot write the log to " << path << "; it goes to standard error\n";
    return OpenLog("-");
  }
  engine::Log::SetSink([](const engine::LogLine& line) {
    std::fprintf(logFile, "%s%s\n", LevelPrefix(line.level), line.text.c_str());
    std::fflush(logFile);
  });
  return path;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--settings" && i + 1 < args.size()) {
      cl.settingsFile = args[++i];
    } else if (a == "--for" && i + 1 < args.size()) {
      char* end = nullptr;
      cl.forSeconds = std::strtod(args[++i].c_str(), &end);
      if (!end || *end != '\0' || cl.forSeconds <= 0) cl.error = "--for needs a positive number of seconds";
    } else if (a == "--plain") {
      cl.plain = true;
    } else if (a == "--log" && i + 1 < args.size()) {
      cl.logTarget = args[++i];
    } else if (a == "play" && i == 0) {
      cl.play = true;
    } else if (a == "--help" || a == "-h") {
      cl.showHelp = true;
    } else {
      cl.error = "unknown argument: " + a;
    }
  }
  return cl;
}

void ApplySettings() {
  using platform::AppSettings;
  engine::Application::SetPersistentDataPath(AppSettings::GetString("dataFolder", "velmora-data"));
  engine::Application::SetPlatform(PlatformFromName(AppSettings::GetString("platform", "Android")));
  engine::Application::SetDebugBuild(AppSettings::GetBool("debugBuild", false));
  engine::Application::SetScreen(AppSettings::GetInt("screenWidth", engine::Application::ScreenWidth()),
                                 AppSettings::GetInt("screenHeight", engine::Application::ScreenHeight()),
                                 static_cast<float>(AppSettings::GetInt(
                                     "screenDpi", static_cast<int>(engine::Application::ScreenDpi()))));
  const std::string dataPath = AppSettings::GetString("shippedDataFolder", VELMORA_DATA_DIR);
  engine::Application::SetDataPath(dataPath);
  platform::Reachability::ApplySettings();
  platform::Localization::ApplySettings();
  platform::TimeZone::ApplySettings();
  ConfigurePartnerStandIn();
}

// The system clock with its real time counted from the moment it was made: the boot scene of
// an app started again within the process waits its own time, not the process's.
class RestartedClock final : public engine::Clock {
 public:
  int64_t RealMicros() const override { return system_.RealMicros() - origin_; }
  int64_t WallUnixMicros() const override { return system_.WallUnixMicros(); }

 private:
  engine::SystemClock system_;
  int64_t origin_ = system_.RealMicros();
};

// A fresh start forgets the install: the saved state, the protected account record and the
// per-install id go; shipped data and picture caches stay.
void EraseSavedState() {
  std::error_code ec;
  for (const std::string& file : {platform::PlayerPrefs::FilePath(), platform::SecureStorage::FilePath(),
                                  (std::filesystem::path(engine::Application::PersistentDataPath()) / "installation-id").string()}) {
    std::filesystem::remove(file, ec);
    if (ec) engine::Log::Error("Velmora | could not erase " + file + ": " + ec.message());
  }
}

// One life of the engine, from the boot scene until the app quits; true when it quit for a
// fresh start.
bool RunEngine(const CommandLine& cl, bool startedAgain) {
  // An app started again counts its real time from its own start, as a new launch does.
  std::shared_ptr<engine::Clock> clock = std::make_shared<engine::SystemClock>();
  if (startedAgain) clock = std::make_shared<RestartedClock>();
  engine::Engine engine(clock);
  // Registered once for every engine of the run; it works on whichever engine runs now.
  engine::Engine::AddFrameHook("app-commands", [] {
    engine::Engine* current = engine::Engine::Current();
    if (!current) return;
    PollCommands(*current);
    if (pendingQuit.exchange(false)) engine::Application::Quit();
    if (playMode) DrawFrontEnd(*current);
  });
  // A line for whoever reads the log (scripts, end-to-end tests): start-up is through.
  const engine::Subscription startFinished =
      com::ondrel::Velmora::AppStartController::OnAppStartFinished.Subscribe(
          [] { engine::Log::Debug("Velmora | start-up finished"); });
  engine.LoadScene(kBootScene);

  // The frame loop stops running frames while paused, so pause and resume are checked here too.
  const double forSeconds = cl.forSeconds;
  const int64_t start = engine.GetClock().RealMicros();
  while (!engine.HasQuit()) {
    if (int p = pendingPause.exchange(0)) engine.SetPaused(p == 1);
    if (engine.IsPaused()) {
      PollCommands(engine);
      if (pendingQuit.exchange(false)) {
        engine.Quit();
        break;
      }
      ::usleep(20000);
      continue;
    }
    const int64_t frameStart = engine.GetClock().RealMicros();
    engine.RunFrame();
    if (engine.HasQuit()) break;
    if (forSeconds > 0 && engine.GetClock().RealMicros() - start >= engine::Time::ToMicros(forSeconds)) {
      // Leaves the way a phone app does: paused first, then quit, so the save runs.
      engine.SetPaused(true);
      engine.Quit();
      break;
    }
    // The rest of the frame is spent waiting on the HTTP sockets: an answer that arrives is read
    // at once and its routine runs in a frame straight away; an idle game sleeps till its frame.
    const int fps = engine::Time::TargetFrameRate() > 0 ? engine::Time::TargetFrameRate() : 60;
    const int64_t spent = engine.GetClock().RealMicros() - frameStart;
    const int64_t budget = 1000000 / fps;
    if (spent < budget) platform::WebRequest::WaitForActivity(budget - spent);
  }
  // The quit's saves run on writer threads; they are on disk before the app ends or a fresh
  // start erases the files.
  platform::PlayerPrefs::WaitForWriter();
  platform::CloudDatabase::WaitForSave();
  return engine::Application::FreshStartRequested();
}

int RunApp(const CommandLine& cl) {
  platform::WebRequest::GlobalInit();
  if (!cl.settingsFile.empty()) platform::AppSettings::LoadFile(cl.settingsFile);
  ApplySettings();
  const std::string logPath = OpenLog(cl.logTarget);
  if (!logPath.empty()) std::cout << "Log: " << logPath << "\n" << std::flush;

  std::signal(SIGTSTP, OnSignal);
  std::signal(SIGCONT, OnSignal);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  RegisterScenes();
  playMode = cl.play;
  if (playMode) {
    StartFrontEnd(!cl.plain && ::isatty(STDOUT_FILENO) && ::isatty(STDIN_FILENO));
    platform::Device::SetOutsideListener([](const std::string& line) { FrontEndSay(line); });
  }
  if (!logPath.empty() && FrontEndIsFullScreen()) FrontEndSay("Log: " + logPath);
  bool freshStart = false;
  do {
    freshStart = RunEngine(cl, freshStart);
    if (freshStart) {
      // The engine's end returned every setting to its built-in value; the settings file is
      // read again, so the data folder is the settings' before the saved state in it is erased.
      if (!cl.settingsFile.empty()) platform::AppSettings::LoadFile(cl.settingsFile);
      ApplySettings();
      EraseSavedState();
      engine::Log::Debug("Velmora | starting again as a new install");
    }
  } while (freshStart && !pendingQuit.load());
  engine::Log::Debug("Velmora | quit");
  StopFrontEnd();
  engine::Log::SetSink({});
  if (logFile) std::fclose(logFile);
  logFile = nullptr;
  return 0;
}

}  // namespace app
