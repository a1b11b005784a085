/*
 * Tests the cloud database on a small content file: reads, orderings, transactions and the file
 * that keeps written values. Helpers turn the asynchronous calls into plain ones by waiting until
 * the database is idle. Transactions change values in memory, SaveWrites puts them into a file
 * apart from the content, and Restart shows which of them survive. A last test reads the content
 * the app ships with and checks that its parts fit together.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/CloudDatabase.h"
#include "platform/DurableFile.h"
#include "platform/Json.h"

namespace {

namespace fs = std::filesystem;
using platform::CloudDatabase;
using platform::JsonValue;

// A small tree: one language with questions whose keys and ratios exercise the orderings.
constexpr const char* kContent = R"({
  "en": {
    "categories": {"b_cat": {"name": "B", "price": 5}, "a_cat": {"name": "A", "price": 0}},
    "questions": {
      "cat": {
        "10": {"question": "ten", "right_wrong_ratio": 0.5},
        "2":  {"question": "two", "right_wrong_ratio": 3.0},
        "1":  {"question": "one"},
        "3":  {"question": "three", "right_wrong_ratio": 1.0, "right": 5, "wrong": 5},
        "4":  {"question": "four", "right_wrong_ratio": 3.0}
      }
    }
  }
})";

// Each test runs an app on its own folder; Restart() ends it and opens a new one on the same
// folder, as a relaunch.
class CloudDatabaseTest : public ::testing::Test {
 protected:
  CloudDatabaseTest() {
    engine::Log::SetConsoleEnabled(false);
    engine::Statics::ResetAll();
    // mkdtemp fills in the six X characters in place, giving each test a folder that no other run
    // shares.
    std::string pattern = (fs::temp_directory_path() / "velmora-clouddb-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    content_ = (fs::path(dir_) / "content.json").string();
    // Written before Start, which points the contentFile setting at it.
    WriteContent(kContent);
    Start();
  }
  // The engine ends before its folder is removed, so it never runs on a folder that is gone.
  ~CloudDatabaseTest() override {
    engine_.reset();
    engine::Log::ClearCaptured();
    fs::remove_all(dir_);
  }

  void Start() {
    // The app's own data goes into a subfolder, which keeps the written values apart from
    // content.json beside it.
    engine::Application::SetPersistentDataPath((fs::path(dir_) / "data").string());
    engine_ = std::make_unique<engine::Engine>(std::make_shared<engine::TestClock>());
    // Set again for each launch, after the engine exists and before the first read needs the
    // content.
    platform::AppSettings::Set("contentFile", content_);
    // Drops the lines of the start-up, so Logged finds only what happens from here on.
    engine::Log::ClearCaptured();
  }
  // Saves nothing by itself: values that were not saved before this call are lost, and several
  // tests depend on that.
  void Restart() {
    engine_.reset();
    Start();
  }
  void WriteContent(const std::string& text) {
    ASSERT_TRUE(platform::DurableFile::WriteAtomically(content_, text));
  }

  // Makes a read synchronous. The callback fills a local by reference, so the wait must come
  // before the return.
  static CloudDatabase::ReadResult Read(const CloudDatabase::Reference& ref) {
    CloudDatabase::ReadResult result;
    CloudDatabase::GetValue(ref, [&result](const CloudDatabase::ReadResult& r) { result = r; });
    CloudDatabase::WaitForIdle();
    return result;
  }
  // Keeps the order of the snapshot, which is what the ordering tests compare.
  static std::vector<std::string> ChildKeys(const platform::DataSnapshot& snapshot) {
    std::vector<std::string> keys;
    for (const auto& child : snapshot.Children()) keys.push_back(child.Key());
    return keys;
  }

  // Adds one to the whole number at path; counts how often the function ran.
  struct Increment {
    // Shared with the transaction function, which copies the pointer and so does not depend on the
    // Increment itself. The count adds up when one Increment is used for several transactions,
    // while result holds only the latest.
    std::shared_ptr<std::atomic<int>> runs = std::make_shared<std::atomic<int>>(0);
    CloudDatabase::TransactionResult result;
  };
  static void RunIncrement(const std::string& path, Increment& inc) {
    auto runs = inc.runs;
    CloudDatabase::RunTransaction(
        path,
        [runs](CloudDatabase::MutableData& data) {
          // Counted on each call and not per transaction, because the database may run the
          // function again when its first guess at the value was wrong.
          ++*runs;
          // A missing or non-numeric value counts as 0, so the first increment stores 1; a stored
          // 5 becomes 6.
          const int64_t current = data.Value.is_number() ? data.Value.get<int64_t>() : 0;
          data.Value = current + 1;
          return CloudDatabase::TransactionOutcome::Success;
        },
        [&inc](const CloudDatabase::TransactionResult& r) { inc.result = r; });
    // inc is captured by reference for the result, so this wait must finish before the caller's
    // Increment goes away.
    CloudDatabase::WaitForIdle();
  }
  static bool Logged(const std::string& part) {
    for (const auto& line : engine::Log::Captured()) {
      if (line.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  // This read also tells the client the value, so a transaction on the same path afterwards can
  // succeed in one run. Calling it before RunIncrement therefore changes the expected number of
  // runs.
  static JsonValue ValueAt(const std::string& path) {
    return Read(CloudDatabase::GetReference(path)).Snapshot.Value();
  }

  std::unique_ptr<engine::Engine> engine_;
  std::string dir_;
  std::string content_;
};

TEST_F(CloudDatabaseTest, PlainRead_GivesNodeWithKeysAndChildrenInKeyOrder) {
  const auto result = Read(CloudDatabase::GetReference("en/questions/cat"));
  ASSERT_TRUE(result.Ok) << result.Error;
  EXPECT_EQ(result.Snapshot.Key(), "cat");
  EXPECT_EQ(result.Snapshot.ParentKey(), "questions");
  // Whole-number keys by value, then texts.
  EXPECT_EQ(ChildKeys(result.Snapshot), (std::vector<std::string>{"1", "2", "3", "4", "10"}));
  // The content lists b_cat before a_cat, so this order comes from the keys and not from the file.
  EXPECT_EQ(ChildKeys(Read(CloudDatabase::GetReference("en/categories")).Snapshot),
            (std::vector<std::string>{"a_cat", "b_cat"}));

  // A child taken from a snapshot knows its place as well: its parent key is the key of the
  // snapshot it came from.
  const auto child = result.Snapshot.Child("10");
  EXPECT_EQ(child.Key(), "10");
  EXPECT_EQ(child.ParentKey(), "cat");
  EXPECT_EQ(child.Child("question").Value(), "ten");
}

// A missing node is no error. Its key and parent key are taken from the path, here "7" and
// "unknown", although neither exists in the content.
TEST_F(CloudDatabaseTest, ReadOfAMissingNodeSucceedsWithNothingInIt) {
  const auto result = Read(CloudDatabase::GetReference("en/questions/unknown/7"));
  ASSERT_TRUE(result.Ok);
  EXPECT_FALSE(result.Snapshot.Exists());
  EXPECT_EQ(result.Snapshot.Key(), "7");
  EXPECT_EQ(result.Snapshot.ParentKey(), "unknown");
  EXPECT_EQ(result.Snapshot.GetRawJsonValue(), "null");
}

// A zero in first or last means that this limit is not applied.
struct OrderedCase {
  const char* name;
  int first;
  int last;
  std::vector<std::string> keys;
};

class CloudDatabaseOrderTest : public CloudDatabaseTest,
                               public ::testing::WithParamInterface<OrderedCase> {};

// The ratios give the order 1 (none), 10 (0.5), 3 (1.0), 2 and 4 (both 3.0). Limits cut that list
// without reversing it, so the last three are 3, 2, 4, and a limit of 30 keeps all five.
TEST_P(CloudDatabaseOrderTest, OrderByChildKeepsTheLimitedChildrenInOrder) {
  const OrderedCase& c = GetParam();
  auto ref = CloudDatabase::GetReference("en/questions/cat").OrderByChild("right_wrong_ratio");
  // Each call returns the narrowed reference, so the result has to be assigned back.
  if (c.first > 0) ref = ref.LimitToFirst(c.first);
  if (c.last > 0) ref = ref.LimitToLast(c.last);
  const auto result = Read(ref);
  ASSERT_TRUE(result.Ok);
  EXPECT_EQ(ChildKeys(result.Snapshot), c.keys);
}

// Missing ratio first, then ascending; equal ratios (2 and 4) by key.
INSTANTIATE_TEST_SUITE_P(
    Orderings, CloudDatabaseOrderTest,
    ::testing::Values(OrderedCase{"All", 0, 0, {"1", "10", "3", "2", "4"}},
                      OrderedCase{"FirstTwo", 2, 0, {"1", "10"}},
                      OrderedCase{"LastThree", 0, 3, {"3", "2", "4"}},
                      OrderedCase{"LimitAboveCount", 30, 0, {"1", "10", "3", "2", "4"}},
                      OrderedCase{"LastAboveCount", 0, 30, {"1", "10", "3", "2", "4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses two callbacks that only note their thread. The transaction aborts, so the test writes
// nothing.
TEST_F(CloudDatabaseTest, ReadsAndTransactionsReportOnTheWorkerThread) {
  std::thread::id readThread;
  std::thread::id transactionThread;
  CloudDatabase::GetValue(CloudDatabase::GetReference("en"), [&](const CloudDatabase::ReadResult&) {
    readThread = std::this_thread::get_id();
  });
  CloudDatabase::RunTransaction(
      "en/questions/cat/1/right",
      [](CloudDatabase::MutableData&) { return CloudDatabase::TransactionOutcome::Abort; },
      [&](const CloudDatabase::TransactionResult&) {
        transactionThread = std::this_thread::get_id();
      });
  CloudDatabase::WaitForIdle();
  // A default id stands for no thread at all, so this first makes sure that the read callback ran.
  // The comparisons after it then mean something: not the test's thread, and the same one for
  // both.
  EXPECT_NE(readThread, std::thread::id());
  EXPECT_NE(readThread, std::this_thread::get_id());
  EXPECT_EQ(transactionThread, readThread);
}

// One way in which the content can be unusable, with the part of the log line that names it.
struct BrokenContent {
  const char* name;
  const char* text;  // nullptr: no file at all
  const char* logged;
};

class CloudDatabaseBrokenContentTest : public CloudDatabaseTest,
                                       public ::testing::WithParamInterface<BrokenContent> {};

// Unusable content does not turn into an empty tree: reads report an error, unlike the read of a
// missing node, which succeeds.
TEST_P(CloudDatabaseBrokenContentTest, EveryReadAndTransactionFails) {
  if (GetParam().text) {
    WriteContent(GetParam().text);
  } else {
    fs::remove(content_);
  }
  // The new launch reads the changed content; the engine from the constructor began with the good
  // file.
  Restart();
  const auto result = Read(CloudDatabase::GetReference("en/categories"));
  EXPECT_FALSE(result.Ok);
  EXPECT_NE(result.Error.find("Database unavailable"), std::string::npos) << result.Error;
  EXPECT_TRUE(Logged(GetParam().logged));
  EXPECT_FALSE(CloudDatabase::IsAvailable());

  Increment inc;
  RunIncrement("en/questions/cat/1/right", inc);
  EXPECT_FALSE(inc.result.Committed);
  EXPECT_FALSE(inc.result.Error.empty());
  // The function never runs, since there is no value to give it, and the caller still gets a
  // result with an error.
  EXPECT_EQ(*inc.runs, 0);
}

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores. "[1, 2]" is valid JSON but not an object, so it fails like the broken text.
INSTANTIATE_TEST_SUITE_P(
    Files, CloudDatabaseBrokenContentTest,
    ::testing::Values(BrokenContent{"Missing", nullptr, "cannot be read"},
                      BrokenContent{"NotJson", "{\"en\": ", "is not a JSON object"},
                      BrokenContent{"NotAnObject", "[1, 2]", "is not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

// The dot in "cat.1" is what makes the path invalid; the rest of it is used by other reads that
// succeed. The error repeats the full path.
TEST_F(CloudDatabaseTest, PathWithForbiddenCharactersFailsTheRead) {
  const auto result = Read(CloudDatabase::GetReference("en/questions/cat.1"));
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Error, "Invalid path 'en/questions/cat.1'");
}

TEST_F(CloudDatabaseTest, Transaction_OnANodeNeverSeenRunsAgainOnTheStoredValue) {
  // The client has not read the node, so the first run sees nothing; the stored 5 makes it
  // run again, and only the second result is kept.
  Increment inc;
  RunIncrement("en/questions/cat/3/right", inc);
  EXPECT_TRUE(inc.result.Committed);
  // Run one turns nothing into 1, which is discarded; run two turns the stored 5 into 6.
  EXPECT_EQ(*inc.runs, 2);
  EXPECT_EQ(inc.result.Snapshot.Value(), 6);
  EXPECT_EQ(ValueAt("en/questions/cat/3/right"), 6);

  // Now the client knows the value: one run.
  Increment again;
  RunIncrement("en/questions/cat/3/right", again);
  EXPECT_EQ(*again.runs, 1);
  EXPECT_EQ(ValueAt("en/questions/cat/3/right"), 7);
}

TEST_F(CloudDatabaseTest, Transaction_AfterAnotherClientsWriteCountsFromThatWrite) {
  EXPECT_EQ(ValueAt("en/questions/cat/3/wrong"), 5);  // the client has seen 5
  // The client is not told of this write and still believes in 5. Its first run yields 6, which is
  // dropped, and the second starts from 9 and yields 10. Keeping the first would lose the other
  // client's write.
  CloudDatabase::WriteFromAnotherClient("en/questions/cat/3/wrong", 9);
  Increment inc;
  RunIncrement("en/questions/cat/3/wrong", inc);
  EXPECT_TRUE(inc.result.Committed);
  EXPECT_EQ(*inc.runs, 2);
  EXPECT_EQ(ValueAt("en/questions/cat/3/wrong"), 10);
}

TEST_F(CloudDatabaseTest, Transaction_OnAMissingNodeCreatesItInOneRun) {
  Increment inc;
  RunIncrement("en/questions/cat/1/right", inc);
  // The client guesses that nothing is there, and that is right for a missing node, so the first
  // result of 1 stands.
  EXPECT_EQ(*inc.runs, 1);
  EXPECT_EQ(ValueAt("en/questions/cat/1/right"), 1);
  // The question node keeps its other children.
  EXPECT_EQ(ValueAt("en/questions/cat/1/question"), "one");
}

TEST_F(CloudDatabaseTest, Transaction_AbortedByItsFunctionLeavesTheValue) {
  CloudDatabase::TransactionResult result;
  CloudDatabase::RunTransaction(
      "en/questions/cat/3/right",
      [](CloudDatabase::MutableData&) { return CloudDatabase::TransactionOutcome::Abort; },
      [&](const CloudDatabase::TransactionResult& r) { result = r; });
  CloudDatabase::WaitForIdle();
  // An abort is a choice of the function and not a failure, so nothing is committed and the error
  // stays empty.
  EXPECT_FALSE(result.Committed);
  EXPECT_TRUE(result.Error.empty());
  EXPECT_EQ(ValueAt("en/questions/cat/3/right"), 5);
  // Without a kept value there is nothing to save, and the file is not created.
  EXPECT_FALSE(fs::exists(CloudDatabase::WrittenValuesFilePath()));
}

TEST_F(CloudDatabaseTest, SavedWrittenValuesSurviveARelaunchAndLeaveTheContentFileAlone) {
  Increment inc;
  // Two transactions on the same node give 1 and then 2, the value expected after the relaunch.
  RunIncrement("en/questions/cat/1/right", inc);
  RunIncrement("en/questions/cat/1/right", inc);
  ASSERT_TRUE(CloudDatabase::SaveWrites());
  // The whole file is compared before and after, so any rewrite that changed the content would
  // show.
  const auto contentBefore = platform::DurableFile::Read(content_);
  Restart();
  EXPECT_EQ(ValueAt("en/questions/cat/1/right"), 2);
  EXPECT_EQ(platform::DurableFile::Read(content_), contentBefore);
  EXPECT_TRUE(fs::exists(CloudDatabase::WrittenValuesFilePath()));
}

TEST_F(CloudDatabaseTest, Transactions_StayInMemoryUntilTheSaveWritesThemInOneDurableWrite) {
  Increment inc;
  // Takes the missing node to 3 in steps of one; the line after it takes the stored 5 of another
  // node to 6.
  for (int i = 0; i < 3; ++i) RunIncrement("en/questions/cat/1/right", inc);
  RunIncrement("en/questions/cat/3/wrong", inc);
  EXPECT_EQ(ValueAt("en/questions/cat/1/right"), 3);
  // Four transactions without a single write to disk: the saves decide when the file is touched,
  // not the number of changes.
  EXPECT_EQ(CloudDatabase::DurableWriteCount(), 0);
  EXPECT_FALSE(fs::exists(CloudDatabase::WrittenValuesFilePath()));

  ASSERT_TRUE(CloudDatabase::SaveWrites());
  EXPECT_EQ(CloudDatabase::DurableWriteCount(), 1);
  // Nothing new: the next save leaves the file alone.
  ASSERT_TRUE(CloudDatabase::SaveWrites());
  EXPECT_EQ(CloudDatabase::DurableWriteCount(), 1);

  // A run that ends without saving again (a crash) loses only what came after the save.
  RunIncrement("en/questions/cat/1/right", inc);
  Restart();
  EXPECT_EQ(ValueAt("en/questions/cat/1/right"), 3);
  EXPECT_EQ(ValueAt("en/questions/cat/3/wrong"), 6);
}

TEST_F(CloudDatabaseTest, AWriteCutShortBeforeItsRenameLeavesThePreviousValuesAndStaysUnsaved) {
  Increment inc;
  RunIncrement("en/questions/cat/1/right", inc);
  ASSERT_TRUE(CloudDatabase::SaveWrites());
  ASSERT_TRUE(CloudDatabase::WaitForSave());
  // Returning false stops the write just before the finished file would replace the old one, so
  // the old file stays whole, as after a crash at that point.
  platform::DurableFile::SetBeforeRenameHook([](const std::string&) { return false; });
  RunIncrement("en/questions/cat/1/right", inc);
  // The outcome is not read here, because WaitForSave is what reports whether this write
  // succeeded.
  CloudDatabase::SaveWrites();
  EXPECT_FALSE(CloudDatabase::WaitForSave());
  // The hook applies to every durable write, so it is removed before anything else has to be
  // saved.
  platform::DurableFile::SetBeforeRenameHook(nullptr);
  EXPECT_TRUE(Logged("written values stay unsaved"));
  Restart();
  // The 2 existed only in memory and its write failed, so the relaunch finds the 1 saved before.
  EXPECT_EQ(ValueAt("en/questions/cat/1/right"), 1);

  // The failed values are written by the next save that works.
  RunIncrement("en/questions/cat/1/right", inc);
  platform::DurableFile::SetBeforeRenameHook([](const std::string&) { return false; });
  CloudDatabase::SaveWrites();
  EXPECT_FALSE(CloudDatabase::WaitForSave());
  platform::DurableFile::SetBeforeRenameHook(nullptr);
  // The false belongs to the earlier write; this call still starts a new one, and the wait after
  // it confirms that one. A false from SaveWrites therefore does not mean that the values are
  // lost.
  EXPECT_FALSE(CloudDatabase::SaveWrites()) << "reports the failed write";
  ASSERT_TRUE(CloudDatabase::WaitForSave());
  Restart();
  // The value went from 1 to 2 before the failed write, and the later save stored it without
  // another transaction.
  EXPECT_EQ(ValueAt("en/questions/cat/1/right"), 2);
}

TEST_F(CloudDatabaseTest, UnreadableWrittenValuesAreKeptAsideAndTheContentServes) {
  // This test has saved nothing yet, so the folder for the written values may not exist.
  fs::create_directories(fs::path(CloudDatabase::WrittenValuesFilePath()).parent_path());
  ASSERT_TRUE(
      platform::DurableFile::WriteAtomically(CloudDatabase::WrittenValuesFilePath(), "{oops"));
  Restart();
  // The 5 comes from the content file: a damaged file of written values costs those values but
  // does not block reading.
  EXPECT_EQ(ValueAt("en/questions/cat/3/right"), 5);
  EXPECT_TRUE(Logged("are unreadable; kept aside"));
  EXPECT_TRUE(fs::exists(CloudDatabase::WrittenValuesFilePath() + ".corrupt-1"));
}

}  // namespace

namespace {

// The content the app ships with, read through the database as the game reads it.
TEST(CloudDatabaseShippedContentTest, EveryLanguageHoldsGenresCategoriesAndPlayableQuestions) {
  engine::Log::SetConsoleEnabled(false);
  // This test does without the fixture, so it clears the static state itself before its own engine
  // starts.
  engine::Statics::ResetAll();
  engine::Application::SetDataPath(VELMORA_DATA_DIR);
  engine::Engine engine(std::make_shared<engine::TestClock>());
  platform::AppSettings::Set("contentFile", "");
  for (const std::string lang : {"en", "de"}) {
    platform::DataSnapshot genres;
    platform::DataSnapshot categories;
    CloudDatabase::GetValue(CloudDatabase::GetReference(lang + "/super_categories"),
                            [&](const CloudDatabase::ReadResult& r) { genres = r.Snapshot; });
    CloudDatabase::GetValue(CloudDatabase::GetReference(lang + "/categories"),
                            [&](const CloudDatabase::ReadResult& r) { categories = r.Snapshot; });
    // Both reads are queued first and share one wait. Their callbacks write to locals of this
    // pass, so the wait has to come before those are used.
    CloudDatabase::WaitForIdle();
    EXPECT_GE(genres.ChildrenCount(), 3u) << lang;
    for (const auto& genre : genres.Children()) {
      EXPECT_TRUE(genre.Child("name").Value().is_string()) << lang << " " << genre.Key();
      for (const auto& id : genre.Child("categories").Children()) {
        // Genres name their categories by key, and each key has to exist among the categories of
        // the same language; otherwise a genre would point to nothing.
        EXPECT_TRUE(categories.HasChild(id.Key())) << lang << " " << genre.Key() << " " << id.Key();
      }
    }
    int playable = 0;
    bool priced = false;
    bool free = false;
    bool withImage = false;
    for (const auto& category : categories.Children()) {
      platform::DataSnapshot questions;
      CloudDatabase::GetValue(CloudDatabase::GetReference(lang + "/questions/" + category.Key()),
                              [&](const CloudDatabase::ReadResult& r) { questions = r.Snapshot; });
      CloudDatabase::WaitForIdle();
      // The count is stored beside the category and not derived from the questions, so adding or
      // removing a question means changing both.
      EXPECT_EQ(category.Child("questionCount").Value(), questions.ChildrenCount())
          << category.Key();
      for (const auto& q : questions.Children()) {
        for (const char* field : {"question", "answer1", "answer2", "answer3", "answer4"}) {
          EXPECT_TRUE(q.Child(field).Value().is_string())
              << category.Key() << "/" << q.Key() << " " << field;
        }
        // One question with an image anywhere in the language is enough, so the flag is only ever
        // raised.
        withImage = withImage || q.HasChild("image");
      }
      // Counts categories with 15 or more questions: one with 14 is accepted but not counted, and
      // at least six must pass.
      if (questions.ChildrenCount() >= 15) ++playable;
      // The price picks which flag the assignment raises: 0 marks free, anything else marks
      // priced.
      const auto price = category.Child("price").Value();
      (price == 0 ? free : priced) = true;
    }
    EXPECT_GE(playable, 6) << lang;
    // Looked at once per language, after all its categories, since no single category has to be
    // free, priced and illustrated.
    EXPECT_TRUE(free && priced && withImage) << lang;
  }
}

}  // namespace
