#include "app/TerminalFrontEnd.h"
#include "app/VideoCommands.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Scene.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "ui/FeedbackScreenType.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"
#include "ui/UIScreen.h"

namespace app {
namespace {

using com::ondrel::Velmora::UI::UIController;
using com::ondrel::Velmora::UI::UIFeedbackController;
using com::ondrel::Velmora::UI::UIFeedbackScreen;
using com::ondrel::Velmora::UI::UIScreen;

bool Drawn(const engine::GameObject& o) {
  return o.ActiveInHierarchy() && engine::Canvas::IsDrawn(o) && engine::CanvasGroup::EffectiveAlpha(o) > 0.001f;
}

// Visible texts below an object, joined by spaces (a button's label).
void CollectTexts(const engine::GameObject& o, std::string& out) {
  if (!o.ActiveSelf()) return;
  if (auto* t = o.GetComponent<engine::Text>(); t && t->Visible()) {
    const std::string shown = t->VisibleText();
    if (!shown.empty()) out += (out.empty() ? "" : " ") + shown;
  }
  for (size_t i = 0; i < o.ChildCount(); ++i) CollectTexts(*o.Child(i), out);
}

class Renderer {
 public:
  FrontEndView view;

  void Visit(const engine::GameObject& o, int depth) {
    if (!Drawn(o)) return;
    if (auto* screen = o.GetComponent<UIScreen>(); screen && screen->content && screen->content->ActiveSelf()) {
      // A screen on its way out is not drawn, so the numbers shown belong to the screen coming in.
      if (screen->IsFadingOut()) return;
      Line(depth, "== " + UIController::GameScreenName(screen->gameScreenType) + " ==");
    }
    if (auto* dialog = o.GetComponent<UIFeedbackScreen>();
        dialog && dialog->contentPanel && dialog->contentPanel->ActiveSelf()) {
      Line(depth, "-- dialog --");
    }
    if (Widget(o, depth)) return;
    if (auto* t = o.GetComponent<engine::Text>(); t && t->Visible()) {
      const std::string shown = t->VisibleText();
      if (!shown.empty()) Line(depth, shown);
    }
    if (auto* img = o.GetComponent<engine::Image>(); img && img->Visible() && img->sprite) {
      Line(depth, "(" + img->SpriteName() + ")");
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) Visit(*o.Child(i), depth + 1);
  }

 private:
  // A tappable widget takes a number; its texts are its label.
  bool Widget(const engine::GameObject& o, int depth) {
    std::string label;
    CollectTexts(o, label);
    if (auto* b = o.GetComponent<engine::Button>(); b && b->IsTappable()) {
      Number(depth, b, label.empty() ? o.Name() : label);
      return true;
    }
    if (auto* t = o.GetComponent<engine::Toggle>(); t && t->IsTappable()) {
      Number(depth, t, std::string(t->IsOn() ? "[x] " : "[ ] ") + label);
      return true;
    }
    if (auto* f = o.GetComponent<engine::InputField>(); f && f->IsTappable()) {
      Number(depth, f, "<" + (f->Text().empty() ? f->placeholder : f->Text()) + ">  (type: number text)");
      return true;
    }
    return false;
  }

  void Number(int depth, engine::Component* target, const std::string& label) {
    view.targets.push_back(target);
    Line(depth, "[" + std::to_string(view.targets.size()) + "] " + label);
  }

  void Line(int depth, const std::string& text) {
    (void)depth;
    view.text += text;
    view.text += '\n';
  }
};

std::string lastDrawn;
// The buttons of the last drawing: a typed number means the button the player saw.
std::vector<engine::Component*> lastTargets;
const bool kFrontEndReset = engine::Statics::Register([] {
  lastDrawn.clear();
  lastTargets.clear();
});

engine::Scene* SceneOf(engine::Engine& engine) { return engine.ActiveScene(); }

void Print(const std::string& text) {
  std::cout << "----------------------------------------\n" << text << std::flush;
}

const char* kHelp =
    "Commands: a number taps that button; \"<number> <text>\" types into that field; back closes the dialog;\n"
    "  screen <Name> [Tab] opens a screen, dialog <Type> opens a dialog, redraw, help, pause, resume, quit;\n"
    "  video finish or video abort ends the partner video on screen.\n";

// The close button (or the tap beside the panel) of the dialog shown now.
engine::Button* BackTarget(const engine::Scene& scene) {
  for (size_t r = 0; r < scene.RootCount(); ++r) {
    for (auto* view : scene.Root(r)->GetComponentsInChildren<UIFeedbackScreen>()) {
      if (!view->contentPanel || !view->contentPanel->ActiveInHierarchy()) continue;
      if (view->closeButton) {
        if (auto* b = view->closeButton->GetComponent<engine::Button>(); b && b->IsTappable()) return b;
      }
      if (view->backgroundCloseButton && view->backgroundCloseButton->IsTappable()) return view->backgroundCloseButton;
    }
  }
  return nullptr;
}

}  // namespace

FrontEndView RenderScene(const engine::Scene& scene) {
  Renderer r;
  for (size_t i = 0; i < scene.RootCount(); ++i) r.Visit(*scene.Root(i), 0);
  return r.view;
}

void DrawFrontEnd(engine::Engine& engine) {
  engine::Scene* scene = SceneOf(engine);
  if (!scene) return;
  FrontEndView view = RenderScene(*scene);
  if (view.text == lastDrawn) return;
  lastDrawn = view.text;
  lastTargets = view.targets;
  if (!view.text.empty()) Print(view.text);
}

bool HandleFrontEndLine(engine::Engine& engine, const std::string& rawLine) {
  std::string line = rawLine;
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  engine::Scene* scene = SceneOf(engine);
  std::istringstream in(line);
  std::string word;
  in >> word;
  if (word.empty()) return true;
  if (word == "help") {
    std::cout << kHelp << std::flush;
    return true;
  }
  if (HandleVideoCommand(line)) return true;
  if (word == "redraw") {
    lastDrawn.clear();
    return true;
  }
  if (word == "back") {
    engine::Button* b = scene ? BackTarget(*scene) : nullptr;
    if (b) {
      b->Tap();
    } else {
      std::cout << "(nothing to close)\n" << std::flush;
    }
    return true;
  }
  if (word == "screen") {
    std::string name, tabName;
    in >> name >> tabName;
    auto screen = UIController::GameScreenFromName(name);
    auto tab = tabName.empty() ? std::optional(UIController::GameScreenTab::None)
                               : UIController::GameScreenTabFromName(tabName);
    if (!screen || !tab) {
      std::cout << "(no screen '" << name << "'" << (tabName.empty() ? "" : " with tab '" + tabName + "'") << ")\n"
                << std::flush;
      return true;
    }
    UIController::OpenScreen(*screen, *tab, {});
    return true;
  }
  if (word == "dialog") {
    std::string name;
    in >> name;
    auto type = com::ondrel::Velmora::UI::FeedbackScreenTypeFromName(name);
    if (!type || !UIFeedbackController::Instance || !UIFeedbackController::Instance->GetFeedbackScreenData(*type)) {
      std::cout << "(no dialog '" << name << "')\n" << std::flush;
      return true;
    }
    UIFeedbackController::Instance->OpenFeedbackScreen(*type);
    return true;
  }
  char* end = nullptr;
  const long number = std::strtol(word.c_str(), &end, 10);
  if (end && *end == '\0' && number > 0) {
    if (!scene) return true;
    // The number is looked up in the last drawing; the button must still be tappable now.
    FrontEndView view = RenderScene(*scene);
    const std::vector<engine::Component*>& shown = lastTargets.empty() ? view.targets : lastTargets;
    if (static_cast<size_t>(number) > shown.size()) {
      std::cout << "(no button " << number << ")\n" << std::flush;
      return true;
    }
    engine::Component* target = shown[static_cast<size_t>(number) - 1];
    if (std::find(view.targets.begin(), view.targets.end(), target) == view.targets.end()) {
      std::cout << "(button " << number << " is gone)\n" << std::flush;
      return true;
    }
    if (auto* b = dynamic_cast<engine::Button*>(target)) {
      b->Tap();
    } else if (auto* t = dynamic_cast<engine::Toggle*>(target)) {
      t->Tap();
    } else if (auto* f = dynamic_cast<engine::InputField*>(target)) {
      std::string text;
      std::getline(in >> std::ws, text);
      f->Enter(text);
    }
    return true;
  }
  return false;
}

}  // namespace app
