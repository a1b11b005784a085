/*
 * Exercises a store of typed key-value entries that are held in memory and saved as JSON by a
 * background writer thread. Tests set values and call Save, which hands a snapshot to the writer,
 * then either restart the app and read the values back or wait for the writer and look at the file
 * itself. A hook that runs just before the finished file is renamed into place lets tests stop a
 * write or hold it there. Captured log lines are part of what is checked, so they are cleared
 * before the steps whose messages matter.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/DurableFile.h"
#include "platform/PlayerPrefs.h"
#include "tests/support/DataFolderTest.h"

namespace {

namespace fs = std::filesystem;
using platform::DurableFile;
using platform::PlayerPrefs;

class PlayerPrefsTest : public testing_support::DataFolderTest {
 protected:
  PlayerPrefsTest() : DataFolderTest("prefs.json") { engine::Log::ClearCaptured(); }

  // Destroys the old engine before starting a new app, so what is read afterwards comes from disk.
  // Tests call this straight after Save without waiting, and so rely on a pending write being
  // finished before the values are read again. The log is cleared last, which leaves only messages
  // from the reads that follow.
  void Restart() {
    engine_.reset();
    StartApp();
    engine::Log::ClearCaptured();
  }
  // Puts text on disk behind the store's back. The file is loaded at the first access, so call
  // this before the test touches PlayerPrefs. A failed ASSERT here ends only this helper, not the
  // calling test.
  void WriteRaw(const std::string& text) { ASSERT_TRUE(DurableFile::WriteAtomically(file_, text)); }
};

// One value kind, with setting and checking kept apart so that the same check can run both before
// and after a restart.
struct RoundTrip {
  const char* name;
  std::function<void()> set;
  std::function<void()> check;
};

TEST_F(PlayerPrefsTest, EveryTypeReadsBackBeforeAndAfterRestart) {
  const std::string unicode = "Grüße, \"quoted\"\n\ttab 😀 \\ end";
  // The explicit length keeps all three bytes; built from the literal alone, the string would end
  // at the NUL and hold just "a".
  const std::string withNul("a\0b", 3);
  const RoundTrip cases[] = {
      {"string", [] { PlayerPrefs::SetString("s", "text"); },
       [] { EXPECT_EQ(PlayerPrefs::GetString("s"), "text"); }},
      {"empty string", [] { PlayerPrefs::SetString("empty", ""); },
       [] {
         // HasKey and a non-empty default tell a stored empty string from an absent key, which
         // would give "default".
         EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
         EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
       }},
      {"unicode key and value", [&] { PlayerPrefs::SetString("ключ 鍵", unicode); },
       [&] { EXPECT_EQ(PlayerPrefs::GetString("ключ 鍵"), unicode); }},
      {"embedded nul", [&] { PlayerPrefs::SetString("nul", withNul); },
       [&] { EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul); }},
      {"int extremes",
       [] {
         PlayerPrefs::SetInt("imin", std::numeric_limits<int32_t>::min());
         PlayerPrefs::SetInt("imax", std::numeric_limits<int32_t>::max());
       },
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt("imin"), std::numeric_limits<int32_t>::min());
         EXPECT_EQ(PlayerPrefs::GetInt("imax"), std::numeric_limits<int32_t>::max());
       }},
      {"int64 extremes",
       [] {
         PlayerPrefs::SetInt64("lmin", std::numeric_limits<int64_t>::min());
         PlayerPrefs::SetInt64("lmax", std::numeric_limits<int64_t>::max());
         PlayerPrefs::SetInt64("unset date", -1);
       },
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt64("lmin"), std::numeric_limits<int64_t>::min());
         EXPECT_EQ(PlayerPrefs::GetInt64("lmax"), std::numeric_limits<int64_t>::max());
         // The default 7 differs from the stored -1, so a lost entry cannot pass for the real
         // value.
         EXPECT_EQ(PlayerPrefs::GetInt64("unset date", 7), -1);
       }},
      {"bools",
       [] {
         PlayerPrefs::SetBool("yes", true);
         PlayerPrefs::SetBool("no", false);
       },
       [] {
         EXPECT_TRUE(PlayerPrefs::GetBool("yes"));
         // Asking with a default of true means that false can only come from the stored entry.
         EXPECT_FALSE(PlayerPrefs::GetBool("no", true));
       }},
  };
  // All values are set before the first check, so the entries must live side by side in one file
  // without disturbing each other.
  for (const RoundTrip& c : cases) c.set();
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " after restart");
    c.check();
  }
  // Loading a file the store wrote itself must give no warning or error.
  EXPECT_TRUE(engine::Log::Captured().empty());
}

TEST_F(PlayerPrefsTest, AbsentKeysGiveTheDefault) {
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  EXPECT_EQ(PlayerPrefs::GetString("missing", "fallback"), "fallback");
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  // A default other than 0 shows that the caller's value is returned, not a fixed zero.
  EXPECT_EQ(PlayerPrefs::GetInt("missing", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetInt64("missing", -1), -1);
  EXPECT_FALSE(PlayerPrefs::GetBool("missing"));
  EXPECT_TRUE(PlayerPrefs::GetBool("missing", true));
  EXPECT_FALSE(fs::exists(file_)) << "reading must not create the file";
}

// Types are matched strictly: the int 5 is not widened for GetInt64, which returns its default -1,
// and the text "true" is not parsed as a bool.
TEST_F(PlayerPrefsTest, ReadingAsAnotherTypeGivesTheDefaultAndSettingChangesTheType) {
  PlayerPrefs::SetInt("n", 5);
  EXPECT_EQ(PlayerPrefs::GetString("n", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt64("n", -1), -1);
  EXPECT_FALSE(PlayerPrefs::GetBool("n"));
  PlayerPrefs::SetString("b", "true");
  EXPECT_FALSE(PlayerPrefs::GetBool("b"));
  EXPECT_EQ(PlayerPrefs::GetInt("b", -1), -1);

  // A set under an existing key replaces the entry together with its type, so GetInt now gives -1
  // and not the earlier 5.
  PlayerPrefs::SetString("n", "five");
  EXPECT_EQ(PlayerPrefs::GetInt("n", -1), -1);
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetString("n"), "five");
  EXPECT_EQ(PlayerPrefs::GetInt("n", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("b"), "true");
}

TEST_F(PlayerPrefsTest, DeletesLastOnlyOnceSaved) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  ASSERT_TRUE(PlayerPrefs::Save());

  // The delete shows in memory at once, but the file still holds a = 1, which the restart brings
  // back.
  PlayerPrefs::DeleteKey("a");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << "an unsaved delete is dropped";

  PlayerPrefs::DeleteKey("a");
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

  // DeleteAll follows the same rule as DeleteKey: it needs a Save before the file loses the
  // entries.
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, RestartDropsUnsavedChanges) {
  PlayerPrefs::SetInt("coins", 100);
  ASSERT_TRUE(PlayerPrefs::Save());
  // 250 replaces 100 in memory only; without a second Save the restart returns to the 100 on disk.
  PlayerPrefs::SetInt("coins", 250);
  PlayerPrefs::SetString("new", "never saved");
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
  EXPECT_FALSE(PlayerPrefs::HasKey("new"));
}

TEST_F(PlayerPrefsTest, SaveWritesOnlyWhenSomethingChanged) {
  PlayerPrefs::SetInt("n", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  // Save only queues the write, so the file can be looked for once the writer is done.
  ASSERT_TRUE(PlayerPrefs::WaitForWriter());
  ASSERT_TRUE(fs::exists(file_));
  // With the file gone, any write would show up as a new file.
  fs::remove(file_);
  EXPECT_TRUE(PlayerPrefs::Save());
  // Setting the value already held, or deleting a key that is not there, does not count as a
  // change.
  PlayerPrefs::SetInt("n", 1);
  PlayerPrefs::DeleteKey("absent");
  EXPECT_TRUE(PlayerPrefs::Save());
  // Waiting first gives a wrongly queued write time to land, so the missing file really proves
  // that none was made.
  EXPECT_TRUE(PlayerPrefs::WaitForWriter());
  EXPECT_FALSE(fs::exists(file_));

  PlayerPrefs::SetInt("n", 2);
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(PlayerPrefs::WaitForWriter());
  EXPECT_TRUE(fs::exists(file_));
}

TEST_F(PlayerPrefsTest, FileIsJsonWithTypedEntries) {
  PlayerPrefs::SetInt("i", 3);
  // This value would fit in 32 bits, yet the file must say int64: the recorded type follows the
  // setter, not the size of the number.
  PlayerPrefs::SetInt64("l", 1772445600);
  PlayerPrefs::SetString("s", "x");
  PlayerPrefs::SetBool("b", true);
  ASSERT_TRUE(PlayerPrefs::Save());
  ASSERT_TRUE(PlayerPrefs::WaitForWriter());
  // With exceptions turned off, bad JSON parses to a discarded value. That and a missing file,
  // read here as empty text, both fail the is_object check instead of throwing.
  auto root = nlohmann::json::parse(DurableFile::Read(file_).value_or(""), nullptr, false);
  ASSERT_TRUE(root.is_object());
  EXPECT_EQ(root["i"], (nlohmann::json{{"type", "int"}, {"value", 3}}));
  EXPECT_EQ(root["l"], (nlohmann::json{{"type", "int64"}, {"value", 1772445600}}));
  EXPECT_EQ(root["s"], (nlohmann::json{{"type", "string"}, {"value", "x"}}));
  EXPECT_EQ(root["b"], (nlohmann::json{{"type", "bool"}, {"value", true}}));
}

TEST_F(PlayerPrefsTest, SaveCreatesAMissingDataFolder) {
  const std::string nested = dir_ + "/deeper/data";
  // The path is changed before the first use of the store in this test, and the file must follow
  // it, with the missing folders created on the way.
  engine::Application::SetPersistentDataPath(nested);
  PlayerPrefs::SetString("k", "v");
  ASSERT_TRUE(PlayerPrefs::Save());
  ASSERT_TRUE(PlayerPrefs::WaitForWriter());
  EXPECT_TRUE(fs::is_regular_file(nested + "/prefs.json"));
  EXPECT_EQ(PlayerPrefs::FilePath(), nested + "/prefs.json");
}

TEST_F(PlayerPrefsTest, FailedSaveReportsAndKeepsChangesForTheNextSave) {
  const std::string blocked = dir_ + "/blocked";
  // A plain file takes the place of a parent folder, so blocked/data cannot be created and the
  // write has to fail.
  DurableFile::WriteAtomically(blocked, "a file where the folder should be");
  engine::Application::SetPersistentDataPath(blocked + "/data");
  PlayerPrefs::SetInt("n", 7);
  EXPECT_TRUE(PlayerPrefs::Save()) << "handed to the writer";
  // The failure happens on the writer thread after Save has returned true, so it first shows here
  // and in the log.
  EXPECT_FALSE(PlayerPrefs::WaitForWriter());
  ASSERT_EQ(engine::Log::Captured().size(), 1u);
  EXPECT_EQ(engine::Log::Captured()[0].level, engine::LogLevel::Error);

  // Nothing changed since, yet the next save writes: the failed changes go again.
  fs::remove(blocked);
  // This call does two things: it returns false for the earlier write and queues the unsaved
  // changes again. The wait below reports on the new write, which succeeds.
  EXPECT_FALSE(PlayerPrefs::Save()) << "reports the failed write";
  EXPECT_TRUE(PlayerPrefs::WaitForWriter());
  EXPECT_TRUE(fs::exists(blocked + "/data/prefs.json"));
  // The failure was reported once and the retry went through, so Save returns true again.
  EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, CrashBetweenWriteAndRenameKeepsTheLastSavedState) {
  PlayerPrefs::SetInt("level", 3);
  ASSERT_TRUE(PlayerPrefs::Save());
  ASSERT_TRUE(PlayerPrefs::WaitForWriter());
  PlayerPrefs::SetInt("level", 4);
  PlayerPrefs::SetBool("extra", true);
  // Returning false stops the write after the new content is written but before it replaces the
  // real file, as a crash at that point would.
  DurableFile::SetBeforeRenameHook([](const std::string&) { return false; });
  PlayerPrefs::Save();
  EXPECT_FALSE(PlayerPrefs::WaitForWriter());

  // The file still holds the first save, so level is 3, not 4, and the extra key never reached it.
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("extra"));
  EXPECT_TRUE(engine::Log::Captured().empty()) << "the old file reads cleanly";
}

TEST_F(PlayerPrefsTest, StoppedSaveLeavesChangesPendingForTheNextSave) {
  PlayerPrefs::SetInt("level", 3);
  DurableFile::SetBeforeRenameHook([](const std::string&) { return false; });
  PlayerPrefs::Save();
  EXPECT_FALSE(PlayerPrefs::WaitForWriter());
  // With the hook gone the next write can finish. No value is set in between, so it happens only
  // because the stopped save left its changes pending.
  DurableFile::SetBeforeRenameHook(nullptr);
  PlayerPrefs::Save();
  EXPECT_TRUE(PlayerPrefs::WaitForWriter());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
}

// Holds the store's writer inside its first write, just before the rename, until released.
class PausedWriter {
 public:
  // The hook captures this, so the object must stay alive for as long as the hook is installed.
  PausedWriter() {
    DurableFile::SetBeforeRenameHook([this](const std::string&) {
      std::unique_lock lock(mutex_);
      ++writes_;
      // A write on the test's own thread must not wait, since that same thread is the one that
      // calls Release. It is noted and let through, and the test checks the flag later.
      if (std::this_thread::get_id() == main_) {
        onMainThread_ = true;
        return true;
      }
      // One condition variable serves both directions: it wakes WaitUntilPaused here, then waits
      // for Release. Waiting gives up the mutex, so the test can still call the other methods.
      paused_ = true;
      changed_.notify_all();
      // Bounded, so a wrong program fails rather than hangs.
      changed_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
      paused_ = false;
      return true;
    });
  }
  // The order matters. Releasing first lets the held write go on, waiting lets the writer leave
  // the hook, and only then is the hook removed and the members it uses destroyed.
  ~PausedWriter() {
    Release();
    PlayerPrefs::WaitForWriter();
    DurableFile::SetBeforeRenameHook(nullptr);
  }
  // Returns false if no write reaches the hook within ten seconds. A pause that began before this
  // call is seen too, because the condition is tested before waiting.
  bool WaitUntilPaused() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return paused_; });
  }
  // released_ is never reset, so only the first write is held and later ones pass straight
  // through.
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  int Writes() {
    std::lock_guard lock(mutex_);
    return writes_;
  }
  bool WroteOnMainThread() {
    std::lock_guard lock(mutex_);
    return onMainThread_;
  }

 private:
  // Taken from the constructing thread before the constructor body installs the hook, so create
  // the object on the test's main thread.
  const std::thread::id main_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::condition_variable changed_;
  int writes_ = 0;
  bool paused_ = false;
  bool released_ = false;
  bool onMainThread_ = false;
};

TEST_F(PlayerPrefsTest, SaveReturnsAtOnceAndTheWriterWritesOnlyTheNewestWaitingSnapshot) {
  PausedWriter writer;
  PlayerPrefs::SetInt("level", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  ASSERT_TRUE(writer.WaitUntilPaused()) << "the write runs on the writer thread";

  // Saves while the first write is held: each returns at once, the newer snapshot replacing
  // the one still waiting.
  PlayerPrefs::SetInt("level", 2);
  // Level 2 waits behind the held write of level 1 and is then replaced by the snapshot with level
  // 3 and the name, so it is never written.
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("level", 3);
  PlayerPrefs::SetString("name", "Ann");
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(fs::exists(file_)) << "nothing is on disk before the held write's rename";
  PlayerPrefs::SetInt("level", 4);  // never saved

  writer.Release();
  ASSERT_TRUE(PlayerPrefs::WaitForWriter());
  // Three saves lead to two writes: level 1, which was held, and then level 3.
  EXPECT_EQ(writer.Writes(), 2) << "the held write and the newest snapshot";
  EXPECT_FALSE(writer.WroteOnMainThread());
  auto root = nlohmann::json::parse(DurableFile::Read(file_).value_or(""), nullptr, false);
  ASSERT_TRUE(root.is_object());
  // Memory already holds 4 when the second write runs, so finding 3 shows that a snapshot is fixed
  // at Save, not at the time of writing.
  EXPECT_EQ(root["level"]["value"], 3);
  EXPECT_EQ(root["name"]["value"], "Ann");
  EXPECT_FALSE(fs::exists(DurableFile::TempPathFor(file_)));
}

class PlayerPrefsCorruptFileTest : public PlayerPrefsTest,
                                   public ::testing::WithParamInterface<std::string> {};

TEST_P(PlayerPrefsCorruptFileTest, IsMovedAsideAndReportedThenTheStoreStartsEmpty) {
  // Not the first broken file: the aside name must not clash with the earlier one.
  WriteRaw(GetParam());
  // Uses up the name ending in -1 by hand, so the store has to pick -2 for the second broken file.
  ASSERT_EQ(DurableFile::MoveAside(file_), file_ + ".corrupt-1");
  WriteRaw(GetParam());
  engine::Log::ClearCaptured();

  // Any lookup triggers the load, and it is the load that moves the broken file aside and logs the
  // message.
  EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
  const std::string aside = file_ + ".corrupt-2";
  EXPECT_EQ(DurableFile::Read(aside), GetParam());
  EXPECT_TRUE(engine::Log::Contains("PlayerPrefs | '" + file_ + "' cannot be read; kept it as '" +
                                    aside + "' and started empty"));

  PlayerPrefs::SetInt("fresh", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
  EXPECT_TRUE(engine::Log::Captured().empty());
  // Saving new data and restarting must leave the set-aside copy byte for byte as it was.
  EXPECT_EQ(DurableFile::Read(aside), GetParam());
}

// The contents include a cut-off object, valid JSON whose root is not an object, and raw bytes.
// The last one starts with a NUL, so it needs its length: 3 bytes plus the 8 of " garbage" make
// 11.
INSTANTIATE_TEST_SUITE_P(Contents, PlayerPrefsCorruptFileTest,
                         ::testing::Values("", "{\"a\": {\"type\": \"int\", \"value\": 1}",
                                           "[1, 2, 3]", "\"just text\"", "null",
                                           std::string("\x00\xff\xfe garbage", 11)));

TEST_F(PlayerPrefsTest, UnreadableEntriesAreDroppedTheRestKeptOnDiskAtOnce) {
  // Two entries are good and four are not: 3000000000 is above the int limit of 2147483647, "yes"
  // is not a bool, one has no type and one is not an object.
  WriteRaw(R"({
    "good": {"type": "int", "value": 5},
    "name": {"type": "string", "value": "Ann"},
    "too big for int": {"type": "int", "value": 3000000000},
    "wrong type": {"type": "bool", "value": "yes"},
    "no type": {"value": 1},
    "bare": 12
  })");
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 5);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
  EXPECT_FALSE(PlayerPrefs::HasKey("too big for int"));
  EXPECT_FALSE(PlayerPrefs::HasKey("bare"));
  const std::string aside = file_ + ".corrupt-1";
  EXPECT_TRUE(engine::Log::Contains("PlayerPrefs | '" + file_ +
                                    "' had 4 unreadable entries; kept the file as '" + aside +
                                    "' and loaded the rest"));
  // The copy is the whole original, so the dropped entries can still be found in it.
  EXPECT_NE(DurableFile::Read(aside).value_or("").find("too big for int"), std::string::npos);

  Restart();  // no Save: the readable entries were written when the file was set aside
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 5);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
  // Had the bad file stayed in place, this load would have reported the four entries again.
  EXPECT_TRUE(engine::Log::Captured().empty());
}

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
  PlayerPrefs::SetString("name", "ab\xff");
  // The warning comes when the value is set, before any Save.
  EXPECT_TRUE(engine::Log::Contains(
      "PlayerPrefs | value of 'name' is not UTF-8; its invalid bytes are saved as U+FFFD"));
  EXPECT_EQ(PlayerPrefs::GetString("name"), "ab\xff") << "kept as given while the app runs";
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  // EF BF BD is U+FFFD in UTF-8, so the single byte FF becomes three and the 3-byte text comes
  // back as 5 bytes.
  EXPECT_EQ(PlayerPrefs::GetString("name"), "ab\xEF\xBF\xBD");
}

}  // namespace
