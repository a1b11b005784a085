#include "app/FrontEndView.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "economy/Currency.h"
#include "economy/SetCurrencyLabel.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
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

std::string Tr(const char* key) { return platform::Localization::GetTranslation(key); }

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

const PictureWord* WordOf(const engine::Image& image) {
  if (!image.sprite) return nullptr;
  for (const PictureWord& w : kPictureWords)
    if (image.sprite->name == w.sprite) return &w;
  return nullptr;
}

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
  return std::abs(a.r - b.r) < 0.002f && std::abs(a.g - b.g) < 0.002f && std::abs(a.b - b.b) < 0.002f;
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

// One walk of the scene: fills the model's view and its watch list.
class ViewBuilder {
 public:
  explicit ViewBuilder(FrontEndModel& model) : m_(model) {}

  void Run(const engine::Scene& scene) {
    FrontEndView& v = m_.view_;
    v = FrontEndView{};
    m_.watches_.clear();
    for (size_t i = 0; i < scene.RootCount(); ++i) Visit(*scene.Root(i));

    // A new screen starts its numbers again at 1.
    const int key = static_cast<int>(UIController::CurrentGameScreen());
    if (key != m_.screenKey_) {
      m_.screenKey_ = key;
      m_.numbers_.clear();
      m_.nextNumber_ = 1;
    }
    FrontEndModel::Watch screenWatch{FrontEndModel::Watch::Kind::Screen, nullptr};
    screenWatch.i = key;
    Watch(std::move(screenWatch));

    const bool busy = !v.busy.empty();
    const bool dialogOpen = !v.dialogs.empty();
    m_.targets_.assign(static_cast<size_t>(m_.nextNumber_ - 1), nullptr);
    for (Candidate& c : candidates_) {
      const bool top = c.region == ViewRegion::Dialog && c.dialog + 1 == static_cast<int>(v.dialogs.size());
      if (!IsReachable(c.region, top, dialogOpen, busy)) continue;
      const int number = m_.NumberOf(c.target);
      if (static_cast<size_t>(number) > m_.targets_.size()) m_.targets_.resize(static_cast<size_t>(number), nullptr);
      m_.targets_[static_cast<size_t>(number) - 1] = c.target;
      Lines(c)[c.line].number = number;
    }

    if (ShowsBalances(static_cast<GS>(key))) {
      auto amount = [this](CurrencyType type) {
        const Currency& c = Currency::GetShared(type);
        WatchInt(&c, c.Amount());
        return std::to_string(c.Amount());
      };
      const std::string coins = amount(CurrencyType::Coin);
      const std::string diamonds = amount(CurrencyType::Diamond);
      const std::string energy = amount(CurrencyType::Energy);
      v.balances = Tr("Terminal.Currency.Coins.Title") + " " + coins + " · " + Tr("Terminal.Currency.Diamonds.Title") +
                   " " + diamonds + " · " + Tr("Terminal.Currency.Energy.Title") + " " + energy + "/" +
                   std::to_string(com::ondrel::Velmora::SetCurrencyEnergy::EnergyCap());
    }
  }

 private:
  struct Candidate {
    engine::Component* target;
    ViewRegion region;
    int dialog;
    size_t line;
  };

  static bool ShowsBalances(GS screen) {
    return screen != GS::None && screen != GS::Loading && screen != GS::Legal && screen != GS::Quiz &&
           screen != GS::PrivacyPolicy && screen != GS::GeneralTermsAndConditions;
  }

  std::vector<ViewLine>& Lines(const Candidate& c) {
    FrontEndView& v = m_.view_;
    if (c.region == ViewRegion::Dialog) return v.dialogs[static_cast<size_t>(c.dialog)].lines;
    if (c.region == ViewRegion::Banner) return v.banner;
    return v.screen;
  }
  std::vector<ViewLine>& Current() { return Lines(Candidate{nullptr, region_, dialog_, 0}); }

  void Watch(FrontEndModel::Watch w) { m_.watches_.push_back(std::move(w)); }
  void WatchInt(const void* at, int value) {
    FrontEndModel::Watch w{FrontEndModel::Watch::Kind::Int, at};
    w.i = value;
    Watch(std::move(w));
  }
  void WatchGraphic(const engine::Graphic& g) {
    FrontEndModel::Watch w{FrontEndModel::Watch::Kind::Colour, &g.color};
    w.f[0] = g.color.r;
    w.f[1] = g.color.g;
    w.f[2] = g.color.b;
    w.f[3] = g.color.a;
    Watch(std::move(w));
  }
  void WatchText(const engine::Text& t) {
    WatchGraphic(t);
    FrontEndModel::Watch w{FrontEndModel::Watch::Kind::Text, &t.text};
    w.text = t.text;
    Watch(std::move(w));
  }
  void WatchImage(const engine::Image& image) {
    WatchGraphic(image);
    FrontEndModel::Watch w{FrontEndModel::Watch::Kind::Pointer, &image.sprite};
    w.pointer = image.sprite.get();
    Watch(std::move(w));
  }
  void WatchFloat(const float* at) {
    FrontEndModel::Watch w{FrontEndModel::Watch::Kind::Float, at};
    w.f[0] = *at;
    Watch(std::move(w));
  }
  void WatchBool(const bool* at) {
    FrontEndModel::Watch w{FrontEndModel::Watch::Kind::Bool, at};
    w.i = *at ? 1 : 0;
    Watch(std::move(w));
  }

  static bool Drawn(const engine::GameObject& o) {
    return o.ActiveInHierarchy() && engine::Canvas::IsDrawn(o) && engine::CanvasGroup::EffectiveAlpha(o) > 0.001f;
  }

  void Visit(const engine::GameObject& o) {
    if (!o.ActiveSelf()) return;
    if (auto* group = o.GetComponent<engine::CanvasGroup>()) WatchFloat(&group->alpha);
    if (!Drawn(o)) return;
    const ViewRegion savedRegion = region_;
    const int savedDialog = dialog_;
    const engine::Text* savedSkip = skip_;
    if (Enter(o) && !Widget(o)) {
      if (auto* t = o.GetComponent<engine::Text>()) {
        WatchText(*t);
        if (t != skip_ && t->Visible()) {
          const std::string shown = t->VisibleText();
          if (!shown.empty()) Current().push_back({shown, 0});
        }
      }
      if (auto* image = o.GetComponent<engine::Image>()) {
        WatchImage(*image);
        const PictureWord* w = WordOf(*image);
        if (w && !w->currency && image->Visible()) Current().push_back({Tr(w->key), 0});
      }
      for (size_t i = 0; i < o.ChildCount(); ++i) Visit(*o.Child(i));
    }
    skip_ = savedSkip;
    region_ = savedRegion;
    dialog_ = savedDialog;
  }

  // Notes what an object begins: a screen (its title), a dialog, the banner or the spinner.
  // False for a screen on its way out, which is not drawn, and for the spinner, drawn apart.
  bool Enter(const engine::GameObject& o) {
    if (auto* screen = o.GetComponent<UIScreen>(); screen && screen->content && screen->content->ActiveSelf()) {
      FrontEndModel::Watch w{FrontEndModel::Watch::Kind::Fading, screen};
      w.i = screen->IsFadingOut() ? 1 : 0;
      Watch(std::move(w));
      if (screen->IsFadingOut()) return false;
      region_ = ViewRegion::Screen;
      if (engine::GameObject* titleObject = screen->content->Find("Title")) {
        if (auto* title = titleObject->GetComponent<engine::Text>()) {
          WatchText(*title);
          m_.view_.title = title->VisibleText();
          skip_ = title;
        }
      }
    }
    if (auto* dialog = o.GetComponent<UIFeedbackScreen>();
        dialog && dialog->contentPanel && dialog->contentPanel->ActiveSelf()) {
      ViewDialog d;
      if (dialog->titleText) {
        WatchText(*dialog->titleText);
        d.title = dialog->titleText->VisibleText();
      }
      skip_ = dialog->titleText;
      m_.view_.dialogs.push_back(std::move(d));
      region_ = ViewRegion::Dialog;
      dialog_ = static_cast<int>(m_.view_.dialogs.size()) - 1;
    }
    if (o.GetComponent<UiInappNotification>()) region_ = ViewRegion::Banner;
    if (auto* spinner = o.GetComponent<UIWaitingSpinner>(); spinner && spinner->background) {
      if (spinner->background->ActiveInHierarchy()) {
        std::vector<std::string> parts;
        Collect(*spinner->background, parts);
        std::string text;
        for (const auto& p : parts) text += (text.empty() ? "" : " ") + p;
        m_.view_.busy = text.empty() ? Tr("Generic.Loading") : text;
      }
      return false;  // its texts are the busy line
    }
    return true;
  }

  // Texts and picture words below an object, in order (a button's label).
  void Collect(const engine::GameObject& o, std::vector<std::string>& parts) {
    if (!o.ActiveSelf()) return;
    if (auto* group = o.GetComponent<engine::CanvasGroup>()) WatchFloat(&group->alpha);
    if (auto* t = o.GetComponent<engine::Text>()) {
      WatchText(*t);
      if (t->Visible()) {
        std::string shown = t->VisibleText();
        if (!shown.empty()) parts.push_back(std::move(shown));
      }
    }
    if (auto* image = o.GetComponent<engine::Image>()) {
      WatchImage(*image);
      if (const PictureWord* w = WordOf(*image); w && image->Visible()) parts.push_back(std::string("\x01") + w->key);
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), parts);
  }

  // Joins label parts: a currency word follows the amount it names ("150 coins") and is left
  // out where the label already names it ("Coins 200").
  static std::string Join(std::vector<std::string> parts) {
    std::string plain;
    for (const auto& p : parts)
      if (p[0] != '\x01') plain += p + " ";
    for (size_t i = 0; i < parts.size(); ++i) {
      if (parts[i][0] != '\x01') continue;
      const std::string word = Tr(parts[i].c_str() + 1);
      if (ContainsWord(plain, word)) {
        parts.erase(parts.begin() + static_cast<long>(i--));
        continue;
      }
      parts[i] = word;
      if (i + 1 < parts.size() && IsNumber(parts[i + 1])) std::swap(parts[i], parts[i + 1]), ++i;
    }
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : " ") + p;
    return out;
  }

  // A tappable widget's line; its texts are its label. A button that cannot be tapped shows
  // its label without a number; an answer shows its verdict.
  bool Widget(const engine::GameObject& o) {
    auto* button = o.GetComponent<engine::Button>();
    auto* toggle = button ? nullptr : o.GetComponent<engine::Toggle>();
    auto* field = button || toggle ? nullptr : o.GetComponent<engine::InputField>();
    if (!button && !toggle && !field) return false;
    std::vector<std::string> parts;
    Collect(o, parts);
    std::string label = Join(std::move(parts));
    engine::Component* target = nullptr;
    if (button) {
      WatchBool(&button->interactable);
      // A button without a label (the tap beside a dialog's panel) is left to `back`.
      if (label.empty()) return true;
      if (auto* answer = o.GetComponent<UIQuizAnswer>(); answer && answer->backgroundImage) {
        const engine::Color& c = answer->backgroundImage->color;
        if (SameColour(c, answer->buttonCorrectAnswerColor)) label += "  " + Tr("Terminal.Answer.Right");
        if (SameColour(c, answer->buttonWrongAnswerColor)) label += "  " + Tr("Terminal.Answer.Wrong");
        if (SameColour(c, answer->buttonSelectedColor)) label += "  " + Tr("Terminal.Answer.Chosen");
      }
      if (button->IsTappable()) target = button;
    } else if (toggle) {
      FrontEndModel::Watch w{FrontEndModel::Watch::Kind::Toggle, toggle};
      w.i = toggle->IsOn() ? 1 : 0;
      Watch(std::move(w));
      label = std::string(toggle->IsOn() ? "[x] " : "[ ] ") + label;
      if (toggle->IsTappable()) target = toggle;
    } else {
      FrontEndModel::Watch w{FrontEndModel::Watch::Kind::Text, &field->Text()};
      w.text = field->Text();
      Watch(std::move(w));
      label = "<" + (field->Text().empty() ? field->placeholder : field->Text()) + ">  " + Tr("Terminal.TypeHint");
      if (field->IsTappable()) target = field;
    }
    std::vector<ViewLine>& lines = Current();
    lines.push_back({label, 0});
    if (target) candidates_.push_back({target, region_, dialog_, lines.size() - 1});
    return true;
  }

  FrontEndModel& m_;
  ViewRegion region_ = ViewRegion::Screen;
  int dialog_ = -1;
  const engine::Text* skip_ = nullptr;
  std::vector<Candidate> candidates_;
};

bool FrontEndModel::Unchanged(const Watch& w) const {
  switch (w.kind) {
    case Watch::Kind::Text: return *static_cast<const std::string*>(w.at) == w.text;
    case Watch::Kind::Float: return *static_cast<const float*>(w.at) == w.f[0];
    case Watch::Kind::Pointer:
      return static_cast<const engine::SpritePtr*>(w.at)->get() == w.pointer;
    case Watch::Kind::Bool: return (*static_cast<const bool*>(w.at) ? 1 : 0) == w.i;
    case Watch::Kind::Screen: return static_cast<int>(UIController::CurrentGameScreen()) == w.i;
    case Watch::Kind::Toggle: return (static_cast<const engine::Toggle*>(w.at)->IsOn() ? 1 : 0) == w.i;
    case Watch::Kind::Int:
      return static_cast<const Currency*>(w.at)->Amount() == w.i;
    case Watch::Kind::Colour: {
      const auto* c = static_cast<const engine::Color*>(w.at);
      return c->r == w.f[0] && c->g == w.f[1] && c->b == w.f[2] && c->a == w.f[3];
    }
    case Watch::Kind::Fading: return (static_cast<const UIScreen*>(w.at)->IsFadingOut() ? 1 : 0) == w.i;
  }
  return false;
}

bool FrontEndModel::MayHaveChanged() const {
  if (!built_ || engine::UiChanges::Count() != builtAt_) return true;
  for (const Watch& w : watches_)
    if (!Unchanged(w)) return true;
  return false;
}

const FrontEndView& FrontEndModel::Build(const engine::Scene& scene) {
  builtAt_ = engine::UiChanges::Count();
  ViewBuilder(*this).Run(scene);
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

void FrontEndModel::Reset() { *this = FrontEndModel{}; }

RenderedScene RenderScene(const engine::Scene& scene) {
  FrontEndModel model;
  RenderedScene out;
  out.text = model.Build(scene).Text();
  for (int n = 1; model.WasGiven(n); ++n) out.targets.push_back(model.Target(n));
  return out;
}

}  // namespace app
