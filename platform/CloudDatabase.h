// The cloud realtime database the quiz content lives in: one JSON tree, read by path (plainly,
// or ordered by a child's value and cut to the first or last N children) and written only by
// transactions. Work runs on the cloud worker thread and reports there; the game hands results
// to the main thread. This stand-in reads its tree from a content file and keeps what it writes
// in a file of its own in the app's data folder, written crash-safe when the game saves.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/DataSnapshot.h"
#include "platform/Json.h"

namespace platform {

class CloudDatabase {
 public:
  // A path in the tree, optionally with an ordering and a limit. Plain value type.
  class Reference {
   public:
    Reference() = default;
    explicit Reference(std::string path);

    const std::string& Path() const { return path_; }
    const std::string& Key() const;
    Reference Child(const std::string& relativePath) const;
    // Orders the node's children by the value of their child `childKey`: missing values first,
    // then false, true, numbers ascending, texts, objects; equal values by key.
    Reference OrderByChild(std::string childKey) const;
    Reference LimitToFirst(int count) const;
    Reference LimitToLast(int count) const;

    const std::optional<std::string>& OrderBy() const { return orderBy_; }
    int FirstLimit() const { return limitFirst_; }
    int LastLimit() const { return limitLast_; }

   private:
    std::string path_;
    std::string key_;
    std::optional<std::string> orderBy_;
    int limitFirst_ = 0;
    int limitLast_ = 0;
  };

  struct ReadResult {
    bool Ok = false;
    std::string Error;  // why the read failed
    DataSnapshot Snapshot;
  };
  using ReadCallback = std::function<void(const ReadResult&)>;

  // The value a transaction's update function works on; set Value to what should be stored
  // (null removes the node).
  struct MutableData {
    std::string Path;
    JsonValue Value;
  };
  enum class TransactionOutcome { Success, Abort };
  // May run more than once: first on the value this client last saw, again whenever the stored
  // value turned out to differ. It must compute only from the data it is handed.
  using TransactionFunction = std::function<TransactionOutcome(MutableData&)>;
  struct TransactionResult {
    bool Committed = false;
    std::string Error;  // empty when committed or aborted by the function
    DataSnapshot Snapshot;
  };
  using TransactionCallback = std::function<void(const TransactionResult&)>;

  // Loads the tree (once per run; later calls do nothing) and returns the root reference.
  // Main thread.
  static Reference RootReference();
  static Reference GetReference(const std::string& path);

  // One read of the node; the callback runs on the worker thread.
  static void GetValue(const Reference& reference, ReadCallback done);
  // A transaction on the node at path; the function and the callback run on the worker thread.
  static void RunTransaction(const std::string& path, TransactionFunction update,
                             TransactionCallback done);

  // True once the tree loaded; false before RootReference() and when the content is unusable.
  static bool IsAvailable();
  // The content file: the setting "contentFile", else data/content/quiz_content.json.
  static std::string ContentFilePath();
  // What this database wrote: "cloud_database.json" in the persistent data folder.
  static std::string WrittenValuesFilePath();

  // Blocks until every read and transaction asked for so far has reported.
  static void WaitForIdle();

  // Transactions keep what they commit in memory; this queues, behind the work asked for so
  // far, a durable write of the values not yet saved, in one write (nothing when there are
  // none), and returns at once: the write runs on the worker thread. The game calls it with its
  // own saves, so a finished quiz's counters are on disk with the rest of the save. False when
  // the last save's write failed; those values stay unsaved and go with this save.
  static bool SaveWrites();
  // Blocks until the saves asked for so far are done; false when the last write failed.
  static bool WaitForSave();
  // How often this run wrote (or tried to write) its values to the file: once per SaveWrites
  // with something to write, and once per write of another client. Waits for the work asked
  // for so far.
  static int DurableWriteCount();

  // Stand-in for another device writing the node (queued like any other work); this client
  // does not see the new value until it reads it.
  static void WriteFromAnotherClient(const std::string& path, JsonValue value);
};

}  // namespace platform
