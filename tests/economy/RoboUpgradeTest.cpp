// The robo upgrade levels: flags stored at once and read back from the store, the highest owned
// level picking the card, its logo and the card rows' look-ups; the robot picture following every
// change while enabled; and the card's validity label.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "core/Balancing.h"
#include "economy/CurrencyConverterController.h"
#include "economy/DiamondCardData.h"
#include "economy/UpgradeController.h"
#include "engine/Application.h"
#include "engine/Image.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "tests/core/SaveGameTestApp.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UISetRoboImage.h"

namespace {

namespace fs = std::filesystem;
using namespace com::ondrel::Velmora;
using platform::PlayerPrefs;
using Scripts::UpgradeController;

// Runs each test on a fresh store with its own small data folder, whose texts and card sprites are
// known, so expected strings can be written out in full. Every change that UpgradeController
// announces lands in events_.
class RoboUpgradeTest : public savegame_test::SaveGameTestApp {
 protected:
  // The files are written before the data path is set, and the path is set before the language and
  // the atlases are loaded, since both loads are meant to find these files. Each unnamed ofstream
  // is destroyed at the end of its statement, which flushes and closes the file in time.
  RoboUpgradeTest() {
    const fs::path data = fs::path(dir_) / "data";
    fs::create_directories(data / "localization");
    fs::create_directories(data / "SpriteAtlases");
    // The second literal needs the delimiter x because its text holds a bracket followed by a
    // quote, which would end a plain raw string early.
    std::ofstream(data / "localization" / "en.json")
        << R"({"DiamondCard.ValidForDays.Infinite": "forever",)"
        << R"x( "DiamondCard.ValidForDays.Limited": "[value] days ([value])"})x";
    // One sprite name per line, four in all: one for having no upgrade and one for each of the
    // levels 1 to 3.
    std::ofstream(data / "SpriteAtlases" / "MainUI.txt")
        << "Image_Card_01\nImage_Card_02\nImage_Card_03\nImage_Card_04\n";
    engine::Application::SetDataPath(data.string());
    platform::Localization::SetLanguage("en");
    SpriteAtlasController::LoadAtlases();
    subscription_ = UpgradeController::OnRoboUpgradeStateChanged.Subscribe(
        [this](int level, bool value) { events_.emplace_back(level, value); });
  }

  // Writes the store directly, past the UpgradeController setters, so a test can set up any
  // combination, gaps included.
  static void SetFlags(bool l1, bool l2, bool l3) {
    PlayerPrefs::SetBool(UpgradeController::Level1Key, l1);
    PlayerPrefs::SetBool(UpgradeController::Level2Key, l2);
    PlayerPrefs::SetBool(UpgradeController::Level3Key, l3);
  }

  // Level and new value of each announcement, in the order they came.
  std::vector<std::pair<int, bool>> events_;
  // Declared after events_, so it is destroyed first: the callback behind it writes to that
  // vector.
  engine::Subscription subscription_;
};

TEST_F(RoboUpgradeTest, HighestOwnedFlagDecidesLevelLogoAndTopUpgrade) {
  // The highest set flag alone decides and gaps below it do not matter: level 3 without level 2
  // still gives 3. The sprite number is the level plus one, so level 2 shows Image_Card_03.
  struct Case {
    bool l1, l2, l3;
    int level;
    const char* logo;
    bool highest;
  } cases[] = {
      {false, false, false, 0, "Image_Card_01", false},
      {true, false, false, 1, "Image_Card_02", false},
      {false, true, false, 2, "Image_Card_03", false},
      {true, true, false, 2, "Image_Card_03", false},
      {true, false, true, 3, "Image_Card_04", true},
      {false, false, true, 3, "Image_Card_04", true},
  };
  for (const auto& c : cases) {
    SetFlags(c.l1, c.l2, c.l3);
    // A bool turns into 0 or 1 here, so a failure in the fifth row is labelled 101.
    const std::string flags = std::to_string(c.l1) + std::to_string(c.l2) + std::to_string(c.l3);
    EXPECT_EQ(UpgradeController::GetHighestCardUpgradeLevel(), c.level) << flags;
    EXPECT_EQ(Scripts::CurrencyConverterController::GetHighestCardUpgradeLevel(), c.level) << flags;
    EXPECT_EQ(UpgradeController::HasHighestRoboUpgrade(), c.highest) << flags;
    EXPECT_EQ(UpgradeController::GetCurrentRoboUpgradeLogoSpriteName(), c.logo) << flags;
    // Stops the test on a null sprite, because the next line reads its name.
    ASSERT_NE(UpgradeController::GetCurrentRoboUpgradeLogoSprite(), nullptr) << flags;
    EXPECT_EQ(UpgradeController::GetCurrentRoboUpgradeLogoSprite()->name, c.logo) << flags;
  }
  // Levels run from 0 to 3. One outside that range gives an empty name or a null sprite instead of
  // the nearest card.
  EXPECT_EQ(UpgradeController::GetRoboUpgradeLogoSpriteName(4), "");
  EXPECT_EQ(UpgradeController::GetRoboUpgradeLogoSprite(-1), nullptr);
}

TEST_F(RoboUpgradeTest, SettersStoreAtOnceAndAnnounceEvenUnchangedValues) {
  EXPECT_FALSE(UpgradeController::HasRoboUpgradeLevel2());  // never stored
  UpgradeController::SetHasRoboUpgradeLevel2(true);
  // Reads the key by its literal name, so renaming the stored key fails here; flags saved under
  // the old name would no longer be found.
  EXPECT_TRUE(PlayerPrefs::GetBool("HasRoboUpgradeLevel2"));
  UpgradeController::SetHasRoboUpgradeLevel2(true);
  UpgradeController::SetHasRoboUpgradeLevel1(true);
  UpgradeController::SetHasRoboUpgradeLevel3(false);
  // Both sets of level 2 are listed although the second changed nothing, and so is level 3 going
  // from never stored to false.
  EXPECT_EQ(events_,
            (std::vector<std::pair<int, bool>>{{2, true}, {2, true}, {1, true}, {3, false}}));

  // The getters read the store, not a copy.
  PlayerPrefs::SetBool("HasRoboUpgradeLevel3", true);
  EXPECT_TRUE(UpgradeController::HasRoboUpgradeLevel3());

  // The flags outlive a restart.
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_TRUE(UpgradeController::HasRoboUpgradeLevel1());
  EXPECT_TRUE(UpgradeController::HasRoboUpgradeLevel2());
  EXPECT_TRUE(UpgradeController::HasRoboUpgradeLevel3());

  events_.clear();
  // The list is emptied and the callback subscribed anew after the restart, so what is checked
  // below comes from the removal alone.
  subscription_ = UpgradeController::OnRoboUpgradeStateChanged.Subscribe(
      [this](int level, bool value) { events_.emplace_back(level, value); });
  UpgradeController::RemoveAllRoboUpgrades();
  EXPECT_EQ(events_, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {3, false}}));
  EXPECT_FALSE(UpgradeController::HasRoboUpgradeLevel1());
  EXPECT_FALSE(UpgradeController::HasRoboUpgradeLevel2());
  EXPECT_FALSE(UpgradeController::HasRoboUpgradeLevel3());
  EXPECT_EQ(UpgradeController::GetHighestCardUpgradeLevel(), 0);
}

TEST_F(RoboUpgradeTest, RobotPictureFollowsEveryChangeWhileEnabled) {
  auto& object = scene_->CreateGameObject("Robo");
  auto& image = object.AddComponent<engine::Image>();
  object.AddComponent<UI::UISetRoboImage>();
  // Adding the component to an active object already draws the picture; no flag is set, so it is
  // the card of level 0.
  EXPECT_EQ(image.SpriteName(), "Image_Card_01");

  UpgradeController::SetHasRoboUpgradeLevel2(true);
  EXPECT_EQ(image.SpriteName(), "Image_Card_03");

  // A set to the same value redraws too: a picture changed behind its back is put right.
  image.sprite = nullptr;
  UpgradeController::SetHasRoboUpgradeLevel2(true);
  EXPECT_EQ(image.SpriteName(), "Image_Card_03");

  object.SetActive(false);
  UpgradeController::SetHasRoboUpgradeLevel3(true);
  EXPECT_EQ(image.SpriteName(), "Image_Card_03");  // not followed while disabled
  object.SetActive(true);
  EXPECT_EQ(image.SpriteName(), "Image_Card_04");  // drawn again when enabled
}

TEST_F(RoboUpgradeTest, ValidForDaysLabel) {
  // Zero and negative days both mean no limit. The limited text holds [value] twice, so 30 must
  // appear in both places, and 1 gets no singular form.
  const std::pair<int, const char*> cases[] = {
      {0, "forever"}, {-5, "forever"}, {30, "30 days (30)"}, {1, "1 days (1)"}};
  for (const auto& [days, label] : cases) {
    DiamondCardData card;
    card.ValidForDays = days;
    EXPECT_EQ(card.LocalizedValidForDaysLabel(), label) << days;
  }
}

// Rows b and c share level 2, and the order of the list decides between them.
TEST_F(RoboUpgradeTest, CardOfALevelIsTheFirstRowWithIt) {
  auto& converter =
      scene_->CreateGameObject("Converter").AddComponent<Scripts::CurrencyConverterController>();
  auto& balancing = scene_->CreateGameObject("Balancing").AddComponent<Balancing>();
  auto row = [](const char* name, int level, int cost, int outcome) {
    DiamondCardData card;
    card.Name = name;
    card.Level = level;
    card.CoinRequirement = cost;
    card.DiamondOutcome = outcome;
    return card;
  };
  balancing.DiamondCardData = {row("a", 0, 100, 1), row("b", 2, 500, 6), row("c", 2, 900, 9)};
  ASSERT_NE(converter.GetDiamondCardDataByLevel(2), nullptr);
  EXPECT_EQ(converter.GetDiamondCardDataByLevel(2)->Name, "b");
  EXPECT_EQ(converter.GetDiamondCardDataByLevel(1), nullptr);
  // The capacity is the DiamondOutcome of the row found, 6 from b and not 9 from c; a level
  // without a row gives 0.
  EXPECT_EQ(converter.GetConverterCapacityByLevel(2), 6);
  EXPECT_EQ(converter.GetConverterCapacityByLevel(1), 0);

  // The active card follows the highest flag at once.
  EXPECT_EQ(converter.GetConverterCosts(), 100);
  UpgradeController::SetHasRoboUpgradeLevel2(true);
  EXPECT_EQ(converter.GetConverterCosts(), 500);
  // Level 1 has no row, but it is never looked up: level 2 stays the highest, and the cost stays
  // that of row b.
  UpgradeController::SetHasRoboUpgradeLevel1(true);
  EXPECT_EQ(converter.GetConverterCosts(), 500);
}

}  // namespace
