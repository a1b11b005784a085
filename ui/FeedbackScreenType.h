// Identity of every dialog of the app. The numbers are those of the authored dialog records;
// 21 to 26 and 66 to 70 are kept free. The names are also matched as text (sounds, records).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace com::ondrel::Velmora::UI {

enum class FeedbackScreenType : int {
  None = 0,
  StartQuiz = 1,
  CancelQuiz = 2,
  DailyReward = 3,
  CategoryPurchaseAsk = 4,
  Quizzer = 5,
  CategoryPurchaseSuccess = 6,
  AppOffer = 7,
  NotEnoughEnergy = 8,
  QuizOfTheDay = 9,
  CategoryOfTheDay = 10,
  NotEnoughCoins = 11,
  ChooseCategory = 12,
  CategoryCooldown = 13,
  CategoryPurchaseFailure = 14,
  PayoutEnterEmail = 15,
  BoostSuccessfullyAskUpgrade = 16,
  BoostSuccessfullyMaxUpgraded = 17,
  SlotSuccessfullyUnlocked = 18,
  PayoutRequestSuccess = 19,
  PayoutRequestFailure = 20,
  DailyTasksAvailable = 27,
  PermanentlyDeleteUserAccount = 28,
  InternetConnectionLost = 29,
  ForceAppUpdate = 30,
  UserAccountDeletedSuccessfully = 31,
  UserAccountNotFound = 32,
  StartQuizNoEnergy = 33,
  NoMoreVideos = 34,
  TutorialWelcome = 35,
  TutorialAboutHomeScreen = 36,
  TutorialGoToQuiztime = 37,
  TutorialAboutQuiztime = 38,
  TutorialAboutEnergy = 39,
  TutorialGoToBank = 40,
  TutorialAboutBank = 41,
  TutorialAboutSlotUnlocking = 42,
  TutorialAboutSlotBoosting = 43,
  TutorialGoToVouchers = 44,
  TutorialGoToEarnCoins = 45,
  TutorialBoostSuccessfully = 46,
  TutorialAboutEarnCoins = 47,
  AskToActivateNotifications = 48,
  NotEnoughDiamonds = 49,
  TutorialCompleted = 50,
  InfluencerQuizFinished = 51,
  InfluencerQuizJoin = 52,
  AppRating = 53,
  OutOfCoins = 54,
  FyberOfferDelay = 55,
  FyberDailyTaskOffer = 56,
  CategoryOfTheDayNotOwned = 57,
  SeasonChallengeProgress = 58,
  SeasonChallengeRegister = 59,
  ServerError = 60,
  SeasonChallengeRegisterSuccess = 61,
  FacebookLike = 62,
  TutorialUnlockDiamondCard = 63,
  TutorialCoinCapReached = 64,
  CoinBoostActive = 65,
  NotEnoughDiamondsPayout = 71,
  NotEnoughCoinsConverter = 72,
  ConverterFinished = 73,
  ConverterBoostFyberOffer = 74,
  ConverterBoostSurveyOffer = 75,
  EnergyEmptyOffer = 76,
  EnergyDrainingOffer = 77,
  EnergyRefilled = 78,
  FyberOfferUsed = 79,
};

// "StartQuiz" for StartQuiz; the number in decimal for a value without a name.
std::string FeedbackScreenTypeName(FeedbackScreenType type);
std::optional<FeedbackScreenType> FeedbackScreenTypeFromName(std::string_view name);

}  // namespace com::ondrel::Velmora::UI
