// The stand-in backend's state in one SQLite file: accounts with their password and balances,
// owned categories, finished transactions (delivered once through "offer/list"), each day's
// quiz play per category, task progress per day or month and one-time claims (gift pushes,
// season participation).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace devserver {

struct Account {
  int64_t Id = 0;
  std::string Password;
  std::string Username;
  std::string CustomToken;
  int Coins = 0;
  int Gold = 0;
  int TotalGold = 0;
  int Energy = 0;
  // Unix seconds the running energy period began; 0 while energy does not regenerate.
  int64_t EnergyStarted = 0;
  int ConverterCoins = 0;
  int Slots = 0;
  // Converter slots the server counts as converting.
  int Converting = 0;
  std::string FirebaseId;
  std::string FennmarkId;
  bool Deleted = false;
  bool SeasonParticipating = false;
  bool AppRated = false;
  bool FacebookLiked = false;
  // UTC day number (Unix seconds / 86400) of the last daily-reward claim; -1 for never.
  int64_t LastDailyRewardDay = -1;
  int64_t InvitedBy = 0;
  int64_t Created = 0;
};

struct FinishedTransaction {
  std::string TransactionId;
  int Amount = 0;
  std::string Type;
  std::string OfferId;
  std::string Category;
  std::string SubType;
  std::string Currency;
};

struct CategoryPlay {
  std::string Category;
  int Questions = 0;
  int Quizzes = 0;
};

class AccountStore {
 public:
  AccountStore() = default;
  ~AccountStore();
  AccountStore(const AccountStore&) = delete;
  AccountStore& operator=(const AccountStore&) = delete;

  // Opens (creating when missing) the database file and its tables; false with a reason.
  bool Open(const std::string& path, std::string* error);
  void Close();

  // A write batch: every change of one request commits together or not at all.
  bool Begin();
  bool Commit();
  void Rollback();

  // A new account with the given fields (its Id is assigned); none on a database error.
  std::optional<Account> CreateAccount(Account account);
  std::optional<Account> FindAccount(int64_t id);
  std::optional<Account> FindByFirebaseId(const std::string& firebaseId);
  bool SaveAccount(const Account& account);

  std::vector<std::string> OwnedCategories(int64_t userId);
  bool AddOwnedCategory(int64_t userId, const std::string& category);

  // Adds a finished transaction; false when its id is taken.
  bool AddTransaction(int64_t userId, const FinishedTransaction& transaction, int64_t now);
  // The transactions not yet delivered, oldest first, marked delivered.
  std::vector<FinishedTransaction> TakeNewTransactions(int64_t userId);
  // A fresh transaction id ("dev-" + sequence number).
  std::string NextTransactionId();

  bool RecordQuizPlay(int64_t userId, int64_t day, const std::string& category, int questions,
                      int quizzes);
  // Per category, the questions and quizzes of the days firstDay..lastDay, by category id.
  std::vector<CategoryPlay> QuizPlays(int64_t userId, int64_t firstDay, int64_t lastDay);
  // Whether the user has finished or left a quiz of a category other than the tutorial's.
  bool HasPlayedOutsideTutorial(int64_t userId);

  // True the first time this push id (or other one-time claim) is claimed by this user.
  bool ClaimPush(int64_t userId, const std::string& pushId);
  // Whether that claim was made.
  bool HasClaim(int64_t userId, const std::string& claimId);

  // A booked payout of an option ("<type>/<value>") at that time, in Unix seconds.
  bool AddPayout(int64_t userId, const std::string& option, int diamonds, int64_t now);
  // When the user's last payout of that option was booked; none when never.
  std::optional<int64_t> LastPayoutRequest(int64_t userId, const std::string& option);

  // A task's progress in a period (a day or a month, as the caller names it): one more step and
  // the new count (none on a database error), or the count so far (0 before the first step).
  std::optional<int> AddTaskProgress(int64_t userId, const std::string& period,
                                     const std::string& task);
  int TaskProgress(int64_t userId, const std::string& period, const std::string& task);

  // Converter slots with the Unix second each is done: count more slots done at readyAt, every
  // slot of the user made done that many seconds sooner, and the done ones (at most limit,
  // soonest first) taken away. TakeReadyConverterSlots answers how many it took, none on a
  // database error.
  bool AddConverterSlots(int64_t userId, int count, int64_t readyAt);
  bool BoostConverterSlots(int64_t userId, int64_t seconds);
  std::optional<int> TakeReadyConverterSlots(int64_t userId, int64_t now, int limit);
  int ConverterSlotCount(int64_t userId);

  const std::string& LastError() const { return lastError_; }

 private:
  bool Exec(const char* sql);

  sqlite3* db_ = nullptr;
  std::string lastError_;
};

}  // namespace devserver
