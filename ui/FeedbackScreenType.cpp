/*
 * Translates dialog types to their text names and back, using one table of value and name pairs
 * for both directions. Each lookup walks the table from the top and stops at the first match, so
 * the two functions stay in step as long as a row is right. They differ on a miss: the value
 * lookup falls back to the number as text, while the name lookup answers with an empty optional.
 * The table is constant, so no call order matters.
 */
#include "ui/FeedbackScreenType.h"

#include <array>
#include <utility>

namespace com::ondrel::Velmora::UI {

namespace {

using T = FeedbackScreenType;
// Kept by hand beside the enumeration: a new type without a row still compiles, but it prints as a
// number and cannot be found by name. Rows are matched by value and not by position, so the gaps
// in the numbering need no filler rows.
constexpr std::pair<T, const char*> kNames[] = {
    {T::None, "None"},
    {T::StartQuiz, "StartQuiz"},
    {T::CancelQuiz, "CancelQuiz"},
    {T::DailyReward, "DailyReward"},
    {T::CategoryPurchaseAsk, "CategoryPurchaseAsk"},
    {T::Quizzer, "Quizzer"},
    {T::CategoryPurchaseSuccess, "CategoryPurchaseSuccess"},
    {T::AppOffer, "AppOffer"},
    {T::NotEnoughEnergy, "NotEnoughEnergy"},
    {T::QuizOfTheDay, "QuizOfTheDay"},
    {T::CategoryOfTheDay, "CategoryOfTheDay"},
    {T::NotEnoughCoins, "NotEnoughCoins"},
    {T::ChooseCategory, "ChooseCategory"},
    {T::CategoryCooldown, "CategoryCooldown"},
    {T::CategoryPurchaseFailure, "CategoryPurchaseFailure"},
    {T::PayoutEnterEmail, "PayoutEnterEmail"},
    {T::BoostSuccessfullyAskUpgrade, "BoostSuccessfullyAskUpgrade"},
    {T::BoostSuccessfullyMaxUpgraded, "BoostSuccessfullyMaxUpgraded"},
    {T::SlotSuccessfullyUnlocked, "SlotSuccessfullyUnlocked"},
    {T::PayoutRequestSuccess, "PayoutRequestSuccess"},
    {T::PayoutRequestFailure, "PayoutRequestFailure"},
    {T::DailyTasksAvailable, "DailyTasksAvailable"},
    {T::PermanentlyDeleteUserAccount, "PermanentlyDeleteUserAccount"},
    {T::InternetConnectionLost, "InternetConnectionLost"},
    {T::ForceAppUpdate, "ForceAppUpdate"},
    {T::UserAccountDeletedSuccessfully, "UserAccountDeletedSuccessfully"},
    {T::UserAccountNotFound, "UserAccountNotFound"},
    {T::StartQuizNoEnergy, "StartQuizNoEnergy"},
    {T::NoMoreVideos, "NoMoreVideos"},
    {T::TutorialWelcome, "TutorialWelcome"},
    {T::TutorialAboutHomeScreen, "TutorialAboutHomeScreen"},
    {T::TutorialGoToQuiztime, "TutorialGoToQuiztime"},
    {T::TutorialAboutQuiztime, "TutorialAboutQuiztime"},
    {T::TutorialAboutEnergy, "TutorialAboutEnergy"},
    {T::TutorialGoToBank, "TutorialGoToBank"},
    {T::TutorialAboutBank, "TutorialAboutBank"},
    {T::TutorialAboutSlotUnlocking, "TutorialAboutSlotUnlocking"},
    {T::TutorialAboutSlotBoosting, "TutorialAboutSlotBoosting"},
    {T::TutorialGoToVouchers, "TutorialGoToVouchers"},
    {T::TutorialGoToEarnCoins, "TutorialGoToEarnCoins"},
    {T::TutorialBoostSuccessfully, "TutorialBoostSuccessfully"},
    {T::TutorialAboutEarnCoins, "TutorialAboutEarnCoins"},
    {T::AskToActivateNotifications, "AskToActivateNotifications"},
    {T::NotEnoughDiamonds, "NotEnoughDiamonds"},
    {T::TutorialCompleted, "TutorialCompleted"},
    {T::InfluencerQuizFinished, "InfluencerQuizFinished"},
    {T::InfluencerQuizJoin, "InfluencerQuizJoin"},
    {T::AppRating, "AppRating"},
    {T::OutOfCoins, "OutOfCoins"},
    {T::FyberOfferDelay, "FyberOfferDelay"},
    {T::FyberDailyTaskOffer, "FyberDailyTaskOffer"},
    {T::CategoryOfTheDayNotOwned, "CategoryOfTheDayNotOwned"},
    {T::SeasonChallengeProgress, "SeasonChallengeProgress"},
    {T::SeasonChallengeRegister, "SeasonChallengeRegister"},
    {T::ServerError, "ServerError"},
    {T::SeasonChallengeRegisterSuccess, "SeasonChallengeRegisterSuccess"},
    {T::FacebookLike, "FacebookLike"},
    {T::TutorialUnlockDiamondCard, "TutorialUnlockDiamondCard"},
    {T::TutorialCoinCapReached, "TutorialCoinCapReached"},
    {T::CoinBoostActive, "CoinBoostActive"},
    {T::NotEnoughDiamondsPayout, "NotEnoughDiamondsPayout"},
    {T::NotEnoughCoinsConverter, "NotEnoughCoinsConverter"},
    {T::ConverterFinished, "ConverterFinished"},
    {T::ConverterBoostFyberOffer, "ConverterBoostFyberOffer"},
    {T::ConverterBoostSurveyOffer, "ConverterBoostSurveyOffer"},
    {T::EnergyEmptyOffer, "EnergyEmptyOffer"},
    {T::EnergyDrainingOffer, "EnergyDrainingOffer"},
    {T::EnergyRefilled, "EnergyRefilled"},
    {T::FyberOfferUsed, "FyberOfferUsed"},
};

}  // namespace

std::string FeedbackScreenTypeName(FeedbackScreenType type) {
  for (const auto& [value, name] : kNames) {
    if (value == type) return name;
  }
  // A number from the free ranges, such as 21 cast to the type, has no row and comes back as "21".
  return std::to_string(static_cast<int>(type));
}

std::optional<FeedbackScreenType> FeedbackScreenTypeFromName(std::string_view name) {
  for (const auto& [value, text] : kNames) {
    // Compares the characters, not the pointers, and letter case counts: "StartQuiz" is found,
    // "startquiz" is not.
    if (name == text) return value;
  }
  // Differs from finding "None", which yields a filled optional holding None. Decimal text such as
  // "21" also ends here, so the number fallback of FeedbackScreenTypeName does not read back
  // through this function.
  return std::nullopt;
}

}  // namespace com::ondrel::Velmora::UI
