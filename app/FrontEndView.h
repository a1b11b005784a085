// What the terminal front end shows of a scene: the screen's title, the balances, the screen's
// lines, the open dialogs, the reward banner and the busy spinner, with numbers for the buttons
// a tap can reach. The model keeps the numbers stable while a screen shows and remembers what it
// drew, so a frame in which nothing shown changed is answered without walking the tree.
#pragma once

#include <cstdint>
#include <memory>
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
  bool operator==(const ViewLine&) const = default;
};

struct ViewDialog {
  std::string title;
  std::vector<ViewLine> lines;
  bool operator==(const ViewDialog&) const = default;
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
  bool operator==(const FrontEndView&) const = default;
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
  // Returns what the scene shows now. After a change of the tree's shape (an object made
  // active or inactive, a screen or dialog opening) it walks the drawn part of the tree; after
  // a change of a shown widget alone it updates that widget's line from the widget itself.
  const FrontEndView& Build(const engine::Scene& scene);
  const FrontEndView& View() const { return view_; }
  // Goes up each time a Build finds a view that differs from the one before (a change that
  // shows nothing different, such as a colour tween, leaves it), so a drawing is made only then.
  uint64_t ViewRevision() const { return viewRevision_; }
  // The widget a number of the last Build stands for, or nullptr when no reachable widget has it.
  engine::Component* Target(int number) const;
  // Whether the number was ever given on this screen (a button that went away).
  bool WasGiven(int number) const { return number > 0 && number < nextNumber_; }
  // How many Builds walked the tree (the others updated single lines).
  uint64_t Walks() const { return walks_; }
  // Forgets the numbers and the drawing.
  void Reset();

 private:
  friend class ViewBuilder;
  struct Watch {
    enum class Kind : uint8_t {
      Text,
      Group,  // a group's transparency (only whether it is drawn counts) and input switches
      Pointer,
      Bool,
      Int,
      Colour,
      Fading,
      Toggle,
      Screen,
      Field
    };
    Watch(Kind k, const void* a) : kind(k), at(a) {}
    Kind kind;
    int slot = -1;  // the line it feeds, or kWalk / kBalances
    const void* at;
    uint64_t revision = 0;
    float f[4] = {0, 0, 0, 0};
    const void* pointer = nullptr;
    int i = 0;
  };
  static constexpr int kWalk = -1;      // any change may move lines: walk again
  static constexpr int kBalances = -2;  // the balances line alone
  // One line of the view and the widget it comes from, so a change of the widget updates the
  // line without a walk.
  struct Slot {
    enum class Kind : uint8_t { Text, Picture, Button, Toggle, Field };
    Kind kind;
    ViewRegion region;
    int dialog;
    const engine::GameObject* object;
    const engine::Component* source;  // the Text, Image, Button, Toggle or InputField
    const engine::Component* answer;  // an answer button's verdict colours
    float alpha;                      // the group alphas that apply to the object
    std::string line;                 // empty: shows nothing now
    int number = 0;
    bool tappable = false;
    bool dirty = false;
    int shownAt = -1;  // its place in its region's lines of the view, -1 while it shows nothing
  };
  // The scene's marks of the component types the view reads (engine::Scene::TypeBit).
  struct Types {
    uint32_t text = 0, image = 0, button = 0, toggle = 0, field = 0, group = 0, canvas = 0,
             screen = 0, dialog = 0, banner = 0, spinner = 0, answer = 0, raycaster = 0;
  };
  bool Unchanged(const Watch& w) const;
  void Snapshot(Watch& w) const;
  int NumberOf(const engine::Component* target);
  // Rebuilds the lines whose watches changed; false when one of them needs a walk. Publishes
  // the view again only when a line or the balances read differently.
  bool UpdateChanged();
  void Publish();
  // The view's lines of a slot's region.
  std::vector<ViewLine>& LinesOf(const Slot& s);

  FrontEndView view_;
  std::vector<Watch> watches_;
  std::vector<Slot> slots_;
  // UpdateChanged's lists, kept so their storage is reused: the watches that changed and the
  // slots they feed.
  std::vector<size_t> changedWatches_;
  std::vector<size_t> dirtySlots_;
  Types types_;
  uint64_t builtAt_ = 0;  // the engine's change count the last Build saw
  bool built_ = false;
  uint64_t walks_ = 0;
  uint64_t viewRevision_ = 0;
  int screenKey_ = -1;  // the screen the numbers belong to
  int nextNumber_ = 1;
  std::unordered_map<const engine::Component*, int> numbers_;
  std::vector<engine::Component*>
      targets_;  // index number-1; nullptr for numbers not reachable now
};

// The line-mode drawing as it compares with the one before: the digits of running countdowns
// (h:mm:ss, mm:ss, m:ss) masked, so a countdown's tick alone prints nothing.
std::string WithoutCountdowns(const std::string& text);

// A fresh model's view of the scene and the widgets its numbers stand for (index 0 is number 1).
struct RenderedScene {
  std::string text;
  std::vector<engine::Component*> targets;
};
RenderedScene RenderScene(const engine::Scene& scene);

}  // namespace app
