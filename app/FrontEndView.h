// What the terminal front end shows of a scene: the screen's title, the balances, the screen's
// lines, the open dialogs, the reward banner and the busy spinner, with numbers for the buttons
// a tap can reach. The model keeps the numbers stable while a screen shows and remembers what it
// drew, so a frame in which nothing shown changed is answered without walking the tree.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Component;
class GameObject;
class Scene;
}  // namespace engine

namespace app {

struct ViewLine {
  std::string text;
  int number = 0;  // 0: not a button a tap can reach now
};

struct ViewDialog {
  std::string title;
  std::vector<ViewLine> lines;
};

struct FrontEndView {
  std::string title;
  std::string balances;  // empty while the game shows none (loading, legal texts, quiz)
  std::vector<ViewLine> screen;
  std::vector<ViewDialog> dialogs;  // open dialogs, the topmost last
  std::vector<ViewLine> banner;
  std::string busy;  // the spinner's text while it shows

  // The drawing of line mode.
  std::string Text() const;
};

// Where a widget sits: on the screen (with the navigation bar), in a dialog, in the reward
// banner. The one rule of which buttons a tap reaches is IsReachable.
enum class ViewRegion { Screen, Dialog, Banner };
bool IsReachable(ViewRegion region, bool inTopmostDialog, bool dialogOpen, bool busy);

class FrontEndModel {
 public:
  // False when nothing the last Build showed can have changed: no object or component changed
  // its activity or place, and every watched text, picture, colour and balance is as drawn.
  bool MayHaveChanged() const;
  // Walks the scene and returns what it shows now.
  const FrontEndView& Build(const engine::Scene& scene);
  const FrontEndView& View() const { return view_; }
  // The widget a number of the last Build stands for, or nullptr when no reachable widget has it.
  engine::Component* Target(int number) const;
  // Whether the number was ever given on this screen (a button that went away).
  bool WasGiven(int number) const { return number > 0 && number < nextNumber_; }
  // Forgets the numbers and the drawing.
  void Reset();

 private:
  friend class ViewBuilder;
  struct Watch {
    enum class Kind : uint8_t { Text, Float, Pointer, Bool, Int, Colour, Fading, Toggle, Screen };
    Watch(Kind k, const void* a) : kind(k), at(a) {}
    Kind kind;
    const void* at;
    std::string text;
    float f[4] = {0, 0, 0, 0};
    const void* pointer = nullptr;
    int i = 0;
  };
  bool Unchanged(const Watch& w) const;
  int NumberOf(const engine::Component* target);

  FrontEndView view_;
  std::vector<Watch> watches_;
  uint64_t builtAt_ = 0;  // the engine's change count the last Build saw
  bool built_ = false;
  int screenKey_ = -1;  // the screen the numbers belong to
  int nextNumber_ = 1;
  std::unordered_map<const engine::Component*, int> numbers_;
  std::vector<engine::Component*> targets_;  // index number-1; nullptr for numbers not reachable now
};

// A fresh model's view of the scene and the widgets its numbers stand for (index 0 is number 1).
struct RenderedScene {
  std::string text;
  std::vector<engine::Component*> targets;
};
RenderedScene RenderScene(const engine::Scene& scene);

}  // namespace app
