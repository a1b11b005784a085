/*
 * Checks that files are replaced in one step on a POSIX system: the bytes go to a temp path beside
 * the target, which is then renamed over it. A hook between the write and the rename lets tests
 * inspect the temp file, call the write off, or hold a forked child there until it is killed.
 * Other tests compare file and folder modes under chosen umasks and move a broken file aside under
 * a numbered name. The hook is process-wide, so the fixture resets the statics before and after
 * each test.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/DurableFile.h"

namespace {

namespace fs = std::filesystem;
using platform::DurableFile;

class DurableFileTest : public ::testing::Test {
 protected:
  DurableFileTest() {
    engine::Log::SetConsoleEnabled(false);
    engine::Statics::ResetAll();
    engine::Log::ClearCaptured();
    std::string pattern = (fs::temp_directory_path() / "velmora-durable-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    target_ = (fs::path(dir_) / "state.json").string();
  }
  ~DurableFileTest() override {
    // A test may end with its hook still set, so static state is reset here too and does not reach
    // whatever runs next.
    engine::Statics::ResetAll();
    fs::remove_all(dir_);
  }

  // Static, so that a hook without captures can call it.
  static mode_t ModeOf(const std::string& path) {
    // Zeroed first: if stat fails, the result is mode 0, which matches none of the modes expected
    // here.
    struct stat st {};
    ::stat(path.c_str(), &st);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    return st.st_mode & 07777;
  }

  std::string dir_;
  std::string target_;
};

TEST_F(DurableFileTest, WriteReplacesContentsExactlyAndLeavesNoTempFile) {
  // The length is passed because the text holds a zero byte, where a plain C string would end
  // after "first".
  const std::string first("first\0with nul and \xff bytes", 26);
  ASSERT_TRUE(DurableFile::WriteAtomically(target_, first));
  EXPECT_EQ(DurableFile::Read(target_), first);

  // Shorter than the first text, so any tail left from the old contents would show.
  ASSERT_TRUE(DurableFile::WriteAtomically(target_, "second, shorter"));
  EXPECT_EQ(DurableFile::Read(target_), "second, shorter");
  ASSERT_TRUE(DurableFile::WriteAtomically(target_, ""));
  // An empty file reads as an empty string, which is not the same as the missing value given for a
  // file that does not exist.
  EXPECT_EQ(DurableFile::Read(target_), "");
  EXPECT_FALSE(fs::exists(DurableFile::TempPathFor(target_)));
  EXPECT_TRUE(engine::Log::Captured().empty());
}

TEST_F(DurableFileTest, FileGetsExactlyTheModeWhateverTheUmask) {
  struct Case {
    mode_t umask;
    mode_t mode;
  };
  // A umask of 077 would cut 0644 down to 0600 at creation, so the mode has to be set explicitly
  // on the file.
  for (Case c : {Case{0, 0600}, Case{0, 0644}, Case{077, 0644}, Case{022, 0600}}) {
    SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.umask << " mode " << c.mode);
    // The umask belongs to the whole process. It is put back before the ASSERT, which returns from
    // the test when it fails.
    mode_t old = ::umask(c.umask);
    bool written = DurableFile::WriteAtomically(target_, "x", c.mode);
    ::umask(old);
    ASSERT_TRUE(written);
    EXPECT_EQ(ModeOf(target_), c.mode);
  }
}

TEST_F(DurableFileTest, SavedStateAndItsFoldersAreTheUsersAloneEvenUnderAnOpenUmask) {
  // A umask of 0 takes no bits away, so the private modes below come from the code under test. The
  // results are kept and checked after the old umask is back.
  const mode_t old = ::umask(0);
  const std::string folder = dir_ + "/home/velmora";
  std::error_code ec;
  const bool made = DurableFile::CreatePrivateFolders(folder, ec);
  // No mode is passed, so this also pins the default of 0600.
  const bool written = DurableFile::WriteAtomically(folder + "/prefs.json", "{}");
  std::FILE* log = DurableFile::OpenPrivateForAppend(folder + "/velmora.log");
  ::umask(old);
  ASSERT_TRUE(made) << ec.message();
  ASSERT_TRUE(written);
  ASSERT_NE(log, nullptr);
  std::fclose(log);
  // The folder in between was created on the way and must be as private as the last one.
  EXPECT_EQ(ModeOf(dir_ + "/home"), 0700u);
  EXPECT_EQ(ModeOf(folder), 0700u);
  EXPECT_EQ(ModeOf(folder + "/prefs.json"), 0600u);
  EXPECT_EQ(ModeOf(folder + "/velmora.log"), 0600u);
}

TEST_F(DurableFileTest, AFolderOrLogLeftOpenByAnOlderRunIsTightened) {
  const std::string folder = dir_ + "/data";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  // mkdir's mode is filtered by the umask, while chmod sets it exactly, so the folder really
  // starts out open.
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  const std::string logPath = folder + "/velmora.log";
  { std::ofstream(logPath) << "old line\n"; }
  ASSERT_EQ(::chmod(logPath.c_str(), 0644), 0);
  std::error_code ec;
  ASSERT_TRUE(DurableFile::CreatePrivateFolders(folder, ec)) << ec.message();
  EXPECT_EQ(ModeOf(folder), 0700u);
  std::FILE* log = DurableFile::OpenPrivateForAppend(logPath);
  ASSERT_NE(log, nullptr);
  std::fputs("new line\n", log);
  std::fclose(log);
  EXPECT_EQ(ModeOf(logPath), 0600u);
  EXPECT_EQ(DurableFile::Read(logPath), "old line\nnew line\n");
}

TEST_F(DurableFileTest, LeftoverTempFileWithLooserModeIsTightenedBeforeWriting) {
  // The temp path is used as a target in its own right here, to plant the leftover of an
  // interrupted run.
  ASSERT_TRUE(DurableFile::WriteAtomically(DurableFile::TempPathFor(target_), "stale", 0666));
  ::chmod(DurableFile::TempPathFor(target_).c_str(), 0666);
  // The hook sees the temp file before it takes the target's name, so loose permissions would be
  // caught before the rename. Returning true lets the rename go ahead.
  DurableFile::SetBeforeRenameHook([](const std::string& temp) {
    EXPECT_EQ(ModeOf(temp), 0600u);
    return true;
  });
  ASSERT_TRUE(DurableFile::WriteAtomically(target_, "secret", 0600));
  EXPECT_EQ(DurableFile::Read(target_), "secret");
}

TEST_F(DurableFileTest, ReadOfMissingFileOrFolderGivesNothing) {
  EXPECT_EQ(DurableFile::Read(target_), std::nullopt);
  // A folder exists but has no bytes to read, and gives the same answer as a missing file.
  EXPECT_EQ(DurableFile::Read(dir_), std::nullopt);
}

TEST_F(DurableFileTest, WriteIntoMissingFolderFailsWithOneErrorLine) {
  const std::string path = dir_ + "/missing/state.json";
  EXPECT_FALSE(DurableFile::WriteAtomically(path, "x"));
  ASSERT_EQ(engine::Log::Captured().size(), 1u);
  EXPECT_EQ(engine::Log::Captured()[0].level, engine::LogLevel::Error);
  // The error names the temp path, since that is the file that could not be created.
  EXPECT_NE(engine::Log::Captured()[0].text.find(path + ".tmp"), std::string::npos);
}

TEST_F(DurableFileTest, StopBeforeRenameKeepsOldContentsAndNextWriteRecovers) {
  ASSERT_TRUE(DurableFile::WriteAtomically(target_, "old"));
  // Returning false ends the write where a crash would: the target is untouched and the temp file
  // stays with the new bytes.
  DurableFile::SetBeforeRenameHook([](const std::string&) { return false; });
  EXPECT_FALSE(DurableFile::WriteAtomically(target_, "new"));
  EXPECT_EQ(DurableFile::Read(target_), "old");
  EXPECT_EQ(DurableFile::Read(DurableFile::TempPathFor(target_)), "new");

  DurableFile::SetBeforeRenameHook(nullptr);
  // The leftover temp file must not block the next write, which ends by renaming it away.
  ASSERT_TRUE(DurableFile::WriteAtomically(target_, "newer"));
  EXPECT_EQ(DurableFile::Read(target_), "newer");
  EXPECT_FALSE(fs::exists(DurableFile::TempPathFor(target_)));
}

TEST_F(DurableFileTest, ProcessKilledBetweenWriteAndRenameLeavesOldContents) {
  ASSERT_TRUE(DurableFile::WriteAtomically(target_, "old state"));
  // The child uses this pipe to say that it has reached the hook, so the kill cannot come too
  // early.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    const int readyFd = ready[1];
    DurableFile::SetBeforeRenameHook([readyFd](const std::string&) {
      char byte = 'r';
      // _exit skips destructors and exit handlers, so the child neither deletes the shared folder
      // nor reports test results of its own.
      if (::write(readyFd, &byte, 1) != 1) ::_exit(2);
      for (;;) ::pause();  // wait here for the kill
      return true;
    });
    DurableFile::WriteAtomically(target_, "new state, never renamed");
    ::_exit(1);  // only reached if the hook did not run
  }

  ::close(ready[1]);
  char byte = 0;
  // The parent has closed its write end, so if the child dies early this read returns 0 instead of
  // blocking for good.
  ssize_t got = ::read(ready[0], &byte, 1);
  ::close(ready[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  // The child is reaped before the other checks, so a failing one leaves no process behind.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(got, 1) << "the child never reached the rename";
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  EXPECT_EQ(DurableFile::Read(target_), "old state");
  EXPECT_EQ(DurableFile::Read(DurableFile::TempPathFor(target_)), "new state, never renamed");
  ASSERT_TRUE(DurableFile::WriteAtomically(target_, "after restart"));
  EXPECT_EQ(DurableFile::Read(target_), "after restart");
}

TEST_F(DurableFileTest, MoveAsideTakesTheFirstFreeNumberAndKeepsTheBytes) {
  // Each round breaks the same target again while the earlier copies stay, so the numbers run from
  // 1 to 3.
  for (int n = 1; n <= 3; ++n) {
    const std::string bytes = "broken " + std::to_string(n);
    ASSERT_TRUE(DurableFile::WriteAtomically(target_, bytes));
    const std::string aside = DurableFile::MoveAside(target_);
    EXPECT_EQ(aside, target_ + ".corrupt-" + std::to_string(n));
    EXPECT_EQ(DurableFile::Read(aside), bytes);
    EXPECT_FALSE(fs::exists(target_));
  }
  // The first copy still has its own bytes, so later rounds did not overwrite it.
  EXPECT_EQ(DurableFile::Read(target_ + ".corrupt-1"), "broken 1");
}

TEST_F(DurableFileTest, MoveAsideOfMissingFileReportsAndReturnsEmpty) {
  // An empty string is the sign of failure, as a successful move returns the new path.
  EXPECT_EQ(DurableFile::MoveAside(target_), "");
  ASSERT_EQ(engine::Log::Captured().size(), 1u);
  EXPECT_EQ(engine::Log::Captured()[0].level, engine::LogLevel::Error);
}

}  // namespace
