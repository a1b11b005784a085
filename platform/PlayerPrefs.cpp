#include "platform/PlayerPrefs.h"

#include <pthread.h>

#include <condition_variable>
#include <filesystem>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/DurableFile.h"
#include "platform/Json.h"
#include "platform/Utf8.h"

namespace platform {
namespace {

using Json = nlohmann::json;
// Alternatives in the order of kTypeNames.
using Value = std::variant<std::string, int32_t, int64_t, bool>;
constexpr const char* kTypeNames[] = {"string", "int", "int64", "bool"};

using Values = std::unordered_map<std::string, Value>;

struct Store {
  bool loaded = false;
  bool dirty = false;
  std::string file;
  Values values;
};

Store& S() {
  static Store store;
  return store;
}

// The store's state at one save, on its way to the file.
struct Snapshot {
  std::string file;
  Values values;
};

bool WriteFile(const Snapshot& snapshot);

// The one thread that puts the store on disk, so the sync of a durable write never holds up a
// frame. It writes the newest snapshot handed to it; a snapshot still waiting when a newer one
// comes is dropped, as the newer one holds all of it.
class Writer {
 public:
  void Hand(Snapshot snapshot) {
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
      waiting_ = std::move(snapshot);
    }
    wake_.notify_one();
  }

  // Blocks until every snapshot handed so far is written; false when the last write failed.
  bool Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !writing_; });
    return !failed_;
  }

  // True when the last finished write failed: its changes are not on disk.
  bool Failed() {
    std::lock_guard lock(mutex_);
    return failed_;
  }

  void ForgetFailure() {
    std::lock_guard lock(mutex_);
    failed_ = false;
  }

 private:
  [[noreturn]] void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return waiting_.has_value(); });
      Snapshot snapshot = std::move(*waiting_);
      waiting_.reset();
      writing_ = true;
      lock.unlock();
      const bool written = WriteFile(snapshot);
      lock.lock();
      writing_ = false;
      failed_ = !written;
      if (!waiting_) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<Snapshot> waiting_;
  bool writing_ = false;
  bool failed_ = false;
  std::thread thread_;
};

// Never destroyed: the thread waits for work until the process ends, and whoever needs the file
// on disk (quit, a reset) waits for it first.
Writer*& TheWriter() {
  static Writer* writer = [] {
    // A forked child has no writer thread, and the parent's may have held the lock: the child
    // starts a writer of its own when it saves and never touches the parent's.
    ::pthread_atfork(nullptr, nullptr, [] {
      static std::vector<Writer*> leftBehind;
      leftBehind.push_back(TheWriter());
      TheWriter() = new Writer;
    });
    return new Writer;
  }();
  return writer;
}

// A new app instance reads the file again; what was never saved is gone, as after a kill, and
// what was saved is on disk first, as after a quit.
const bool registered = engine::Statics::Register([] {
  TheWriter()->Wait();
  TheWriter()->ForgetFailure();
  S() = Store{};
});

std::string DefaultFilePath() {
  return (std::filesystem::path(engine::Application::PersistentDataPath()) / "prefs.json").string();
}

// The file cannot hold bytes that are not UTF-8; they are saved as U+FFFD.
void WarnIfNotUtf8(const std::string& key, const std::string* text) {
  if (!IsValidUtf8(key)) {
    engine::Log::Warning("PlayerPrefs | a key is not UTF-8; its invalid bytes are saved as U+FFFD");
  } else if (text && !IsValidUtf8(*text)) {
    engine::Log::Warning("PlayerPrefs | value of '" + key +
                         "' is not UTF-8; its invalid bytes are saved as U+FFFD");
  }
}

std::optional<Value> Decode(const Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  auto type = entry.find("type");
  auto value = entry.find("value");
  if (type == entry.end() || value == entry.end() || !type->is_string()) return std::nullopt;
  const std::string& name = type->get_ref<const std::string&>();
  if (name == "string" && value->is_string()) {
    return Value(std::in_place_type<std::string>, value->get<std::string>());
  }
  if (name == "bool" && value->is_boolean()) {
    return Value(std::in_place_type<bool>, value->get<bool>());
  }
  if (!value->is_number_integer()) return std::nullopt;
  if (value->is_number_unsigned() &&
      value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    return std::nullopt;
  }
  int64_t n = value->get<int64_t>();
  if (name == "int64") return Value(std::in_place_type<int64_t>, n);
  if (name == "int" && n >= std::numeric_limits<int32_t>::min() &&
      n <= std::numeric_limits<int32_t>::max()) {
    return Value(std::in_place_type<int32_t>, static_cast<int32_t>(n));
  }
  return std::nullopt;
}

std::string Encode(const std::unordered_map<std::string, Value>& values) {
  Json root = Json::object();
  for (const auto& [key, value] : values) {
    Json entry = Json::object();
    entry["type"] = kTypeNames[value.index()];
    std::visit([&entry](const auto& v) { entry["value"] = v; }, value);
    root[key] = std::move(entry);
  }
  return root.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// On the writer thread.
bool WriteFile(const Snapshot& snapshot) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::path(snapshot.file).parent_path();
  DurableFile::CreatePrivateFolders(folder.string(), ec);
  if (ec) {
    engine::Log::Error("PlayerPrefs | cannot create folder '" + folder.string() +
                       "': " + ec.message());
    return false;
  }
  return DurableFile::WriteAtomically(snapshot.file, Encode(snapshot.values));
}

// Hands the store as it is now to the writer.
void HandToWriter(Store& s) {
  TheWriter()->Hand(Snapshot{s.file, s.values});
  s.dirty = false;
}

void Load(Store& s) {
  s.loaded = true;
  s.file = DefaultFilePath();
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(s.file, ec))) return;

  std::optional<std::string> text = DurableFile::Read(s.file);
  Json root = text ? platform::Json::ParseLimited<Json>(*text) : Json(Json::value_t::discarded);
  if (root.is_discarded() || !root.is_object()) {
    DurableFile::MoveAsideUnreadable("PlayerPrefs", s.file);
    return;
  }

  size_t dropped = 0;
  s.values.reserve(root.size());
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (std::optional<Value> value = Decode(it.value())) {
      s.values.emplace(it.key(), std::move(*value));
    } else {
      ++dropped;
    }
  }
  if (dropped == 0) return;
  // Keep the original for inspection and put the readable entries on disk at once, so the
  // next launch does not start from an empty store.
  std::string aside = DurableFile::MoveAsideAfterPartialRead("PlayerPrefs", s.file, dropped);
  s.dirty = true;
  if (!aside.empty()) HandToWriter(s);
}

Store& Loaded() {
  Store& s = S();
  if (!s.loaded) Load(s);
  return s;
}

template <typename T>
void Set(const std::string& key, T value) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    s.values.emplace(key, Value(std::in_place_type<T>, std::move(value)));
  } else {
    const T* old = std::get_if<T>(&it->second);
    if (old && *old == value) return;
    it->second.template emplace<T>(std::move(value));
  }
  s.dirty = true;
}

template <typename T>
T Get(const std::string& key, const T& defaultValue) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

}  // namespace

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  WarnIfNotUtf8(key, &value);
  Set<std::string>(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
  WarnIfNotUtf8(key, nullptr);
  Set<int32_t>(key, value);
}
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
  return Get<int32_t>(key, defaultValue);
}
void PlayerPrefs::SetInt64(const std::string& key, int64_t value) {
  WarnIfNotUtf8(key, nullptr);
  Set<int64_t>(key, value);
}
int64_t PlayerPrefs::GetInt64(const std::string& key, int64_t defaultValue) {
  return Get<int64_t>(key, defaultValue);
}
void PlayerPrefs::SetBool(const std::string& key, bool value) {
  WarnIfNotUtf8(key, nullptr);
  Set<bool>(key, value);
}
bool PlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
  return Get<bool>(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
  return Loaded().values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  Store& s = Loaded();
  if (s.values.erase(key) != 0) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
  Store& s = Loaded();
  if (s.values.empty()) return;
  s.values.clear();
  s.dirty = true;
}

bool PlayerPrefs::Save() {
  Store& s = Loaded();
  // A failed write left its changes off the disk: they go again with this save.
  const bool failedBefore = TheWriter()->Failed();
  if (failedBefore) s.dirty = true;
  if (s.dirty) HandToWriter(s);
  return !failedBefore;
}

bool PlayerPrefs::WaitForWriter() {
  return TheWriter()->Wait();
}

std::string PlayerPrefs::FilePath() {
  return S().loaded ? S().file : DefaultFilePath();
}

}  // namespace platform
