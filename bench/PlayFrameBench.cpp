// The frames of `velmora play` with the terminal front end, against the devserver on loopback,
// for a returning player: idle frames on home and on quiz time, in line mode and in the
// full-screen view (drawn to /dev/null), one shown label's change through the front end, the
// screen change from home to quiz time through the front end, and the idle frame with ten
// times the objects on screens not shown. Run under callgrind (--collect-atstart=no); each
// figure is one dump, and the program writes how many frames or changes each dump holds to the
// file named by its first argument. scripts/bench divides.
#include <valgrind/callgrind.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppHost.h"
#include "app/FrontEndView.h"
#include "app/Scenes.h"
#include "app/TerminalFrontEnd.h"
#include "bench/ReturningPlayer.h"
#include "core/AppStartController.h"
#include "devserver/DevServer.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "platform/AppSettings.h"
#include "platform/WebRequest.h"
#include "ui/UIController.h"

namespace {

namespace fs = std::filesystem;
using com::ondrel::Velmora::UI::UIController;

class Idle : public engine::Component {};

bool measureFrontEnd = false;  // collect the front end's hook alone
std::FILE* counts = nullptr;

void Frame(engine::Engine& engine) {
  engine.RunFrame();
  platform::WebRequest::WaitForActivity(1000000 / 60);
}

void Frames(engine::Engine& engine, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) Frame(engine);
}

// Whole frames, as the app runs them.
void MeasureFrames(engine::Engine& engine, const char* phase, int frames) {
  for (int i = 0; i < frames; ++i) {
    CALLGRIND_TOGGLE_COLLECT;
    engine.RunFrame();
    CALLGRIND_TOGGLE_COLLECT;
    platform::WebRequest::WaitForActivity(1000000 / 60);
  }
  CALLGRIND_DUMP_STATS_AT(phase);
  std::fprintf(counts, "%s %d\n", phase, frames);
}

// The texts shown on the screen now, in the order of the tree.
void ShownTexts(const engine::GameObject& o, std::vector<engine::Text*>& out) {
  if (!o.ActiveInHierarchy()) return;
  if (auto* t = o.GetComponent<engine::Text>();
      t && t->Visible() && !t->text.empty() && o.Name() != "Title")
    out.push_back(t);
  for (size_t i = 0; i < o.ChildCount(); ++i) ShownTexts(*o.Child(i), out);
}

// The text with one character changed and its length kept, as a countdown's tick changes it.
std::string Ticked(std::string text) {
  for (size_t i = text.size(); i-- > 0;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isdigit(c)) {
      text[i] = c == '9' ? '0' : static_cast<char>(c + 1);
      return text;
    }
    if (std::isalpha(c)) {
      text[i] = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
      return text;
    }
  }
  return text;
}

// The first shown text whose tick changes what the front end shows (a label the view leaves
// out, or one that names what a picture names already, would draw nothing).
engine::Text* ShownLabel(const engine::Scene& scene) {
  std::vector<engine::Text*> texts;
  for (size_t i = 0; i < scene.RootCount(); ++i) ShownTexts(*scene.Root(i), texts);
  const std::string before = app::RenderScene(scene).text;
  for (engine::Text* t : texts) {
    const std::string original = t->text;
    t->text = Ticked(original);
    const bool shows = app::RenderScene(scene).text != before;
    t->text = original;
    if (shows) return t;
  }
  return nullptr;
}

// Taps the reachable button whose line on screen holds the label, as a player picking its
// number would, and lets the frames after it run. False when no such button shows.
bool TapLabelled(engine::Engine& engine, const std::string& label) {
  const app::RenderedScene shown = app::RenderScene(*engine.ActiveScene());
  std::istringstream lines(shown.text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind('[', 0) != 0 || line.find(label) == std::string::npos) continue;
    const int number = std::atoi(line.c_str() + 1);
    if (number <= 0 || static_cast<size_t>(number) > shown.targets.size()) continue;
    auto* button = dynamic_cast<engine::Button*>(shown.targets[static_cast<size_t>(number) - 1]);
    if (!button || !button->Tap()) continue;
    Frames(engine, 1);
    return true;
  }
  std::fprintf(stderr, "no button '%s' on screen:\n%s", label.c_str(), shown.text.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 2 ? std::atoi(argv[2]) : 480;
  counts = std::fopen(argc > 1 ? argv[1] : "/dev/stderr", "w");
  if (!counts) return 1;
  char pattern[] = "/tmp/velmora-play-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path root = pattern;
  engine::Log::SetConsoleEnabled(false);
  // The drawings go nowhere; the full-screen view writes to the same place.
  if (!std::freopen("/dev/null", "w", stdout)) return 1;

  devserver::DevServer::Options options;
  options.DataDir = root / "devserver";
  options.SharedDataDir = bench::DataWithStartCoins(root / "data", 200);
  devserver::DevServer server(options);
  if (!server.Bind(0)) return 1;
  std::thread serving([&server] { server.Listen(); });
  while (!server.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());

  const fs::path data = root / "game";
  bench::ConfigureReturningPlayer(base, data);
  platform::WebRequest::GlobalInit();
  app::RegisterScenes();
  const bool fullScreen = std::getenv("VELMORA_BENCH_FULL_SCREEN") != nullptr;
  if (fullScreen && !std::getenv("TERM")) setenv("TERM", "xterm", 1);
  app::StartFrontEnd(fullScreen);
  const char* mode = app::FrontEndIsFullScreen() ? "fullscreen" : "line";
  engine::Engine::AddFrameHook("bench-front-end", [] {
    if (!engine::Engine::Current()) return;
    if (measureFrontEnd) CALLGRIND_TOGGLE_COLLECT;
    app::DrawFrontEnd(*engine::Engine::Current());
    if (measureFrontEnd) CALLGRIND_TOGGLE_COLLECT;
  });

  int status = 0;
  {
    engine::Engine engine(std::make_shared<engine::SystemClock>());
    bool finished = false;
    const engine::Subscription startFinished =
        com::ondrel::Velmora::AppStartController::OnAppStartFinished.Subscribe(
            [&] { finished = true; });
    engine.LoadScene(app::kBootScene);
    const auto launch = std::chrono::steady_clock::now();
    while (!finished && std::chrono::steady_clock::now() - launch < std::chrono::seconds(120))
      Frame(engine);
    if (!finished) {
      std::fprintf(stderr, "start-up did not finish\n");
      status = 1;
    } else {
      Frames(engine, 3);  // banners, tweens and the first answers settle
      const std::string prefix = std::string(mode) + "_";
      MeasureFrames(engine, (prefix + "home").c_str(), frames);

      // One shown label's change, through the front end alone, on the frame after it.
      engine::Text* label = ShownLabel(*engine.ActiveScene());
      if (label) {
        const std::string original = label->text;
        const std::string ticked = Ticked(original);
        measureFrontEnd = true;
        const int changes = 20;
        for (int i = 0; i < changes; ++i) {
          label->text = i % 2 ? original : ticked;
          Frame(engine);
        }
        measureFrontEnd = false;
        CALLGRIND_DUMP_STATS_AT((prefix + "label").c_str());
        std::fprintf(counts, "%slabel %d\n", prefix.c_str(), changes);
        label->text = original;
      } else {
        std::fprintf(stderr, "no shown label whose change shows\n");
        status = 1;
      }

      // Home to quiz time, the front end's hook over the frames of the change.
      measureFrontEnd = true;
      UIController::OpenScreen(UIController::GameScreen::QuizTime);
      Frames(engine, 1.5);
      measureFrontEnd = false;
      CALLGRIND_DUMP_STATS_AT((prefix + "screenchange").c_str());
      std::fprintf(counts, "%sscreenchange 1\n", prefix.c_str());
      Frames(engine, 1);
      MeasureFrames(engine, (prefix + "quiztime").c_str(), frames);

      // Ten times the objects, on screens not shown.
      UIController::OpenScreen(UIController::GameScreen::HomeScreen);
      Frames(engine, 2);
      size_t objects = 0;
      std::vector<const engine::GameObject*> stack;
      for (size_t i = 0; i < engine.ActiveScene()->RootCount(); ++i)
        stack.push_back(engine.ActiveScene()->Root(i));
      while (!stack.empty()) {
        const engine::GameObject* o = stack.back();
        stack.pop_back();
        ++objects;
        for (size_t i = 0; i < o->ChildCount(); ++i) stack.push_back(o->Child(i));
      }
      engine::GameObject& hidden = engine.ActiveScene()->CreateGameObject("BenchHiddenScreens");
      hidden.SetActive(false);
      for (size_t i = 0; i < 9 * objects; ++i)
        hidden.CreateChild("o" + std::to_string(i)).AddComponent<Idle>();
      Frames(engine, 1);
      MeasureFrames(engine, (prefix + "home10x").c_str(), frames);
      engine::GameObject::Destroy(&hidden);
      Frames(engine, 1);

      // The bank with a converter run counting down (the card's hour). The daily tasks' dialog
      // the returning player meets is closed first.
      UIController::OpenScreen(UIController::GameScreen::Bank);
      Frames(engine, 2);
      TapLabelled(engine, "X");
      if (!TapLabelled(engine, "100 coins =")) {
        status = 1;
      } else {
        Frames(engine, 1);
        MeasureFrames(engine, (prefix + "bankconverter").c_str(), frames);
      }

      // A running quiz: its questions on screen after the count-in, its timer counting.
      UIController::OpenScreen(UIController::GameScreen::QuizTime);
      Frames(engine, 2);
      if (!TapLabelled(engine, "Quiz of the day") || !TapLabelled(engine, "Start quiz")) {
        status = 1;
      } else {
        Frames(engine, 4);
        MeasureFrames(engine, (prefix + "quiz").c_str(), frames);
      }
    }
    engine.Quit();
  }
  app::StopFrontEnd();
  server.Stop();
  serving.join();
  std::error_code ec;
  fs::remove_all(root, ec);
  std::fclose(counts);
  return status;
}
