// The few game rules the stand-in backend applies: start balances, quiz rewards, energy
// regeneration, prices of refills and conversions, daily tasks. Built-in values, overlaid by
// the authored rules file and by the matching keys of the tuning file, so both sides agree.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace devserver {

struct GameRules {
  // A new account's balances; its energy starts full. The coins must stay below the first-time
  // coin bar when the tuning names one, so the intro coin boost runs until the bar fills.
  int StartCoins = 200;
  int StartDiamonds = 0;
  int StartDepotCoins = 0;
  int StartSlots = 1;

  // Energy: one point per period up to the cap, on the server's clock.
  int EnergyCap = 10;
  int EnergyRefillSeconds = 600;

  // Coins per right answer of a category quiz (which costs one energy point); the daily
  // special quizzes pay the factor more and cost no energy. A category quiz without energy
  // pays nothing.
  int CoinsPerCorrectAnswer = 10;
  int SpecialQuizRewardFactor = 2;

  // Price of "user/energy", which fills the energy up to the cap.
  int CoinsCostsForEnergyRefill = 25;
  // The tuning file's diamond cards: a run of DiamondOutcome diamonds costs CoinRequirement
  // and takes DurationInMinutes.
  struct ConverterCard {
    int CoinRequirement = 0;
    int DiamondOutcome = 0;
    int DurationInMinutes = 0;
  };
  std::vector<ConverterCard> ConverterCards;
  // The first card of a run of that many diamonds; none when no card yields that many.
  const ConverterCard* ConverterCardFor(int diamonds) const;
  // Minutes a converter boost takes off every running slot.
  int ConverterBoostMinutes = 10;
  // Price of a category that the quiz content does not price.
  int DefaultCategoryPrice = 100;

  // Daily and monthly tasks.
  int DailyQuizTaskCount = 1;
  int DailyQuizTaskCoins = 50;
  int DailyRewardCoins = 50;
  // The daily invite task's reward.
  int InviteCoins = 100;
  // What the inviter gets for every friend who joins (an "invite_success" transaction).
  int InviteSuccessCoins = 50;
  // Monthly tasks; a count of 0 leaves the task out of the month.
  int MonthlyQuizTaskCount = 20;
  int MonthlyQuizTaskCoins = 500;
  int MonthlyVideoTaskCount = 10;
  int MonthlyVideoTaskCoins = 200;
  // Energy the daily video task pays.
  int DailyVideoTaskEnergy = 1;
  // Questions of one category a player may see per UTC day before it cools down.
  int DailyQuestionsPerCategory = 30;

  // The least time a new quiz round takes: its start countdown and a verdict per question. A
  // finish that follows an abort of the same category and quiz type sooner than a new round
  // of its questions could be played is the aborted round's own, and is refused.
  int MinRoundSeconds = 3;
  int MinSecondsPerQuestion = 2;

  // The rating task's reward, as the rating widget shows it.
  int AppRatingCoins = 25;
  // A rewarded video watched to its end: coins, or energy points for an energy video.
  int VideoCoins = 20;
  int VideoEnergy = 2;
  int GiftPushCoins = 50;
  // The coin bar of a first-time player ("FtuCoinBarMaxShared" of the tuning, 0 while it names
  // none): the intro coin boost ends once the coins reach it.
  int FirstTimeCoinBarMax = 0;

  // Reads the authored rules (keys named as the fields above) and then the tuning object's
  // "EnergyCapStandard", "EnergyRefillDurationInSeconds", "CoinsCostsForEnergyRefill",
  // "ConverterBoostReductionInMinutes", "RateAppTaskCoinReward", "ShareInviteRewardInCoins" and
  // "FtuCoinBarMaxShared", and its "DiamondCardData" rows. The figures the game shows come from
  // the tuning alone: the converter's prices, times and boost, the rating and the invite
  // rewards, and the first-time coin bar that a new account's coins must stay below.
  // Missing or unusable keys keep their values; each dropped key is added to `dropped`.
  void Apply(const nlohmann::json& rules, std::vector<std::string>* dropped);
  void ApplyTuning(const nlohmann::json& tuning, std::vector<std::string>* dropped);
};

}  // namespace devserver
