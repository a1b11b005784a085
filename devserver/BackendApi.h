// The stand-in for the game's backend API: every request path the app sends, answered in the
// backend's envelope {"status", "data", "message"} with the least game rules a real run
// needs. Registered calls must carry "auth-key" = "auth-" + user id + "-" + password.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "devserver/AccountStore.h"
#include "devserver/FormData.h"
#include "devserver/SharedData.h"

namespace devserver {

struct ApiRequest {
  std::string Method;  // "GET", "POST", "PUT", "DELETE"
  // The path below the API's base, without leading, trailing or doubled slashes
  // ("users", "banner/active", "fybers/7/videos").
  std::string Path;
  bool HasAuthKey = false;
  std::string AuthKey;
  FormData Form;
  // "http://host:port" as the app reached the server; banner picture addresses start with it.
  std::string PublicBase;
};

struct ApiAnswer {
  int Code = 200;
  nlohmann::json Body;
};

class BackendApi {
 public:
  using Clock = std::function<int64_t()>;  // Unix seconds

  BackendApi(AccountStore& store, const SharedData& shared, Clock clock);

  ApiAnswer Handle(const ApiRequest& request);

  // Every converter run lasts this many seconds instead of its card's minutes (boosts still
  // take their minutes off); 0 keeps the cards' times.
  void SetConverterRunSeconds(int seconds) { converterRunSeconds_ = seconds; }

  // Test support: adds a finished transaction for a user and books its amount into the
  // balance of its currency. Form: "user_id", "type", "amount" (or "coins"), optional
  // "currency" ("coins" when absent), "transaction_id", "sub_type", "offer_id", "category".
  ApiAnswer AddTestTransaction(const FormData& form);

  // The video partner's report of a rewarded video watched to its end. Form: "user_id" and
  // "_trans_id_" (the id the app reported with the video's purpose). Books the purpose's
  // reward as a finished transaction: energy for an energy video, coins otherwise, a converter
  // boost for a boost video.
  ApiAnswer PartnerVideoWatched(const FormData& form);

  // Collapses doubled slashes and trims slashes at both ends ("/actions" after a base ending
  // in "/" arrives as "//actions").
  static std::string NormalizePath(const std::string& path);

 private:
  struct Route;
  using Handler = ApiAnswer (BackendApi::*)(Account&, const ApiRequest&, const std::string& arg);

  ApiAnswer Register(const ApiRequest& request);
  bool Authorize(const ApiRequest& request, Account* account);
  void SettleEnergy(Account& account, int64_t now) const;
  void SpendEnergy(Account& account, int64_t now) const;
  nlohmann::json UserBlock(const Account& account) const;
  ApiAnswer Answer(int status, nlohmann::json data, const std::string& message = {}) const;
  std::string DailyQuizCategory(int64_t day) const;
  bool AddTransaction(Account& account, FinishedTransaction transaction);
  // A completed task's reward as a finished "daily_task" transaction of that sub-type.
  bool BookTaskReward(Account& account, const std::string& subType, int amount,
                      const std::string& currency);
  // One step of a task counted in a period; the step that reaches count books its reward.
  bool CountTask(Account& account, const std::string& period, const std::string& task, int count,
                 const std::string& subType, int amount, const std::string& currency);
  // A credited video of a task's purpose counts on that task.
  bool CountVideoTask(Account& account, const std::string& videoType);
  // The quiz category of the stand-in's season; empty without one.
  std::string SeasonCategory() const;
  // The month's finished quizzes outside the tutorial (of the season's category, when there is
  // one), up to that day.
  int MonthQuizzes(int64_t userId, int64_t day);
  // The finished transaction a watched video of that purpose ("video_type") earns.
  FinishedTransaction VideoReward(const std::string& transactionId, const std::string& videoType) const;

  ApiAnswer GetCategories(Account&, const ApiRequest&, const std::string&);
  ApiAnswer BuyCategory(Account&, const ApiRequest&, const std::string&);
  ApiAnswer GetFinishedOffers(Account&, const ApiRequest&, const std::string&);
  ApiAnswer FinishQuiz(Account&, const ApiRequest&, const std::string&);
  ApiAnswer AbortQuiz(Account&, const ApiRequest&, const std::string&);
  ApiAnswer QuizResult(Account&, const ApiRequest&, bool isQuit);
  ApiAnswer QuizScore(Account&, const ApiRequest&, const std::string&);
  ApiAnswer Activities(Account&, const ApiRequest&, const std::string&);
  ApiAnswer Banners(Account&, const ApiRequest&, const std::string&);
  ApiAnswer Invite(Account&, const ApiRequest&, const std::string&);
  ApiAnswer VideoUsage(Account&, const ApiRequest&, const std::string&);
  ApiAnswer RestoreEnergyWithCoins(Account&, const ApiRequest&, const std::string&);
  ApiAnswer Payout(Account&, const ApiRequest&, const std::string&);
  ApiAnswer DeleteUser(Account&, const ApiRequest&, const std::string&);
  ApiAnswer Fennmark(Account&, const ApiRequest&, const std::string&);
  ApiAnswer GiftPush(Account&, const ApiRequest&, const std::string&);
  ApiAnswer FirebaseConnect(Account&, const ApiRequest&, const std::string&);
  ApiAnswer PreOfferwallTask(Account&, const ApiRequest&, const std::string&);
  ApiAnswer SeasonChallenge(Account&, const ApiRequest&, const std::string&);
  ApiAnswer ConverterAction(Account&, const ApiRequest&, const std::string&);
  ApiAnswer EnergyRefillOffer(Account&, const ApiRequest&, const std::string&);

  AccountStore& store_;
  const SharedData& shared_;
  Clock clock_;
  int converterRunSeconds_ = 0;
  // Handlers run on the HTTP server's thread pool; one request at a time keeps every
  // read-and-book step whole.
  std::mutex mutex_;
  // Video transaction id to the purpose the app reported ("video_type"), until the partner
  // reports the video watched.
  std::map<std::string, std::string> videoPurposes_;
  // Videos the partner reported watched before the app reported their purpose.
  std::set<std::string> watchedVideos_;
  // When each (account, category, quiz type) round was last aborted, in Unix seconds.
  std::map<std::tuple<int64_t, std::string, std::string>, int64_t> abortedRounds_;
};

}  // namespace devserver
