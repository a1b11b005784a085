/*
 * Keeps all values in one in-memory map and rewrites the whole JSON file when something changes.
 * Get, Has, Set and Delete go through Loaded, which reads the file on first use. The dirty flag
 * means that memory is ahead of the disk; it survives a failed write, so even a Set or Delete that
 * changes nothing then tries to write again.
 */
#include "platform/SecureStorage.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/DurableFile.h"
#include "platform/Json.h"
#include "platform/Utf8.h"

namespace platform {
namespace {

using Json = nlohmann::json;
constexpr mode_t kMode = 0600;

struct Store {
  bool loaded = false;
  bool dirty = false;
  std::string file;
  std::map<std::string, std::string> values;
};

Store& S() {
  static Store store;
  return store;
}

// After a reset the next access reads the file again, and values that never reached the disk are
// gone.
const bool registered = engine::Statics::Register([] { S() = Store{}; });

std::string DefaultFilePath() {
  return (std::filesystem::path(engine::Application::PersistentDataPath()) / "secure.json")
      .string();
}

std::string ModeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

bool WriteFile(Store& s) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::path(s.file).parent_path();
  DurableFile::CreatePrivateFolders(folder.string(), ec);
  if (ec) {
    engine::Log::Error("SecureStorage | cannot create folder '" + folder.string() +
                       "': " + ec.message());
    return false;
  }
  // dump throws on text that is not UTF-8, which is why Set checks both key and value before they
  // enter the map.
  Json root(s.values);
  if (!DurableFile::WriteAtomically(s.file, root.dump(1) + "\n", kMode)) return false;
  s.dirty = false;
  return true;
}

void Load(Store& s) {
  // Set before any step that can fail, so a bad file is handled once and not on each access.
  s.loaded = true;
  s.file = DefaultFilePath();
  struct stat st {};
  // With no file the store starts empty, and nothing is created until the first change. lstat does
  // not follow a symbolic link, so the chmod below, which would, is limited to regular files.
  if (::lstat(s.file.c_str(), &st) != 0) return;

  // Tighten a file that others can read before anything else happens to it, including being
  // kept aside.
  if (S_ISREG(st.st_mode) && (st.st_mode & 0077) != 0) {
    if (::chmod(s.file.c_str(), kMode) == 0) {
      engine::Log::Warning("SecureStorage | '" + s.file + "' had mode " + ModeText(st.st_mode) +
                           "; set it to 0600");
    } else {
      engine::Log::Error("SecureStorage | '" + s.file + "' has mode " + ModeText(st.st_mode) +
                         " and cannot be set to 0600");
    }
  }

  std::optional<std::string> text = DurableFile::Read(s.file);
  // A failed read becomes a discarded value, so it shares the branch below with text that does not
  // parse to an object.
  Json root = text ? platform::Json::ParseLimited<Json>(*text) : Json(Json::value_t::discarded);
  if (root.is_discarded() || !root.is_object()) {
    DurableFile::MoveAsideUnreadable("SecureStorage", s.file);
    return;
  }

  // Only string values are kept: {"a":"x","b":5} loads a and counts one dropped entry.
  size_t dropped = 0;
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (it.value().is_string()) {
      s.values.emplace(it.key(), it.value().get<std::string>());
    } else {
      ++dropped;
    }
  }
  if (dropped == 0) return;
  std::string aside = DurableFile::MoveAsideAfterPartialRead("SecureStorage", s.file, dropped);
  s.dirty = true;
  // The kept entries are written back once the original has been put aside. Without an aside path
  // the write is skipped here, and dirty leaves it to the next Set or Delete.
  if (!aside.empty()) WriteFile(s);
}

Store& Loaded() {
  Store& s = S();
  if (!s.loaded) Load(s);
  return s;
}

}  // namespace

bool SecureStorage::Set(const std::string& key, const std::string& text) {
  // A mangled password would lock the player out of the account, so bad bytes are refused.
  if (!IsValidUtf8(key) || !IsValidUtf8(text)) {
    engine::Log::Error("SecureStorage | refused a key or value that is not UTF-8");
    return false;
  }
  Store& s = Loaded();
  // try_emplace leaves an existing value alone, so the old text can still be compared below.
  auto [it, inserted] = s.values.try_emplace(key, text);
  if (!inserted) {
    // An unchanged value costs no disk write unless an earlier write is still owed.
    if (it->second == text && !s.dirty) return true;
    it->second = text;
  }
  s.dirty = true;
  return WriteFile(s);
}

std::optional<std::string> SecureStorage::Get(const std::string& key) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return std::nullopt;
  return it->second;
}

bool SecureStorage::Has(const std::string& key) {
  return Loaded().values.count(key) != 0;
}

bool SecureStorage::Delete(const std::string& key) {
  Store& s = Loaded();
  // Deleting an absent key counts as success and writes only when a write is owed.
  if (s.values.erase(key) == 0 && !s.dirty) return true;
  s.dirty = true;
  return WriteFile(s);
}

std::string SecureStorage::FilePath() {
  // Asking for the path does not load the store; once loaded, the path fixed at load time is
  // returned.
  return S().loaded ? S().file : DefaultFilePath();
}

}  // namespace platform
