/*
 * Serves reads, ordered and limited queries and optimistic transactions on one JSON tree held in
 * memory, running them as queued work on the CloudWorker thread. Opening the database queues Load
 * first, so the work behind it finds either the tree or the reason it is unavailable. Plain reads
 * and transactions also note what this client last saw of a node, and a transaction takes its
 * first guess from there. A commit changes the tree and a map of writes by path; the map goes to
 * disk on a save and is laid over the content at the next load. One mutex guards this state and is
 * released around callbacks and file writes.
 */
#include "platform/CloudDatabase.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/CloudWorker.h"
#include "platform/DurableFile.h"

namespace platform {
namespace {

// The database gives up on a transaction whose node keeps changing under it.
constexpr int kMaxTransactionAttempts = 25;

// Empty pieces are dropped, so "/a//b/" gives a and b. An empty path gives no segments, which
// means the root throughout this code.
std::vector<std::string> Segments(std::string_view path) {
  std::vector<std::string> out;
  size_t start = 0;
  // After the last piece start is size() + 1, which ends the loop. At exactly size(), as after a
  // trailing slash, the piece is empty and is skipped.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) out.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Takes the first count segments; a count of 0 gives the root's empty path. Seen uses this to walk
// up through the ancestors of a node.
std::string Join(const std::vector<std::string>& segments, size_t count) {
  std::string out;
  for (size_t i = 0; i < count && i < segments.size(); ++i) {
    if (!out.empty()) out += '/';
    out += segments[i];
  }
  return out;
}

// Gives each node one spelling. The written and seen maps use paths as keys and compare prefixes,
// so two spellings of a path would count as two nodes.
std::string Normalized(std::string_view path) {
  const auto segments = Segments(path);
  return Join(segments, segments.size());
}

bool IsValidPath(const std::string& path) {
  // The unsigned type matters: where char is signed, the bytes of non-ASCII UTF-8 text would be
  // negative and fail the test against 0x20.
  for (unsigned char c : path) {
    if (c == '.' || c == '#' || c == '$' || c == '[' || c == ']' || c < 0x20 || c == 0x7f) {
      return false;
    }
  }
  return true;
}

// Keys that are 32-bit whole numbers sort first, by value; all others after them, as texts.
std::optional<int32_t> IntegerKey(const std::string& key) {
  // The longest 32-bit number, "-2147483648", has 11 characters.
  if (key.empty() || key.size() > 11) return std::nullopt;
  // "0" is a number but "07" is a text, so no two different keys share one value. The next line
  // does the same for "-", "-0" and "-05".
  if (key.size() > 1 && key[0] == '0') return std::nullopt;
  if (key[0] == '-' && (key.size() == 1 || key[1] == '0')) return std::nullopt;
  int32_t value = 0;
  auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
  // Parsing stops at the first character that is not a digit, so "12a" ends early and stays a
  // text. A value out of range, such as "2147483648", reports an error and stays one too.
  if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return value;
}

// Puts "9" before "10" before "a", where a plain text comparison would put "10" first.
bool KeyLess(const std::string& a, const std::string& b) {
  const auto ia = IntegerKey(a);
  const auto ib = IntegerKey(b);
  if (ia && ib) return *ia < *ib;
  if (ia) return true;
  if (ib) return false;
  return a < b;
}

// The value with every object's members in key order; members are moved, never copied.
JsonValue SortedByKey(JsonValue value) {
  if (!value.is_object()) return value;
  struct Member {
    std::optional<int32_t> number;
    std::string key;
    JsonValue value;
  };
  // Each key is parsed once here, so the comparisons below work on the stored number instead of
  // parsing again as KeyLess does.
  std::vector<Member> members;
  members.reserve(value.size());
  for (auto it = value.begin(); it != value.end(); ++it) {
    members.push_back(Member{IntegerKey(it.key()), it.key(), std::move(it.value())});
  }
  value = JsonValue();
  const auto less = [](const Member& a, const Member& b) {
    if (a.number && b.number) return *a.number < *b.number;
    if (a.number || b.number) return a.number.has_value();
    return a.key < b.key;
  };
  // Content already in order, as after an earlier pass, skips the sort. Keys within an object are
  // unique, so the sort need not be stable.
  if (!std::is_sorted(members.begin(), members.end(), less)) {
    std::sort(members.begin(), members.end(), less);
  }
  JsonValue out = JsonValue::object();
  out.get_ref<JsonValue::object_t&>().reserve(members.size());
  for (Member& m : members) out.emplace(std::move(m.key), SortedByKey(std::move(m.value)));
  return out;
}

// False and true get ranks of their own, so booleans need no further comparison. Arrays share the
// last rank with objects.
int TypeRank(const JsonValue& v) {
  if (v.is_null()) return 0;
  if (v.is_boolean()) return v.get<bool>() ? 2 : 1;
  if (v.is_number()) return 3;
  if (v.is_string()) return 4;
  return 5;
}

// -1, 0, 1 for the order of two child values under OrderByChild.
int CompareOrderValues(const JsonValue& a, const JsonValue& b) {
  const int ra = TypeRank(a);
  const int rb = TypeRank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == 3) {
    // Both sides are read as doubles, so whole numbers and fractions can be compared with each
    // other.
    const double da = a.get<double>();
    const double db = b.get<double>();
    return da < db ? -1 : (db < da ? 1 : 0);
  }
  if (ra == 4) {
    const auto& sa = a.get_ref<const std::string&>();
    const auto& sb = b.get_ref<const std::string&>();
    return sa < sb ? -1 : (sb < sa ? 1 : 0);
  }
  // Nulls, equal booleans and objects tie here; ApplyQuery then decides by key.
  return 0;
}

// Points into the tree instead of copying, so the result holds only until the tree changes. A
// missing child and a step through a value that is not an object both give nullptr.
const JsonValue* Find(const JsonValue& root, const std::vector<std::string>& segments) {
  const JsonValue* node = &root;
  for (const auto& segment : segments) {
    if (!node->is_object()) return nullptr;
    auto it = node->find(segment);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  return node;
}

// The copy stays usable after the lock is released. A missing node reads as null, so a transaction
// sees no difference between absent and removed.
JsonValue ValueAt(const JsonValue& root, const std::vector<std::string>& segments) {
  const JsonValue* node = Find(root, segments);
  return node ? *node : JsonValue();
}

// Puts `key` into the object keeping key order.
void InsertOrdered(JsonValue& object, const std::string& key, JsonValue value) {
  // A key that is already there keeps its place, so its value can be replaced without a rebuild.
  if (object.contains(key)) {
    object[key] = std::move(value);
    return;
  }
  // Relies on the object being in key order already. Adding "10" to the keys "9" and "a" places it
  // before "a", the first key it precedes, giving "9", "10", "a".
  JsonValue rebuilt = JsonValue::object();
  bool placed = false;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (!placed && KeyLess(key, it.key())) {
      rebuilt[key] = std::move(value);
      placed = true;
    }
    rebuilt[it.key()] = std::move(it.value());
  }
  // Reached for an empty object or a key that sorts after all the others.
  if (!placed) rebuilt[key] = std::move(value);
  object = std::move(rebuilt);
}

// Stores value at the path, creating the nodes above it; null removes the node and any parent
// left empty, as the database keeps no empty nodes.
void SetAt(JsonValue& root, const std::vector<std::string>& segments, JsonValue value) {
  if (segments.empty()) {
    // Removing the root leaves an empty object, so later writes still have something to attach to.
    root = value.is_null() ? JsonValue::object() : SortedByKey(std::move(value));
    return;
  }
  if (value.is_null()) {
    // chain[i] is the node reached by the first i segments. For a/b/c it holds the root, a and b,
    // so the node at chain[i] is the child segments[i - 1] of chain[i - 1].
    std::vector<JsonValue*> chain{&root};
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
      JsonValue* node = chain.back();
      if (!node->is_object() || !node->contains(segments[i])) return;
      chain.push_back(&(*node)[segments[i]]);
    }
    if (!chain.back()->is_object()) return;
    chain.back()->erase(segments.back());
    // Climbs while nodes are empty: once c is gone, an empty b is erased from a, then an empty a
    // from the root. It stops before index 0, so the root stays.
    for (size_t i = chain.size() - 1; i > 0; --i) {
      if (!chain[i]->is_object() || !chain[i]->empty()) break;
      chain[i - 1]->erase(segments[i - 1]);
    }
    return;
  }
  JsonValue* node = &root;
  for (size_t i = 0; i + 1 < segments.size(); ++i) {
    // A plain value in the middle of the path gives way to an object and is lost.
    if (!node->is_object()) *node = JsonValue::object();
    if (!node->contains(segments[i])) InsertOrdered(*node, segments[i], JsonValue::object());
    // Looked up after the insert, because InsertOrdered may rebuild the whole object and leave
    // earlier pointers into it dangling.
    node = &(*node)[segments[i]];
  }
  if (!node->is_object()) *node = JsonValue::object();
  // Sorting the new value keeps its members in the order that a later InsertOrdered into it
  // depends on.
  InsertOrdered(*node, segments.back(), SortedByKey(std::move(value)));
}

// Works with pointers to the children and copies just those that pass the limits. Without an
// ordering they stay in the tree's key order, and a limit of zero or less means no limit.
JsonValue ApplyQuery(const JsonValue& value, const CloudDatabase::Reference& ref) {
  if (!value.is_object() || (!ref.OrderBy() && ref.FirstLimit() <= 0 && ref.LastLimit() <= 0)) {
    return value;
  }
  struct Child {
    const std::string* key;
    const JsonValue* value;
    const JsonValue* orderValue;  // the ordering child's value, null when it has none
  };
  static const JsonValue kMissing;
  std::vector<Child> children;
  children.reserve(value.size());
  const std::vector<std::string> childPath = ref.OrderBy() ? Segments(*ref.OrderBy()) : std::vector<std::string>{};
  for (auto it = value.begin(); it != value.end(); ++it) {
    const JsonValue* order = ref.OrderBy() ? Find(*it, childPath) : nullptr;
    children.push_back(Child{&it.key(), &*it, order ? order : &kMissing});
  }
  if (ref.OrderBy()) {
    // Compares the values where they are; nothing is copied per comparison.
    std::stable_sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
      const int c = CompareOrderValues(*a.orderValue, *b.orderValue);
      return c != 0 ? c < 0 : KeyLess(*a.key, *b.key);
    });
  }
  size_t begin = 0;
  size_t end = children.size();
  if (ref.FirstLimit() > 0) end = std::min(end, static_cast<size_t>(ref.FirstLimit()));
  // The last-limit applies to what the first-limit left. With 10 children, first 5 and last 2,
  // begin is 3 and end is 5, so the fourth and fifth are returned.
  if (ref.LastLimit() > 0 && end - begin > static_cast<size_t>(ref.LastLimit())) {
    begin = end - static_cast<size_t>(ref.LastLimit());
  }
  JsonValue out = JsonValue::object();
  // Members are added in query order, so whoever iterates the result meets them in that order.
  for (size_t i = begin; i < end; ++i) out[*children[i].key] = *children[i].value;
  return out;
}

// The mutex guards every other field. opened means a load has been asked for, available that it
// succeeded; with only opened set, the load is still pending or has failed.
struct DatabaseState {
  std::mutex mutex;
  bool opened = false;
  bool available = false;
  std::string unavailableReason;
  JsonValue tree = JsonValue::object();
  std::string writtenFile;
  // Every value written here, by path; null marks a removed node.
  std::map<std::string, JsonValue> written;
  // What this client last saw of a node, by path: the first guess of a transaction.
  std::map<std::string, JsonValue> seen;
  // Written values not yet in the file, whether the last write of them failed, and how often
  // the file was written this run.
  bool unsaved = false;
  bool saveFailed = false;
  int durableWrites = 0;
};

DatabaseState& S() {
  static DatabaseState state;
  return state;
}

const bool registered = engine::Statics::Register([] {
  // A new run: let reports in flight land, then drop them and everything this client knew.
  CloudWorker::WaitForIdle();
  engine::MainThreadQueue::Clear();
  DatabaseState& s = S();
  // Locked only after the wait above: the queued work needs this mutex, so waiting while holding
  // it would never end.
  std::lock_guard lock(s.mutex);
  // Lets the next EnsureOpen queue a fresh load. Saved values come back from the file, unsaved
  // ones are gone.
  s.opened = false;
  s.available = false;
  s.unavailableReason.clear();
  s.tree = JsonValue::object();
  s.writtenFile.clear();
  s.written.clear();
  s.seen.clear();
  s.unsaved = false;
  s.saveFailed = false;
  s.durableWrites = 0;
});

// Needs the lock held. The reason is kept because each later read or transaction repeats it in its
// error.
void Unavailable(DatabaseState& s, std::string reason) {
  engine::Log::Error("CloudDatabase | " + reason);
  s.available = false;
  s.unavailableReason = std::move(reason);
}

// Reads and parses the content on the worker thread, ahead of every read and transaction. The
// lock is taken only to put the result in place: the main thread takes it too, briefly, and
// must not wait for the whole open.
void Load(const std::string& contentFile, const std::string& writtenFile) {
  DatabaseState& s = S();
  const auto text = DurableFile::Read(contentFile);
  if (!text) {
    std::lock_guard lock(s.mutex);
    return Unavailable(s, "content file '" + contentFile + "' cannot be read");
  }
  bool ok = false;
  JsonValue content = Json::Parse(*text, &ok);
  if (!ok || !content.is_object()) {
    std::lock_guard lock(s.mutex);
    return Unavailable(s, "content file '" + contentFile + "' is not a JSON object");
  }
  // Sorted before the written values are laid over it, since InsertOrdered expects objects in key
  // order.
  JsonValue tree = SortedByKey(std::move(content));

  std::map<std::string, JsonValue> written;
  if (const auto writtenText = DurableFile::Read(writtenFile)) {
    JsonValue file = Json::Parse(*writtenText, &ok);
    if (!ok || !file.is_object()) {
      // The file is moved while the message is built. Left in place, it would be overwritten by
      // the next save, which uses the same path.
      engine::Log::Error("CloudDatabase | written values '" + writtenFile +
                         "' are unreadable; kept aside as '" + DurableFile::MoveAside(writtenFile) +
                         "'");
    } else {
      for (auto it = file.begin(); it != file.end(); ++it) written[it.key()] = it.value();
      // Ancestors sort before their descendants, so later, deeper writes land on top.
      for (const auto& [path, value] : written) SetAt(tree, Segments(path), value);
    }
  }
  // Tree and written values appear together with the flag, so no reader meets a half-loaded state.
  std::lock_guard lock(s.mutex);
  s.tree = std::move(tree);
  s.written = std::move(written);
  s.available = true;
}

void EnsureOpen() {
  DatabaseState& s = S();
  std::string contentFile;
  std::string writtenFile;
  {
    std::lock_guard lock(s.mutex);
    if (s.opened) return;
    // Set before the load is queued, so further calls return early and the content is loaded once
    // per run.
    s.opened = true;
    s.writtenFile = writtenFile = CloudDatabase::WrittenValuesFilePath();
    contentFile = CloudDatabase::ContentFilePath();
  }
  CloudWorker::Post([contentFile, writtenFile] { Load(contentFile, writtenFile); });
}

// Called with the lock held. Keeps the value in memory; SaveWrittenValues puts it in the file.
void Record(DatabaseState& s, const std::string& path, const JsonValue& value) {
  // A write replaces whatever was written below it.
  for (auto it = s.written.lower_bound(path + "/");
       it != s.written.end() && it->first.rfind(path + "/", 0) == 0;) {
    // The slash in the prefix spares siblings: a write to "a/b" drops "a/b/c" but keeps "a/bc".
    it = s.written.erase(it);
  }
  // A null is recorded too, because the content file may still hold the node and the removal must
  // be repeated at the next load.
  s.written[path] = value;
  s.unsaved = true;
}

// On the worker thread, where every write is recorded, so nothing is recorded while it runs:
// the whole file, written durably, when something is unsaved. The lock is let go for the
// write itself, so the main thread never waits for a sync.
bool SaveWrittenValues(DatabaseState& s, std::unique_lock<std::mutex>& lock) {
  if (!s.unsaved) return true;
  JsonValue file = JsonValue::object();
  for (const auto& [p, v] : s.written) file[p] = v;
  const std::string path = s.writtenFile;
  ++s.durableWrites;
  lock.unlock();
  std::error_code ec;
  DurableFile::CreatePrivateFolders(std::filesystem::path(path).parent_path().string(), ec);
  const bool written = DurableFile::WriteAtomically(path, Json::Dump(file));
  lock.lock();
  s.saveFailed = !written;
  // After a failure the values stay marked as unsaved, so the next save writes them again even if
  // nothing new was committed.
  if (written) s.unsaved = false;
  return written;
}

// The value this client last saw at path, from the nearest node it read; nullopt if none.
std::optional<JsonValue> Seen(const DatabaseState& s, const std::vector<std::string>& segments) {
  // n counts the leading segments kept, from the full path down to 0, the root. If only "a" was
  // seen, a lookup of a/b/c matches at n = 1 and then follows b/c inside that value.
  for (size_t n = segments.size() + 1; n-- > 0;) {
    auto it = s.seen.find(Join(segments, n));
    if (it == s.seen.end()) continue;
    const std::vector<std::string> rest(segments.begin() + static_cast<long>(n), segments.end());
    // A seen ancestor without this node gives null, not nullopt: the client knows that nothing was
    // there.
    return ValueAt(it->second, rest);
  }
  return std::nullopt;
}

void Remember(DatabaseState& s, const std::string& path, const JsonValue& value) {
  for (auto it = s.seen.lower_bound(path + "/");
       it != s.seen.end() && it->first.rfind(path + "/", 0) == 0;) {
    // Seen tries the longest path first, so an old entry left below this path would win over the
    // newer value.
    it = s.seen.erase(it);
  }
  s.seen[path] = value;
}

}  // namespace

CloudDatabase::Reference::Reference(std::string path) : path_(Normalized(path)) {
  const size_t slash = path_.rfind('/');
  // "a/b/c" has the key "c"; a path of one segment is its own key, and the root's key is empty.
  key_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

const std::string& CloudDatabase::Reference::Key() const {
  return key_;
}

// Built from the path alone, so the child does not inherit this reference's ordering or limits.
CloudDatabase::Reference CloudDatabase::Reference::Child(const std::string& relativePath) const {
  return Reference(path_.empty() ? relativePath : path_ + "/" + relativePath);
}

CloudDatabase::Reference CloudDatabase::Reference::OrderByChild(std::string childKey) const {
  // Changes a copy, as the limit functions do, so a shared reference can be refined in several
  // ways without affecting the others.
  Reference copy = *this;
  copy.orderBy_ = std::move(childKey);
  return copy;
}

CloudDatabase::Reference CloudDatabase::Reference::LimitToFirst(int count) const {
  Reference copy = *this;
  copy.limitFirst_ = count;
  return copy;
}

CloudDatabase::Reference CloudDatabase::Reference::LimitToLast(int count) const {
  Reference copy = *this;
  copy.limitLast_ = count;
  return copy;
}

CloudDatabase::Reference CloudDatabase::RootReference() {
  (void)registered;
  // The load is only queued here, so the reference is returned before the tree is there.
  EnsureOpen();
  return Reference();
}

CloudDatabase::Reference CloudDatabase::GetReference(const std::string& path) {
  return RootReference().Child(path);
}

void CloudDatabase::GetValue(const Reference& reference, ReadCallback done) {
  EnsureOpen();
  CloudWorker::Post([reference, done = std::move(done)] {
    ReadResult result;
    {
      DatabaseState& s = S();
      std::lock_guard lock(s.mutex);
      if (!s.available) {
        result.Error = "Database unavailable: " + s.unavailableReason;
      } else if (!IsValidPath(reference.Path())) {
        result.Error = "Invalid path '" + reference.Path() + "'";
      } else {
        JsonValue value = ValueAt(s.tree, Segments(reference.Path()));
        const bool plain =
            !reference.OrderBy() && reference.FirstLimit() <= 0 && reference.LastLimit() <= 0;
        // Only a plain read shows the client the whole node, so query results are not remembered.
        // This must come before the value is moved into the snapshot below.
        if (plain) Remember(s, reference.Path(), value);
        result.Ok = true;
        result.Snapshot = DataSnapshot(reference.Path(),
                                       plain ? std::move(value) : ApplyQuery(value, reference));
      }
    }
    // Runs after the lock's scope has closed: a callback that starts another read reaches
    // EnsureOpen, which takes the same mutex.
    if (done) done(result);
  });
}

void CloudDatabase::RunTransaction(const std::string& path, TransactionFunction update,
                                   TransactionCallback done) {
  EnsureOpen();
  CloudWorker::Post([path = Normalized(path), update = std::move(update), done = std::move(done)] {
    TransactionResult result;
    DatabaseState& s = S();
    std::unique_lock lock(s.mutex);
    if (!s.available) {
      result.Error = "Database unavailable: " + s.unavailableReason;
    } else if (!IsValidPath(path)) {
      result.Error = "Invalid path '" + path + "'";
    } else {
      const std::vector<std::string> segments = Segments(path);
      // With nothing seen yet the function first gets null, even if the node exists, so it has to
      // cope with that.
      JsonValue guess = Seen(s, segments).value_or(JsonValue());
      bool settled = false;
      for (int attempt = 0; attempt < kMaxTransactionAttempts && !settled; ++attempt) {
        // The function changes a copy, leaving guess intact for the comparison afterwards. If 5
        // was seen but 7 is stored, an increment first gives 6, which is discarded, then runs on 7
        // and commits 8.
        MutableData data{path, guess};
        // The function is the caller's code and may call the database itself, which would block on
        // a held lock.
        lock.unlock();
        const TransactionOutcome outcome = update ? update(data) : TransactionOutcome::Abort;
        lock.lock();
        JsonValue stored = ValueAt(s.tree, segments);
        // An abort counts even if it was decided on an outdated guess; the snapshot still shows
        // the stored value.
        if (outcome == TransactionOutcome::Abort) {
          result.Snapshot = DataSnapshot(path, stored);
          settled = true;
        } else if (stored == guess) {
          // These three belong together: the tree serves reads, the record feeds the next save,
          // and the remembered value becomes the next transaction's first guess.
          SetAt(s.tree, segments, data.Value);
          Record(s, path, data.Value);
          Remember(s, path, data.Value);
          result.Committed = true;
          // Read back from the tree, where the value now has its members in key order.
          result.Snapshot = DataSnapshot(path, ValueAt(s.tree, segments));
          settled = true;
        } else {
          // Someone else's value was there: run again on it.
          Remember(s, path, stored);
          guess = std::move(stored);
        }
      }
      if (!settled) result.Error = "Transaction gave up after repeated changes of '" + path + "'";
    }
    lock.unlock();
    if (done) done(result);
  });
}

// Waits for all queued work, not just the load. On the worker thread it does not wait and answers
// with the current state.
bool CloudDatabase::IsAvailable() {
  DatabaseState& s = S();
  CloudWorker::WaitForIdle();  // the content may still be loading
  std::lock_guard lock(s.mutex);
  return s.available;
}

std::string CloudDatabase::ContentFilePath() {
  const std::string configured = AppSettings::GetString("contentFile");
  if (!configured.empty()) return configured;
  return engine::Application::DataPath() + "/content/quiz_content.json";
}

std::string CloudDatabase::WrittenValuesFilePath() {
  return engine::Application::PersistentDataPath() + "/cloud_database.json";
}

void CloudDatabase::WaitForIdle() {
  CloudWorker::WaitForIdle();
}

void CloudDatabase::WriteFromAnotherClient(const std::string& path, JsonValue value) {
  EnsureOpen();
  CloudWorker::Post([path = Normalized(path), value = std::move(value)] {
    DatabaseState& s = S();
    std::unique_lock lock(s.mutex);
    // The write is dropped without a report when the tree is unavailable or the path is invalid.
    if (!s.available || !IsValidPath(path)) return;
    SetAt(s.tree, Segments(path), value);
    // Nothing is remembered as seen here, so this client's next transaction on the node can start
    // from the old value and has to run again.
    Record(s, path, value);
    // Saves at once, and takes along any commits of this client that were still unsaved.
    SaveWrittenValues(s, lock);
  });
}

bool CloudDatabase::SaveWrites() {
  DatabaseState& s = S();
  bool failedBefore = false;
  {
    std::lock_guard lock(s.mutex);
    // Read before the new save is queued, so the answer concerns earlier saves; WaitForSave tells
    // how this one went.
    failedBefore = s.saveFailed;
  }
  CloudWorker::Post([] {
    DatabaseState& s = S();
    std::unique_lock lock(s.mutex);
    if (!SaveWrittenValues(s, lock))
      engine::Log::Error("CloudDatabase | written values stay unsaved until the next save");
  });
  return !failedBefore;
}

// Stays false after a failed write until a later one succeeds, however often it is called.
bool CloudDatabase::WaitForSave() {
  CloudWorker::WaitForIdle();
  DatabaseState& s = S();
  std::lock_guard lock(s.mutex);
  return !s.saveFailed;
}

int CloudDatabase::DurableWriteCount() {
  CloudWorker::WaitForIdle();
  DatabaseState& s = S();
  std::lock_guard lock(s.mutex);
  return s.durableWrites;
}

}  // namespace platform
