// Protected storage for the account record (password and backend token): text values by key
// in "secure.json" in the app's data folder, readable by the user alone (mode 0600) and written
// to disk at once on every change. Values are never logged. Main thread only.
#pragma once

#include <optional>
#include <string>

namespace platform {

class SecureStorage {
 public:
  // Stores `text` under `key` and writes the file at once. Returns false when the text or key
  // is not UTF-8 (nothing changes) or the write failed (the value is kept in memory and the
  // next change writes it again).
  static bool Set(const std::string& key, const std::string& text);
  static std::optional<std::string> Get(const std::string& key);
  static bool Has(const std::string& key);
  // Removes `key` and writes the file at once; false when the write failed.
  static bool Delete(const std::string& key);

  // "secure.json" in the persistent data folder.
  static std::string FilePath();
};

}  // namespace platform
