// The app killed with SIGKILL at random points while it saves, 200 times over: every saved file is
// afterwards the old or the new one, never torn, and the account in the protected record is
// always there to sign in with.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/DurableFile.h"
#include "platform/PlayerPrefs.h"
#include "platform/SecureStorage.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::PlayerPrefs;
using platform::SecureStorage;

// The account record with a save counter; the id and password never change.
std::string Account(int generation) {
  return nlohmann::json{{"user_id_from_server", 41},
                        {"password", "pw-41"},
                        {"generation", generation}}
      .dump();
}

// Saves generation after generation, as the app does on every pause, and tells the parent over
// the pipe after each one. Never returns.
[[noreturn]] void SaveForever(int progress, int first) {
  for (int generation = first;; ++generation) {
    SecureStorage::Set("state", Account(generation));
    PlayerPrefs::SetInt("generation", generation);
    // A value large enough that a torn write would show.
    PlayerPrefs::SetString("played", std::string(4096 + generation % 512, 'a' + generation % 26));
    if (!PlayerPrefs::Save()) ::_exit(4);
    if (PlayerPrefs::GetInt("generation", -1) != generation) ::_exit(5);
    const char byte = 1;
    if (::write(progress, &byte, 1) != 1) ::_exit(3);
  }
}

// Reads back what the last (killed) process left, through the stores' own loaders.
struct Saved {
  int prefsGeneration = -1;
  int accountGeneration = -1;
  bool accountReachable = false;
  bool playedMatches = false;
};

Saved ReadBack() {
  engine::Statics::ResetAll();
  Saved saved;
  saved.prefsGeneration = PlayerPrefs::GetInt("generation", -1);
  const std::string played = PlayerPrefs::GetString("played");
  const int g = saved.prefsGeneration;
  saved.playedMatches =
      g >= 0 && played == std::string(4096 + g % 512, static_cast<char>('a' + g % 26));
  if (const std::optional<std::string> text = SecureStorage::Get("state")) {
    const auto record = nlohmann::json::parse(*text, nullptr, false);
    if (record.is_object()) {
      saved.accountReachable = record.value("user_id_from_server", 0) == 41 &&
                               record.value("password", std::string()) == "pw-41";
      saved.accountGeneration = record.value("generation", -1);
    }
  }
  return saved;
}

TEST(KillDuringSaveTest, EverySavedFileIsOldOrNewAndTheAccountStaysReachable) {
  // On a memory-backed folder where there is one: the syncs then cost nothing, and a rename is
  // as atomic there as on disk.
  const char* shm = "/dev/shm";
  if (fs::is_directory(shm) && ::access(shm, W_OK) == 0) ::setenv("TMPDIR", shm, 1);
  testing_support::TempFolder folder("velmora-kill");
  ::unsetenv("TMPDIR");
  ASSERT_FALSE(folder.Path().empty());
  engine::Log::SetConsoleEnabled(false);
  engine::Statics::ResetAll();
  engine::Application::SetPersistentDataPath(folder.Path().string());

  std::mt19937 random(26);
  int next = 1;
  int killedMidway = 0;
  Saved previous;
  for (int kill = 0; kill < 200; ++kill) {
    SCOPED_TRACE(kill);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const int first = next;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      engine::Statics::ResetAll();
      SaveForever(pipeFds[1], first);
    }
    ::close(pipeFds[1]);
    // Let the child finish 0 to 2 saves, then kill it wherever it is in the next one.
    const int saves = static_cast<int>(random() % 3);
    int done = 0;
    char byte;
    while (done < saves && ::read(pipeFds[0], &byte, 1) == 1) ++done;
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    while (::read(pipeFds[0], &byte, 1) == 1) ++done;  // saves it finished before the signal
    ::close(pipeFds[0]);

    const Saved saved = ReadBack();
    // The newest generation of each file known to be complete: the last save the child
    // reported, else what the file held before it started.
    const int prefsBefore = done > 0 ? first + done - 1 : previous.prefsGeneration;
    const int accountBefore = done > 0 ? first + done - 1 : previous.accountGeneration;
    if (accountBefore >= 0) {
      // The account record was written whole at least once: it must be readable.
      ASSERT_TRUE(saved.accountReachable);
    }
    // Old or new: the last complete save or the one in flight, never older, never torn.
    EXPECT_GE(saved.accountGeneration, accountBefore);
    EXPECT_LE(saved.accountGeneration, first + done);
    EXPECT_GE(saved.prefsGeneration, prefsBefore);
    EXPECT_LE(saved.prefsGeneration, first + done);
    if (saved.prefsGeneration >= 0) {
      EXPECT_TRUE(saved.playedMatches);
    }
    previous = saved;
    // Killed inside a save: between the two files, or with a temp file not yet renamed.
    if (saved.accountGeneration != saved.prefsGeneration ||
        fs::exists(platform::DurableFile::TempPathFor(PlayerPrefs::FilePath())) ||
        fs::exists(platform::DurableFile::TempPathFor(SecureStorage::FilePath())))
      ++killedMidway;
    next = std::max({next, saved.prefsGeneration + 1, saved.accountGeneration + 1});
    // Nothing was found unreadable and kept aside.
    for (const auto& entry : fs::directory_iterator(folder.Path()))
      EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
  engine::Statics::ResetAll();
  engine::Application::Reset();
  // The kills did land inside saves, not only between them.
  EXPECT_GT(killedMidway, 0);
}

}  // namespace
