/*
 * Runs Localization against small tables written to a temporary data folder, and finally against
 * the tables that ship with the app. Language, region, loaded tables and the data path are
 * process-wide, so the fixture resets them around each test and puts the previous path back.
 * Tables are read when first needed and then kept, which is why tests may change files before the
 * first lookup but need Statics::ResetAll to see later changes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/Localization.h"

namespace {

namespace fs = std::filesystem;
using platform::Localization;

// Each test authors its own tables in a temporary data folder and starts from a clean app.
class LocalizationTest : public ::testing::Test {
 protected:
  // The reset drops tables kept from an earlier test, and the log is cleared last so that messages
  // from the setup do not enter the tests' counts.
  LocalizationTest() : previousDataPath_(engine::Application::DataPath()) {
    engine::Log::SetConsoleEnabled(false);
    // mkdtemp replaces the six X's in place, so it needs a writable string, not a literal.
    std::string pattern = (fs::temp_directory_path() / "velmora-loca-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    fs::create_directories(fs::path(dir_) / "localization");
    engine::Application::SetDataPath(dir_);
    engine::Statics::ResetAll();
    Write("en", R"({"Hello": "Hello", "Empty": "", "Number": 5, "OnlyEnglish": "English only"})");
    Write("de", R"({"Hello": "Hallo", "Empty": ""})");
    engine::Log::ClearCaptured();
  }
  // State is reset and the old path restored before the folder goes, so nothing set up here still
  // points to deleted files.
  ~LocalizationTest() override {
    engine::Statics::ResetAll();
    engine::Application::SetDataPath(previousDataPath_);
    engine::Log::ClearCaptured();
    fs::remove_all(dir_);
  }

  // Replaces an existing table. The stream is a temporary that closes at the end of the statement,
  // so the file is complete when the call returns.
  void Write(const std::string& code, const std::string& text) {
    std::ofstream(fs::path(dir_) / "localization" / (code + ".json")) << text;
  }

  std::string dir_;
  // Read in the initializer list, before the constructor body changes the path.
  std::string previousDataPath_;
};

// No language or region is set here; these are the values after a reset.
TEST_F(LocalizationTest, StartsInEnglishForTheUnitedStates) {
  EXPECT_EQ(Localization::CurrentLanguageCode(), "en");
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  EXPECT_EQ(Localization::CurrentRegionCode(), "US");
  EXPECT_EQ(Localization::CurrentRegion(), "United States");
  EXPECT_EQ(Localization::GetTranslation("Hello"), "Hello");
  EXPECT_FALSE(Localization::IsRightToLeft());
}

// Covers a key that is absent, one with empty text, one holding a number and the empty key.
// HasTranslation follows the same rule, so it is false for "Empty" although the table contains
// that key.
TEST_F(LocalizationTest, MissingEmptyOrNonTextTranslationYieldsTheKey) {
  for (const char* key : {"NoSuchKey", "Empty", "Number", ""}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Localization::GetTranslation(key), key);
    EXPECT_FALSE(Localization::HasTranslation(key));
  }
  EXPECT_TRUE(Localization::HasTranslation("Hello"));
  // A number under a key is a mistake in the table, so it is logged as well as skipped.
  EXPECT_TRUE(engine::Log::Contains("Localization | Table 'en' holds no text under 'Number'"));
}

TEST_F(LocalizationTest, SwitchingLanguageSwitchesTablesWithoutMixingThem) {
  ASSERT_TRUE(Localization::SetLanguage("de"));
  EXPECT_EQ(Localization::CurrentLanguageCode(), "de");
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
  EXPECT_EQ(Localization::GetTranslation("Hello"), "Hallo");
  // A key only the English table has is still missing in German: it yields the key.
  EXPECT_EQ(Localization::GetTranslation("OnlyEnglish"), "OnlyEnglish");

  // Language codes are accepted in any case, and the longer form "de-DE" below is cut to its
  // language part.
  ASSERT_TRUE(Localization::SetLanguage("EN"));
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  EXPECT_EQ(Localization::GetTranslation("Hello"), "Hello");

  ASSERT_TRUE(Localization::SetLanguage("de-DE"));
  EXPECT_EQ(Localization::CurrentLanguageCode(), "de");
}

// A false result still changes the language: German is active before the call and English after
// it, so callers cannot count on the old language staying.
TEST_F(LocalizationTest, LanguageWithoutTableFallsBackToEnglishWithAWarning) {
  ASSERT_TRUE(Localization::SetLanguage("de"));
  EXPECT_FALSE(Localization::SetLanguage("fr"));
  EXPECT_EQ(Localization::CurrentLanguageCode(), "en");
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  EXPECT_EQ(Localization::GetTranslation("Hello"), "Hello");
  EXPECT_EQ(engine::Log::Count("Localization | No table for language 'fr', using English"), 1u);
}

// Two messages are expected, one about the unreadable file and one about the fallback, so the log
// tells a broken table from an absent one.
TEST_F(LocalizationTest, BrokenTableCountsAsMissing) {
  Write("it", "{ not json");
  EXPECT_FALSE(Localization::SetLanguage("it"));
  EXPECT_EQ(Localization::CurrentLanguageCode(), "en");
  EXPECT_TRUE(engine::Log::Contains("Localization | Table '" + Localization::TablePath("it") +
                                    "' is not a JSON object"));
  EXPECT_TRUE(engine::Log::Contains("Localization | No table for language 'it', using English"));
}

TEST_F(LocalizationTest, WithoutAnyTableEveryKeyYieldsItself) {
  // Works because the constructor only wrote the file; no lookup has loaded it yet.
  fs::remove(fs::path(dir_) / "localization" / "en.json");
  EXPECT_EQ(Localization::GetTranslation("Hello"), "Hello");
  EXPECT_EQ(Localization::GetTranslation("Other"), "Other");
  // Two lookups but one warning: the missing table is remembered and not searched for again.
  EXPECT_EQ(engine::Log::Count("Localization | No table for language 'en'"), 1u);
}

TEST_F(LocalizationTest, TablesAreReadOnceUntilTheAppIsReset) {
  EXPECT_EQ(Localization::GetTranslation("Hello"), "Hello");
  // Changes the file after its table was loaded. Switching to German and back must not read it
  // again.
  Write("en", R"({"Hello": "Hi"})");
  ASSERT_TRUE(Localization::SetLanguage("de"));
  ASSERT_TRUE(Localization::SetLanguage("en"));
  EXPECT_EQ(Localization::GetTranslation("Hello"), "Hello");  // the kept table, not the new file

  // Set away from the default so that the reset below is seen to restore the region too.
  Localization::SetRegion("DE");
  engine::Statics::ResetAll();
  EXPECT_EQ(Localization::CurrentLanguageCode(), "en");
  EXPECT_EQ(Localization::CurrentRegionCode(), "US");
  EXPECT_EQ(Localization::GetTranslation("Hello"), "Hi");
}

TEST_F(LocalizationTest, RightToLeftForArabicHebrewPersianAndUrdu) {
  struct Case {
    const char* code;
    bool rightToLeft;
  } cases[] = {{"ar", true}, {"he", true},  {"fa", true},
               {"ur", true}, {"de", false}, {"en", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The fixture has already written the German and English tables. The others need one, whatever
    // its content, because SetLanguage would otherwise fall back to English and return false.
    if (std::string(c.code) != "de" && std::string(c.code) != "en")
      Write(c.code, R"({"Hello": "x"})");
    ASSERT_TRUE(Localization::SetLanguage(c.code));
    EXPECT_EQ(Localization::IsRightToLeft(), c.rightToLeft);
  }
  // Without its table the language falls back to English, which reads left to right.
  fs::remove(fs::path(dir_) / "localization" / "ar.json");
  // Without the reset the Arabic table loaded in the loop would still be in memory and removing
  // its file would have no effect.
  engine::Statics::ResetAll();
  Localization::SetLanguage("ar");
  EXPECT_FALSE(Localization::IsRightToLeft());
}

TEST_F(LocalizationTest, RightToLeftOptionsAreKeptUntilReset) {
  // This is a reference and may follow later changes, so the defaults are checked before new
  // options are set.
  const auto& defaults = Localization::GetRightToLeftOptions();
  EXPECT_TRUE(defaults.FixForRTL);
  EXPECT_EQ(defaults.MaxLineLength, 0);
  EXPECT_TRUE(defaults.IgnoreNumbers);
  Localization::SetRightToLeftOptions(false, 40, false);
  EXPECT_FALSE(Localization::GetRightToLeftOptions().FixForRTL);
  EXPECT_EQ(Localization::GetRightToLeftOptions().MaxLineLength, 40);
  EXPECT_FALSE(Localization::GetRightToLeftOptions().IgnoreNumbers);
  engine::Statics::ResetAll();
  EXPECT_TRUE(Localization::GetRightToLeftOptions().FixForRTL);
}

// The code is stored in upper case, and the name is looked up from it: "de" gives "DE" and
// Germany.
TEST_F(LocalizationTest, RegionCodeAndName) {
  Localization::SetRegion("de");
  EXPECT_EQ(Localization::CurrentRegionCode(), "DE");
  EXPECT_EQ(Localization::CurrentRegion(), "Germany");
  Localization::SetRegion("GB");
  EXPECT_EQ(Localization::CurrentRegion(), "United Kingdom");
}

TEST_F(LocalizationTest, ApplySettingsTakesLanguageAndRegionFromTheAppSettings) {
  platform::AppSettings::Set("language", "de");
  // Austria with German shows that the region comes from its own setting and is not derived from
  // the language.
  platform::AppSettings::Set("region", "AT");
  Localization::ApplySettings();
  EXPECT_EQ(Localization::CurrentLanguageCode(), "de");
  EXPECT_EQ(Localization::CurrentRegionCode(), "AT");
  EXPECT_EQ(Localization::CurrentRegion(), "Austria");
  EXPECT_EQ(Localization::GetTranslation("Hello"), "Hallo");
}

// The shipped tables carry the texts start-up shows.
TEST(LocalizationShippedTables, HoldTheStartUpTexts) {
  const std::string previous = engine::Application::DataPath();
  engine::Application::SetDataPath(VELMORA_DATA_DIR);
  // Drops tables loaded from another folder, so the lookups below really read the shipped files.
  engine::Statics::ResetAll();
  for (const char* code : {"en", "de"}) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(Localization::SetLanguage(code));
    for (const char* key : {"InternetConnected", "BalancingLoaded", "FirebaseConnected",
                            "ActivitiesLoaded", "Popup.Account.Status.Deleted.Desc"})
      EXPECT_TRUE(Localization::HasTranslation(key)) << key;
  }
  // The loop ends in German, and the text compared next is the English one.
  Localization::SetLanguage("en");
  // The bracketed placeholders come back as they stand; filling them in is left to the caller.
  EXPECT_EQ(Localization::GetTranslation("Popup.Account.Status.Deleted.Desc"),
            "Your account was deleted on [Date] at [Time].");
  engine::Statics::ResetAll();
  engine::Application::SetDataPath(previous);
}

}  // namespace
