/*
 * Checks how dialog records are read from JSON, one at a time and as a folder. The first two tests
 * load the authored records that ship with the program, so they fail when the data is wrong and
 * not only the code. The others feed text or temporary files to the reader and check names,
 * numbers, defaults and error messages. Mistakes inside a record keep it usable with defaults,
 * while a file that is no JSON object is left out of the folder's result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/Log.h"
#include "ui/FeedbackScreenData.h"

namespace {

using namespace com::ondrel::Velmora::UI;
using com::ondrel::Velmora::RewardType;

TEST(FeedbackScreenDataTest, AuthoredRecordsCoverEveryUsedTypeOnce) {
  const auto assets = FeedbackScreenObject::LoadFolder(std::string(VELMORA_DATA_DIR) + "/feedback");
  std::set<int> types;
  for (const auto& a : assets) {
    const int t = static_cast<int>(a->FeedbackScreenData->Type);
    // The set refuses a value it already holds, so second is false when two files claim the same
    // type.
    EXPECT_TRUE(types.insert(t).second) << "two records of type " << t;
    EXPECT_EQ(a->Name, FeedbackScreenTypeName(a->FeedbackScreenData->Type))
        << "file named after its type";
    // None is also what a record keeps when its layout name is unknown, so this catches misspelled
    // layouts.
    EXPECT_NE(a->FeedbackScreenData->Layout, FeedbackScreenLayout::None) << a->Name;
  }
  // Types run from 1 to 79 with two gaps, 21 to 26 and 66 to 70. That is 11 unused numbers, which
  // leaves 68 records. A new type has to extend the range, and one placed in a gap has to change
  // the condition.
  for (int t = 1; t <= 79; ++t) {
    const bool unused = (t >= 21 && t <= 26) || (t >= 66 && t <= 70);
    EXPECT_EQ(types.count(t), unused ? 0u : 1u) << "type " << t;
  }
}

// "Get energy" of the energy offer dialogs leads to the app offers that refill energy; a target of
// None would only close the dialog, and the energy screen's button opens the same dialog again.
TEST(FeedbackScreenDataTest, EnergyOfferDialogsLeadToTheAppOffers) {
  const auto assets = FeedbackScreenObject::LoadFolder(std::string(VELMORA_DATA_DIR) + "/feedback");
  for (const auto type :
       {FeedbackScreenType::EnergyEmptyOffer, FeedbackScreenType::EnergyDrainingOffer}) {
    SCOPED_TRACE(FeedbackScreenTypeName(type));
    // Points into a record owned by assets, so it must not be used beyond that vector's life.
    const FeedbackScreenData* found = nullptr;
    for (const auto& a : assets)
      if (a->FeedbackScreenData->Type == type) found = a->FeedbackScreenData.get();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->CallToActionButtonTargetScreen, UIController::GameScreen::EarnCoins);
  }
}

TEST(FeedbackScreenDataTest, ReadsEveryKindOfFieldAndKeepsDefaultsForMissingOnes) {
  std::string error;
  // Mixes the accepted spellings on purpose: enums by name or number, a text key as an object or a
  // plain string, and colours as an array or hex digits.
  auto d = FeedbackScreenData::FromJsonText(R"({
    "Type": "ConverterFinished", "Layout": 2, "OfferwallEntry": "Tavrin",
    "TitleKey": {"Key": "Popup.Title", "IgnoreArabicFix": true, "MaxLineLength": 20},
    "FirstDescriptionKey": "Popup.Desc",
    "ImageColor": [0.5, 0.25, 1], "ImageTextColor": "#FF000080",
    "Reward": {"rewardType": "Diamonds", "rewardValue": 4},
    "CallToActionButtonTextReward": {"rewardType": 1, "rewardValue": 9},
    "HasCloseButton": true, "CallToActionButtonTargetScreen": "Bank", "CallToActionButtonTargetScreenTab": 3,
    "OverrrideCTAButtonWidth": 300, "UpgradeLevel": 2})",
                                            &error);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_EQ(d->Type, FeedbackScreenType::ConverterFinished);
  EXPECT_EQ(d->Layout, FeedbackScreenLayout::RewardDesc);
  EXPECT_EQ(d->OfferwallEntry, com::ondrel::Velmora::Offerwall::OfferwallEntry::Tavrin);
  EXPECT_EQ(d->TitleKey.Key, "Popup.Title");
  EXPECT_TRUE(d->TitleKey.IgnoreArabicFix);
  EXPECT_EQ(d->TitleKey.MaxLineLength, 20);
  EXPECT_EQ(d->FirstDescriptionKey.Key, "Popup.Desc");
  // Three array parts leave the alpha at 1.
  EXPECT_EQ(d->ImageColor, engine::Color(0.5f, 0.25f, 1, 1));
  // Compared in bytes because hex 80 is 128, and 128 / 255 has no exact float value.
  EXPECT_EQ(engine::Color32::FromColor(d->ImageTextColor), (engine::Color32{255, 0, 0, 128}));
  EXPECT_EQ(d->Reward->rewardType, RewardType::Diamonds);
  EXPECT_EQ(d->Reward->rewardValue, 4);
  // Index was not given for the reward, so it keeps its default of -1.
  EXPECT_EQ(d->Reward->index, -1);
  EXPECT_EQ(d->CallToActionButtonTextReward->rewardType, RewardType::Coins);
  EXPECT_TRUE(d->HasCloseButton);
  EXPECT_FALSE(d->HasCelebration);
  EXPECT_EQ(d->CallToActionButtonTargetScreen, UIController::GameScreen::Bank);
  EXPECT_EQ(d->CallToActionButtonTargetScreenTab, UIController::GameScreenTab::Bank_Bank);
  // The key in the JSON has the same three r's as the field; authored records need that spelling.
  EXPECT_EQ(d->OverrrideCTAButtonWidth, 300);
  EXPECT_EQ(d->UpgradeLevel, 2);
  // From here on the fields are missing in the text and show their defaults: white and an empty
  // key.
  EXPECT_EQ(d->CallToActionButtonColor, engine::Color::White());
  EXPECT_TRUE(d->SecondDescriptionKey.Key.empty());
}

TEST(FeedbackScreenDataTest, UnknownNamesAreReportedAndKeepTheirDefaults) {
  std::string error;
  auto d = FeedbackScreenData::FromJsonText(
      R"({"Type": "NoSuchDialog", "Layout": "Round", "ImageColor": "mauve"})", &error);
  // Unknown names do not reject the record: it is returned, and the error text collects more than
  // one complaint, each with field and value.
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Type, FeedbackScreenType::None);
  EXPECT_EQ(d->Layout, FeedbackScreenLayout::None);
  EXPECT_EQ(d->ImageColor, engine::Color::White());
  EXPECT_NE(error.find("Type='NoSuchDialog'"), std::string::npos);
  EXPECT_NE(error.find("Layout='Round'"), std::string::npos);
}

TEST(FeedbackScreenDataTest, FolderSkipsFilesThatAreNoRecordAndSaysSo) {
  // The broken file is logged on purpose, so the console is muted. Clearing the captured lines
  // makes sure the message found below comes from this test.
  engine::Log::SetConsoleEnabled(false);
  engine::Log::ClearCaptured();
  // The process id in the name keeps test runs at the same time out of each other's folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("velmora-feedback-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before LoadFolder reads them.
  std::ofstream(dir / "Broken.json") << "{ not json";
  std::ofstream(dir / "NoMoreVideos.json") << R"({"Type": "NoMoreVideos", "Layout": "TextOnly"})";
  std::ofstream(dir / "notes.txt") << "ignored";
  const auto assets = FeedbackScreenObject::LoadFolder(dir.string());
  // Removed before the first ASSERT, so a failure does not leave the folder behind; the records
  // are already in memory.
  std::filesystem::remove_all(dir);
  // Of three files only one is a record: Broken.json is skipped with a message, and notes.txt is
  // not read as a record.
  ASSERT_EQ(assets.size(), 1u);
  EXPECT_EQ(assets[0]->FeedbackScreenData->Type, FeedbackScreenType::NoMoreVideos);
  EXPECT_TRUE(engine::Log::Contains(
      "UIFeedbackController | dialog record Broken.json skipped: not a JSON object"));
}

TEST(FeedbackScreenDataTest, TypeNamesRoundTripAndGapsHaveNone) {
  EXPECT_EQ(FeedbackScreenTypeName(FeedbackScreenType::FyberOfferUsed), "FyberOfferUsed");
  EXPECT_EQ(FeedbackScreenTypeFromName("InternetConnectionLost"),
            FeedbackScreenType::InternetConnectionLost);
  // Pins the number after the gap of 66 to 70; closing that gap would shift it and change what
  // numeric types in records mean.
  EXPECT_EQ(static_cast<int>(FeedbackScreenType::NotEnoughDiamondsPayout), 71);
  // 23 lies in the gap of 21 to 26, and a value without a name is given as its number in text.
  EXPECT_EQ(FeedbackScreenTypeName(static_cast<FeedbackScreenType>(23)), "23");
}

}  // namespace
