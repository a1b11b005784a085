/*
 * Holds one fixed description per request type and answers lookups from it: the method, the path
 * and the form fields. Everything goes through Table(), which builds the list once; Find searches
 * it by type, and Path builds on Find to fill in an id. The data never changes after it is built,
 * so pointers and spans handed out stay usable while the program runs normally.
 */
#include "server/RequestTable.h"

#include <algorithm>

namespace com::ondrel::Velmora::Scripts::Server {

using CustomEnum::RequestType;
using M = RequestMethod;

namespace {

// The list is a local static, built on the first call, so other static initialisers can use it
// without depending on the order of source files.
const std::vector<RequestDefinition>& Table() {
  // A field with an empty text gets its value from the sender, while a filled one such as
  // "energy_medium" shows the fixed value. Field order follows the forms the channels build. Paths
  // may repeat, so only the type identifies an entry; types with the method None have an empty
  // path.
  static const std::vector<RequestDefinition> table = {
      {RequestType::UserRegister, M::Post, "users", {{"password", ""}}},
      {RequestType::PlayerCategories, M::Get, "quiz/categories", {}},
      {RequestType::BuyCategory, M::Post, "quiz/categories", {{"category", ""}}, true},
      {RequestType::FinishedOffers, M::Get, "offer/list", {}, false, true},
      {RequestType::QuizResult,
       M::Post,
       "quiz/finishes",
       {{"category", ""},
        {"correct_question_count", ""},
        {"total_question_count", ""},
        {"quiz_type", ""}},
       true},
      {RequestType::QuizQuit,
       M::Post,
       "quiz/finishes/aborts",
       {{"category", ""},
        {"correct_question_count", ""},
        {"total_question_count", ""},
        {"quiz_type", ""}},
       true},
      {RequestType::Activities, M::Get, "activities", {}},
      {RequestType::ShareInvite, M::Post, "invites/{id}", {{"type", ""}}},
      {RequestType::FyberVideoUsage,
       M::Post,
       "fybers/{id}/videos",
       {{"transaction_id", ""}, {"video_type", ""}}},
      {RequestType::AddConverterSlot, M::None, "", {}},
      {RequestType::StartConvertingGold, M::None, "", {}},
      {RequestType::EndConvertingGold, M::None, "", {}},
      {RequestType::RestoreEnergyWithCoins, M::Put, "user/energy", {{"package", "energy_medium"}}},
      {RequestType::PayoutRequest,
       M::Post,
       "payouts/requests",
       {{"email", ""},
        {"type", ""},
        {"value", ""},
        {"country_code", ""},
        {"utc_offset", ""},
        {"diamonds_to_cash", ""}},
       true},
      {RequestType::DeleteUser, M::Delete, "user", {}, true},
      {RequestType::AddFennmarkID, M::Put, "user/fennmark", {{"fennmark_id", ""}}},
      {RequestType::RewardedPush, M::Post, "pushes/rewards", {{"push_id", ""}}, true},
      {RequestType::SendQuizScore,
       M::Post,
       "quiz/scores",
       {{"score", ""}, {"email", ""}, {"category_id", ""}}},
      {RequestType::AppRating, M::Post, "preofferwalls/tasks", {{"type", "app_rating"}}},
      {RequestType::FyberDailyOffer,
       M::Post,
       "preofferwalls/tasks",
       {{"type", "fyber_daily_offer"}}},
      {RequestType::SendFirebaseID, M::Post, "firebases/connects", {{"firebase_id", ""}}},
      {RequestType::SeasonChallengeRegistration,
       M::Post,
       "seasons/challenges/participates",
       {{"email", ""}}},
      {RequestType::FacebookLike, M::Post, "preofferwalls/tasks", {{"type", "facebook_like"}}},
      {RequestType::StartConvertCoinsToDepotCoins, M::None, "", {}},
      {RequestType::StartMassConvertingGold,
       M::Post,
       "/actions",
       {{"action", "earn_gold_mass_start"}, {"count", ""}},
       true},
      {RequestType::EndMassConvertingGold,
       M::Post,
       "/actions",
       {{"action", "earn_gold_mass_end"}, {"count", ""}},
       true},
      {RequestType::RefillEnergyWithFutureFyberOffer,
       M::Post,
       "energies/refills/offers",
       {{"dummy_data", "foo"}}},
      {RequestType::RefillEnergyForCompletedFyberOffer,
       M::Post,
       "energies/refills/offers",
       {{"dummy_data", "bar"}}},
      {RequestType::DynamicBanner, M::Get, "/banner/active", {}, true},
      {RequestType::DailyReward, M::Post, "preofferwalls/tasks", {{"type", "daily_reward"}}, true},
  };
  return table;
}

}  // namespace

// The span refers to the static list and copies nothing.
std::span<const RequestDefinition> RequestTable::All() {
  return Table();
}

// Returns nullptr for a type without an entry, so callers must check before they use the result.
const RequestDefinition* RequestTable::Find(RequestType type) {
  const auto& table = Table();
  // A linear search that stops at the first match; a second entry for the same type would never be
  // found.
  auto it = std::find_if(table.begin(), table.end(),
                         [type](const RequestDefinition& d) { return d.Type == type; });
  return it == table.end() ? nullptr : &*it;
}

// FyberVideoUsage with id "42" turns "fybers/{id}/videos" into "fybers/42/videos". The id is
// inserted as given, without any escaping.
std::string RequestTable::Path(RequestType type, std::string_view id) {
  const RequestDefinition* definition = Find(type);
  // An unknown type gives an empty path, the same result as a listed type with the method None, so
  // an empty path alone does not tell the two apart.
  if (!definition) return {};
  // A copy, because the replacement below must not alter the shared entry.
  std::string path(definition->Path);
  // Only the first placeholder is replaced. A path without one is returned unchanged and the id is
  // ignored.
  if (const size_t at = path.find(IdPlaceholder); at != std::string::npos) {
    path.replace(at, IdPlaceholder.size(), id);
  }
  return path;
}

// The views point at string literals, so they can be kept without a copy.
std::string_view RequestTable::MethodName(RequestMethod method) {
  switch (method) {
    case RequestMethod::Get:
      return "GET";
    case RequestMethod::Post:
      return "POST";
    case RequestMethod::Put:
      return "PUT";
    case RequestMethod::Delete:
      return "DELETE";
    // None leaves the switch and yields an empty name, as does a value outside the enum. With no
    // default case, a compiler can warn when a new method is not handled here.
    case RequestMethod::None:
      break;
  }
  return {};
}

}  // namespace com::ondrel::Velmora::Scripts::Server
