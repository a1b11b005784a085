/*
 * Maps accounts, bookings, claims and counters to SQL statements on one SQLite connection. Open
 * has to succeed before the other methods are used, since they prepare their statements on db_.
 * The methods that write rows start no transaction themselves: the caller puts Begin and Commit or
 * Rollback around them, which is what makes several calls one unit. Queries with parameters run
 * through a Statement on the stack, so they are finalized before the method returns. The text of a
 * failed prepare or Exec is kept in lastError_.
 */
#include "devserver/AccountStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace devserver {
namespace {

// One prepared statement; binds by position from 1 and finalizes when it goes.
class Statement {
 public:
  // A failed prepare leaves the statement null and its message in error. Step then answers
  // SQLITE_ERROR, so callers can bind as usual and test just the result of the step.
  Statement(sqlite3* db, const char* sql, std::string* error) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      *error = sqlite3_errmsg(db);
      stmt_ = nullptr;
    }
  }
  // sqlite3_finalize takes null, so a statement that failed to prepare needs no check here.
  ~Statement() { sqlite3_finalize(stmt_); }
  // A copy would finalize the same handle a second time.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return stmt_ != nullptr; }
  // Returns itself so that calls chain. The order of the chain is the order of the question marks
  // in the SQL, because index_ grows by one per call.
  Statement& Bind(int64_t value) {
    sqlite3_bind_int64(stmt_, ++index_, value);
    return *this;
  }
  Statement& Bind(const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string passed in may be gone before the
    // statement is stepped.
    sqlite3_bind_text(stmt_, ++index_, value.c_str(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  // Result columns count from 0, unlike the parameters, which count from 1.
  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string Text(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    // A NULL column reads as an empty string; a std::string must not be built from a null pointer.
    return text ? reinterpret_cast<const char*>(text) : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  // Position of the parameter bound last; 0 before the first bind.
  int index_ = 0;
};

// IF NOT EXISTS lets Open run this on an existing file without touching its rows, but a changed
// column list does not reach a table that is already there. The methods below lean on the keys:
// the composite primary keys of quiz_plays and task_progress drive the ON CONFLICT clauses, that
// of push_claims makes a claim single, and the UNIQUE transaction_id makes a second booking under
// the same id fail.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  password TEXT NOT NULL,
  username TEXT NOT NULL,
  custom_token TEXT NOT NULL,
  coins INTEGER NOT NULL,
  gold INTEGER NOT NULL,
  total_gold INTEGER NOT NULL,
  energy INTEGER NOT NULL,
  energy_started INTEGER NOT NULL,
  converter_coins INTEGER NOT NULL,
  slots INTEGER NOT NULL,
  converting INTEGER NOT NULL,
  firebase_id TEXT NOT NULL,
  fennmark_id TEXT NOT NULL,
  deleted INTEGER NOT NULL,
  season_participating INTEGER NOT NULL,
  app_rated INTEGER NOT NULL,
  facebook_liked INTEGER NOT NULL,
  last_daily_reward_day INTEGER NOT NULL,
  invited_by INTEGER NOT NULL,
  created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS owned_categories (
  user_id INTEGER NOT NULL,
  category TEXT NOT NULL,
  PRIMARY KEY (user_id, category)
);
CREATE TABLE IF NOT EXISTS transactions (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  transaction_id TEXT NOT NULL UNIQUE,
  type TEXT NOT NULL,
  amount INTEGER NOT NULL,
  currency TEXT NOT NULL,
  offer_id TEXT NOT NULL,
  category TEXT NOT NULL,
  sub_type TEXT NOT NULL,
  delivered INTEGER NOT NULL DEFAULT 0,
  created INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS transactions_new ON transactions (user_id, delivered);
CREATE TABLE IF NOT EXISTS quiz_plays (
  user_id INTEGER NOT NULL,
  day INTEGER NOT NULL,
  category TEXT NOT NULL,
  questions INTEGER NOT NULL,
  quizzes INTEGER NOT NULL,
  PRIMARY KEY (user_id, day, category)
);
CREATE TABLE IF NOT EXISTS task_progress (
  user_id INTEGER NOT NULL,
  period TEXT NOT NULL,
  task TEXT NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (user_id, period, task)
);
CREATE TABLE IF NOT EXISTS push_claims (
  user_id INTEGER NOT NULL,
  push_id TEXT NOT NULL,
  PRIMARY KEY (user_id, push_id)
);
CREATE TABLE IF NOT EXISTS converter_slots (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  ready_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS converter_slots_user ON converter_slots (user_id, ready_at);
CREATE TABLE IF NOT EXISTS payouts (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  option TEXT NOT NULL,
  diamonds INTEGER NOT NULL,
  requested INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS counters (
  name TEXT PRIMARY KEY,
  value INTEGER NOT NULL
);
)sql";

// Every column but the id, in the order ReadAccount and BindAccount use.
#define VELMORA_ACCOUNT_FIELDS                                                          \
  "password, username, custom_token, coins, gold, total_gold, energy, energy_started, " \
  "converter_coins, slots, converting, firebase_id, fennmark_id, deleted, "             \
  "season_participating, app_rated, facebook_liked, last_daily_reward_day, invited_by, created"
constexpr const char* kAccountFields = VELMORA_ACCOUNT_FIELDS;
// The macro lets the compiler join "id, " to the shared list, so both constants keep the same
// column order.
constexpr const char* kAccountColumns = "id, " VELMORA_ACCOUNT_FIELDS;
#undef VELMORA_ACCOUNT_FIELDS

// The numbers are positions in kAccountColumns, with the id at 0. A column put in the middle of
// the list shifts the later numbers here and the later binds in BindAccount, so the three must
// change together.
Account ReadAccount(const Statement& row) {
  Account a;
  a.Id = row.Int(0);
  a.Password = row.Text(1);
  a.Username = row.Text(2);
  a.CustomToken = row.Text(3);
  a.Coins = static_cast<int>(row.Int(4));
  a.Gold = static_cast<int>(row.Int(5));
  a.TotalGold = static_cast<int>(row.Int(6));
  a.Energy = static_cast<int>(row.Int(7));
  a.EnergyStarted = row.Int(8);
  a.ConverterCoins = static_cast<int>(row.Int(9));
  a.Slots = static_cast<int>(row.Int(10));
  a.Converting = static_cast<int>(row.Int(11));
  a.FirebaseId = row.Text(12);
  a.FennmarkId = row.Text(13);
  a.Deleted = row.Int(14) != 0;
  a.SeasonParticipating = row.Int(15) != 0;
  a.AppRated = row.Int(16) != 0;
  a.FacebookLiked = row.Int(17) != 0;
  a.LastDailyRewardDay = row.Int(18);
  a.InvitedBy = row.Int(19);
  a.Created = row.Int(20);
  return a;
}

// Binds every column but the id, in the order of kAccountColumns.
void BindAccount(Statement& s, const Account& a) {
  // These are 20 binds, which matches the 20 question marks in CreateAccount; the next Bind in
  // SaveAccount therefore fills parameter 21, the id. Flags are stored as 0 or 1 and read back as
  // "not 0".
  s.Bind(a.Password)
      .Bind(a.Username)
      .Bind(a.CustomToken)
      .Bind(a.Coins)
      .Bind(a.Gold)
      .Bind(a.TotalGold)
      .Bind(a.Energy)
      .Bind(a.EnergyStarted)
      .Bind(a.ConverterCoins)
      .Bind(a.Slots)
      .Bind(a.Converting)
      .Bind(a.FirebaseId)
      .Bind(a.FennmarkId)
      .Bind(a.Deleted ? 1 : 0)
      .Bind(a.SeasonParticipating ? 1 : 0)
      .Bind(a.AppRated ? 1 : 0)
      .Bind(a.FacebookLiked ? 1 : 0)
      .Bind(a.LastDailyRewardDay)
      .Bind(a.InvitedBy)
      .Bind(a.Created);
}

}  // namespace

AccountStore::~AccountStore() {
  Close();
}

// A store that is already open is closed first, so Open can be called again with another path. The
// file mode is set before SQLite opens the file, and a failure after that closes the handle, so
// db_ is null whenever this answers false.
bool AccountStore::Open(const std::string& path, std::string* error) {
  Close();
  // The file is made here, the user's alone whatever the umask: it holds every account's
  // password. SQLite gives its journal the same mode.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // The mode given to open counts just for a new file; fchmod also narrows one that already
  // existed with wider rights.
  if (fd < 0 || ::fchmod(fd, 0600) != 0) {
    // The message is built before the close below, which could overwrite errno.
    if (error) *error = std::string("cannot create ") + path + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. It carries the message and still
    // has to be closed.
    if (error) *error = db_ ? sqlite3_errmsg(db_) : "cannot open database";
    Close();
    return false;
  }
  // A statement that meets another connection's lock keeps trying for up to 2000 milliseconds
  // before it fails as busy.
  sqlite3_busy_timeout(db_, 2000);
  // Full sync: an answer the app has seen is on disk, so a crash cannot take back a booking.
  if (!Exec("PRAGMA synchronous = FULL;") || !Exec(kSchema)) {
    if (error) *error = lastError_;
    Close();
    return false;
  }
  return true;
}

void AccountStore::Close() {
  // sqlite3_close refuses while statements are open. None are at this point, since the Statement
  // objects live no longer than the method that makes them.
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

// Runs SQL that has no parameters and whose rows are not needed. SQLite allocates the error
// message, so it is copied to lastError_ and then released with sqlite3_free.
bool AccountStore::Exec(const char* sql) {
  if (!db_) return false;
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    lastError_ = message ? message : "sqlite error";
    sqlite3_free(message);
    return false;
  }
  return true;
}

bool AccountStore::Begin() {
  // IMMEDIATE takes the write lock right away, so a competing writer shows up as a failed Begin
  // and not halfway through a request's changes.
  return Exec("BEGIN IMMEDIATE;");
}
bool AccountStore::Commit() {
  return Exec("COMMIT;");
}
void AccountStore::Rollback() {
  // The result is not looked at: without an open transaction SQLite refuses the rollback and
  // changes nothing, so this may follow a failed Commit.
  Exec("ROLLBACK;");
}

// Works on its own copy of the account and returns it with the new id; an Id set by the caller is
// not written.
std::optional<Account> AccountStore::CreateAccount(Account account) {
  std::string sql = std::string("INSERT INTO accounts (") + kAccountFields +
                    ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
  Statement s(db_, sql.c_str(), &lastError_);
  BindAccount(s, account);
  if (s.Step() != SQLITE_DONE) return std::nullopt;
  // The rowid is the id column, because that is the INTEGER PRIMARY KEY. AUTOINCREMENT keeps the
  // id of a removed row from being given out again.
  account.Id = sqlite3_last_insert_rowid(db_);
  return account;
}

// Finds accounts marked deleted too, so a caller that must refuse them checks Deleted itself.
std::optional<Account> AccountStore::FindAccount(int64_t id) {
  std::string sql = std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE id = ?";
  Statement s(db_, sql.c_str(), &lastError_);
  s.Bind(id);
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  return ReadAccount(s);
}

std::optional<Account> AccountStore::FindByFirebaseId(const std::string& firebaseId) {
  // Accounts without a linked id hold an empty text in this column, so an empty search would match
  // one of them.
  if (firebaseId.empty()) return std::nullopt;
  // When several accounts carry the id, the lowest account id, the one created first, is taken.
  std::string sql = std::string("SELECT ") + kAccountColumns +
                    " FROM accounts WHERE firebase_id = ? AND deleted = 0 ORDER BY id LIMIT 1";
  Statement s(db_, sql.c_str(), &lastError_);
  s.Bind(firebaseId);
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  return ReadAccount(s);
}

bool AccountStore::HasPlayedOutsideTutorial(int64_t userId) {
  // instr answers 0 when the text does not occur, so a category with "tutorial" anywhere in its id
  // is left out.
  Statement s(db_,
              "SELECT 1 FROM quiz_plays WHERE user_id = ? AND instr(category, 'tutorial') = 0 "
              "LIMIT 1",
              &lastError_);
  s.Bind(userId);
  return s.Step() == SQLITE_ROW;
}

// Writes the whole row, not just what changed, so saving an old copy undoes what was stored since
// it was read. An id without a row still answers true, as an UPDATE that matches nothing also ends
// with SQLITE_DONE.
bool AccountStore::SaveAccount(const Account& a) {
  Statement s(db_,
              "UPDATE accounts SET password = ?, username = ?, custom_token = ?, coins = ?, "
              "gold = ?, total_gold = ?, energy = ?, energy_started = ?, converter_coins = ?, "
              "slots = ?, converting = ?, firebase_id = ?, fennmark_id = ?, deleted = ?, "
              "season_participating = ?, app_rated = ?, facebook_liked = ?, "
              "last_daily_reward_day = ?, invited_by = ?, created = ? WHERE id = ?",
              &lastError_);
  BindAccount(s, a);
  s.Bind(a.Id);
  return s.Step() == SQLITE_DONE;
}

std::vector<std::string> AccountStore::OwnedCategories(int64_t userId) {
  std::vector<std::string> ids;
  // Ordering by rowid gives the categories in the order they were added.
  Statement s(db_, "SELECT category FROM owned_categories WHERE user_id = ? ORDER BY rowid",
              &lastError_);
  s.Bind(userId);
  while (s.Step() == SQLITE_ROW) ids.push_back(s.Text(0));
  return ids;
}

// A category the user already owns is skipped and still answers true, unlike ClaimPush, which
// tells the two cases apart.
bool AccountStore::AddOwnedCategory(int64_t userId, const std::string& category) {
  Statement s(db_, "INSERT OR IGNORE INTO owned_categories (user_id, category) VALUES (?, ?)",
              &lastError_);
  s.Bind(userId).Bind(category);
  return s.Step() == SQLITE_DONE;
}

bool AccountStore::AddTransaction(int64_t userId, const FinishedTransaction& t, int64_t now) {
  // The delivered column is left to its default of 0, which puts the row into the next
  // TakeNewTransactions. The transaction id is unique across users, not per user.
  Statement s(db_,
              "INSERT INTO transactions (user_id, transaction_id, type, amount, currency, "
              "offer_id, category, sub_type, created) VALUES (?,?,?,?,?,?,?,?,?)",
              &lastError_);
  s.Bind(userId)
      .Bind(t.TransactionId)
      .Bind(t.Type)
      .Bind(t.Amount)
      .Bind(t.Currency)
      .Bind(t.OfferId)
      .Bind(t.Category)
      .Bind(t.SubType)
      .Bind(now);
  return s.Step() == SQLITE_DONE;
}

// Reads the open rows and then marks them. Both steps have to see the same rows, so they belong in
// one batch of the caller; if that batch is rolled back, the marks go too and the transactions are
// handed out the next time.
std::vector<FinishedTransaction> AccountStore::TakeNewTransactions(int64_t userId) {
  std::vector<FinishedTransaction> list;
  {
    // The inner block finalizes this select before the update changes the rows it reads.
    Statement s(db_,
                "SELECT transaction_id, amount, type, offer_id, category, sub_type, currency "
                "FROM transactions WHERE user_id = ? AND delivered = 0 ORDER BY seq",
                &lastError_);
    s.Bind(userId);
    while (s.Step() == SQLITE_ROW) {
      FinishedTransaction t;
      t.TransactionId = s.Text(0);
      t.Amount = static_cast<int>(s.Int(1));
      t.Type = s.Text(2);
      t.OfferId = s.Text(3);
      t.Category = s.Text(4);
      t.SubType = s.Text(5);
      t.Currency = s.Text(6);
      list.push_back(std::move(t));
    }
  }
  Statement mark(db_, "UPDATE transactions SET delivered = 1 WHERE user_id = ? AND delivered = 0",
                 &lastError_);
  mark.Bind(userId);
  mark.Step();
  return list;
}

// The first call inserts 1 and gives "dev-1", the second raises the counter and gives "dev-2".
// Inside a batch a rollback takes the increase back as well, so the number is then used again.
std::string AccountStore::NextTransactionId() {
  Statement bump(db_,
                 "INSERT INTO counters (name, value) VALUES ('transaction', 1) "
                 "ON CONFLICT(name) DO UPDATE SET value = value + 1",
                 &lastError_);
  bump.Step();
  Statement read(db_, "SELECT value FROM counters WHERE name = 'transaction'", &lastError_);
  int64_t value = read.Step() == SQLITE_ROW ? read.Int(0) : 0;
  return "dev-" + std::to_string(value);
}

bool AccountStore::RecordQuizPlay(int64_t userId, int64_t day, const std::string& category,
                                  int questions, int quizzes) {
  // Adds to the day's row instead of replacing it: a row with 10 questions and 1 quiz plus a play
  // of 5 questions and 0 quizzes becomes 15 and 1. In SQLite, excluded names the row that could
  // not be inserted.
  Statement s(db_,
              "INSERT INTO quiz_plays (user_id, day, category, questions, quizzes) "
              "VALUES (?,?,?,?,?) ON CONFLICT(user_id, day, category) DO UPDATE SET "
              "questions = questions + excluded.questions, quizzes = quizzes + excluded.quizzes",
              &lastError_);
  s.Bind(userId).Bind(day).Bind(category).Bind(questions).Bind(quizzes);
  return s.Step() == SQLITE_DONE;
}

std::vector<CategoryPlay> AccountStore::QuizPlays(int64_t userId, int64_t firstDay,
                                                  int64_t lastDay) {
  std::vector<CategoryPlay> plays;
  // BETWEEN includes both ends, so the same day given twice reads that one day.
  Statement s(db_,
              "SELECT category, SUM(questions), SUM(quizzes) FROM quiz_plays "
              "WHERE user_id = ? AND day BETWEEN ? AND ? GROUP BY category ORDER BY category",
              &lastError_);
  s.Bind(userId).Bind(firstDay).Bind(lastDay);
  while (s.Step() == SQLITE_ROW) {
    plays.push_back({s.Text(0), static_cast<int>(s.Int(1)), static_cast<int>(s.Int(2))});
  }
  return plays;
}

bool AccountStore::ClaimPush(int64_t userId, const std::string& pushId) {
  Statement s(db_, "INSERT OR IGNORE INTO push_claims (user_id, push_id) VALUES (?, ?)",
              &lastError_);
  s.Bind(userId).Bind(pushId);
  // An ignored insert ends with SQLITE_DONE as well, so it is the number of changed rows that
  // tells a first claim (1) from a repeated one (0).
  return s.Step() == SQLITE_DONE && sqlite3_changes(db_) == 1;
}

bool AccountStore::HasClaim(int64_t userId, const std::string& claimId) {
  Statement s(db_, "SELECT 1 FROM push_claims WHERE user_id = ? AND push_id = ?", &lastError_);
  s.Bind(userId).Bind(claimId);
  return s.Step() == SQLITE_ROW;
}

bool AccountStore::AddPayout(int64_t userId, const std::string& option, int diamonds, int64_t now) {
  Statement s(db_, "INSERT INTO payouts (user_id, option, diamonds, requested) VALUES (?,?,?,?)",
              &lastError_);
  s.Bind(userId).Bind(option).Bind(diamonds).Bind(now);
  return s.Step() == SQLITE_DONE;
}

std::optional<int64_t> AccountStore::LastPayoutRequest(int64_t userId, const std::string& option) {
  Statement s(db_,
              "SELECT requested FROM payouts WHERE user_id = ? AND option = ? "
              "ORDER BY requested DESC LIMIT 1",
              &lastError_);
  s.Bind(userId).Bind(option);
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  return s.Int(0);
}

// The first step inserts a count of 1 and later ones add 1. The new count is read back by a second
// statement, so it belongs to this call as long as no other writer comes between them, which the
// caller's batch ensures.
std::optional<int> AccountStore::AddTaskProgress(int64_t userId, const std::string& period,
                                                 const std::string& task) {
  Statement s(db_,
              "INSERT INTO task_progress (user_id, period, task, count) VALUES (?,?,?,1) "
              "ON CONFLICT(user_id, period, task) DO UPDATE SET count = count + 1",
              &lastError_);
  s.Bind(userId).Bind(period).Bind(task);
  if (s.Step() != SQLITE_DONE) return std::nullopt;
  return TaskProgress(userId, period, task);
}

int AccountStore::TaskProgress(int64_t userId, const std::string& period, const std::string& task) {
  Statement s(db_, "SELECT count FROM task_progress WHERE user_id = ? AND period = ? AND task = ?",
              &lastError_);
  s.Bind(userId).Bind(period).Bind(task);
  return s.Step() == SQLITE_ROW ? static_cast<int>(s.Int(0)) : 0;
}

// Each slot gets a row of its own, so slots can be collected singly. A count of 0 adds nothing and
// succeeds; a failure midway leaves the earlier rows in the open batch for the caller to roll
// back.
bool AccountStore::AddConverterSlots(int64_t userId, int count, int64_t readyAt) {
  for (int i = 0; i < count; ++i) {
    Statement s(db_, "INSERT INTO converter_slots (user_id, ready_at) VALUES (?,?)", &lastError_);
    s.Bind(userId).Bind(readyAt);
    if (s.Step() != SQLITE_DONE) return false;
  }
  return true;
}

bool AccountStore::BoostConverterSlots(int64_t userId, int64_t seconds) {
  // Moving the time back is enough, because a slot is compared with the clock when it is
  // collected. The time may well fall into the past.
  Statement s(db_, "UPDATE converter_slots SET ready_at = ready_at - ? WHERE user_id = ?",
              &lastError_);
  s.Bind(seconds).Bind(userId);
  return s.Step() == SQLITE_DONE;
}

// Collects the keys first and deletes afterwards, so no row is removed while the select is still
// stepping through the table. With slots ready at 100, 90 and 200, a clock of 150 and a limit of
// 2, it takes those of 90 and 100 and answers 2. The limit must not be negative, since SQLite
// reads that as no limit.
std::optional<int> AccountStore::TakeReadyConverterSlots(int64_t userId, int64_t now, int limit) {
  std::vector<int64_t> ready;
  {
    Statement s(db_,
                "SELECT seq FROM converter_slots WHERE user_id = ? AND ready_at <= ? "
                "ORDER BY ready_at, seq LIMIT ?",
                &lastError_);
    s.Bind(userId).Bind(now).Bind(static_cast<int64_t>(limit));
    int step = SQLITE_ROW;
    while ((step = s.Step()) == SQLITE_ROW) ready.push_back(s.Int(0));
    // The last code tells the end of the rows from an error, so a list that broke off is not
    // collected.
    if (step != SQLITE_DONE) return std::nullopt;
  }
  for (const int64_t seq : ready) {
    Statement s(db_, "DELETE FROM converter_slots WHERE seq = ?", &lastError_);
    s.Bind(seq);
    if (s.Step() != SQLITE_DONE) return std::nullopt;
  }
  return static_cast<int>(ready.size());
}

int AccountStore::ConverterSlotCount(int64_t userId) {
  Statement s(db_, "SELECT COUNT(*) FROM converter_slots WHERE user_id = ?", &lastError_);
  s.Bind(userId);
  return s.Step() == SQLITE_ROW ? static_cast<int>(s.Int(0)) : 0;
}

}  // namespace devserver
