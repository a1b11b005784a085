// The app killed with SIGKILL inside its saves, 200 times over, at points the test chooses and
// holds the app at: between two saves, with the account record's temp file written but not
// renamed, with the preference store's temp file half written, and with it written but not
// renamed. Every saved file is afterwards the old or the new one, never torn, and the account in
// the protected record is always there to sign in with.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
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
using platform::DurableFile;
using platform::PlayerPrefs;
using platform::SecureStorage;

// The account record with a save counter; the id and password never change.
std::string Account(int generation) {
  return nlohmann::json{{"user_id_from_server", 41},
                        {"password", "pw-41"},
                        {"generation", generation}}
      .dump();
}

// Where in its saves a child is held for the kill.
enum class KillPoint { BetweenSaves, AccountBeforeRename, PrefsHalfWritten, PrefsBeforeRename };
constexpr int kKillPoints = 4;

// The child's messages on the pipe.
constexpr char kSaved = 'S';
constexpr char kHeld = 'H';

// Tells the parent the child is where it should be killed, and waits there for the signal.
[[noreturn]] void Hold(int progress) {
  const char byte = kHeld;
  if (::write(progress, &byte, 1) != 1) ::_exit(3);
  for (;;) ::pause();
}

// Saves generation after generation, as the app does on every pause, each one on disk before
// the next, and tells the parent after each one. The save after `saves` complete ones is held
// at `point` (BetweenSaves: before it starts). Never returns.
[[noreturn]] void SaveForever(int progress, int first, int saves, KillPoint point) {
  static std::atomic<int> inFlight{-1};
  const int held = first + saves;
  const std::string accountTemp = DurableFile::TempPathFor(SecureStorage::FilePath());
  const std::string prefsTemp = DurableFile::TempPathFor(PlayerPrefs::FilePath());
  // The store's write runs on its writer thread, which the hooks hold as well.
  const auto holdAt = [=](KillPoint at, const std::string& temp, const std::string& file) {
    if (point == at && inFlight.load() == held && temp == file) Hold(progress);
  };
  DurableFile::SetBeforeRenameHook([=](const std::string& temp) {
    holdAt(KillPoint::AccountBeforeRename, temp, accountTemp);
    holdAt(KillPoint::PrefsBeforeRename, temp, prefsTemp);
    return true;
  });
  DurableFile::SetHalfWrittenHook(
      [=](const std::string& temp) { holdAt(KillPoint::PrefsHalfWritten, temp, prefsTemp); });
  for (int generation = first;; ++generation) {
    if (point == KillPoint::BetweenSaves && generation == held) Hold(progress);
    inFlight.store(generation);
    SecureStorage::Set("state", Account(generation));
    PlayerPrefs::SetInt("generation", generation);
    // A value large enough that a torn write would show.
    PlayerPrefs::SetString("played", std::string(4096 + generation % 512, 'a' + generation % 26));
    if (!PlayerPrefs::Save() || !PlayerPrefs::WaitForWriter()) ::_exit(4);
    if (PlayerPrefs::GetInt("generation", -1) != generation) ::_exit(5);
    const char byte = kSaved;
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
    // 0 to 2 complete saves, then the kill wherever the plan holds the child.
    const int saves = static_cast<int>(random() % 3);
    const auto point = static_cast<KillPoint>(random() % kKillPoints);
    SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(saves) +
                 " saves at point " + std::to_string(static_cast<int>(point)));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const int first = next;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      engine::Statics::ResetAll();
      SaveForever(pipeFds[1], first, saves, point);
    }
    ::close(pipeFds[1]);
    int done = 0;
    bool held = false;
    char byte;
    while (!held && ::read(pipeFds[0], &byte, 1) == 1) {
      if (byte == kSaved) ++done;
      held = byte == kHeld;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pipeFds[0]);
    ASSERT_TRUE(held) << "the child ended before its kill point, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(done, saves);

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
    // Exactly which: only the account record of the held save is renamed once its
    // preference write is under way.
    const bool accountRenamed =
        point == KillPoint::PrefsHalfWritten || point == KillPoint::PrefsBeforeRename;
    EXPECT_EQ(saved.accountGeneration, accountRenamed ? first + done : accountBefore);
    EXPECT_EQ(saved.prefsGeneration, prefsBefore);
    if (point == KillPoint::AccountBeforeRename) {
      EXPECT_TRUE(fs::exists(DurableFile::TempPathFor(SecureStorage::FilePath())));
    }
    if (accountRenamed) {
      EXPECT_TRUE(fs::exists(DurableFile::TempPathFor(PlayerPrefs::FilePath())));
    }
    previous = saved;
    // Killed inside a save: between the two files, or with a temp file not yet renamed.
    if (saved.accountGeneration != saved.prefsGeneration ||
        fs::exists(DurableFile::TempPathFor(PlayerPrefs::FilePath())) ||
        fs::exists(DurableFile::TempPathFor(SecureStorage::FilePath())))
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
