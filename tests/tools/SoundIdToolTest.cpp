// The sound-id tool: id maintenance on a table, the member names, the written enumeration, the
// refused tables, and the shipped header reproduced from the shipped table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/SoundTable.h"
#include "engine/Log.h"
#include "tests/support/TempFolder.h"
#include "tools/SoundIdMaintenance.h"
#include "tools/WriteSoundIds.h"

namespace {

namespace fs = std::filesystem;
using namespace com::ondrel::Scripts::Audio;
using Pos = SoundIdMaintenance::SoundPos;

// Checks sound-id upkeep and header writing on small tables in memory, then runs the built tool as
// a separate process on files in a temp folder. Named makes a table entry, where id 0 marks one
// that still needs an id, and Ids flattens a table so its ids compare as one list. The tool tests
// go through RunTool and compare file contents with ReadText. Their --check runs tell whether the
// files on disk already agree with the table.
SoundEffect Named(const std::string& name, uint32_t id) {
  SoundEffect e;
  e.UniqueName = name;
  e.UniqueSoundId = id;
  return e;
}

// Walks group by group in table order, so a position in the result maps to one entry of the table.
std::vector<uint32_t> Ids(const std::vector<SoundEffectGroup>& groups) {
  std::vector<uint32_t> ids;
  for (const auto& g : groups)
    for (const auto& e : g.Sounds) ids.push_back(e.UniqueSoundId);
  return ids;
}

std::string ReadText(const fs::path& file) {
  // Binary mode keeps line endings as they are, which the byte for byte comparison depends on.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SoundIdMaintenanceTest,
     NewEntriesGetIdsAboveTheHighestAndDuplicatesAreRenumberedAfterTheFirst) {
  struct Case {
    const char* what;
    std::vector<SoundEffectGroup> table;
    // New ids start above the highest in use and follow table order. For "two of 14" the highest
    // is 40, so the first 14 stays and the second becomes 41. With repeats of both 9 and 12, the
    // 9s are handled first because 9 occurs first: they become 13 and 14, and the second 12
    // becomes 15 although it stands between them.
    std::vector<uint32_t> ids;
    bool changed;
  } cases[] = {
      {"two of 14",
       {{"A", {Named("a", 14), Named("b", 40)}}, {"B", {Named("c", 14)}}},
       {14, 40, 41},
       true},
      {"three new",
       {{"A", {Named("a", 0), Named("b", 40)}}, {"B", {Named("c", 0), Named("d", 0)}}},
       {41, 40, 42, 43},
       true},
      {"three of 9 in several groups",
       {{"A", {Named("a", 9), Named("b", 12)}},
        {"B", {Named("c", 9)}},
        {"C", {Named("d", 12), Named("e", 9)}}},
       {9, 12, 13, 15, 14},
       true},
      {"already fine", {{"A", {Named("a", 3), Named("b", 1)}}}, {3, 1}, false},
      {"empty", {}, {}, false},
  };
  // Taken by non-const reference, because the maintenance rewrites the ids in the table it is
  // given.
  for (auto& c : cases) {
    SoundIdMaintenance maintenance(c.table);
    // The result tells whether any id was rewritten. The "already fine" row shows that ids out of
    // order are no reason to change them.
    EXPECT_EQ(maintenance.ValideUniqueSoundIds(), c.changed) << c.what;
    EXPECT_EQ(Ids(c.table), c.ids) << c.what;
  }
  std::vector<SoundEffectGroup> empty;
  EXPECT_EQ(SoundIdMaintenance(empty).GetMaxUsedSoundId(), 0u);
  // Numbering begins at 1 even for an empty table, which keeps 0 free as the mark of a new entry.
  EXPECT_EQ(SoundIdMaintenance(empty).GetNextSoundId(), 1u);
}

TEST(SoundIdMaintenanceTest, DuplicateGroupsListPositionsInTableOrderOrderedByFirstOccurrence) {
  // A position is group index, sound index and id. The id 12 comes first because it occurs first,
  // although 9 is smaller and has more repeats. The id 5 occurs once and is left out.
  const std::vector<SoundEffectGroup> table = {{"A", {Named("a", 12), Named("b", 9)}},
                                               {"B", {Named("c", 9), Named("d", 5)}},
                                               {"C", {Named("e", 12), Named("f", 9)}}};
  const auto groups = SoundIdMaintenance::GetIdDuplicates(table);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0], (std::vector<Pos>{{0, 0, 12}, {2, 0, 12}}));
  EXPECT_EQ(groups[1], (std::vector<Pos>{{0, 1, 9}, {1, 0, 9}, {2, 1, 9}}));
}

TEST(WriteSoundIdsTest, NamesBecomeMembersByUpperCasingEachPiece) {
  // Space, underscore and dot separate pieces, and empty pieces from doubled, leading or trailing
  // separators vanish. Only the first letter of a piece changes, so "PopupClose" comes back as it
  // was.
  const std::pair<const char*, const char*> cases[] = {{"popup open standard", "PopupOpenStandard"},
                                                       {"answer_wrong", "AnswerWrong"},
                                                       {"points up.1", "PointsUp1"},
                                                       {"a__b", "AB"},
                                                       {"PopupClose", "PopupClose"},
                                                       {" lead.trail_", "LeadTrail"}};
  for (const auto& [name, member] : cases)
    EXPECT_EQ(WriteSoundIds::FormatEnumName(name), member) << name;
}

TEST(WriteSoundIdsTest, TheHeaderHasOneTabbedMemberLineEachTheLastWithoutItsSeparator) {
  engine::Log::SetConsoleEnabled(false);
  // The log is shared between tests, so it is emptied before the message about the skipped entry
  // is looked for.
  engine::Log::ClearCaptured();
  const std::string preamble =
      "// The id of every playable sound, written by the sound-id tool from the sound table; do "
      "not edit.\n"
      "#pragma once\n\n#include <cstdint>\n\n";
  // Members keep table order and are not sorted by id, so 13 stands before 5. The entry without a
  // name is left out with a log line, and the separator is missing after the last member written,
  // across groups.
  const std::vector<SoundEffectGroup> table = {{"A", {Named("popup close", 13), Named("", 7)}},
                                               {"B", {Named("Buy", 5)}}};
  EXPECT_EQ(WriteSoundIds::HeaderText(table), preamble +
                                                  "namespace com::ondrel::Scripts::Audio {\n"
                                                  "\tenum class SoundId : int32_t {\n"
                                                  "\t\tPopupClose = 13,\n"
                                                  "\t\tBuy = 5\n"
                                                  "\t};\n"
                                                  "}\n");
  EXPECT_TRUE(engine::Log::Contains(
      "Unable to add SoundId 7 to SoundId-Enums, because 'UniqueName' is null!"));
  // A table without sounds still gives a complete header with an empty enumeration.
  EXPECT_EQ(WriteSoundIds::HeaderText({}), preamble +
                                               "namespace com::ondrel::Scripts::Audio {\n"
                                               "\tenum class SoundId : int32_t {\n"
                                               "\t};\n"
                                               "}\n");
}

TEST(WriteSoundIdsTest, ATableWithBadOrLookAlikeMemberNamesIsRefusedAndNothingWritten) {
  engine::Log::SetConsoleEnabled(false);
  // The folder is new, so a header found in it later can only come from the call under test.
  testing_support::TempFolder folder;
  const fs::path header = folder.Path() / "SoundId.h";
  const fs::path members = folder.Path() / "SoundIdMembers.h";
  struct Case {
    std::vector<SoundEffectGroup> table;
    // Texts the single error must contain: each offending entry with its id, and the member name
    // it would have produced.
    std::vector<std::string> mentions;
  } cases[] = {
      {{{"A", {Named("1up", 3)}}}, {"'1up' (id 3)", "'1up'"}},
      {{{"A", {Named("coin-drop", 4)}}}, {"'coin-drop' (id 4)", "'Coin-drop'"}},
      {{{"A", {Named("Coin Drop", 4)}}, {"B", {Named("coin_drop", 9)}}},
       {"'Coin Drop' (id 4)", "'coin_drop' (id 9)", "'CoinDrop'"}},
  };
  // A name starting with a digit stays "1up", and a hyphen is no separator, so "coin-drop" turns
  // into "Coin-drop". Neither is a valid C++ name. "Coin Drop" and "coin_drop" are each fine alone
  // but both become CoinDrop.
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(
        WriteSoundIds::WriteSoundIdEnums(&c.table, header.string(), members.string(), errors));
    // One error also for the clash of two entries, which names both of them together.
    ASSERT_EQ(errors.size(), 1u);
    for (const auto& m : c.mentions) EXPECT_NE(errors[0].find(m), std::string::npos) << errors[0];
    EXPECT_FALSE(fs::exists(header));
    EXPECT_FALSE(fs::exists(members));
  }
  std::vector<std::string> errors;
  // A missing table is reported through the log, so the log is emptied first to keep messages of
  // the rows above out.
  engine::Log::ClearCaptured();
  EXPECT_FALSE(
      WriteSoundIds::WriteSoundIdEnums(nullptr, header.string(), members.string(), errors));
  EXPECT_TRUE(engine::Log::Contains("Unable to write SoundId-Enums, given Sound-List is null!"));
  EXPECT_FALSE(fs::exists(header));
}

int RunTool(const fs::path& table, const fs::path& header, const fs::path& members,
            const std::string& extra = "") {
  // The paths are in single quotes so that spaces survive the shell. The extra text is appended as
  // it is, so it must begin with a space, as in " --check".
  const std::string command = std::string(VELMORA_SOUND_IDS_EXE) + " --table '" + table.string() +
                              "' --header '" + header.string() + "' --members '" +
                              members.string() + "'" + extra + " >/dev/null 2>&1";
  // This is the raw status from the system call and not a plain exit code, so callers compare it
  // with 0 only.
  return std::system(command.c_str());
}

TEST(SoundIdToolTest, RunningTheToolOnTheShippedTableReproducesTheShippedHeadersByteForByte) {
  testing_support::TempFolder folder;
  const fs::path source = VELMORA_SOURCE_DIR;
  const fs::path table = folder.Path() / "SoundTable.json";
  // The tool may write new ids into the table it is given, so it works on a copy and the source
  // tree stays untouched.
  fs::copy_file(source / "data" / SoundTable::kFile, table);
  ASSERT_EQ(RunTool(table, folder.Path() / "SoundId.h", folder.Path() / "SoundIdMembers.h"), 0);
  EXPECT_EQ(ReadText(folder.Path() / "SoundId.h"), ReadText(source / "audio" / "SoundId.h"));
  EXPECT_EQ(ReadText(folder.Path() / "SoundIdMembers.h"),
            ReadText(source / "audio" / "SoundIdMembers.h"));
  EXPECT_EQ(ReadText(table), ReadText(source / "data" / SoundTable::kFile))
      << "no id needed changing";
  // This run points at the source tree itself, which is possible because --check reports by its
  // status and leaves the files alone.
  EXPECT_EQ(RunTool(source / "data" / SoundTable::kFile, source / "audio" / "SoundId.h",
                    source / "audio" / "SoundIdMembers.h", " --check"),
            0);
}

TEST(SoundIdToolTest, TheToolGivesANewEntryItsIdInTheTableFileAndTheHeader) {
  testing_support::TempFolder folder;
  std::vector<SoundEffectGroup> groups = {{"Ui", {Named("Button", 2), Named("Popup Close", 13)}},
                                          {"New", {Named("big win", 0)}}};
  const fs::path table = folder.Path() / "SoundTable.json";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the tool reads it.
  std::ofstream(table) << SoundTable::Format(groups);
  const fs::path header = folder.Path() / "SoundId.h";
  const fs::path members = folder.Path() / "SoundIdMembers.h";
  // Checked before the real run: the entry with id 0 makes the check fail, and no header may
  // appear.
  EXPECT_NE(RunTool(table, header, members, " --check"), 0) << "an id would change";
  EXPECT_FALSE(fs::exists(header));
  ASSERT_EQ(RunTool(table, header, members), 0);
  std::string error;
  // Replaces the groups in memory with what the tool left on disk, so the ids below come from the
  // file.
  ASSERT_TRUE(SoundTable::ReadFile(table.string(), groups, error)) << error;
  // The highest id was 13, so the new entry gets 14 and the others keep theirs.
  EXPECT_EQ(Ids(groups), (std::vector<uint32_t>{2, 13, 14}));
  EXPECT_NE(ReadText(header).find("\t\tBigWin = 14\n"), std::string::npos) << ReadText(header);
  EXPECT_NE(ReadText(members).find("{SoundId::BigWin, \"BigWin\"},"), std::string::npos);
  // The same check that failed before now passes, so a finished run leaves nothing to change.
  EXPECT_EQ(RunTool(table, header, members, " --check"), 0);
}

}  // namespace
