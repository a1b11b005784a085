/*
 * Replaces files by way of a temp file and reads them back whole, using POSIX calls so that each
 * step's error can be checked. A write sets the mode, fills and syncs the temp file, closes it,
 * renames it over the target and then syncs the folder; that order is what makes it survive a
 * crash. Two test hooks can step in on the way, and a mutex guards them because writers may be on
 * different threads. Files that a store could not read are renamed to a free name instead.
 */
#include "platform/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/Log.h"
#include "engine/Statics.h"

namespace platform {
namespace {

// Writes run on the store's writer thread as well as on the main thread.
struct Hooks {
  std::mutex mutex;
  DurableFile::BeforeRenameHook beforeRename;
  DurableFile::HalfWrittenHook halfWritten;
};

Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

// Hands out a copy, so the hook runs with the mutex free. Called under the lock, a hook that sets
// or clears a hook would deadlock.
DurableFile::BeforeRenameHook BeforeRename() {
  std::lock_guard lock(TheHooks().mutex);
  return TheHooks().beforeRename;
}

DurableFile::HalfWrittenHook HalfWritten() {
  std::lock_guard lock(TheHooks().mutex);
  return TheHooks().halfWritten;
}

const bool registered = engine::Statics::Register([] {
  std::lock_guard lock(TheHooks().mutex);
  TheHooks().beforeRename = nullptr;
  TheHooks().halfWritten = nullptr;
});

// A bare file name has no parent, and open needs a real folder name, hence ".".
std::string FolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// Takes the error as a value because clean-up calls can change errno before the message is built.
// The result is false so that callers can return it directly.
bool Fail(const std::string& what, const std::string& path, int error) {
  engine::Log::Error("DurableFile | cannot " + what + " '" + path + "': " + std::strerror(error));
  return false;
}

// write may take fewer bytes than offered: if 6 of 10 are taken, the next round offers the other
// 4. A signal that interrupts it is no failure and the call is repeated. On false, errno still
// holds the cause.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes a rename inside `folder` survive a power cut. Some file systems cannot sync a folder
// (EINVAL); the rename has happened there all the same.
bool SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Fail("open folder", folder, errno);
  int rc = ::fsync(fd);
  // Saved before close, which may overwrite errno.
  int error = errno;
  ::close(fd);
  if (rc != 0 && error != EINVAL) return Fail("sync folder", folder, error);
  return true;
}

}  // namespace

std::string DurableFile::TempPathFor(const std::string& path) {
  return path + ".tmp";
}

void DurableFile::SetBeforeRenameHook(BeforeRenameHook hook) {
  std::lock_guard lock(TheHooks().mutex);
  TheHooks().beforeRename = std::move(hook);
}

void DurableFile::SetHalfWrittenHook(HalfWrittenHook hook) {
  std::lock_guard lock(TheHooks().mutex);
  TheHooks().halfWritten = std::move(hook);
}

bool DurableFile::WriteAtomically(const std::string& path, std::string_view bytes, mode_t mode) {
  const std::string temp = TempPathFor(path);
  // O_NOFOLLOW: a link planted at the temp name must not redirect the write elsewhere.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return Fail("write", temp, errno);
  // A temp file left by an earlier crash keeps its old mode, and umask narrows a new one:
  // set the mode before any byte is written.
  const std::string_view firstHalf = bytes.substr(0, bytes.size() / 2);
  // The bytes go in two halves so that a test can look at a half-written file. With 5 bytes the
  // halves are 2 and 3; with 0 or 1 the first is empty.
  bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, firstHalf);
  if (written) {
    if (const HalfWrittenHook halfWritten = HalfWritten()) halfWritten(temp);
    // The sync has to come before the rename, or a power cut could leave the new name on a file
    // whose data never reached the disk.
    written = WriteAll(fd, bytes.substr(firstHalf.size())) && ::fsync(fd) == 0;
  }
  if (!written) {
    // Keeps the cause of the failure before close and unlink can replace it.
    int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail("write", temp, error);
  }
  // Some file systems report a failed write only on close, so this counts as a failed write and
  // the target is left alone. The descriptor is not closed a second time.
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return Fail("write", temp, error);
  }
  const BeforeRenameHook beforeRename = BeforeRename();
  // The temp file is left behind on purpose here, unlike on the real failures, to look like a
  // crash. The next write truncates it.
  if (beforeRename && !beforeRename(temp)) {
    engine::Log::Error("DurableFile | write of '" + path + "' stopped before the rename");
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return Fail("replace", path, error);
  }
  // The rename is an entry in the folder, so syncing the file alone does not make it last.
  return SyncFolder(FolderOf(path));
}

bool DurableFile::CreatePrivateFolders(const std::string& folder, std::error_code& ec) {
  ec.clear();
  // A path without a folder part needs nothing made.
  if (folder.empty()) return true;
  const std::filesystem::path path(folder);
  if (std::filesystem::is_directory(path, ec)) {
    // A folder an older run (or another tool) made under a wide umask.
    struct stat st {};
    // Only the group and other bits are taken away: 0755 becomes 0700 and 0500 stays as it is.
    if (::stat(folder.c_str(), &st) == 0 && (st.st_mode & 077) != 0 &&
        ::chmod(folder.c_str(), st.st_mode & 0700) != 0) {
      ec = std::error_code(errno, std::generic_category());
      return false;
    }
    return true;
  }
  const std::filesystem::path parent = path.parent_path();
  // mkdir makes one level at a time, so parents come first. The comparison ends the recursion at
  // the root, which is its own parent.
  if (!parent.empty() && parent != path && !CreatePrivateFolders(parent.string(), ec)) return false;
  // EEXIST passes because another thread or process may have made the folder since the check
  // above.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    ec = std::error_code(errno, std::generic_category());
    return false;
  }
  // mkdir's mode is narrowed by the umask only, never widened; set it exactly.
  if (::chmod(folder.c_str(), 0700) != 0) {
    ec = std::error_code(errno, std::generic_category());
    return false;
  }
  return true;
}

std::FILE* DurableFile::OpenPrivateForAppend(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  // Only a file: a terminal or pipe named as the target keeps its own mode.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0777) != 0600)
    (void)::fchmod(fd, 0600);
  std::FILE* file = ::fdopen(fd, "a");
  // Once fdopen succeeds the stream owns the descriptor and the caller's fclose closes it; when it
  // fails the descriptor has to be closed here.
  if (!file) ::close(fd);
  return file;
}

// An empty file gives an empty string, not nullopt. An error part way discards what was read, so a
// caller never takes a fragment for the whole file.
std::optional<std::string> DurableFile::Read(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  struct stat st {};
  // The size only saves reallocations; the loop reads to the end whatever it says.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

std::string DurableFile::MoveAside(const std::string& path) {
  struct stat st {};
  for (int n = 1; n < 100000; ++n) {
    std::string aside = path + ".corrupt-" + std::to_string(n);
    // lstat does not follow links, so a dangling link also counts as a taken name. With
    // ".corrupt-1" present the file becomes ".corrupt-2".
    if (::lstat(aside.c_str(), &st) == 0) continue;
    // ENOENT is the one error that means the name is free.
    if (errno != ENOENT) {
      Fail("move aside", path, errno);
      return "";
    }
    if (::rename(path.c_str(), aside.c_str()) != 0) {
      Fail("move aside", path, errno);
      return "";
    }
    // The result is ignored because the file already has its new name, which the caller needs to
    // know.
    SyncFolder(FolderOf(path));
    return aside;
  }
  // No call failed when every number is taken, so the error is given by hand.
  Fail("move aside", path, EEXIST);
  return "";
}

std::string DurableFile::MoveAsideUnreadable(const std::string& tag, const std::string& path) {
  std::string aside = MoveAside(path);
  engine::Log::Error(tag + " | '" + path + "' cannot be read; " +
                     (aside.empty() ? std::string("starting empty")
                                    : "kept it as '" + aside + "' and started empty"));
  return aside;
}

std::string DurableFile::MoveAsideAfterPartialRead(const std::string& tag, const std::string& path,
                                                   size_t dropped) {
  // The move comes first because the log line says whether the original was kept.
  std::string aside = MoveAside(path);
  engine::Log::Error(tag + " | '" + path + "' had " + std::to_string(dropped) +
                     " unreadable entries; " +
                     (aside.empty() ? std::string("dropped them") : "kept the file as '" + aside + "'") +
                     " and loaded the rest");
  return aside;
}

}  // namespace platform
