// The preference store every component saves its keys in: typed string, integer, 64-bit
// integer and boolean values in memory, loaded from "prefs.json" in the app's data folder on
// first use and written to disk only by Save(), on a writer thread of its own so a save never
// holds up a frame. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class PlayerPrefs {
 public:
  // Reads return the default when the key is absent or holds a value of another type.
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int32_t value);
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static void SetInt64(const std::string& key, int64_t value);
  static int64_t GetInt64(const std::string& key, int64_t defaultValue = 0);
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key, bool defaultValue = false);

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // If anything changed since the last save, hands a snapshot of the store to the writer thread
  // and returns at once; the writer puts it on disk crash-safe, and a snapshot still waiting is
  // replaced by the newer one. Returns false when the writer's last write failed: its changes
  // were not on disk and go again with this save.
  static bool Save();
  // Blocks until every snapshot handed so far is on disk (quit, and whatever needs the file,
  // wait here). False when the last write failed; its changes go again with the next Save().
  static bool WaitForWriter();

  // The file the store lives in: "prefs.json" in the persistent data folder.
  static std::string FilePath();
};

}  // namespace platform
