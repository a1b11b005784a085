// The bank's upgrades tab on the shipped localization: one row per upgrade level with its card's
// figures from the tuning and whether the player owns it, following every change of the stored
// levels, and a plain line that nothing sells an upgrade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UpgradesPanel.h"
#include "core/Balancing.h"
#include "economy/DiamondCardData.h"
#include "economy/UpgradeController.h"
#include "engine/Application.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "platform/Localization.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApp.h"

namespace {

using namespace com::ondrel::Velmora;
using engine::UiBuilder;
using Scripts::UpgradeController;

// Level is passed apart from the title key, so a test can leave gaps in the levels. Fields not
// named here keep their defaults.
DiamondCardData Card(const char* titleKey, int level, int coins, int diamonds, int minutes) {
  DiamondCardData card;
  card.TitleKey = titleKey;
  card.Level = level;
  card.CoinRequirement = coins;
  card.DiamondOutcome = diamonds;
  card.DurationInMinutes = minutes;
  return card;
}

class UpgradesPanelTest : public testing_support::EngineTest {
 protected:
  // Runs before the test body, so the panel is built with both paths set. The rows are compared as
  // English text, hence the fixed language.
  UpgradesPanelTest() {
    engine::Application::SetPersistentDataPath(folder_.Path().string());
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    platform::Localization::SetLanguage("en");
  }
  // The engine goes first, while the application's paths are still set and folder_ still exists.
  // Left to the base class, it would outlive folder_, because a derived class's members are
  // destroyed before its base's.
  void TearDown() override {
    engine_.reset();
    engine::Application::Reset();
  }
  // Needs list_ to be set by the test first. The order is that of levelTexts, so index 0 is level
  // 1.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const auto* text : list_->levelTexts) rows.push_back(text->text);
    return rows;
  }

  testing_support::TempFolder folder_{"velmora-upgrades"};
  app::UIRoboUpgradeList* list_ = nullptr;
};

TEST_F(UpgradesPanelTest, ListsEachLevelsCardAndWhetherItIsOwnedAndSaysNothingSellsThem) {
  auto& root = SceneRef().CreateGameObject("Bank");
  // Position and level differ on purpose: level 3's card sits at index 2, so a lookup by index
  // would give level 2 the Gold figures. Level 2 has no card, and level 0 gets no row.
  root.AddComponent<Balancing>().DiamondCardData = {
      Card("DiamondCard.Title.Level0", 0, 100, 1, 60),
      Card("DiamondCard.Title.Level1", 1, 250, 3, 45),
      Card("DiamondCard.Title.Level3", 3, 1000, 12, 1)};
  auto& panel = UiBuilder::Panel(root, "Upgrades");
  // Kept inactive until the texts are attached and level 3 is stored, so the list first shows with
  // everything in place.
  panel.SetActive(false);
  list_ = &panel.AddComponent<app::UIRoboUpgradeList>();
  for (int level = 1; level <= 3; ++level)
    list_->levelTexts.push_back(&UiBuilder::AddText(panel, "Level" + std::to_string(level)));
  list_->shopText = &UiBuilder::AddText(panel, "Shop");
  UpgradeController::SetHasRoboUpgradeLevel3(true);
  panel.SetActive(true);

  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "Robo Bronze: 3 diamonds for 250 coins in 45 minutes (not yours)",
                        "Level 2: not in the game settings",
                        "Robo Gold: 12 diamonds for 1000 coins in 1 minute (yours)",
                    }));
  EXPECT_EQ(list_->shopText->text, "No shop in this build: upgrades cannot be bought here.");

  // A level bought or lost while the tab shows is shown at once.
  UpgradeController::SetHasRoboUpgradeLevel1(true);
  // No frame is stepped between the setters and the checks, so the rows have to change within the
  // setter's own call.
  UpgradeController::SetHasRoboUpgradeLevel3(false);
  EXPECT_EQ(Rows()[0], "Robo Bronze: 3 diamonds for 250 coins in 45 minutes (yours)");
  EXPECT_EQ(Rows()[2], "Robo Gold: 12 diamonds for 1000 coins in 1 minute (not yours)");
}

}  // namespace
