// Whole-file reads and crash-safe writes for the app's saved state: a write goes to a temp file
// in the same folder, is synced and renamed over the target, so a crash leaves the old or the
// new contents, never a torn file. Unreadable files are kept aside rather than overwritten.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

class DurableFile {
 public:
  // Replaces `path` with `bytes`, the file getting exactly `mode` (the user's alone unless
  // told otherwise). Returns false and writes one error line on failure; the old contents are
  // then untouched.
  static bool WriteAtomically(const std::string& path, std::string_view bytes, mode_t mode = 0600);

  // Creates `folder` and any missing parents, each new one with mode 0700 whatever the umask
  // (saved state is the user's alone); `folder` itself, when it is there already, loses any
  // access of group and others. False, with ec set, when one cannot be made.
  static bool CreatePrivateFolders(const std::string& folder, std::error_code& ec);

  // Opens `path` for appending, creating it with mode 0600; a regular file that is there
  // already gets 0600 too. Null when it cannot be opened.
  static std::FILE* OpenPrivateForAppend(const std::string& path);

  // The whole file, or nothing when it is missing or cannot be read.
  static std::optional<std::string> Read(const std::string& path);

  // Renames `path` to `path` + ".corrupt-<n>" with the first free n from 1 and returns the new
  // name; returns "" and writes an error line when it cannot.
  static std::string MoveAside(const std::string& path);
  // After a load that could read nothing of a file: moves it aside and logs, under the store's
  // tag, that the store starts empty. Returns the new name, or "" if it stayed.
  static std::string MoveAsideUnreadable(const std::string& tag, const std::string& path);
  // After a load that could read only part of a file: moves the original aside and logs, under
  // the store's tag, how many entries were dropped. Returns the new name, or "" if it stayed.
  static std::string MoveAsideAfterPartialRead(const std::string& tag, const std::string& path,
                                               size_t dropped);

  // The temp file a write of `path` goes through; a crash can leave it behind.
  static std::string TempPathFor(const std::string& path);

  // Test seam: runs after the temp file is written and synced, just before the rename.
  // Returning false stops the write there, as a crash would: the target keeps its old contents
  // and the temp file stays. Cleared when the app's statics are reset.
  using BeforeRenameHook = std::function<bool(const std::string& tempPath)>;
  static void SetBeforeRenameHook(BeforeRenameHook hook);
  // Test seam: runs when the first half of the bytes is in the temp file, on the thread that
  // writes. Cleared when the app's statics are reset.
  using HalfWrittenHook = std::function<void(const std::string& tempPath)>;
  static void SetHalfWrittenHook(HalfWrittenHook hook);
};

}  // namespace platform
