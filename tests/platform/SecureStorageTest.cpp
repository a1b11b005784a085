/*
 * Exercises storage of secrets in a JSON file: an accepted change must be on disk when Set or
 * Delete returns, the file must have mode 0600, and neither the log nor the preference file may
 * show the secret. The tests plant files or stop writes through DurableFile, act through
 * SecureStorage, and then call Restart() so that the next read has to come from disk. A planted
 * file must be in place before the first storage call of a test, because that call loads it and
 * repairs its mode or content.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/DurableFile.h"
#include "platform/PlayerPrefs.h"
#include "platform/SecureStorage.h"
#include "tests/support/DataFolderTest.h"

namespace {

namespace fs = std::filesystem;
using platform::DurableFile;
using platform::PlayerPrefs;
using platform::SecureStorage;

// Kept apart from the record so the log can be searched for the bare password; a leaked fragment
// is found even without the JSON around it.
constexpr const char* kSecret = "pa55-7F3A9C0DE1B2";
// The record is itself JSON, so its quotes must survive being stored as a string value inside
// another JSON file.
const std::string kRecord = std::string(R"({"device_id":"dev","password":")") + kSecret +
                            R"(","custom_token":"tok-31337"})";

class SecureStorageTest : public testing_support::DataFolderTest {
 protected:
  SecureStorageTest() : DataFolderTest("secure.json") {}

  // The old engine is destroyed before the new one is built, so values seen afterwards cannot come
  // from the previous run's memory.
  void Restart() {
    engine_.reset();
    StartApp();
  }
  static mode_t ModeOf(const std::string& path) {
    // Zeroed first, so a path that cannot be examined yields mode 0 and fails the comparison with
    // 0600.
    struct stat st {};
    ::stat(path.c_str(), &st);
    // Drops the file-type bits: 0100600 for a regular file becomes 0600.
    return st.st_mode & 07777;
  }
  // No line of the log may carry the password or the token, whatever happened.
  static void ExpectNoSecretInLog() {
    for (const engine::LogLine& line : engine::Log::Captured()) {
      EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find("tok-31337"), std::string::npos) << line.text;
    }
  }
};

TEST_F(SecureStorageTest, ValuesAreOnDiskAtOnceWithoutAnyFlush) {
  EXPECT_FALSE(SecureStorage::Has("state"));
  // A missing key gives nullopt, which keeps it distinct from the stored empty text read back
  // below.
  EXPECT_EQ(SecureStorage::Get("state"), std::nullopt);
  ASSERT_TRUE(SecureStorage::Set("state", kRecord));
  ASSERT_TRUE(SecureStorage::Set("empty", ""));
  EXPECT_EQ(SecureStorage::Get("state"), kRecord);

  Restart();
  EXPECT_EQ(SecureStorage::Get("state"), kRecord);
  EXPECT_EQ(SecureStorage::Get("empty"), "");

  ASSERT_TRUE(SecureStorage::Set("state", "{}"));
  ASSERT_TRUE(SecureStorage::Delete("empty"));
  // Deleting an absent key counts as success.
  EXPECT_TRUE(SecureStorage::Delete("never there"));
  Restart();
  EXPECT_EQ(SecureStorage::Get("state"), "{}");
  EXPECT_FALSE(SecureStorage::Has("empty"));
  EXPECT_TRUE(engine::Log::Captured().empty());
}

TEST_F(SecureStorageTest, FileIsReadableByTheUserAloneWhateverTheUmask) {
  // With a umask of 0 the system strips no permission bits, so 0600 must be requested by the
  // storage itself. The umask belongs to the whole process, hence it is restored before the
  // ASSERT, which could leave the test early.
  mode_t old = ::umask(0);
  bool stored = SecureStorage::Set("state", kRecord);
  ::umask(old);
  ASSERT_TRUE(stored);
  EXPECT_EQ(ModeOf(file_), 0600u);
}

TEST_F(SecureStorageTest, ExistingFileWithLooserModeIsTightenedOnLoad) {
  ASSERT_TRUE(DurableFile::WriteAtomically(file_, R"({"state": "kept"})", 0644));
  // Confirms the loose starting point; a file that was already 0600 would let the test pass with
  // nothing tightened.
  ASSERT_EQ(ModeOf(file_), 0644u);
  EXPECT_EQ(SecureStorage::Get("state"), "kept");
  EXPECT_EQ(ModeOf(file_), 0600u);
  EXPECT_TRUE(
      engine::Log::Contains("SecureStorage | '" + file_ + "' had mode 0644; set it to 0600"));
}

TEST_F(SecureStorageTest, CrashBetweenWriteAndRenameKeepsTheOldRecordAndNoLooseCopy) {
  ASSERT_TRUE(SecureStorage::Set("state", "old record"));
  std::string temp;
  // Returning false stops the rename, so the new text stays in the temporary file and the real one
  // keeps the old record.
  DurableFile::SetBeforeRenameHook([&temp](const std::string& path) {
    temp = path;
    return false;
  });
  EXPECT_FALSE(SecureStorage::Set("state", kRecord));
  EXPECT_EQ(ModeOf(temp), 0600u) << "the half-written copy holds the secret too";

  Restart();
  EXPECT_EQ(SecureStorage::Get("state"), "old record");
  ExpectNoSecretInLog();
}

TEST_F(SecureStorageTest, FailedWriteIsRetriedByTheNextChange) {
  DurableFile::SetBeforeRenameHook([](const std::string&) { return false; });
  EXPECT_FALSE(SecureStorage::Set("state", kRecord));
  EXPECT_EQ(SecureStorage::Get("state"), kRecord) << "kept for this run";
  DurableFile::SetBeforeRenameHook(nullptr);
  // If an equal value were treated as nothing to do after the failed write, this would return true
  // and the read after the restart would find no record.
  ASSERT_TRUE(SecureStorage::Set("state", kRecord));  // same text, but not yet on disk
  Restart();
  EXPECT_EQ(SecureStorage::Get("state"), kRecord);
}

TEST_F(SecureStorageTest, CorruptFileIsMovedAsideAndReportedThenStartsEmpty) {
  // Lacks the closing quote and brace, so parsing fails, and it contains the password, so a
  // message quoting the input would be caught below.
  const std::string broken = std::string(R"({"state": ")") + kSecret;  // torn, and loose
  ASSERT_TRUE(DurableFile::WriteAtomically(file_, broken, 0644));

  EXPECT_FALSE(SecureStorage::Has("state"));
  const std::string aside = file_ + ".corrupt-1";
  EXPECT_EQ(DurableFile::Read(aside), broken);
  EXPECT_EQ(ModeOf(aside), 0600u);
  EXPECT_TRUE(engine::Log::Contains("SecureStorage | '" + file_ + "' cannot be read; kept it as '" +
                                    aside + "' and started empty"));
  ExpectNoSecretInLog();

  ASSERT_TRUE(SecureStorage::Set("state", "fresh"));
  Restart();
  EXPECT_EQ(SecureStorage::Get("state"), "fresh");
}

TEST_F(SecureStorageTest, EntriesThatAreNotTextAreDroppedAndTheRestKept) {
  ASSERT_TRUE(DurableFile::WriteAtomically(file_, R"({"state": "ok", "n": 5})", 0600));
  EXPECT_EQ(SecureStorage::Get("state"), "ok");
  EXPECT_FALSE(SecureStorage::Has("n"));
  EXPECT_TRUE(engine::Log::Contains("SecureStorage | '" + file_ +
                                    "' had 1 unreadable entries; kept the file as '" + file_ +
                                    ".corrupt-1' and loaded the rest"));
  // No Set was called, so this shows that the surviving entry is present under the original file
  // name after the repair.
  Restart();
  EXPECT_EQ(SecureStorage::Get("state"), "ok");
  EXPECT_EQ(ModeOf(file_), 0600u);
}

TEST_F(SecureStorageTest, TextThatIsNotUtf8IsRefusedWithoutChange) {
  ASSERT_TRUE(SecureStorage::Set("state", "good"));
  // 0xC3 opens a two-byte UTF-8 sequence whose second byte is missing. The password in front shows
  // whether the refusal quotes the value.
  EXPECT_FALSE(SecureStorage::Set("state", std::string(kSecret) + "\xc3"));
  EXPECT_EQ(SecureStorage::Get("state"), "good");
  EXPECT_TRUE(engine::Log::Contains("SecureStorage | refused a key or value that is not UTF-8"));
  ExpectNoSecretInLog();
}

TEST_F(SecureStorageTest, SecretsNeverReachThePreferenceFileOrTheLog) {
  PlayerPrefs::SetString("PlayerStatsSaveJson", "{}");
  ASSERT_TRUE(SecureStorage::Set("state", kRecord));
  ASSERT_TRUE(PlayerPrefs::Save());
  ASSERT_TRUE(PlayerPrefs::WaitForWriter());
  EXPECT_FALSE(PlayerPrefs::HasKey("state"));
  const std::string prefs = DurableFile::Read(PlayerPrefs::FilePath()).value_or("");
  // Without this, a missing or empty file would pass the search below trivially.
  ASSERT_FALSE(prefs.empty());
  EXPECT_EQ(prefs.find(kSecret), std::string::npos);

  // A storage that cannot be written does not fall back to the preference store.
  Restart();
  // A regular file stands where a folder is needed, so nothing can be created beneath it, even by
  // root, whom permission bits would not stop.
  const std::string blocked = dir_ + "/blocked";
  ASSERT_TRUE(DurableFile::WriteAtomically(blocked, "x"));
  engine::Application::SetPersistentDataPath(blocked + "/data");
  EXPECT_FALSE(SecureStorage::Set("state", kRecord));
  EXPECT_FALSE(PlayerPrefs::HasKey("state"));
  EXPECT_TRUE(PlayerPrefs::Save());
  ExpectNoSecretInLog();
}

}  // namespace
