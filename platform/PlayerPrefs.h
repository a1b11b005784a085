// The preference store every component saves its keys in: typed string, integer, 64-bit
// integer and boolean values in memory, loaded from "prefs.json" in the app's data folder on
// first use and written to disk only by Save(). Main thread only.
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

  // Writes the store to disk if anything changed since the last save. Returns false when the
  // write failed; the changes then stay pending for the next Save().
  static bool Save();

  // The file the store lives in: "prefs.json" in the persistent data folder.
  static std::string FilePath();
};

}  // namespace platform
