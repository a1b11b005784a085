/*
 * Builds the widgets of the tutorial screens, the home screen's coin bar and the bank's unlock
 * text onto objects the scene already has. Each builder adds the visible parts first or alongside
 * a component and then stores pointers to them in that component's fields, so the component can
 * drive widgets it did not create. BuildTutorialScreens is the single way in: it finds each holder
 * by its path and hands it to the matching builder. It belongs after the scene's screens exist and
 * should run once per scene, as each call builds its widgets anew.
 */
#include "app/TutorialScreens.h"

#include <string>

#include "core/Helpers.h"
#include "economy/CoinsOverMax.h"
#include "economy/UIBankUnlockText.h"
#include "economy/UICoinFillBar.h"
#include "economy/UICoinFillBarControl.h"
#include "economy/UIIntroBoostBar.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizCategoryManager.h"
#include "quiz/UIQuizCategorySelectItem.h"
#include "quiz/UISetChoosenCategoriesButtonTutorial.h"
#include "quiz/UISetChoosenCategoriesTutorial.h"

namespace app {
namespace {

using namespace com::ondrel::Velmora;
using engine::UiBuilder;

// The number of tiles is fixed and does not follow the number of locked categories.
constexpr int kSelectionTiles = 8;

// The text is looked up once, while the screens are being built, and then handed over as a plain
// string.
std::string Tr(const char* key) { return Scripts::Helpers::GetLocalizedString(key); }

// The choose-categories list: every locked category, bound once when the screen opens, so the
// tiles keep their choice while the chosen categories are being unlocked.
class ChooseQuizThemesList : public QuizCategory::QuizCategoryManager {
 public:
  void Init() override {
    // Without a catalogue the list keeps what it held before, and the base Init still runs.
    if (auto* catalogue = QuizCategory::QuizCategoryController::Instance)
      quizCategories = catalogue->GetListOfAllLockedQuizCategories();
    // Must come after the assignment above, so that the base class works on the locked categories.
    QuizCategoryManager::Init();
  }

 protected:
  void EnableStep() override { Init(); }
};

// A selection tile: a button labelled with the category's name and a "Chosen" badge.
QuizCategory::UIQuizCategoryItem& AddSelectionTile(engine::GameObject& parent, const std::string& name) {
  // The tile component sits on the button's own object, and the price, badge and rank parts are
  // children of it. The button and the tile therefore show and hide together.
  auto& button = UiBuilder::AddButton(parent, name);
  auto& object = button.GetGameObject();
  auto& tile = object.AddComponent<QuizCategory::UIQuizCategorySelectItem>();
  tile.button = &button;
  tile.taskImage = object.GetComponent<engine::Image>();
  tile.taskImageText = UiBuilder::LabelOf(object);
  auto& price = UiBuilder::Panel(object, "Price", 200, 60);
  UiBuilder::AddImage(price, "Currency");
  tile.priceText = &UiBuilder::AddText(price, "Value");
  tile.priceGo = &price;
  auto& chosen = UiBuilder::Panel(object, "Purchased", 200, 60);
  UiBuilder::AddText(chosen, "Text", "Chosen");
  // The "Chosen" badge and the status badge start hidden, while the price and rank panels are left
  // active.
  chosen.SetActive(false);
  tile.purchasedGo = &chosen;
  auto& rank = UiBuilder::Panel(object, "Rank", 200, 60);
  UiBuilder::Panel(rank, "Ranking_level", 200, 60);
  tile.rankGo = &rank;
  tile.statusBadgeImage = &UiBuilder::AddImage(object, "StatusBadge");
  tile.statusBadgeImage->GetGameObject().SetActive(false);
  return tile;
}

// Connects three components on one screen: the counter title, the list that owns the tile
// pointers, and the continue button. The list sits on the "Categories" panel, the other two on the
// content object itself.
void BuildChooseQuizThemes(engine::GameObject& content) {
  auto& counter = content.AddComponent<Tutorial::UISetChoosenCategoriesTutorial>();
  counter.text = &UiBuilder::AddText(content, "ChosenCount");
  auto& tiles = UiBuilder::Panel(content, "Categories", 1080, 1200);
  auto& list = tiles.AddComponent<ChooseQuizThemesList>();
  // Tiles are named from 1, so i = 0 gives "Tile1" and i = 7 gives "Tile8".
  for (int i = 0; i < kSelectionTiles; ++i)
    list.quizCategoryItems.push_back(&AddSelectionTile(tiles, "Tile" + std::to_string(i + 1)));
  auto& proceed = content.AddComponent<Tutorial::UISetChoosenCategoriesButtonTutorial>();
  proceed.button = &UiBuilder::AddButton(content, "Continue", Tr("Button.Continue"));
}

void BuildIntroBoostBar(engine::GameObject& content) {
  UiBuilder::AddText(content, "Text", Tr("IntroBoost.Description"));
  auto& intro = content.AddComponent<UI::UIIntroBoostBar>();
  intro.confirmButton = &UiBuilder::AddButton(content, "Confirm", Tr("IntroBoost.Confirm"));
}

// The home screen's coin bar: a button (its tap leads to earn-coins or the bank) holding the
// plain and the boost bar, each with its fill and its two texts.
void BuildCoinBar(engine::GameObject& holder) {
  auto& button = UiBuilder::AddButton(holder, "CoinBar");
  auto& object = button.GetGameObject();
  object.AddComponent<CoinsOverMax>().button = &button;
  auto& bar = object.AddComponent<UI::UICoinFillBar>();
  // Builds one of the two bars and returns its root. The widgets come back through the reference
  // parameters, which write straight into the fields of the bar component; text may be null when
  // the caller has no use for the fill text.
  auto look = [&object](const char* name, engine::Image*& fill, engine::CanvasGroup*& fillGroup,
                        engine::CanvasGroup*& filledGroup, engine::Text** text) {
    auto& root = UiBuilder::Panel(object, name, 1000, 60);
    fill = &UiBuilder::AddImage(root, "Fill");
    auto& fillHolder = UiBuilder::Panel(root, "FillText", 1000, 60);
    fillGroup = &fillHolder.AddComponent<engine::CanvasGroup>();
    auto& fillText = UiBuilder::AddText(fillHolder, "Text");
    if (text) *text = &fillText;
    auto& filledHolder = UiBuilder::Panel(root, "FilledText", 1000, 60);
    filledGroup = &filledHolder.AddComponent<engine::CanvasGroup>();
    // Only the group around this text is handed back, so the wording stays fixed and the bar can
    // only show or fade it.
    UiBuilder::AddText(filledHolder, "Text", "Coin bar full");
    return &root;
  };
  bar.bar = look("Bar", bar.fillBar, bar.fillTextCanvasGroup, bar.filledTextCanvasGroup, &bar.fillText);
  bar.boostBar = look("BoostBar", bar.fillBarBoost, bar.fillBoostTextCanvasGroup, bar.filledBoostTextCanvasGroup,
                      &bar.fillBoostText);
  // Has to follow the second look call, which creates the text that fillBoostText points to.
  bar.fillBoostText->text = "Coin boost x10";
  // The plain bar is the one shown at first.
  bar.boostBar->SetActive(false);
  object.AddComponent<UI::UICoinFillBarControl>().uiCoinFillBar = &bar;
}

}  // namespace

// A path that is not found skips only its own builder; the others still run.
void BuildTutorialScreens(engine::Scene& scene) {
  if (auto* content = scene.Find("Canvas/Screens/ScreenChooseQuizThemes/Content")) BuildChooseQuizThemes(*content);
  if (auto* content = scene.Find("Canvas/Screens/ScreenIntroBoostBar/Content")) BuildIntroBoostBar(*content);
  if (auto* holder = scene.Find("Canvas/Screens/ScreenHomeScreen/Content/CoinBoostBar")) BuildCoinBar(*holder);
  if (auto* bank = scene.Find("Canvas/Screens/ScreenBank/Content/BankPanel"))
    bank->AddComponent<UI::UIBankUnlockText>().unlockText = &UiBuilder::AddText(*bank, "UnlockText");
}

}  // namespace app
