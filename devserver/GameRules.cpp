/*
 * Overlays the built-in rule values with whole numbers from two JSON objects, the authored rules
 * and the tuning, and looks up converter cards by their yield. Both overlays go through ReadInt,
 * which writes a field only once its type and range are accepted, so a refused key leaves the
 * earlier value standing. EnergyCap, EnergyRefillSeconds and CoinsCostsForEnergyRefill can be set
 * by either method, so the later call decides them. The card list is replaced as a whole, not
 * merged.
 */
#include "devserver/GameRules.h"

#include <utility>

namespace devserver {
namespace {

// The pointer to member lets one loop read every row; the name is both the JSON key and the text
// reported as dropped.
struct Field {
  const char* name;
  int GameRules::*member;
  int minimum;
};

// Every rule with the smallest value that keeps the arithmetic sound (a period or cap of 0
// would stall regeneration).
constexpr Field kFields[] = {
    {"StartCoins", &GameRules::StartCoins, 0},
    {"StartDiamonds", &GameRules::StartDiamonds, 0},
    {"StartDepotCoins", &GameRules::StartDepotCoins, 0},
    {"StartSlots", &GameRules::StartSlots, 0},
    {"EnergyCap", &GameRules::EnergyCap, 1},
    {"EnergyRefillSeconds", &GameRules::EnergyRefillSeconds, 1},
    {"CoinsPerCorrectAnswer", &GameRules::CoinsPerCorrectAnswer, 0},
    {"SpecialQuizRewardFactor", &GameRules::SpecialQuizRewardFactor, 0},
    {"CoinsCostsForEnergyRefill", &GameRules::CoinsCostsForEnergyRefill, 0},
    {"DefaultCategoryPrice", &GameRules::DefaultCategoryPrice, 0},
    {"DailyQuizTaskCount", &GameRules::DailyQuizTaskCount, 1},
    {"DailyQuizTaskCoins", &GameRules::DailyQuizTaskCoins, 0},
    {"DailyRewardCoins", &GameRules::DailyRewardCoins, 0},
    {"InviteCoins", &GameRules::InviteCoins, 0},
    {"MonthlyQuizTaskCount", &GameRules::MonthlyQuizTaskCount, 0},
    {"MonthlyQuizTaskCoins", &GameRules::MonthlyQuizTaskCoins, 0},
    {"MonthlyVideoTaskCount", &GameRules::MonthlyVideoTaskCount, 0},
    {"MonthlyVideoTaskCoins", &GameRules::MonthlyVideoTaskCoins, 0},
    {"DailyVideoTaskEnergy", &GameRules::DailyVideoTaskEnergy, 0},
    {"DailyQuestionsPerCategory", &GameRules::DailyQuestionsPerCategory, 1},
    {"MinRoundSeconds", &GameRules::MinRoundSeconds, 0},
    {"MinSecondsPerQuestion", &GameRules::MinSecondsPerQuestion, 0},
    {"VideoCoins", &GameRules::VideoCoins, 0},
    {"VideoEnergy", &GameRules::VideoEnergy, 0},
    {"GiftPushCoins", &GameRules::GiftPushCoins, 0},
};

// A missing key counts as success and leaves *out alone. With a minimum of 1, a stored 0 returns
// false and 1 is written.
bool ReadInt(const nlohmann::json& object, const char* key, int minimum, int* out) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_number_integer()) return false;
  long long value = it->get<long long>();
  // The upper bound fits a 32-bit int, so the cast below loses nothing. An unsigned number too
  // large for long long turns negative and fails the minimum.
  if (value < minimum || value > 1000000000LL) return false;
  *out = static_cast<int>(value);
  return true;
}

}  // namespace

void GameRules::Apply(const nlohmann::json& rules, std::vector<std::string>* dropped) {
  if (!rules.is_object()) return;
  for (const Field& field : kFields) {
    if (!ReadInt(rules, field.name, field.minimum, &(this->*field.member)) && dropped) {
      dropped->push_back(field.name);
    }
  }
}

void GameRules::ApplyTuning(const nlohmann::json& tuning, std::vector<std::string>* dropped) {
  if (!tuning.is_object()) return;
  const std::pair<const char*, int GameRules::*> keys[] = {
      {"EnergyCapStandard", &GameRules::EnergyCap},
      {"EnergyRefillDurationInSeconds", &GameRules::EnergyRefillSeconds},
      {"CoinsCostsForEnergyRefill", &GameRules::CoinsCostsForEnergyRefill},
      {"ConverterBoostReductionInMinutes", &GameRules::ConverterBoostMinutes},
      {"RateAppTaskCoinReward", &GameRules::AppRatingCoins},
      {"ShareInviteRewardInCoins", &GameRules::InviteSuccessCoins},
      {"FtuCoinBarMaxShared", &GameRules::FirstTimeCoinBarMax},
  };
  for (const auto& [key, member] : keys) {
    // For the two energy fields this repeats the floor in kFields. For the coin bar, 0 already
    // means that there is none, so a 0 in the tuning is reported instead of stored.
    const bool period = member == &GameRules::EnergyCap ||
                        member == &GameRules::EnergyRefillSeconds ||
                        member == &GameRules::FirstTimeCoinBarMax;
    int minimum = period ? 1 : 0;
    if (!ReadInt(tuning, key, minimum, &(this->*member)) && dropped) dropped->push_back(key);
  }
  auto cards = tuning.find("DiamondCardData");
  if (cards == tuning.end()) return;
  if (!cards->is_array()) {
    if (dropped) dropped->push_back("DiamondCardData");
    return;
  }
  // Clearing waits for the array check: a missing or malformed list keeps the earlier cards, while
  // an empty array removes them all.
  ConverterCards.clear();
  for (const auto& row : *cards) {
    ConverterCard card;
    if (!row.is_object() || !ReadInt(row, "CoinRequirement", 0, &card.CoinRequirement) ||
        !ReadInt(row, "DiamondOutcome", 1, &card.DiamondOutcome) ||
        !ReadInt(row, "DurationInMinutes", 0, &card.DurationInMinutes)) {
      // Reported once per bad row; the rows after it are still read.
      if (dropped) dropped->push_back("DiamondCardData");
      continue;
    }
    // ReadInt accepts a row without DiamondOutcome and leaves it at 0, so that row is skipped here
    // without a report.
    if (card.DiamondOutcome > 0) ConverterCards.push_back(card);
  }
}

// The pointer leads into ConverterCards and dangles once ApplyTuning refills the list.
const GameRules::ConverterCard* GameRules::ConverterCardFor(int diamonds) const {
  for (const ConverterCard& card : ConverterCards)
    if (card.DiamondOutcome == diamonds) return &card;
  return nullptr;
}

}  // namespace devserver
