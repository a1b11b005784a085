/*
 * Answers the app's requests from the account store and the shared game rules. Handle takes the
 * lock, finds the route, authorizes the account, settles its energy and runs the handler inside
 * one database batch; code 200 saves and commits, another code rolls back. Handlers therefore
 * change the Account in memory and leave its saving to Handle, but save a second account
 * themselves. AddTestTransaction and PartnerVideoWatched enter outside that path and do these
 * steps on their own. Two tables in memory pair the app's report of a video with the partner's.
 */
#include "devserver/BackendApi.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <random>
#include <utility>

namespace devserver {
namespace {

using nlohmann::json;

// Application statuses of the answer's "status" field. Plain successes carry 200, which the
// app passes through (it only compares against the statuses it knows).
enum Status {
  kOk = 200,
  kCategoryPurchaseSuccess = 1200,
  kCategoryNotExist = 1201,
  kPreofferwallTaskSuccessful = 1350,
  kPreofferwallTaskFailed = 1351,
  kFennmarkIdUpdated = 1550,
  kFennmarkIdNotUpdated = 1551,
  kEnergyRefilledSuccess = 1700,
  kWrongMethod = 5003,
  kNotEnoughCoins = 9001,
  kNotEnoughDiamonds = 9002,
  kErrorOccurred = 9999,
};

constexpr int64_t kSecondsPerDay = 86400;
// Bounds on figures taken from forms, so no booking can overflow.
constexpr long long kMaxCount = 1000;
// Far below the limit of a 32-bit int, so a figure checked against it can be cast to int
// unchanged.
constexpr long long kMaxAmount = 100000000;

// Rounds down also before 1970, where plain division would round toward zero: second 86399 is day
// 0, 86400 is day 1, and -1 becomes -((1 + 86399) / 86400), which is day -1.
int64_t DayOf(int64_t unixSeconds) {
  return unixSeconds >= 0 ? unixSeconds / kSecondsPerDay
                          : -((-unixSeconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

std::chrono::year_month_day DateOf(int64_t day) {
  return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{day}}};
}

// First day of the month that holds `day`.
int64_t MonthStart(int64_t day) {
  auto date = DateOf(day);
  std::chrono::sys_days first{date.year() / date.month() / std::chrono::day{1}};
  return first.time_since_epoch().count();
}

// The season of a day: its UTC year and month, "YYYYMM", as the monthly tasks carry it.
std::string SeasonOf(int64_t day) {
  auto date = DateOf(day);
  char season[16];
  std::snprintf(season, sizeof season, "%04d%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()));
  return season;
}

// These texts are stored as keys, the periods in task_progress and the season claim in
// push_claims. Changing their form would cut users off from progress and claims already saved. A
// new day or month starts at zero simply because its key has no row yet.
std::string DayPeriod(int64_t day) { return "day/" + std::to_string(day); }
std::string MonthPeriod(int64_t day) { return "month/" + SeasonOf(day); }
std::string SeasonClaim(int64_t day) { return "season/" + SeasonOf(day); }

std::string RandomHex(size_t length) {
  // One engine is shared and seeded on first use. Drawing from it changes its state, so the
  // function has a lock of its own and does not depend on the caller holding the API's.
  static std::mutex mutex;
  static std::mt19937_64 engine{std::random_device{}()};
  std::lock_guard<std::mutex> lock(mutex);
  static const char digits[] = "0123456789abcdef";
  std::string text(length, '0');
  for (char& c : text) c = digits[engine() % 16];
  return text;
}

// The code is the HTTP status, while status is the application's own number in the body. Handle
// looks at the code alone to choose between commit and rollback, so an answer that must undo
// changes needs a code other than 200.
ApiAnswer Error(int code, int status, const std::string& message) {
  return {code,
          json{{"status", status}, {"data", json::object()}, {"message", {{"text", message}}}}};
}

ApiAnswer BadForm(const std::string& message) {
  return Error(400, kErrorOccurred, message);
}

// Accepts a whole decimal number with an optional minus sign. from_chars skips no blanks, and the
// check of the end pointer refuses leftovers, so "12" gives 12 while "12x", " 12" and an empty
// text give none. A number too large for long long fails through ec.
std::optional<long long> ParseInt(const std::string& text) {
  long long value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

json TransactionJson(const FinishedTransaction& t) {
  return json{{"transactionId", t.TransactionId},
              {"amount", t.Amount},
              {"type", t.Type},
              {"offerId", t.OfferId},
              {"category", t.Category},
              {"sub_type", t.SubType},
              {"currency", t.Currency}};
}

json Task(const std::string& type, int count, int completed, const std::string& rewardType,
          int rewardValue) {
  // Progress past the target is shown as the target: 7 of 5 becomes 5 of 5 and done. The count
  // must not be negative, since clamp needs its bounds in order.
  completed = std::clamp(completed, 0, count);
  return json{{"type", type},
              {"count", count},
              {"completed", completed},
              {"done", completed >= count},
              {"reward", {{"type", rewardType}, {"value", rewardValue}}}};
}

}  // namespace

// One row of the table in Handle. The paths are written in the form NormalizePath produces,
// without outer slashes, because they are compared with the request's path character by character.
struct BackendApi::Route {
  const char* Method;
  const char* Path;  // a "*" segment matches one path segment, handed to the handler
  Handler Run;
};

BackendApi::BackendApi(AccountStore& store, const SharedData& shared, Clock clock)
    : store_(store), shared_(shared), clock_(std::move(clock)) {}

// Drops leading, doubled and trailing slashes, so "//user//energy/" becomes "user/energy". A path
// of nothing but slashes becomes empty.
std::string BackendApi::NormalizePath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '/' && (out.empty() || out.back() == '/')) continue;
    out.push_back(c);
  }
  while (!out.empty() && out.back() == '/') out.pop_back();
  return out;
}

// The code is 200 even when the status tells of a refusal such as too few coins, and Handle then
// saves the account. A handler has to return such a refusal before it changes anything.
ApiAnswer BackendApi::Answer(int status, json data, const std::string& message) const {
  json body{{"status", status}, {"data", std::move(data)}, {"message", json::object()}};
  if (!message.empty()) body["message"]["text"] = message;
  return {200, std::move(body)};
}

// Copies the figures as they are at the call, so handlers build it after their bookings when the
// answer is to show the new balances.
json BackendApi::UserBlock(const Account& a) const {
  return json{{"id", a.Id},
              {"username", a.Username},
              {"coins", a.Coins},
              {"gold", a.Gold},
              {"energy", a.Energy},
              {"slots", a.Slots},
              {"totals", {{"gold", a.TotalGold}}},
              {"converter_coins", a.ConverterCoins}};
}

// Energy regenerates one point per period from the start of the running period, up to the
// cap; whole periods that passed are credited when the account is next read.
void BackendApi::SettleEnergy(Account& a, int64_t now) const {
  const GameRules& rules = shared_.Rules();
  // A full bar has no running period, which 0 stands for. Energy above the cap, possible through
  // rewards, is left as it is.
  if (a.Energy >= rules.EnergyCap) {
    a.EnergyStarted = 0;
    return;
  }
  // No period is running, or its start lies in the future because the clock was set back. A new
  // one starts now and nothing is credited.
  if (a.EnergyStarted <= 0 || a.EnergyStarted > now) {
    a.EnergyStarted = now;
    return;
  }
  int64_t periods = (now - a.EnergyStarted) / rules.EnergyRefillSeconds;
  if (periods <= 0) return;
  // The smaller of periods and room is taken in 64 bits before the cast, so a very long absence
  // cannot overflow the energy.
  int64_t room = rules.EnergyCap - a.Energy;
  a.Energy += static_cast<int>(std::min(periods, room));
  // The start moves by whole periods and not to now, which keeps the part already waited. With
  // periods of 600 seconds, 1500 elapsed seconds credit 2 points and leave 300 seconds on the
  // running one.
  a.EnergyStarted += periods * rules.EnergyRefillSeconds;
  if (a.Energy >= rules.EnergyCap) a.EnergyStarted = 0;
}

// The caller makes sure there is a point to spend. A period starts just when the bar falls below
// the cap and none is running: 12 of 10 becomes 11 and starts nothing, while 10 of 10 becomes 9
// and starts one now.
void BackendApi::SpendEnergy(Account& a, int64_t now) const {
  a.Energy -= 1;
  if (a.Energy < shared_.Rules().EnergyCap && a.EnergyStarted <= 0) a.EnergyStarted = now;
}

// The key consists of "auth-", the account id, a dash and the password. The id ends at the first
// dash after the prefix, so the password may contain dashes itself: "auth-7-a-b" means account 7
// with the password "a-b". The account is written to the output just on success.
bool BackendApi::Authorize(const ApiRequest& request, Account* account) {
  if (!request.HasAuthKey) return false;
  const std::string& key = request.AuthKey;
  static const std::string prefix = "auth-";
  if (key.compare(0, prefix.size(), prefix) != 0) return false;
  size_t dash = key.find('-', prefix.size());
  if (dash == std::string::npos) return false;
  auto id = ParseInt(key.substr(prefix.size(), dash - prefix.size()));
  if (!id || *id <= 0) return false;
  auto found = store_.FindAccount(*id);
  if (!found || found->Deleted || found->Password != key.substr(dash + 1)) return false;
  *account = std::move(*found);
  return true;
}

ApiAnswer BackendApi::Handle(const ApiRequest& request) {
  static const Route routes[] = {
      {"GET", "quiz/categories", &BackendApi::GetCategories},
      {"POST", "quiz/categories", &BackendApi::BuyCategory},
      {"GET", "offer/list", &BackendApi::GetFinishedOffers},
      {"POST", "quiz/finishes", &BackendApi::FinishQuiz},
      {"POST", "quiz/finishes/aborts", &BackendApi::AbortQuiz},
      {"POST", "quiz/scores", &BackendApi::QuizScore},
      {"GET", "activities", &BackendApi::Activities},
      {"GET", "banner/active", &BackendApi::Banners},
      {"POST", "invites/*", &BackendApi::Invite},
      {"POST", "fybers/*/videos", &BackendApi::VideoUsage},
      {"PUT", "user/energy", &BackendApi::RestoreEnergyWithCoins},
      {"POST", "payouts/requests", &BackendApi::Payout},
      {"DELETE", "user", &BackendApi::DeleteUser},
      {"PUT", "user/fennmark", &BackendApi::Fennmark},
      {"POST", "pushes/rewards", &BackendApi::GiftPush},
      {"POST", "firebases/connects", &BackendApi::FirebaseConnect},
      {"POST", "preofferwalls/tasks", &BackendApi::PreOfferwallTask},
      {"POST", "seasons/challenges/participates", &BackendApi::SeasonChallenge},
      {"POST", "actions", &BackendApi::ConverterAction},
      {"POST", "energies/refills/offers", &BackendApi::EnergyRefillOffer},
  };

  // Held until the answer is ready, so requests run one after another. It guards the batch on the
  // shared connection as well as the tables in memory. A handler must not call another method that
  // takes this lock, because a std::mutex cannot be locked twice by one thread.
  std::lock_guard<std::mutex> lock(mutex_);
  // Registration has no account to authorize yet, so it is handled ahead of the route table with a
  // batch of its own.
  if (request.Path == "users") {
    if (request.Method != "POST") return Error(405, kWrongMethod, "wrong method");
    if (!store_.Begin()) return Error(500, kErrorOccurred, "database busy");
    ApiAnswer answer = Register(request);
    // A failed commit turns the answer into an error, which the next line then rolls back.
    if (answer.Code == 200 && !store_.Commit()) answer = Error(500, kErrorOccurred, "database");
    if (answer.Code != 200) store_.Rollback();
    return answer;
  }

  // Match the path segment by segment; "*" takes any one segment.
  const Route* route = nullptr;
  // Tells a known path asked with the wrong method, answered with 405, from an unknown path,
  // answered with 404.
  bool pathKnown = false;
  std::string arg;
  for (const Route& r : routes) {
    std::string pattern = r.Path;
    size_t star = pattern.find('*');
    std::string captured;
    bool match = false;
    if (star == std::string::npos) {
      match = pattern == request.Path;
    } else {
      std::string head = pattern.substr(0, star);
      std::string tail = pattern.substr(star + 1);
      const std::string& p = request.Path;
      // The size check asks for at least one captured character and keeps head and tail from
      // overlapping. "fybers/7/videos" captures "7"; "fybers//videos" is too short;
      // "fybers/7/8/videos" fails below because the captured "7/8" holds a slash.
      if (p.size() > head.size() + tail.size() && p.compare(0, head.size(), head) == 0 &&
          p.compare(p.size() - tail.size(), tail.size(), tail) == 0) {
        captured = p.substr(head.size(), p.size() - head.size() - tail.size());
        match = captured.find('/') == std::string::npos;
      }
    }
    if (!match) continue;
    pathKnown = true;
    // The same path can have a row for each of several methods, as "quiz/categories" has, so the
    // search goes on when just the method differs.
    if (request.Method == r.Method) {
      route = &r;
      arg = captured;
      break;
    }
  }
  if (!route) {
    return pathKnown ? Error(405, kWrongMethod, "wrong method")
                     : Error(404, kErrorOccurred, "no such path");
  }

  Account account;
  if (!Authorize(request, &account)) return Error(403, kErrorOccurred, "not authorised");
  if (!store_.Begin()) return Error(500, kErrorOccurred, "database busy");
  // Done before the handler so that it works with the current energy. The settled values are
  // stored along with a 200 answer, even for a request that just reads.
  SettleEnergy(account, clock_());
  ApiAnswer answer = (this->*route->Run)(account, request, arg);
  if (answer.Code == 200) {
    // The handler's changes to the account reach the database here, in the same batch as the rows
    // it wrote itself, so balance and bookings stand or fall together.
    if (!store_.SaveAccount(account) || !store_.Commit()) {
      store_.Rollback();
      return Error(500, kErrorOccurred, "database");
    }
  } else {
    store_.Rollback();
  }
  return answer;
}

// Writes the account twice, because the default name contains the id that the insert assigns:
// account 42 becomes "Player42". Handle runs this in a batch, so a failure between the two writes
// leaves no nameless account behind.
ApiAnswer BackendApi::Register(const ApiRequest& request) {
  std::string password = request.Form.Get("password");
  if (password.empty()) return BadForm("password missing");
  const GameRules& rules = shared_.Rules();
  Account a;
  a.Password = password;
  a.CustomToken = RandomHex(32);
  a.Coins = rules.StartCoins;
  a.Gold = rules.StartDiamonds;
  // The total starts with the opening diamonds and is raised by later gains; spending lowers Gold
  // alone.
  a.TotalGold = rules.StartDiamonds;
  a.Energy = rules.EnergyCap;
  a.ConverterCoins = rules.StartDepotCoins;
  a.Slots = rules.StartSlots;
  a.Created = clock_();
  auto created = store_.CreateAccount(a);
  if (!created) return Error(500, kErrorOccurred, "database");
  created->Username = "Player" + std::to_string(created->Id);
  if (!store_.SaveAccount(*created)) return Error(500, kErrorOccurred, "database");
  json user = UserBlock(*created);
  // UserBlock leaves the token out, so this answer has to add it.
  user["custom_token"] = created->CustomToken;
  return Answer(kOk, json{{"user", user}});
}

// Stores the transaction and applies its amount to the account in memory; saving the account is
// left to the caller. On false the caller must roll back, since the row may already be written
// when the boost fails.
bool BackendApi::AddTransaction(Account& a, FinishedTransaction t) {
  if (t.TransactionId.empty()) t.TransactionId = store_.NextTransactionId();
  if (!store_.AddTransaction(a.Id, t, clock_())) return false;
  // A boost shortens every running slot, as the app does when it reads the transaction.
  if (t.Type == "fyber_boost" &&
      !store_.BoostConverterSlots(a.Id, int64_t{shared_.Rules().ConverterBoostMinutes} * 60))
    return false;
  // A currency not listed here is recorded without changing a balance.
  if (t.Currency == "coins") {
    a.Coins += t.Amount;
  } else if (t.Currency == "gold") {
    a.Gold += t.Amount;
    // A negative amount lowers the balance but not the total.
    if (t.Amount > 0) a.TotalGold += t.Amount;
  } else if (t.Currency == "energy") {
    // Not limited to the cap: 9 of 10 plus 5 gives 14. The regeneration then stops until enough
    // has been spent.
    a.Energy += t.Amount;
    if (a.Energy >= shared_.Rules().EnergyCap) a.EnergyStarted = 0;
  }
  return true;
}

bool BackendApi::BookTaskReward(Account& a, const std::string& subType, int amount,
                                const std::string& currency) {
  // The id stays empty, so AddTransaction draws a fresh one.
  FinishedTransaction t;
  t.Type = "daily_task";
  t.SubType = subType;
  t.Amount = amount;
  t.Currency = currency;
  return AddTransaction(a, t);
}

std::string BackendApi::SeasonCategory() const {
  const nlohmann::json& season = shared_.Season();
  auto id = season.is_object() ? season.find("QuizCategoryId") : season.end();
  // No season, no such key or a value that is not text gives an empty result, which MonthQuizzes
  // takes to mean that no category is preferred.
  return id != season.end() && id->is_string() ? id->get<std::string>() : std::string();
}

// Sums the quizzes from the first of the month up to and including the given day. Tutorial
// categories are left out, and aborted rounds add nothing because they were recorded with 0
// quizzes.
int BackendApi::MonthQuizzes(int64_t userId, int64_t day) {
  // With a season, the monthly quiz task is to play the season's category.
  const std::string category = SeasonCategory();
  int quizzes = 0;
  for (const auto& play : store_.QuizPlays(userId, MonthStart(day), day)) {
    if (play.Category.find("tutorial") != std::string::npos) continue;
    if (category.empty() || play.Category == category) quizzes += play.Quizzes;
  }
  return quizzes;
}

// Pays on the step that brings the counter exactly to count. With a count of 3, steps one and two
// return true without a booking, the third books the reward, and the fourth finds 4 and books
// nothing. A count of 0 or less means the task is not set, and an amount of 0 counts the step
// without a booking.
bool BackendApi::CountTask(Account& a, const std::string& period, const std::string& task, int count,
                           const std::string& subType, int amount, const std::string& currency) {
  if (count <= 0) return true;
  const std::optional<int> progress = store_.AddTaskProgress(a.Id, period, task);
  if (!progress) return false;
  return *progress != count || amount == 0 || BookTaskReward(a, subType, amount, currency);
}

// A video type that belongs to no task answers true, so callers can treat false as a database
// error.
bool BackendApi::CountVideoTask(Account& a, const std::string& videoType) {
  // A task video counts on its daily or monthly task, which pays once it completes.
  const GameRules& rules = shared_.Rules();
  const int64_t today = DayOf(clock_());
  if (videoType == "EnergyDailyTask") {
    // Its video has paid the task's energy already.
    return CountTask(a, DayPeriod(today), "energy", 1, "energy", 0, "energy");
  }
  if (videoType == "VideoMonthly") {
    return CountTask(a, MonthPeriod(today), "video", rules.MonthlyVideoTaskCount, "video",
                     rules.MonthlyVideoTaskCoins, "coins");
  }
  return true;
}

std::string BackendApi::DailyQuizCategory(int64_t day) const {
  // Today's quiz task names a free category when there is one, so every player can play it.
  std::vector<std::string> free;
  std::vector<std::string> all;
  for (const auto& [id, price] : shared_.Categories()) {
    all.push_back(id);
    if (price.Price == 0) free.push_back(id);
  }
  const auto& pool = free.empty() ? all : free;
  if (pool.empty()) return {};
  // The pick follows from the day number, so players share it and nothing has to be stored. With 3
  // categories in the pool, day 20 takes index 2 and day 21 index 0. A changed catalogue can
  // change the pick within the day.
  int64_t index = day % static_cast<int64_t>(pool.size());
  // The remainder takes the sign of the day in C++, so a negative one is turned around before it
  // is used as an index.
  return pool[static_cast<size_t>(index < 0 ? -index : index)];
}

ApiAnswer BackendApi::GetCategories(Account& a, const ApiRequest&, const std::string&) {
  return Answer(kOk, json{{"categories", store_.OwnedCategories(a.Id)}, {"user", UserBlock(a)}});
}

ApiAnswer BackendApi::BuyCategory(Account& a, const ApiRequest& request, const std::string&) {
  std::string id = request.Form.Get("category");
  if (id.empty()) return BadForm("category missing");
  // Reads the account when it is called, so a success shows the balance after the payment.
  auto result = [&](int status, bool success, const std::string& message) {
    return Answer(status,
                  json{{"category", {{"id", id}, {"result", success ? "success" : "fail"}}},
                       {"user", UserBlock(a)}},
                  message);
  };
  const auto& catalogue = shared_.Categories();
  SharedData::CategoryPrice price{shared_.Rules().DefaultCategoryPrice, false};
  // With an empty catalogue an id is sold unchecked at the default price in coins; otherwise it
  // has to be listed.
  if (!catalogue.empty()) {
    auto it = catalogue.find(id);
    if (it == catalogue.end()) return result(kCategoryNotExist, false, "no such category");
    price = it->second;
  }
  auto owned = store_.OwnedCategories(a.Id);
  // Answered as a success before a price is taken, so a repeated request is not charged again.
  if (std::find(owned.begin(), owned.end(), id) != owned.end()) {
    return result(kCategoryPurchaseSuccess, true, "already owned");
  }
  // The first-run tutorial unlocks its chosen categories for free; a player is in it until
  // the first quiz outside the tutorial category.
  bool free = price.Price == 0 || !store_.HasPlayedOutsideTutorial(a.Id);
  if (!free) {
    if (price.InDiamonds) {
      if (a.Gold < price.Price) return result(kNotEnoughDiamonds, false, "not enough diamonds");
      a.Gold -= price.Price;
    } else {
      if (a.Coins < price.Price) return result(kNotEnoughCoins, false, "not enough coins");
      a.Coins -= price.Price;
    }
  }
  // The price has already been taken from the account in memory. On a failure the 500 makes Handle
  // drop that account unsaved, and the deduction goes with it.
  if (!store_.AddOwnedCategory(a.Id, id)) return Error(500, kErrorOccurred, "database");
  return result(kCategoryPurchaseSuccess, true, {});
}

ApiAnswer BackendApi::GetFinishedOffers(Account& a, const ApiRequest&, const std::string&) {
  json list = json::array();
  // The amounts were added to the balances when they were booked, so this list just tells the app
  // about them and must not be credited again here.
  for (const auto& t : store_.TakeNewTransactions(a.Id)) list.push_back(TransactionJson(t));
  return Answer(kOk, json{{"transactions", list}, {"user", UserBlock(a)}});
}

ApiAnswer BackendApi::FinishQuiz(Account& a, const ApiRequest& r, const std::string&) {
  return QuizResult(a, r, false);
}

ApiAnswer BackendApi::AbortQuiz(Account& a, const ApiRequest& r, const std::string&) {
  return QuizResult(a, r, true);
}

// Serves both finish and abort. It checks the form, refuses the finish of an aborted round, pays
// the quiz and then records the play. The counts before the play are read ahead of the recording,
// because the tasks pay on the play that carries them over their target.
ApiAnswer BackendApi::QuizResult(Account& a, const ApiRequest& request, bool isQuit) {
  const FormData& form = request.Form;
  std::string category = form.Get("category");
  auto correct = form.GetInt("correct_question_count");
  auto total = form.GetInt("total_question_count");
  std::string quizType = form.Get("quiz_type", "Category");
  if (category.empty() || !correct || !total || *correct < 0 || *total < 0 || *correct > *total ||
      *total > kMaxCount) {
    return BadForm("category, correct_question_count and total_question_count expected");
  }
  if (quizType != "Category" && quizType != "QuizOfTheDay" && quizType != "CategoryOfTheDay") {
    return BadForm("unknown quiz_type");
  }
  const GameRules& rules = shared_.Rules();
  int64_t now = clock_();
  int64_t today = DayOf(now);
  bool special = quizType != "Category";

  // Rounds carry no id: a finish of an aborted round's category and type that comes sooner
  // than a new round of its questions could be played is that round's own, and books nothing.
  const auto round = std::make_tuple(a.Id, category, quizType);
  if (isQuit) {
    // A later abort of the same user, category and type replaces the time. The table lives in
    // memory, so a restart forgets it.
    abortedRounds_[round] = now;
  } else if (auto aborted = abortedRounds_.find(round); aborted != abortedRounds_.end()) {
    // With a minimum round of 5 seconds and 2 seconds per question, 10 questions need 25 seconds:
    // a finish 24 seconds after the abort is refused, one after 25 seconds counts.
    const int64_t newRoundSeconds = rules.MinRoundSeconds + int64_t{rules.MinSecondsPerQuestion} * *total;
    if (now - aborted->second < newRoundSeconds) return Error(409, kErrorOccurred, "the round was aborted");
  }

  // A category quiz costs one energy point and earns coins only when it had one; the daily
  // special quizzes earn more and cost none. An abort costs the point and earns nothing.
  bool rewarded = false;
  int coinsAdded = 0;
  // The order of the condition below matters: an abort stops before ClaimPush and so does not use
  // up the day's claim. A second finish on the same day is recorded without pay.
  if (special) {
    // Each daily special quiz pays once per day, as the real backend does.
    rewarded = !isQuit && store_.ClaimPush(a.Id, "daily-special/" + quizType + "/" + std::to_string(today));
  } else if (a.Energy >= 1) {
    SpendEnergy(a, now);
    rewarded = !isQuit;
  }
  if (rewarded) {
    // For example, 7 correct answers at 10 coins with a factor of 3 give 210 coins; in a category
    // quiz the factor is 1 and they give 70.
    coinsAdded = static_cast<int>(*correct) * rules.CoinsPerCorrectAnswer *
                 (special ? rules.SpecialQuizRewardFactor : 1);
    a.Coins += coinsAdded;
  }

  int dailyTaskCoins = 0;
  int quizzesBefore = 0;
  for (const auto& play : store_.QuizPlays(a.Id, today, today)) {
    // Stays 0 when the category has not been played today.
    if (play.Category == category) quizzesBefore = play.Quizzes;
  }
  const int monthQuizzesBefore = MonthQuizzes(a.Id, today);
  // An aborted round adds its questions to the day's figure but no quiz, so it moves no quiz task
  // forward.
  if (!store_.RecordQuizPlay(a.Id, today, category, static_cast<int>(*total), isQuit ? 0 : 1)) {
    return Error(500, kErrorOccurred, "database");
  }
  // The two comparisons let just the quiz that reaches the target pay. With a target of 3, a count
  // of 2 before this one pays and a count of 3 does not; a target of 0 pays nothing. These coins
  // go straight to the balance and into the answer, without a transaction.
  if (!isQuit && category == DailyQuizCategory(today) && quizzesBefore < rules.DailyQuizTaskCount &&
      quizzesBefore + 1 >= rules.DailyQuizTaskCount) {
    dailyTaskCoins = rules.DailyQuizTaskCoins;
    a.Coins += dailyTaskCoins;
  }
  // The monthly quiz task pays as a finished "daily_task" transaction once it completes.
  const int monthQuizzes = MonthQuizzes(a.Id, today);
  // Comparing the counts before and after finds the quiz that crosses the target. An abort, or a
  // quiz outside the season's category, leaves both equal and books nothing.
  if (rules.MonthlyQuizTaskCount > 0 && monthQuizzesBefore < rules.MonthlyQuizTaskCount &&
      monthQuizzes >= rules.MonthlyQuizTaskCount &&
      !BookTaskReward(a, "quiz", rules.MonthlyQuizTaskCoins, "coins")) {
    return Error(500, kErrorOccurred, "database");
  }

  // Built after the rewards, so the user block already contains the coins listed beside it.
  json data{{"user", UserBlock(a)},
            {"energy_generation_started", a.EnergyStarted},
            {"energy_generation_duration", rules.EnergyRefillSeconds},
            {"coins_added", coinsAdded},
            {"daily_task_coins", dailyTaskCoins},
            {"quiz_type", quizType}};
  if (rewarded) data["type"] = "rewarded";
  return Answer(kOk, std::move(data));
}

// Checks the form and stores nothing; the score has no place in the account.
ApiAnswer BackendApi::QuizScore(Account&, const ApiRequest& request, const std::string&) {
  if (!request.Form.GetInt("score") || request.Form.Get("category_id").empty()) {
    return BadForm("score and category_id expected");
  }
  return Answer(kOk, json::object());
}

ApiAnswer BackendApi::Activities(Account& a, const ApiRequest&, const std::string&) {
  const GameRules& rules = shared_.Rules();
  int64_t today = DayOf(clock_());
  std::string quizCategory = DailyQuizCategory(today);

  auto playsToday = store_.QuizPlays(a.Id, today, today);
  int quizTaskDone = 0;
  json categoryInfo = json::array();
  for (const auto& play : playsToday) {
    // Read ahead of the tutorial check below, so the task's progress is right even if today's
    // category is a tutorial one.
    if (play.Category == quizCategory) quizTaskDone = play.Quizzes;
    // The tutorial's pseudo-category never cools down.
    if (play.Category.find("tutorial") != std::string::npos) continue;
    // The questions of aborted rounds are included, and the figure shown stops at 100.
    categoryInfo.push_back({{"category", play.Category},
                            {"current_value", std::min(play.Questions, 100)},
                            {"target", rules.DailyQuestionsPerCategory}});
  }
  json daily = json::array();
  // An empty catalogue yields no category for today, and the quiz task is then left out.
  if (!quizCategory.empty()) {
    json quiz =
        Task("quiz", rules.DailyQuizTaskCount, quizTaskDone, "coins", rules.DailyQuizTaskCoins);
    quiz["category"] = quizCategory;
    daily.push_back(quiz);
  }
  daily.push_back(Task("daily_reward", 1, a.LastDailyRewardDay == today ? 1 : 0, "coins",
                       rules.DailyRewardCoins));
  daily.push_back(Task("energy", 1, store_.TaskProgress(a.Id, DayPeriod(today), "energy"), "energy",
                       rules.DailyVideoTaskEnergy));
  daily.push_back(Task("invite", 1, store_.TaskProgress(a.Id, DayPeriod(today), "invite"), "coins",
                       rules.InviteCoins));

  // A monthly task with a count of 0 is not set this month.
  const std::string season = SeasonOf(today);
  json monthly = json::array();
  if (rules.MonthlyQuizTaskCount > 0) {
    json quiz = Task("monthly_quiz", rules.MonthlyQuizTaskCount, MonthQuizzes(a.Id, today), "coins",
                     rules.MonthlyQuizTaskCoins);
    if (const std::string category = SeasonCategory(); !category.empty()) quiz["category"] = category;
    monthly.push_back(std::move(quiz));
  }
  if (rules.MonthlyVideoTaskCount > 0) {
    monthly.push_back(Task("monthly_video", rules.MonthlyVideoTaskCount,
                           store_.TaskProgress(a.Id, MonthPeriod(today), "video"), "coins",
                           rules.MonthlyVideoTaskCoins));
  }
  for (auto& task : monthly) task["season"] = season;

  // The cooldown ends at the next UTC midnight, the first second of day today + 1. Participation
  // is read from the claim under this month's key, so it lapses by itself when the month changes.
  return Answer(kOk, json{{"user", UserBlock(a)},
                          {"daily_tasks", daily},
                          {"monthly_tasks", monthly},
                          {"category_info", categoryInfo},
                          {"cooldown_reset", (today + 1) * kSecondsPerDay},
                          {"participating_monthly_challenge",
                           store_.HasClaim(a.Id, SeasonClaim(today))}});
}

ApiAnswer BackendApi::Banners(Account&, const ApiRequest& request, const std::string&) {
  json data{{"topBanner", json::array()}, {"actionBanner", json::array()}};
  for (const char* list : {"topBanner", "actionBanner"}) {
    auto it = shared_.Banners().find(list);
    if (it == shared_.Banners().end() || !it->is_array()) continue;
    // Takes a copy, because the entry is rewritten for this answer and the shared one must stay as
    // authored.
    for (json banner : *it) {
      if (!banner.is_object()) continue;
      // The authored entry names its picture file; the answer carries its name and address.
      auto file = banner.find("file");
      if (file != banner.end() && file->is_string()) {
        std::string name = file->get<std::string>();
        // Cuts at the last dot, so "a.b.png" gives "a.b". Without a dot rfind answers npos and the
        // whole name is kept.
        std::string stem = name.substr(0, name.rfind('.'));
        banner["file"] = {{"name", stem}, {"url", request.PublicBase + "/banners/" + name}};
      }
      data[list].push_back(std::move(banner));
    }
  }
  return Answer(kOk, std::move(data));
}

ApiAnswer BackendApi::Invite(Account& a, const ApiRequest&, const std::string& arg) {
  auto inviterId = ParseInt(arg);
  if (!inviterId) return BadForm("inviter id expected");
  // One invite per player rewards its inviter, with a finished transaction for the app.
  if (*inviterId == a.Id || a.InvitedBy != 0) return Answer(kOk, json::object(), "not rewarded");
  // The inviter is a second account in this request, so it is settled, credited and saved here.
  // The check above keeps it from being the caller: two copies of one row would be saved, and
  // Handle's would overwrite this one.
  auto inviter = store_.FindAccount(*inviterId);
  if (!inviter || inviter->Deleted) return Answer(kOk, json::object(), "no such inviter");
  // Marks the invited account, which Handle saves; a value other than 0 stops a second reward.
  a.InvitedBy = inviter->Id;
  FinishedTransaction t;
  t.Type = "invite_success";
  t.Amount = shared_.Rules().InviteSuccessCoins;
  t.Currency = "coins";
  SettleEnergy(*inviter, clock_());
  const int64_t today = DayOf(clock_());
  // Books up to two rewards: the amount per successful invite, and the daily task's coins on the
  // inviter's first invite of the day. A failure in one of the steps answers 500, which undoes the
  // others.
  if (!AddTransaction(*inviter, t) ||
      !CountTask(*inviter, DayPeriod(today), "invite", 1, "invite", shared_.Rules().InviteCoins,
                 "coins") ||
      !store_.SaveAccount(*inviter)) {
    return Error(500, kErrorOccurred, "database");
  }
  return Answer(kOk, json::object());
}

// A video is credited after two reports: the app's, which tells its purpose, and the partner's,
// which confirms the viewing. They can arrive in either order. The first is kept in memory under
// the user id and transaction id, and the second books the reward.
ApiAnswer BackendApi::VideoUsage(Account& a, const ApiRequest& request, const std::string& arg) {
  if (arg != std::to_string(a.Id)) return Error(403, kErrorOccurred, "not your user id");
  const std::string transactionId = request.Form.Get("transaction_id");
  if (transactionId.empty()) return BadForm("transaction_id expected");
  const std::string key = std::to_string(a.Id) + "/" + transactionId;
  const std::string videoType = request.Form.Get("video_type");
  // erase answers how many entries it removed, so this line both asks whether the partner has
  // reported and uses that report up.
  if (watchedVideos_.erase(key) == 0) {
    videoPurposes_[key] = videoType;
    return Answer(kOk, json::object());
  }
  // The partner reported this video watched before the app's report arrived.
  if (!AddTransaction(a, VideoReward(transactionId, videoType)))
    return Error(409, kErrorOccurred, "video already credited");
  if (!CountVideoTask(a, videoType)) return Error(500, kErrorOccurred, "database");
  return Answer(kOk, json::object());
}

ApiAnswer BackendApi::RestoreEnergyWithCoins(Account& a, const ApiRequest& request,
                                             const std::string&) {
  if (request.Form.Get("package") != "energy_medium") return BadForm("unknown package");
  const GameRules& rules = shared_.Rules();
  auto answer = [&](int status, int added, const std::string& message) {
    return Answer(status, json{{"added_energy", added}, {"user", UserBlock(a)}}, message);
  };
  // Tested before the coins, so a full bar costs nothing and is not answered as a lack of coins.
  if (a.Energy >= rules.EnergyCap) return answer(kOk, 0, "energy is full");
  if (a.Coins < rules.CoinsCostsForEnergyRefill)
    return answer(kNotEnoughCoins, 0, "not enough coins");
  a.Coins -= rules.CoinsCostsForEnergyRefill;
  // The price is flat: with 3 of 10 points it buys 7, with 9 of 10 just one.
  int added = rules.EnergyCap - a.Energy;
  a.Energy = rules.EnergyCap;
  a.EnergyStarted = 0;
  return answer(kOk, added, {});
}

ApiAnswer BackendApi::Payout(Account& a, const ApiRequest& request, const std::string&) {
  const std::string type = request.Form.Get("type");
  auto value = request.Form.GetInt("value");
  auto diamonds = request.Form.GetInt("diamonds_to_cash");
  if (request.Form.Get("email").empty() || type.empty() || !value || *value <= 0 ||
      *value > kMaxAmount || !diamonds || *diamonds <= 0 || *diamonds > kMaxAmount) {
    return BadForm("email, type, value and diamonds_to_cash expected");
  }
  // A refusal carries code 200 with success 0, so it has to come before the diamonds are taken.
  auto refused = [&](int status, const std::string& message) {
    return Answer(status, json{{"success", 0}, {"user", UserBlock(a)}}, message);
  };
  // The backend prices a payout itself; a request that names another price is refused.
  const auto price =
      shared_.PayoutPriceOf(type, static_cast<int>(*value), request.Form.Get("country_code"));
  if (!price) return refused(kErrorOccurred, "no such payout option");
  // The sale price is accepted next to the normal one while it is above 0; 0 or less means there
  // is none.
  if (*diamonds != price->Normal && (price->Sale <= 0 || *diamonds != price->Sale))
    return refused(kErrorOccurred, "the price differs from the catalogue's");
  // One payout of an option at a time: a second one waits until the first is no longer pending.
  const std::string option = type + "/" + std::to_string(*value);
  // The wait applies per type and value, so a payout of another value is not held up. With a lock
  // of 60 minutes, a payout booked at second 1000 blocks the option until second 4600, when it is
  // open again.
  const int64_t now = clock_();
  if (const auto last = store_.LastPayoutRequest(a.Id, option);
      last && now < *last + int64_t{shared_.PayoutLockMinutes()} * 60) {
    return refused(kErrorOccurred, "a payout of this option is pending");
  }
  if (a.Gold < *diamonds) return refused(kNotEnoughDiamonds, "not enough diamonds");
  // TotalGold is left alone, because it counts what was received and not what is left.
  a.Gold -= static_cast<int>(*diamonds);
  if (!store_.AddPayout(a.Id, option, static_cast<int>(*diamonds), now))
    return Error(500, kErrorOccurred, "database");
  return Answer(kOk, json{{"success", 1}, {"user", UserBlock(a)}});
}

ApiAnswer BackendApi::DeleteUser(Account& a, const ApiRequest&, const std::string&) {
  // Marks the account and keeps its rows. From the next request on Authorize refuses its key, and
  // FindByFirebaseId passes it over.
  a.Deleted = true;
  return Answer(kOk, json::object());
}

ApiAnswer BackendApi::Fennmark(Account& a, const ApiRequest& request, const std::string&) {
  std::string id = request.Form.Get("fennmark_id");
  if (id.empty()) return Answer(kFennmarkIdNotUpdated, json::object(), "fennmark_id missing");
  a.FennmarkId = id;
  return Answer(kFennmarkIdUpdated, json::object());
}

ApiAnswer BackendApi::GiftPush(Account& a, const ApiRequest& request, const std::string&) {
  std::string pushId = request.Form.Get("push_id");
  if (pushId.empty()) return BadForm("push_id expected");
  // The claim and the coins belong to one batch, so if the commit fails the push can be claimed
  // again.
  if (!store_.ClaimPush(a.Id, pushId)) {
    return Answer(kErrorOccurred, json{{"value", 0}, {"user", UserBlock(a)}}, "already claimed");
  }
  int coins = shared_.Rules().GiftPushCoins;
  a.Coins += coins;
  return Answer(kOk, json{{"currency", "coins"}, {"value", coins}, {"user", UserBlock(a)}});
}

ApiAnswer BackendApi::FirebaseConnect(Account& a, const ApiRequest& request, const std::string&) {
  std::string firebaseId = request.Form.Get("firebase_id");
  if (firebaseId.empty()) return BadForm("firebase_id expected");
  // A cloud user already linked to another account switches this install to that account.
  auto linked = store_.FindByFirebaseId(firebaseId);
  // Nothing is changed on either account here. The answer carries the other account's password,
  // which the app needs to build its key. That account is settled just for the figures shown and
  // not saved; its own next request settles it again.
  if (linked && linked->Id != a.Id) {
    SettleEnergy(*linked, clock_());
    return Answer(
        kOk, json{{"user_changed", 1}, {"auth", linked->Password}, {"user", UserBlock(*linked)}});
  }
  a.FirebaseId = firebaseId;
  return Answer(kOk, json{{"user_changed", 0}, {"user", UserBlock(a)}});
}

ApiAnswer BackendApi::PreOfferwallTask(Account& a, const ApiRequest& request, const std::string&) {
  std::string type = request.Form.Get("type");
  const GameRules& rules = shared_.Rules();
  // Going through AddTransaction raises the balance and also lists the reward in the next
  // "offer/list" answer.
  auto grant = [&](const std::string& transactionType, int coins) {
    FinishedTransaction t;
    t.Type = transactionType;
    t.Amount = coins;
    t.Currency = "coins";
    return AddTransaction(a, t);
  };
  if (type == "daily_reward") {
    // Once per UTC day; the coins reach the app as a "daily_reward" transaction.
    int64_t today = DayOf(clock_());
    if (a.LastDailyRewardDay == today) {
      return Answer(kPreofferwallTaskFailed, json{{"user", UserBlock(a)}}, "already claimed today");
    }
    // Set before the booking. If that fails, the 500 keeps the account from being saved, so the
    // day is not lost to the user.
    a.LastDailyRewardDay = today;
    if (!grant("daily_reward", rules.DailyRewardCoins))
      return Error(500, kErrorOccurred, "database");
  } else if (type == "app_rating") {
    if (a.AppRated)
      return Answer(kPreofferwallTaskFailed, json{{"user", UserBlock(a)}}, "already rated");
    a.AppRated = true;
    if (!grant("app_rating", rules.AppRatingCoins)) return Error(500, kErrorOccurred, "database");
  } else if (type == "facebook_like") {
    if (a.FacebookLiked) {
      return Answer(kPreofferwallTaskFailed, json{{"user", UserBlock(a)}}, "already liked");
    }
    // Just marks the like; unlike the rating, it books no coins.
    a.FacebookLiked = true;
  } else if (type != "fyber_daily_offer") {
    return BadForm("unknown task type");
  }
  return Answer(kPreofferwallTaskSuccessful, json{{"user", UserBlock(a)}});
}

ApiAnswer BackendApi::SeasonChallenge(Account& a, const ApiRequest& request, const std::string&) {
  if (request.Form.Get("email").empty()) {
    return Answer(kErrorOccurred, json{{"success", false}}, "email missing");
  }
  // Taking part holds for this month's season; joining again changes nothing.
  a.SeasonParticipating = true;
  // Activities reads participation from this claim, as the flag on the account carries no month.
  store_.ClaimPush(a.Id, SeasonClaim(DayOf(clock_())));
  return Answer(kOk, json{{"success", true}});
}

// Starts a run of slots or collects finished ones. The account's Converting figure and the rows in
// converter_slots go up and down together; the rows hold the times, the figure is what the app is
// told.
ApiAnswer BackendApi::ConverterAction(Account& a, const ApiRequest& request, const std::string&) {
  std::string action = request.Form.Get("action");
  auto count = request.Form.GetInt("count");
  if (!count || *count < 0 || *count > kMaxCount) return BadForm("count expected");
  int n = static_cast<int>(*count);
  auto answer = [&](int status, int successful, const std::string& message) {
    return Answer(status,
                  json{{"successful_actions", successful},
                       {"active_slots", a.Converting},
                       {"user", UserBlock(a)}},
                  message);
  };
  if (action == "earn_gold_mass_start") {
    // A run books its coins at the start, at the price of the diamond card of its size; each
    // converting slot yields one diamond once the card's time (less boosts) has passed.
    const GameRules::ConverterCard* card = shared_.Rules().ConverterCardFor(n);
    if (!card) return BadForm("no diamond card of that size");
    if (a.Coins < card->CoinRequirement) return answer(kNotEnoughCoins, 0, "not enough coins");
    // A positive converterRunSeconds_ replaces the duration of the card, whatever its size.
    const int64_t seconds =
        converterRunSeconds_ > 0 ? converterRunSeconds_ : int64_t{card->DurationInMinutes} * 60;
    if (!store_.AddConverterSlots(a.Id, n, clock_() + seconds))
      return Error(500, kErrorOccurred, "database");
    // Taken after the slots are stored, so a failure there leaves the balance untouched.
    a.Coins -= card->CoinRequirement;
    a.Converting += n;
    return answer(kOk, n, {});
  }
  if (action == "earn_gold_mass_end") {
    // An end collects at most as many slots as it names, and only those whose time has
    // passed. Slots counted before they carried a time are done.
    const int untimed = std::max(0, a.Converting - store_.ConverterSlotCount(a.Id));
    int collected = std::min(n, untimed);
    // Asks for what is still open after the untimed slots: with 4 named, 5 converting and 2
    // already collected the limit is 4 - 2 = 2. It cannot go below 0, because the untimed slots
    // are part of both figures.
    const std::optional<int> ready =
        store_.TakeReadyConverterSlots(a.Id, clock_(), std::min(n, a.Converting) - collected);
    if (!ready) return Error(500, kErrorOccurred, "database");
    collected += *ready;
    a.Converting -= collected;
    // One diamond per collected slot, counted in the balance and in the total.
    a.Gold += collected;
    a.TotalGold += collected;
    // The message is added when fewer slots than named were ready and some are still running.
    return answer(kOk, collected, collected < n && a.Converting > 0 ? "still converting" : "");
  }
  return BadForm("unknown action");
}

ApiAnswer BackendApi::EnergyRefillOffer(Account& a, const ApiRequest& request, const std::string&) {
  std::string kind = request.Form.Get("dummy_data");
  // "bar" raises the energy to the cap but leaves a higher value alone. "foo" changes nothing and
  // gets the same success status.
  if (kind == "bar") {
    // Asked after a finished offerwall or survey offer: the stand-in fills the energy up.
    if (a.Energy < shared_.Rules().EnergyCap) a.Energy = shared_.Rules().EnergyCap;
    a.EnergyStarted = 0;
  } else if (kind != "foo") {
    return BadForm("dummy_data expected");
  }
  return Answer(kEnergyRefilledSuccess, json{{"user", UserBlock(a)}});
}

// Books a transaction given by a form. It does not pass through Handle, so it locks, opens the
// batch, settles the energy and saves by itself, and the returns after Begin succeeded end the
// batch one way or the other.
ApiAnswer BackendApi::AddTestTransaction(const FormData& form) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto userId = form.GetInt("user_id");
  std::string type = form.Get("type");
  // "amount" is used when it is there, even if it is no number; "coins" is the name tried without
  // it.
  auto amount = form.Has("amount") ? form.GetInt("amount") : form.GetInt("coins");
  if (!userId || type.empty() || !amount || *amount < -kMaxAmount || *amount > kMaxAmount) {
    return BadForm("user_id, type and amount expected");
  }
  if (!store_.Begin()) return Error(500, kErrorOccurred, "database busy");
  auto account = store_.FindAccount(*userId);
  if (!account) {
    store_.Rollback();
    return Error(404, kErrorOccurred, "no such user");
  }
  SettleEnergy(*account, clock_());
  FinishedTransaction t;
  t.TransactionId = form.Get("transaction_id");
  t.Type = type;
  t.Amount = static_cast<int>(*amount);
  t.Currency = form.Get("currency", "coins");
  t.SubType = form.Get("sub_type");
  t.OfferId = form.Get("offer_id");
  t.Category = form.Get("category");
  // AddTransaction would draw an id too, but on its own copy. Drawing it here lets the answer show
  // the id that was booked.
  if (t.TransactionId.empty()) t.TransactionId = store_.NextTransactionId();
  if (!AddTransaction(*account, t)) {
    store_.Rollback();
    return Error(409, kErrorOccurred, "transaction id taken");
  }
  if (!store_.SaveAccount(*account) || !store_.Commit()) {
    store_.Rollback();
    return Error(500, kErrorOccurred, "database");
  }
  return Answer(kOk, json{{"transaction", TransactionJson(t)}, {"user", UserBlock(*account)}});
}

// Builds the reward without booking it. VideoUsage and PartnerVideoWatched both use it, so the
// reward is the same whichever report comes first.
FinishedTransaction BackendApi::VideoReward(const std::string& transactionId,
                                           const std::string& videoType) const {
  const GameRules& rules = shared_.Rules();
  FinishedTransaction t;
  // The partner's transaction id keeps a video from being credited twice.
  t.TransactionId = "video-" + transactionId;
  if (videoType == "EnergyDailyTask" || videoType == "EnergyRestore") {
    t.Type = videoType == "EnergyDailyTask" ? "fyber_video_energy_daily" : "fyber_video_energy";
    t.Currency = "energy";
    // The energy video is the day's video task: each pays the task's figure, which the game
    // shows, and the task itself books nothing on top.
    t.Amount = videoType == "EnergyDailyTask" ? rules.DailyVideoTaskEnergy : rules.VideoEnergy;
  } else if (videoType == "BoostConverterSlot") {
    t.Type = "fyber_boost";
    t.Currency = "coins";
    // The boost works through the transaction's type, on which AddTransaction shortens the slots;
    // no coins are paid.
    t.Amount = 0;
  } else {
    // These types differ in name but pay the same coins. A type not known here counts as a plain
    // "fyber_video".
    t.Type = videoType == "DailyReward"    ? "fyber_daily_reward"
             : videoType == "VideoMonthly" ? "fyber_video_monthly"
                                           : "fyber_video";
    t.Currency = "coins";
    t.Amount = rules.VideoCoins;
  }
  return t;
}

// The counterpart of VideoUsage for the partner's report. It also runs outside Handle, with its
// own lock and batch.
ApiAnswer BackendApi::PartnerVideoWatched(const FormData& form) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto userId = form.GetInt("user_id");
  const std::string transactionId = form.Get("_trans_id_");
  if (!userId || transactionId.empty()) return BadForm("user_id and _trans_id_ expected");
  const std::string key = std::to_string(*userId) + "/" + transactionId;
  const auto purpose = videoPurposes_.find(key);
  // The key is built from the parsed user id and so has the same form as in VideoUsage, or the two
  // reports would not meet.
  if (purpose == videoPurposes_.end()) {
    // The app's report of the purpose may still be on its way; the video is credited with it.
    watchedVideos_.insert(key);
    return Answer(kOk, json::object(), "waiting for the video's purpose");
  }
  const FinishedTransaction t = VideoReward(transactionId, purpose->second);
  if (!store_.Begin()) return Error(500, kErrorOccurred, "database busy");
  auto account = store_.FindAccount(*userId);
  // Authorize has not run here, so a deleted account has to be turned away explicitly.
  if (!account || account->Deleted) {
    store_.Rollback();
    return Error(404, kErrorOccurred, "no such user");
  }
  SettleEnergy(*account, clock_());
  if (!AddTransaction(*account, t)) {
    store_.Rollback();
    return Error(409, kErrorOccurred, "video already credited");
  }
  // Counted in the same batch as the reward, so the task's progress is undone if the rest fails.
  const bool counted = CountVideoTask(*account, purpose->second);
  if (!counted) {
    store_.Rollback();
    return Error(500, kErrorOccurred, "database");
  }
  if (!store_.SaveAccount(*account) || !store_.Commit()) {
    store_.Rollback();
    return Error(500, kErrorOccurred, "database");
  }
  // Removed once the commit is through. After a failure the purpose is still known, and a repeated
  // report from the partner can be credited. Should both reports come again later, the "video-" id
  // is taken and AddTransaction refuses it.
  videoPurposes_.erase(purpose);
  return Answer(kOk, json{{"transaction", TransactionJson(t)}, {"user", UserBlock(*account)}});
}

}  // namespace devserver
