// The profile's statistics rows: each figure from the lifetime statistics, written with the
// number format of the player's language (a bare language code reads as its own country, an
// unknown one as en-US) and labelled by its type's text.
#include <gtest/gtest.h>

#include <string>

#include "core/PlayerStats.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "platform/Culture.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApp.h"
#include "ui/UIStatsEntry.h"

namespace {

using namespace com::ondrel::Velmora;
using namespace com::ondrel::Velmora::UI;
using Type = UIStatsEntry::Type;

// Gives each test its own PlayerStats in a scene, with a temporary folder for persistent data and
// the shipped data for the translated texts.
class StatsEntryTest : public testing_support::EngineTest {
 protected:
  StatsEntryTest() {
    // Both paths are set before PlayerStats is created, so the component already finds the
    // temporary folder when it starts.
    engine::Application::SetPersistentDataPath(temp_.Path().string());
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    stats_ = &SceneRef().CreateGameObject("Stats").AddComponent<PlayerStats>();
  }
  // The language is shared static state. Without the reset, a test that ends in German would pass
  // it on to the next one.
  ~StatsEntryTest() override { platform::Localization::Reset(); }

  // A row of that type, shown now.
  UIStatsEntry& ShowRow(Type type) {
    auto& o = SceneRef().CreateGameObject("Row");
    // The object stays inactive while its type and text targets are filled in, so the row does not
    // start up half wired. Activating it is what makes it write its texts.
    o.SetActive(false);
    auto& row = o.AddComponent<UIStatsEntry>();
    row.statsType = type;
    row.valueText = &o.CreateChild("Value").AddComponent<engine::Text>();
    row.descriptionText = &o.CreateChild("Description").AddComponent<engine::Text>();
    o.SetActive(true);
    return row;
  }

  testing_support::TempFolder temp_;
  // Not owned: the component belongs to the scene's "Stats" object.
  PlayerStats* stats_ = nullptr;
};

TEST_F(StatsEntryTest, CultureOfTheLanguageCodeFallsBackToEnUs) {
  struct Case {
    std::string code;
    std::string culture;
  };
  // "de-AT" is already a full culture and is kept. "en" doubles to a culture that does not exist,
  // so it reaches en-US by the same fallback as "xx" and the empty code.
  const Case cases[] = {{"de", "de-DE"}, {"fr", "fr-FR"}, {"de-AT", "de-AT"}, {"en", "en-US"} /* en-EN is none */,
                        {"xx", "en-US"}, {"", "en-US"}};
  for (const Case& c : cases) EXPECT_EQ(UIStatsEntry::CultureFor(c.code).Name(), c.culture) << "'" << c.code << "'";
}

TEST_F(StatsEntryTest, FiguresWithAFractionShowTwoDecimalsOthersGroupedWholeNumbers) {
  struct Case {
    double value;
    std::string culture;
    std::string text;
  };
  // The value decides the format and the culture decides the signs. 1234 has no fraction and gets
  // grouping without decimals, while 2/3 is rounded to 0.67.
  const Case cases[] = {{1234, "en-US", "1,234"}, {1234, "de-DE", "1.234"},   {3.5, "en-US", "3.50"},
                        {3.5, "de-DE", "3,50"},   {1234567, "de-DE", "1.234.567"}, {0, "en-US", "0"},
                        {2.0 / 3.0, "en-US", "0.67"}};
  for (const Case& c : cases) {
    EXPECT_EQ(UIStatsEntry::FormatValue(c.value, *platform::Culture::Get(c.culture)), c.text)
        << c.value << " in " << c.culture;
  }
}

TEST_F(StatsEntryTest, RowsShowTheirFigureInThePlayersLanguageWithTheirLabel) {
  stats_->SetQuestionCountCorrect(7);
  stats_->SetQuestionCountWrong(2);
  stats_->SetTotalCoinCount(1234);
  struct Case {
    const char* language;
    Type type;
    uint32_t seconds;
    std::string value;
    std::string label;
  };
  // The ratio is 7 right / 2 wrong = 3.5, shown as 3.50 or 3,50. Minutes are cut to whole ones
  // before formatting: 59 seconds give 0, and 61 give 1 rather than 1.02.
  const Case cases[] = {
      {"en", Type::CorrectWrongRatio, 0, "3.50", "Right per wrong answer"},
      {"de", Type::CorrectWrongRatio, 0, "3,50", "Richtige pro falscher Antwort"},
      {"en", Type::EarnedCoins, 0, "1,234", "Coins earned"},
      {"de", Type::EarnedCoins, 0, "1.234", "Verdiente Münzen"},
      {"en", Type::MinutesPlayed, 59, "0", "Minutes played"},
      {"en", Type::MinutesPlayed, 61, "1", "Minutes played"},
      {"en", Type::TotalQuestionsWrong, 0, "2", "Wrong answers"},
  };
  for (const Case& c : cases) {
    // Language and seconds come before the row, because its texts are checked straight after
    // activation with no frame in between.
    ASSERT_TRUE(platform::Localization::SetLanguage(c.language));
    stats_->SetTotalSecondsPlayed(c.seconds);
    auto& row = ShowRow(c.type);
    EXPECT_EQ(row.valueText->text, c.value) << UIStatsEntry::TypeName(c.type) << " " << c.language;
    EXPECT_EQ(row.descriptionText->text, c.label);
  }
  // Without a wrong answer the ratio is the number of right ones.
  stats_->SetQuestionCountWrong(0);
  // GetValue is static and reads the current statistics, so no row is needed; 7 right and 0 wrong
  // give 7 instead of a division by zero.
  EXPECT_DOUBLE_EQ(UIStatsEntry::GetValue(Type::CorrectWrongRatio), 7);
}

}  // namespace
