// The earn-coins entries by name: the names the tuning rows and warnings use, and the tuning
// area rows read by member name or number.
#include <gtest/gtest.h>

#include <string>

#include "offers/OfferwallCategoryEntries.h"
#include "offers/OfferwallEntry.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"

namespace {

using namespace com::ondrel::Velmora::Offerwall;

// Checks the mapping between entry values and names in both directions, then the JSON reader that
// builds on it for a tuning row. The expected numbers are written out, so renumbering a member
// fails here; that matters because rows may hold numbers instead of names.
TEST(OfferwallEntryTest, Names_RoundTripEveryMemberAndUnknownValuesReadAsTheirNumber) {
  struct Case {
    int value;
    const char* name;
  };
  const Case cases[] = {{0, "None"},          {1, "Fyber"},        {2, "TapResearch"},
                        {3, "FyberAppOfTheDay"}, {4, "FriendsInvite"}, {5, "DailyReward"},
                        {6, "Tavrin"},        {7, "Sprellow"},     {8, "Pollfish"},
                        {9, "FyberGamesOffer"}, {10, "AyeTStudios"}, {11, "IronSource"},
                        {12, "Tapjoy"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto entry = static_cast<OfferwallEntry>(c.value);
    EXPECT_EQ(OfferwallEntryName(entry), c.name);
    ASSERT_TRUE(OfferwallEntryFromName(c.name).has_value());
    EXPECT_EQ(*OfferwallEntryFromName(c.name), entry);
  }
  // 13 is one past the last member and -2 lies below the first. Neither has a name, so the number
  // itself becomes the text.
  EXPECT_EQ(OfferwallEntryName(static_cast<OfferwallEntry>(13)), "13");
  EXPECT_EQ(OfferwallEntryName(static_cast<OfferwallEntry>(-2)), "-2");
  // Names are matched with their letter case, so "tapjoy" does not find Tapjoy, and a failed
  // look-up gives no value instead of None.
  EXPECT_FALSE(OfferwallEntryFromName("tapjoy").has_value());
  EXPECT_FALSE(OfferwallEntryFromName("").has_value());
}

TEST(OfferwallEntryTest, AreaRow_ReadsEntriesByNameOrNumberInTheirOrder) {
  // The number 1 stands between two names and has to come out as Fyber in the same place, so both
  // forms may be mixed in one row.
  const platform::JsonValue row =
      platform::Json::Parse(R"({"OfferwallTasks": ["Tapjoy", 1, "Sprellow"]})");
  OfferwallCategoryEntries entries;
  platform::FromJson(row, entries);
  EXPECT_EQ(entries.OfferwallTasks, (std::vector<OfferwallEntry>{
                                        OfferwallEntry::Tapjoy, OfferwallEntry::Fyber,
                                        OfferwallEntry::Sprellow}));
}

}  // namespace
