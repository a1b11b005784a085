#include "app/AppHost.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/Scenes.h"
#include "app/TerminalFrontEnd.h"
#include "core/AppStartController.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/AppSettings.h"
#include "platform/Localization.h"
#include "platform/Reachability.h"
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

void PollCommands(engine::Engine& engine) {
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
    if (playMode && HandleFrontEndLine(engine, line)) continue;
    if (line == "pause") engine.SetPaused(true);
    if (line == "resume") engine.SetPaused(false);
    if (line == "quit") pendingQuit = true;
  }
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
}

int RunApp(const CommandLine& cl) {
  platform::WebRequest::GlobalInit();
  if (!cl.settingsFile.empty()) platform::AppSettings::LoadFile(cl.settingsFile);
  ApplySettings();

  std::signal(SIGTSTP, OnSignal);
  std::signal(SIGCONT, OnSignal);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  RegisterScenes();
  engine::Engine engine;
  playMode = cl.play;
  engine::Engine::AddFrameHook("app-commands", [&engine] {
    PollCommands(engine);
    if (pendingQuit.exchange(false)) engine::Application::Quit();
    if (playMode) DrawFrontEnd(engine);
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
  engine::Log::Debug("Velmora | quit");
  return 0;
}

}  // namespace app
