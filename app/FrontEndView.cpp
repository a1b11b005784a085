#include "app/FrontEndView.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "economy/Currency.h"
#include "economy/SetCurrencyLabel.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/InputBlocker.h"
#include "engine/InputField.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/UiChanges.h"
#include "platform/Localization.h"
#include "quiz/UIQuizAnswer.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackScreen.h"
#include "ui/UIScreen.h"
#include "ui/UIWaitingSpinner.h"
#include "ui/UiInappNotification.h"

namespace app {

using com::ondrel::Velmora::Currency;
using com::ondrel::Velmora::CurrencyType;
using com::ondrel::Velmora::Notification::UiInappNotification;
using com::ondrel::Velmora::Quiz::UIQuizAnswer;
using com::ondrel::Velmora::UI::UIController;
using com::ondrel::Velmora::UI::UIFeedbackScreen;
using com::ondrel::Velmora::UI::UIScreen;
using com::ondrel::Velmora::UI::UIWaitingSpinner;
using GS = UIController::GameScreen;

namespace {

std::string Tr(const char* key) {
  return platform::Localization::GetTranslation(key);
}

// Pictures that say something get a word; the others only decorate and are left out. Currency
// pictures stand next to amounts, so they name the currency of a price or a balance.
struct PictureWord {
  const char* sprite;
  const char* key;
  bool currency;
};
constexpr PictureWord kPictureWords[] = {
    {"Image_Coins_Icon", "Terminal.Currency.Coins", true},
    {"Image_Coin_Grey", "Terminal.Currency.Coins", true},
    {"Image_CoinPile_Icon", "Terminal.Currency.Coins", true},
    {"Image_Diamond_Icon", "Terminal.Currency.Diamonds", true},
    {"Image_Diamond_Grey", "Terminal.Currency.Diamonds", true},
    {"Image_Energy_icon", "Terminal.Currency.Energy", true},
    {"Image_EnergyEmpty_icon", "Terminal.Currency.Energy", true},
    {"Image_QuiztopicBought_Icon", "Terminal.Picture.Unlocked", false},
    {"Image_QuiztopicCooldown_Icon", "Terminal.Picture.Cooldown", false},
    {"Image_SaleTag", "Terminal.Picture.Sale", false},
    {"Image_SaleTag_Red", "Terminal.Picture.Sale", false},
};

bool IsNumber(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return std::isdigit(c) || c == '.' || c == ',' || c == '/' || c == '+';
  });
}

bool ContainsWord(const std::string& text, const std::string& word) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  return lower(text).find(lower(word)) != std::string::npos;
}

bool SameColour(const engine::Color& a, const engine::Color& b) {
  return std::abs(a.r - b.r) < 0.002f && std::abs(a.g - b.g) < 0.002f &&
         std::abs(a.b - b.b) < 0.002f;
}

}  // namespace

bool IsReachable(ViewRegion region, bool inTopmostDialog, bool dialogOpen, bool busy) {
  if (busy) return false;
  if (dialogOpen) return region == ViewRegion::Dialog && inTopmostDialog;
  return true;
}

std::string FrontEndView::Text() const {
  std::string out;
  auto lines = [&out](const std::vector<ViewLine>& list) {
    for (const ViewLine& l : list) {
      if (l.number > 0) out += "[" + std::to_string(l.number) + "] ";
      out += l.text;
      out += '\n';
    }
  };
  if (!title.empty()) out += "== " + title + " ==\n";
  if (!balances.empty()) out += balances + "\n";
  lines(screen);
  for (const ViewDialog& d : dialogs) {
    out += "-- " + (d.title.empty() ? Tr("Terminal.Dialog") : d.title) + " --\n";
    lines(d.lines);
  }
  if (!banner.empty()) {
    out += "** " + Tr("Terminal.Banner") + " **\n";
    lines(banner);
  }
  if (!busy.empty()) out += "(" + busy + ")\n";
  return out;
}

namespace {

// The translated words of the pictures, read once.
// The words of kPictureWords by index; with one, the word for a single thing ("1 coin").
const std::vector<std::string>& PictureWordTexts(bool one = false) {
  static std::vector<std::string> words;
  static std::vector<std::string> singulars;
  static std::string language;
  const std::string& now = platform::Localization::CurrentLanguage();
  if (words.empty() || language != now) {
    language = now;
    words.clear();
    singulars.clear();
    for (const PictureWord& w : kPictureWords) {
      words.push_back(Tr(w.key));
      const std::string singular = std::string(w.key) + ".Singular";
      singulars.push_back(platform::Localization::HasTranslation(singular) ? Tr(singular.c_str())
                                                                           : words.back());
    }
  }
  return one ? singulars : words;
}

// The word of a picture (an index of kPictureWords, -1 for none), found once per sprite.
int WordIndexOf(const engine::Image& image) {
  static std::unordered_map<const engine::Sprite*, int> known;
  static std::vector<engine::SpritePtr>
      kept;  // a known sprite stays alive, so its address is never reused
  if (!image.sprite) return -1;
  auto it = known.find(image.sprite.get());
  if (it != known.end()) return it->second;
  int found = -1;
  for (size_t i = 0; i < std::size(kPictureWords); ++i)
    if (image.sprite->name == kPictureWords[i].sprite) found = static_cast<int>(i);
  if (kept.size() > 4096) {
    kept.clear();
    known.clear();
  }
  kept.push_back(image.sprite);
  known.emplace(image.sprite.get(), found);
  return found;
}

// The first live component of an object marked with the bit.
template <typename T>
T* PartOf(const engine::GameObject& o, uint32_t bit) {
  if (bit == 0) return nullptr;
  for (const auto& c : o.Components())
    if ((c->TypeBits() & bit) && !c->IsDestroyed()) return static_cast<T*>(c.get());
  return nullptr;
}

// Whether the object's own canvases draw, the product of its own enabled group alphas, and
// what its own parts do to input: a disabled hit-tester or an enabled group that lets no input
// through stops it, and its first canvas gives the sorting order below it.
struct OwnDrawing {
  bool canvasDrawn = true;
  bool stopsInput = false;
  float alpha = 1;
  const engine::Canvas* canvas = nullptr;
  uint32_t bits = 0;  // the type marks of its components
};
OwnDrawing OwnDrawingOf(const engine::GameObject& o, uint32_t canvasBit, uint32_t groupBit,
                        uint32_t raycasterBit = 0) {
  OwnDrawing d;
  for (const auto& c : o.Components()) {
    if (c->IsDestroyed()) continue;
    const uint32_t bits = c->TypeBits();
    d.bits |= bits;
    if (bits & canvasBit) {
      if (!c->Enabled()) d.canvasDrawn = false;
      if (!d.canvas) d.canvas = static_cast<const engine::Canvas*>(c.get());
    }
    if ((bits & groupBit) && c->Enabled()) {
      const auto* group = static_cast<const engine::CanvasGroup*>(c.get());
      d.alpha *= group->alpha;
      if (!group->interactable || !group->blocksRaycasts) d.stopsInput = true;
    }
    if ((bits & raycasterBit) && !c->Enabled()) d.stopsInput = true;
  }
  return d;
}

// Below this transparency a graphic counts as not drawn.
constexpr float kDrawnAlpha = 0.001f;

// Graphic::Visible with the drawing state of the walk: the object is drawn under its canvases.
bool Shown(const engine::Graphic& g, float alpha) {
  return g.IsActiveAndEnabled() && g.color.a * alpha > kDrawnAlpha;
}

// A label part: a text, or a picture's word.
struct Part {
  std::string text;
  int word = -1;
};

// The number a text starts with ("100" of "100 =", "+1" of "+1"), empty when it starts with none.
std::string LeadingNumber(const std::string& text) {
  const std::string first = text.substr(0, text.find(' '));
  return IsNumber(first) ? first : std::string();
}

bool IsOne(const std::string& number) {
  return number == "1" || number == "+1";
}

// Joins label parts: a currency word follows the amount it names ("150 coins", "100 coins = 1
// diamond", in the singular after a 1) and is left out where the label already names it
// ("Coins 200").
std::string Join(std::vector<Part> parts) {
  const std::vector<std::string>& words = PictureWordTexts();
  const std::vector<std::string>& singulars = PictureWordTexts(true);
  bool anyWord = false;
  for (const Part& p : parts) anyWord |= p.word >= 0;
  if (anyWord) {
    std::string plain;
    for (const auto& p : parts)
      if (p.word < 0) plain += p.text + " ";
    for (size_t i = 0; i < parts.size(); ++i) {
      if (parts[i].word < 0) continue;
      const size_t w = static_cast<size_t>(parts[i].word);
      if (ContainsWord(plain, words[w])) {
        parts.erase(parts.begin() + static_cast<long>(i--));
        continue;
      }
      parts[i].word = -1;
      const std::string next = i + 1 < parts.size() ? LeadingNumber(parts[i + 1].text) : "";
      if (!next.empty()) {
        // The amount after the picture comes first, the word right behind its number.
        parts[i + 1].text.insert(next.size(), " " + (IsOne(next) ? singulars[w] : words[w]));
        parts.erase(parts.begin() + static_cast<long>(i--));
        continue;
      }
      const bool afterOne = i > 0 && IsOne(parts[i - 1].text);
      parts[i].text = afterOne ? singulars[w] : words[w];
    }
  }
  std::string out;
  for (auto& p : parts) {
    if (anyWord) {
      // Parts made to stand next to a picture ("100 = ") need no spaces of their own here.
      p.text.erase(0, p.text.find_first_not_of(' '));
      p.text.erase(p.text.find_last_not_of(' ') + 1);
      if (p.text.empty()) continue;
    }
    if (!out.empty()) out += ' ';
    out += p.text;
  }
  return out;
}

}  // namespace

// One walk of the scene: fills the model's lines, their sources and the watch list.
class ViewBuilder {
 public:
  using Slot = FrontEndModel::Slot;
  using Watch = FrontEndModel::Watch;

  explicit ViewBuilder(FrontEndModel& model) : m_(model), t_(model.types_) {}

  void Run(const engine::Scene& scene) {
    FrontEndModel::Types& t = m_.types_;
    t.text = scene.TypeBit<engine::Text>();
    t.image = scene.TypeBit<engine::Image>();
    t.button = scene.TypeBit<engine::Button>();
    t.toggle = scene.TypeBit<engine::Toggle>();
    t.field = scene.TypeBit<engine::InputField>();
    t.group = scene.TypeBit<engine::CanvasGroup>();
    t.canvas = scene.TypeBit<engine::Canvas>();
    t.screen = scene.TypeBit<UIScreen>();
    t.dialog = scene.TypeBit<UIFeedbackScreen>();
    t.banner = scene.TypeBit<UiInappNotification>();
    t.spinner = scene.TypeBit<UIWaitingSpinner>();
    t.answer = scene.TypeBit<UIQuizAnswer>();
    t.raycaster = scene.TypeBit<engine::GraphicRaycaster>();
    // Which widgets a tap reaches is known from the walk's path: the blockers are read once.
    coveredBelow_ = engine::InputBlocker::TopShownOrder();

    FrontEndView& v = m_.view_;
    v = FrontEndView{};
    m_.watches_.clear();
    m_.slots_.clear();
    for (size_t i = 0; i < scene.RootCount(); ++i) Visit(*scene.Root(i), 1.0f);

    // A new screen starts its numbers again at 1.
    const int key = static_cast<int>(UIController::CurrentGameScreen());
    if (key != m_.screenKey_) {
      m_.screenKey_ = key;
      m_.numbers_.clear();
      m_.nextNumber_ = 1;
    }
    Watch screenWatch{Watch::Kind::Screen, nullptr};
    AddWatch(std::move(screenWatch), FrontEndModel::kWalk);

    const bool busy = !v.busy.empty();
    const bool dialogOpen = !v.dialogs.empty();
    m_.targets_.assign(static_cast<size_t>(m_.nextNumber_ - 1), nullptr);
    for (const Candidate& c : candidates_) {
      Slot& slot = m_.slots_[static_cast<size_t>(c.slot)];
      const bool top = slot.region == ViewRegion::Dialog &&
                       slot.dialog + 1 == static_cast<int>(v.dialogs.size());
      if (!IsReachable(slot.region, top, dialogOpen, busy)) continue;
      const int number = m_.NumberOf(c.target);
      if (static_cast<size_t>(number) > m_.targets_.size())
        m_.targets_.resize(static_cast<size_t>(number), nullptr);
      m_.targets_[static_cast<size_t>(number) - 1] = c.target;
      slot.number = number;
    }

    if (ShowsBalances(static_cast<GS>(key))) {
      for (CurrencyType type : {CurrencyType::Coin, CurrencyType::Diamond, CurrencyType::Energy}) {
        Watch w{Watch::Kind::Int, &Currency::GetShared(type)};
        AddWatch(std::move(w), FrontEndModel::kBalances);
      }
      v.balances = Balances();
    }
    for (Watch& w : m_.watches_) m_.Snapshot(w);
  }

  static std::string Balances() {
    auto amount = [](CurrencyType type) {
      return std::to_string(Currency::GetShared(type).Amount());
    };
    return Tr("Terminal.Currency.Coins.Title") + " " + amount(CurrencyType::Coin) + " · " +
           Tr("Terminal.Currency.Diamonds.Title") + " " + amount(CurrencyType::Diamond) + " · " +
           Tr("Terminal.Currency.Energy.Title") + " " + amount(CurrencyType::Energy) + "/" +
           std::to_string(com::ondrel::Velmora::SetCurrencyEnergy::EnergyCap());
  }

  // The line a slot shows now, read from its widget. With a watch list, the watches of the
  // values it read are added to it.
  // With a target, it is set to the widget when a tap reaches it; reachable says whether a tap
  // reaches the widget's object.
  static std::string LineOf(const FrontEndModel::Types& types, const Slot& slot,
                            std::vector<Watch>* watches, int slotIndex, engine::Component** target,
                            bool reachable = false) {
    switch (slot.kind) {
      case Slot::Kind::Text: {
        const auto& t = *static_cast<const engine::Text*>(slot.source);
        if (!Shown(t, slot.alpha)) return {};
        std::string shown = t.VisibleText();
        // An amount drawn right after a currency picture is named by it ("100 coins").
        const engine::GameObject* parent = slot.object->Parent();
        const int index = slot.object->SiblingIndex();
        if (IsNumber(shown) && parent && index > 0) {
          const engine::GameObject& before = *parent->Child(static_cast<size_t>(index - 1));
          if (const auto* image = PartOf<engine::Image>(before, types.image)) {
            if (watches) WatchImage(watches, *image, slotIndex);
            const int w = WordIndexOf(*image);
            if (w >= 0 && kPictureWords[w].currency && Shown(*image, slot.alpha))
              shown = Join({{{}, w}, {std::move(shown), -1}});
          }
        }
        return shown;
      }
      case Slot::Kind::Picture: {
        const auto& image = *static_cast<const engine::Image*>(slot.source);
        const int w = WordIndexOf(image);
        if (w < 0 || kPictureWords[w].currency || !Shown(image, slot.alpha)) return {};
        return PictureWordTexts()[static_cast<size_t>(w)];
      }
      default:
        break;
    }
    std::vector<Part> parts;
    Collect(types, *slot.object, slot.alpha, true, parts, watches, slotIndex);
    std::string label = Join(std::move(parts));
    if (target) *target = nullptr;
    if (slot.kind == Slot::Kind::Button) {
      const auto& button = *static_cast<const engine::Button*>(slot.source);
      if (label.empty()) return label;
      if (slot.answer) {
        const auto& answer = *static_cast<const UIQuizAnswer*>(slot.answer);
        if (answer.backgroundImage) {
          const engine::Color& c = answer.backgroundImage->color;
          if (SameColour(c, answer.buttonCorrectAnswerColor))
            label += "  " + Tr("Terminal.Answer.Right");
          if (SameColour(c, answer.buttonWrongAnswerColor))
            label += "  " + Tr("Terminal.Answer.Wrong");
          if (SameColour(c, answer.buttonSelectedColor))
            label += "  " + Tr("Terminal.Answer.Chosen");
        }
      }
      if (target && reachable && button.interactable && button.Enabled())
        *target = const_cast<engine::Button*>(&button);
      return label;
    }
    if (slot.kind == Slot::Kind::Toggle) {
      const auto& toggle = *static_cast<const engine::Toggle*>(slot.source);
      if (target && reachable && toggle.interactable && toggle.Enabled())
        *target = const_cast<engine::Toggle*>(&toggle);
      return std::string(toggle.IsOn() ? "[x] " : "[ ] ") + label;
    }
    const auto& field = *static_cast<const engine::InputField*>(slot.source);
    if (target && reachable && field.interactable && field.Enabled())
      *target = const_cast<engine::InputField*>(&field);
    return "<" + (field.Text().empty() ? field.placeholder : field.Text()) + ">  " +
           Tr("Terminal.TypeHint");
  }

  static void Snap(std::vector<Watch>* watches, Watch w, int slot) {
    if (!watches) return;
    w.slot = slot;
    watches->push_back(std::move(w));
  }
  static void WatchGraphic(std::vector<Watch>* watches, const engine::Graphic& g, int slot) {
    Snap(watches, Watch{Watch::Kind::Colour, &g.color}, slot);
  }
  static void WatchText(std::vector<Watch>* watches, const engine::Text& t, int slot) {
    WatchGraphic(watches, t, slot);
    Snap(watches, Watch{Watch::Kind::Text, &t.text}, slot);
  }
  static void WatchImage(std::vector<Watch>* watches, const engine::Image& image, int slot) {
    WatchGraphic(watches, image, slot);
    Snap(watches, Watch{Watch::Kind::Pointer, &image.sprite}, slot);
  }

  // Texts and picture words below an object, in order (a button's label).
  static void Collect(const FrontEndModel::Types& t, const engine::GameObject& o, float alphaAbove,
                      bool drawnAbove, std::vector<Part>& parts, std::vector<Watch>* watches,
                      int slot) {
    if (!o.ActiveSelf()) return;
    const OwnDrawing own = OwnDrawingOf(o, t.canvas, t.group);
    if (own.bits & t.group) {
      for (const auto& c : o.Components())
        if (c->TypeBits() & t.group)
          Snap(watches, Watch{Watch::Kind::Group, static_cast<const engine::CanvasGroup*>(c.get())},
               FrontEndModel::kWalk);
    }
    const float alpha = alphaAbove * own.alpha;
    const bool drawn = drawnAbove && own.canvasDrawn;
    if (auto* text = PartOf<engine::Text>(o, own.bits & t.text)) {
      WatchText(watches, *text, slot);
      if (drawn && Shown(*text, alpha)) {
        std::string shown = text->VisibleText();
        if (!shown.empty()) parts.push_back({std::move(shown), -1});
      }
    }
    if (auto* image = PartOf<engine::Image>(o, own.bits & t.image)) {
      WatchImage(watches, *image, slot);
      if (const int w = WordIndexOf(*image); w >= 0 && drawn && Shown(*image, alpha))
        parts.push_back({{}, w});
    }
    for (size_t i = 0; i < o.ChildCount(); ++i)
      Collect(t, *o.Child(i), alpha, drawn, parts, watches, slot);
  }

 private:
  struct Candidate {
    engine::Component* target;
    int slot;
  };

  static bool ShowsBalances(GS screen) {
    return screen != GS::None && screen != GS::Loading && screen != GS::Legal &&
           screen != GS::Quiz && screen != GS::PrivacyPolicy &&
           screen != GS::GeneralTermsAndConditions;
  }

  void AddWatch(Watch w, int slot) {
    w.slot = slot;
    m_.watches_.push_back(std::move(w));
  }

  int AddSlot(Slot::Kind kind, const engine::GameObject& o, const engine::Component& source,
              float alpha) {
    m_.slots_.push_back(
        Slot{kind, region_, dialog_, &o, &source, nullptr, alpha, {}, 0, false, false});
    return static_cast<int>(m_.slots_.size()) - 1;
  }

  void Visit(const engine::GameObject& o, float alphaAbove) {
    if (!o.ActiveSelf()) return;
    const OwnDrawing own = OwnDrawingOf(o, t_.canvas, t_.group, t_.raycaster);
    if (auto* group = PartOf<engine::CanvasGroup>(o, own.bits & t_.group))
      AddWatch(Watch{Watch::Kind::Group, group}, FrontEndModel::kWalk);
    const float alpha = alphaAbove * own.alpha;
    // Visit only goes down drawn objects, so the canvases above draw.
    if (!o.ActiveInHierarchy() || !own.canvasDrawn || alpha <= kDrawnAlpha) return;
    const ViewRegion savedRegion = region_;
    const int savedDialog = dialog_;
    const engine::Text* savedSkip = skip_;
    const bool savedInputOpen = inputOpen_;
    const int savedOrder = order_;
    if (own.stopsInput) inputOpen_ = false;
    if (own.canvas) order_ = own.canvas->sortingOrder;
    if (Enter(o, own.bits) && !Widget(o, own.bits, alphaAbove)) {
      if (auto* t = PartOf<engine::Text>(o, own.bits & t_.text); t && t != skip_) {
        const int slot = AddSlot(Slot::Kind::Text, o, *t, alpha);
        Fill(slot);
      } else if (t) {
        WatchText(&m_.watches_, *t, FrontEndModel::kWalk);
      }
      if (auto* image = PartOf<engine::Image>(o, own.bits & t_.image)) {
        const int slot = AddSlot(Slot::Kind::Picture, o, *image, alpha);
        Fill(slot);
      }
      for (size_t i = 0; i < o.ChildCount(); ++i) Visit(*o.Child(i), alpha);
    }
    skip_ = savedSkip;
    region_ = savedRegion;
    dialog_ = savedDialog;
    inputOpen_ = savedInputOpen;
    order_ = savedOrder;
  }

  // Reads a slot's line and watches what it read.
  engine::Component* Fill(int slot) {
    engine::Component* target = nullptr;
    Slot& s = m_.slots_[static_cast<size_t>(slot)];
    if (s.kind == Slot::Kind::Text)
      WatchText(&m_.watches_, *static_cast<const engine::Text*>(s.source), slot);
    if (s.kind == Slot::Kind::Picture)
      WatchImage(&m_.watches_, *static_cast<const engine::Image*>(s.source), slot);
    const bool reachable = inputOpen_ && !(coveredBelow_ > order_);
    std::string line = LineOf(t_, s, &m_.watches_, slot, &target, reachable);
    Slot& filled = m_.slots_[static_cast<size_t>(slot)];
    filled.line = std::move(line);
    filled.tappable = target != nullptr;
    return target;
  }

  // Notes what an object begins: a screen (its title), a dialog, the banner or the spinner.
  // False for a screen on its way out, which is not drawn, and for the spinner, drawn apart.
  bool Enter(const engine::GameObject& o, uint32_t bits) {
    if (auto* screen = PartOf<UIScreen>(o, bits & t_.screen);
        screen && screen->content && screen->content->ActiveSelf()) {
      AddWatch(Watch{Watch::Kind::Fading, screen}, FrontEndModel::kWalk);
      if (screen->IsFadingOut()) return false;
      region_ = ViewRegion::Screen;
      if (engine::GameObject* titleObject = screen->content->Find("Title")) {
        if (auto* title = PartOf<engine::Text>(*titleObject, t_.text)) {
          WatchText(&m_.watches_, *title, FrontEndModel::kWalk);
          m_.view_.title = title->VisibleText();
          skip_ = title;
        }
      }
    }
    if (auto* dialog = PartOf<UIFeedbackScreen>(o, bits & t_.dialog);
        dialog && dialog->contentPanel && dialog->contentPanel->ActiveSelf()) {
      ViewDialog d;
      if (dialog->titleText) {
        WatchText(&m_.watches_, *dialog->titleText, FrontEndModel::kWalk);
        d.title = dialog->titleText->VisibleText();
      }
      skip_ = dialog->titleText;
      m_.view_.dialogs.push_back(std::move(d));
      region_ = ViewRegion::Dialog;
      dialog_ = static_cast<int>(m_.view_.dialogs.size()) - 1;
    }
    if (bits & t_.banner) region_ = ViewRegion::Banner;
    if (auto* spinner = PartOf<UIWaitingSpinner>(o, bits & t_.spinner);
        spinner && spinner->background) {
      if (spinner->background->ActiveInHierarchy()) {
        std::vector<Part> parts;
        const engine::GameObject* above = spinner->background->Parent();
        Collect(
            t_, *spinner->background, above ? engine::CanvasGroup::EffectiveAlpha(*above) : 1.0f,
            !above || engine::Canvas::IsDrawn(*above), parts, &m_.watches_, FrontEndModel::kWalk);
        std::string text;
        for (const auto& p : parts) {
          if (p.word >= 0) continue;  // the busy line shows its texts
          text += (text.empty() ? "" : " ") + p.text;
        }
        m_.view_.busy = text.empty() ? Tr("Generic.Loading") : text;
      }
      return false;  // its texts are the busy line
    }
    return true;
  }

  // A tappable widget's line; its texts are its label. A button that cannot be tapped shows
  // its label without a number; an answer shows its verdict.
  bool Widget(const engine::GameObject& o, uint32_t bits, float alphaAbove) {
    auto* button = PartOf<engine::Button>(o, bits & t_.button);
    auto* toggle = button ? nullptr : PartOf<engine::Toggle>(o, bits & t_.toggle);
    auto* field = button || toggle ? nullptr : PartOf<engine::InputField>(o, bits & t_.field);
    if (!button && !toggle && !field) return false;
    const Slot::Kind kind = button   ? Slot::Kind::Button
                            : toggle ? Slot::Kind::Toggle
                                     : Slot::Kind::Field;
    const engine::Component& source = button   ? static_cast<const engine::Component&>(*button)
                                      : toggle ? static_cast<const engine::Component&>(*toggle)
                                               : static_cast<const engine::Component&>(*field);
    const int slot = AddSlot(kind, o, source, alphaAbove);
    if (button) {
      m_.slots_.back().answer = PartOf<UIQuizAnswer>(o, bits & t_.answer);
      AddWatch(Watch{Watch::Kind::Bool, &button->interactable}, FrontEndModel::kWalk);
    } else if (toggle) {
      AddWatch(Watch{Watch::Kind::Toggle, toggle}, slot);
    } else {
      AddWatch(Watch{Watch::Kind::Field, field}, slot);
    }
    engine::Component* target = Fill(slot);
    // A button without a label (the tap beside a dialog's panel) is left to `back`.
    if (target && !m_.slots_.back().line.empty()) candidates_.push_back({target, slot});
    return true;
  }

  FrontEndModel& m_;
  const FrontEndModel::Types& t_;
  ViewRegion region_ = ViewRegion::Screen;
  int dialog_ = -1;
  const engine::Text* skip_ = nullptr;
  // Along the walk's path: whether every hit-tester and group above lets input through, the
  // sorting order of the nearest canvas, and the order below which a shown blocker covers.
  bool inputOpen_ = true;
  int order_ = 0;
  int coveredBelow_ = 0;
  std::vector<Candidate> candidates_;
};

void FrontEndModel::Snapshot(Watch& w) const {
  switch (w.kind) {
    case Watch::Kind::Text:
      w.revision = static_cast<const engine::TrackedString*>(w.at)->Revision();
      break;
    case Watch::Kind::Group: {
      const auto* g = static_cast<const engine::CanvasGroup*>(w.at);
      w.f[0] = g->alpha;
      w.i = (g->interactable ? 1 : 0) | (g->blocksRaycasts ? 2 : 0);
      break;
    }
    case Watch::Kind::Pointer:
      w.pointer = static_cast<const engine::SpritePtr*>(w.at)->get();
      break;
    case Watch::Kind::Bool:
      w.i = *static_cast<const bool*>(w.at) ? 1 : 0;
      break;
    case Watch::Kind::Screen:
      w.i = static_cast<int>(UIController::CurrentGameScreen());
      break;
    case Watch::Kind::Toggle:
      w.i = static_cast<const engine::Toggle*>(w.at)->IsOn() ? 1 : 0;
      break;
    case Watch::Kind::Field:
      w.revision = static_cast<const engine::InputField*>(w.at)->TextRevision();
      break;
    case Watch::Kind::Int:
      w.i = static_cast<const Currency*>(w.at)->Amount();
      break;
    case Watch::Kind::Colour: {
      const auto* c = static_cast<const engine::Color*>(w.at);
      w.f[0] = c->r;
      w.f[1] = c->g;
      w.f[2] = c->b;
      w.f[3] = c->a;
      break;
    }
    case Watch::Kind::Fading:
      w.i = static_cast<const UIScreen*>(w.at)->IsFadingOut() ? 1 : 0;
      break;
  }
}

inline bool FrontEndModel::Unchanged(const Watch& w) const {
  switch (w.kind) {
    case Watch::Kind::Text:
      return static_cast<const engine::TrackedString*>(w.at)->Revision() == w.revision;
    case Watch::Kind::Group: {
      // A fade moves a group's transparency every frame; the view only tells drawn from not
      // drawn, so a change that keeps the group on the same side asks for no walk. Its input
      // switches decide which buttons a tap reaches.
      const auto* g = static_cast<const engine::CanvasGroup*>(w.at);
      return (g->alpha > kDrawnAlpha) == (w.f[0] > kDrawnAlpha) &&
             ((g->interactable ? 1 : 0) | (g->blocksRaycasts ? 2 : 0)) == w.i;
    }
    case Watch::Kind::Pointer:
      return static_cast<const engine::SpritePtr*>(w.at)->get() == w.pointer;
    case Watch::Kind::Bool:
      return (*static_cast<const bool*>(w.at) ? 1 : 0) == w.i;
    case Watch::Kind::Screen:
      return static_cast<int>(UIController::CurrentGameScreen()) == w.i;
    case Watch::Kind::Toggle:
      return (static_cast<const engine::Toggle*>(w.at)->IsOn() ? 1 : 0) == w.i;
    case Watch::Kind::Field:
      return static_cast<const engine::InputField*>(w.at)->TextRevision() == w.revision;
    case Watch::Kind::Int:
      return static_cast<const Currency*>(w.at)->Amount() == w.i;
    case Watch::Kind::Colour:
      // The four channels as they were stored, compared as one block.
      static_assert(sizeof(engine::Color) == sizeof(w.f));
      return std::memcmp(w.at, w.f, sizeof(w.f)) == 0;
    case Watch::Kind::Fading:
      return (static_cast<const UIScreen*>(w.at)->IsFadingOut() ? 1 : 0) == w.i;
  }
  return false;
}

bool FrontEndModel::MayHaveChanged() const {
  if (!built_ || engine::UiChanges::Count() != builtAt_) return true;
  for (const Watch& w : watches_)
    if (!Unchanged(w)) return true;
  return false;
}

bool FrontEndModel::UpdateChanged() {
  bool balances = false;
  changedWatches_.clear();
  dirtySlots_.clear();
  for (size_t i = 0; i < watches_.size(); ++i) {
    const Watch& w = watches_[i];
    if (Unchanged(w)) continue;
    if (w.slot == kWalk) {
      for (size_t d : dirtySlots_) slots_[d].dirty = false;
      return false;
    }
    changedWatches_.push_back(i);
    if (w.slot == kBalances) {
      balances = true;
    } else if (Slot& s = slots_[static_cast<size_t>(w.slot)]; !s.dirty) {
      s.dirty = true;
      dirtySlots_.push_back(static_cast<size_t>(w.slot));
    }
  }
  if (changedWatches_.empty()) return true;
  bool lineChanged = false;
  bool linesMove = false;  // a line starts or stops showing: the view's lines are laid again
  for (size_t i : dirtySlots_) {
    Slot& s = slots_[i];
    // Whether a widget can be tapped changes with the tree's shape or its interactable flag, both
    // of which walk again; here only its line is read.
    std::string line = ViewBuilder::LineOf(types_, s, nullptr, static_cast<int>(i), nullptr);
    // A widget that gains or loses its label moves the numbers: walk again.
    const bool widget = s.kind != Slot::Kind::Text && s.kind != Slot::Kind::Picture;
    if (widget && line.empty() != s.line.empty()) {
      for (size_t d : dirtySlots_) slots_[d].dirty = false;
      return false;
    }
    if (line != s.line) {
      lineChanged = true;
      if (line.empty() || s.shownAt < 0) {
        linesMove = true;
      } else {
        LinesOf(s)[static_cast<size_t>(s.shownAt)].text = line;
      }
      s.line = std::move(line);
    }
  }
  // The watches that changed are the ones whose values the new lines and balances read.
  for (size_t i : changedWatches_) Snapshot(watches_[i]);
  for (size_t d : dirtySlots_) slots_[d].dirty = false;
  if (balances) {
    std::string now = ViewBuilder::Balances();
    if (now != view_.balances) {
      lineChanged = true;
      view_.balances = std::move(now);
    }
  }
  if (lineChanged) {
    if (linesMove) Publish();
    ++viewRevision_;
  }
  return true;
}

std::vector<ViewLine>& FrontEndModel::LinesOf(const Slot& s) {
  return s.region == ViewRegion::Dialog   ? view_.dialogs[static_cast<size_t>(s.dialog)].lines
         : s.region == ViewRegion::Banner ? view_.banner
                                          : view_.screen;
}

void FrontEndModel::Publish() {
  view_.screen.clear();
  view_.banner.clear();
  for (ViewDialog& d : view_.dialogs) d.lines.clear();
  for (Slot& s : slots_) {
    s.shownAt = -1;
    if (s.line.empty()) continue;
    std::vector<ViewLine>& lines = LinesOf(s);
    s.shownAt = static_cast<int>(lines.size());
    lines.push_back({s.line, s.number});
  }
}

const FrontEndView& FrontEndModel::Build(const engine::Scene& scene) {
  const bool walk = !built_ || engine::UiChanges::Count() != builtAt_ || !UpdateChanged();
  if (walk) {
    builtAt_ = engine::UiChanges::Count();
    ++walks_;
    FrontEndView before = std::move(view_);
    ViewBuilder(*this).Run(scene);
    Publish();
    if (!built_ || view_ != before) ++viewRevision_;
  }
  built_ = true;
  return view_;
}

engine::Component* FrontEndModel::Target(int number) const {
  if (number <= 0 || static_cast<size_t>(number) > targets_.size()) return nullptr;
  return targets_[static_cast<size_t>(number) - 1];
}

int FrontEndModel::NumberOf(const engine::Component* target) {
  auto [it, added] = numbers_.try_emplace(target, nextNumber_);
  if (added) ++nextNumber_;
  return it->second;
}

void FrontEndModel::Reset() {
  *this = FrontEndModel{};
}

std::string WithoutCountdowns(const std::string& text) {
  // A countdown reads h:mm:ss, mm:ss or m:ss; its digits are masked.
  std::string out = text;
  const auto digit = [&out](size_t i) {
    return i < out.size() && std::isdigit(static_cast<unsigned char>(out[i]));
  };
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] != ':' || i == 0 || !(digit(i - 1) || out[i - 1] == '#') || !digit(i + 1) ||
        !digit(i + 2) || digit(i + 3))
      continue;
    for (size_t j = i; j > 0 && digit(j - 1); --j) out[j - 1] = '#';
    out[i + 1] = out[i + 2] = '#';
  }
  return out;
}

RenderedScene RenderScene(const engine::Scene& scene) {
  FrontEndModel model;
  RenderedScene out;
  out.text = model.Build(scene).Text();
  for (int n = 1; model.WasGiven(n); ++n) out.targets.push_back(model.Target(n));
  return out;
}

}  // namespace app
