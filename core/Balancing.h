// The tuning values: one record that every subsystem reads through Balancing::Instance. It
// starts with built-in values, is replaced once per launch from the downloaded tuning file
// (keys are the field names, misspellings included) and announces that with OnBalancingUpdated.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/EngineValueFields.h"
#include "economy/DiamondCardData.h"
#include "economy/RegionPayout.h"
#include "economy/Reward.h"
#include "economy/Sale.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector.h"
#include "offers/InfluencerData.h"
#include "offers/OfferwallCategoryEntries.h"
#include "offers/OfferwallController.h"
#include "offers/OfferwallEntry.h"
#include "offers/PreOfferwallController.h"
#include "offers/SeasonChallengeData.h"
#include "offers/UIOfferCallButton.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"

namespace com::ondrel::Velmora {

// Every key of the tuning file, in the file's order, with its built-in value. Kept apart from
// the component so that a fresh set of built-in values can be mapped and copied over at once.
class BalancingValues {
 public:
  BalancingValues();

  // General
  bool EditorIsIosDevice = false;
  bool ForceUpdate = false;
  bool isSRDebugEnabled = false;
  std::string BalancingVersion;

  // Server
  std::string BackendServerUrl;
  std::string DevBackendServerUrl;
  std::string TimeServerUrl;
  std::vector<std::string> ShareServerUrlPool;

  // Settings
  std::string PrivacyUrl;
  std::string TermsAndConditionsUrl;
  std::string LegalNoticeUrl;
  std::string SupportUrl;
  std::string ReportProblemUrl;
  std::string FacebookSupportUrl;

  // Happy Hours
  int HappyHoursStart = 0;
  int HappyHoursEnd = 0;
  int HappyHoursBoostValue = 50;
  std::vector<Offerwall::OfferwallEntry> HappyHourOffers;

  // Currency Converter
  int ConverterBoostReductionInMinutes = 10;

  // Diamond Cards
  std::vector<com::ondrel::Velmora::DiamondCardData> DiamondCardData;

  // Payout
  bool PayoutRegionFallbackIfUserRegionNotDefined = true;
  std::vector<Payout::RegionPayout> Payouts;
  int PayoutLockDurationInMinutes = 7200;
  bool IsPayoutSafeAvailable = true;
  int PayoutSafeFreeGold = 50;
  int PayoutSafeUsageLimit = 1;
  engine::Vector2 ValidateOffers{1, 0};
  bool VerifyDevice = true;

  // DailyNotifications
  int NotificationStartDayAfterClose = 0;
  int NotificationDuringTheWeekFireTimeHour = 19;
  int NotificationDuringTheWeekFireTimeMinute = 0;
  int NotificationWeekendFireTimeHour = 14;
  int NotificationWeekendFireTimeMinute = 0;
  int NotificationFireDayDistance = 1;

  // DailyReward
  int DailyRewardInCoins = 10;
  int DailyRewardNotificationHour = 16;
  int DailyRewardInappReminderEveryNHours = 10000;
  bool ShowVideoAfterDailyRewardIOS = false;
  bool ShowVideoAfterDailyRewardAndroid = true;

  // Invite Friends
  int ShareInviteRewardInCoins = 50;
  int ShareInviteRewardCountLimit = 10;

  // OneSignal
  std::string OneSignalAppId = "NOT_SET";

  // Offerwall
  int MinSecondsToUpdateOffersOnHomeScreenOpen = 60;
  bool PreOfferwallEnabled = false;
  bool SortOffers = true;
  std::optional<Offerwall::OfferwallCategoryEntries> OfferwallOfferHorizontalAreasAndroid;
  std::optional<Offerwall::OfferwallCategoryEntries> OfferwallOfferVerticalAreasAndroid;
  std::optional<Offerwall::OfferwallCategoryEntries> OfferwallOfferHorizontalAreasIOS;
  std::optional<Offerwall::OfferwallCategoryEntries> OfferwallOfferVerticalAreasIOS;
  std::optional<std::vector<Offerwall::OfferwallController::OfferwallEntryReward>>
      OfferwallEntryReward;
  std::vector<Offerwall::PreOfferwallController::LockedPreOfferwallTask> PreOfferwallLockTimes;
  std::vector<std::string> TavrinCountriesWhiteList;
  std::vector<std::string> SprellowCountriesWhiteList;
  int HoursTillUsedAppOffersGetAvailableAgain = 72;
  bool FyberAppOffersEnabled = true;
  bool AyetStudiosAppOffersEnabled = true;
  int TapResearchMinValueForEnergyRefill = 10;

  // Season Challenge
  bool IsSeasonChallangeEnabled = true;
  int SeasonChallengeMaxTicketCap = 30;
  int SeasonChallengeNotificationFireHour = 8;
  std::string SeasonChallengeConditionOfParticipationUrl;
  int SeasonChallengeLotteryMinUpdateIntervallInSeconds = 1800;
  bool SeasonChallengeUpdateLotteryOnlyIfRequired = true;
  bool SeasonChallengeUpdateForcedOnAppStart = false;

  // Share Invite
  bool EnableFacebookShare = false;
  bool EnableInstagramShare = true;
  bool EnableWhatsAppShare = true;
  bool EnableNativeShare = true;
  bool EnableCopyToClipboardShare = true;

  // Privacy Policy & General Terms and Conditions
  int LatestPrivacyPolicyVersion = 1;
  int LatestGeneralTermsAndConditionsVersion = 1;

  // Quiz
  int QuestionsPerQuiz = 10;
  std::vector<int> RewardedVideoAfterQuizQuestion;
  bool ShowInterstitialAfterQuizClosed = false;
  int RequestNewBannerAdAfterXQuizQuestions = 3;
  bool ShowBannerAdInQuiz = false;
  int QuizOfTheDayVisualRewardFactor = 2;
  int QuizCategoryOfTheDayVisualRewardFactor = 2;
  bool ShowQuestionResultPage = false;

  // Tutorial
  bool IsTutorialEnabled = true;
  std::string OneTimeTutorialConverterCoinGiftHash = "5f1c0e7a9b3d2c4e6a8b0d1f3e5c7a9b2d4f6e8a";

  // Localization
  std::vector<std::string> SupportedLanguages;

  // Influencer
  std::vector<com::ondrel::Velmora::InfluencerData> InfluencerData;

  // Ads
  bool ShowBannerAdsOnIPad = false;

  // Energy
  int CoinsCostsForEnergyRefill = 25;
  int EnergyRefillDurationInSeconds = 1800;
  int MaxEnergyAmount = 5;
  int EnergyUpgradeCapLevel1 = 10;
  int EnergyBoostPackLevel1Amount = 20;

  // Tasks
  bool RateAppTaskActive = false;
  int RateAppTaskCoinReward = 25;
  bool FacebookLikeTaskActive = false;
  int SharedFacebookLikeTaskCoinReward = 5;

  // Retention
  int SwitchHomeScreenBannerPosAfterNDays = 7;

  // Energy Saving Mode
  int LimitFrameRate = 30;
  int EnergySavingModeLimitFrameRate = 15;

  // Fyber Daily Tasks
  bool FyberDailyTaskActive = true;
  int FyberDailyTaskCoinReward = 25;
  engine::Vector2 FyberDailyTasAppRewardRange{0, 400};
  int AyeTStudiosConversionRate = 320;

  // Season Challenge (second group)
  bool IsSeasonChallengeEnabled = false;
  std::vector<SeasonChallengeData> SeasonChallenges;

  // Coin Boost in FTU
  int FtuCoinBarMaxShared = 100;
  int BoostModeCoinFactor = 10;

  // Energy cap
  int EnergyCapStandard = 5;

  // Sales and Giphy
  bool ShowSalesForPurchasedItems = true;
  std::string GiphyKey;
  bool ShowGiphy = true;
  std::vector<Sale> Sales;
};

// Every field is a key of the tuning file.
VELMORA_JSON_RECORD(
    BalancingValues, EditorIsIosDevice, ForceUpdate, isSRDebugEnabled, BalancingVersion,
    BackendServerUrl, DevBackendServerUrl, TimeServerUrl, ShareServerUrlPool, PrivacyUrl,
    TermsAndConditionsUrl, LegalNoticeUrl, SupportUrl, ReportProblemUrl, FacebookSupportUrl,
    HappyHoursStart, HappyHoursEnd, HappyHoursBoostValue, HappyHourOffers,
    ConverterBoostReductionInMinutes, DiamondCardData, PayoutRegionFallbackIfUserRegionNotDefined,
    Payouts, PayoutLockDurationInMinutes, IsPayoutSafeAvailable, PayoutSafeFreeGold,
    PayoutSafeUsageLimit, ValidateOffers, VerifyDevice, NotificationStartDayAfterClose,
    NotificationDuringTheWeekFireTimeHour, NotificationDuringTheWeekFireTimeMinute,
    NotificationWeekendFireTimeHour, NotificationWeekendFireTimeMinute, NotificationFireDayDistance,
    DailyRewardInCoins, DailyRewardNotificationHour, DailyRewardInappReminderEveryNHours,
    ShowVideoAfterDailyRewardIOS, ShowVideoAfterDailyRewardAndroid, ShareInviteRewardInCoins,
    ShareInviteRewardCountLimit, OneSignalAppId, MinSecondsToUpdateOffersOnHomeScreenOpen,
    PreOfferwallEnabled, SortOffers, OfferwallOfferHorizontalAreasAndroid,
    OfferwallOfferVerticalAreasAndroid, OfferwallOfferHorizontalAreasIOS,
    OfferwallOfferVerticalAreasIOS, OfferwallEntryReward, PreOfferwallLockTimes,
    TavrinCountriesWhiteList, SprellowCountriesWhiteList, HoursTillUsedAppOffersGetAvailableAgain,
    FyberAppOffersEnabled, AyetStudiosAppOffersEnabled, TapResearchMinValueForEnergyRefill,
    IsSeasonChallangeEnabled, SeasonChallengeMaxTicketCap, SeasonChallengeNotificationFireHour,
    SeasonChallengeConditionOfParticipationUrl, SeasonChallengeLotteryMinUpdateIntervallInSeconds,
    SeasonChallengeUpdateLotteryOnlyIfRequired, SeasonChallengeUpdateForcedOnAppStart,
    EnableFacebookShare, EnableInstagramShare, EnableWhatsAppShare, EnableNativeShare,
    EnableCopyToClipboardShare, LatestPrivacyPolicyVersion, LatestGeneralTermsAndConditionsVersion,
    QuestionsPerQuiz, RewardedVideoAfterQuizQuestion, ShowInterstitialAfterQuizClosed,
    RequestNewBannerAdAfterXQuizQuestions, ShowBannerAdInQuiz, QuizOfTheDayVisualRewardFactor,
    QuizCategoryOfTheDayVisualRewardFactor, ShowQuestionResultPage, IsTutorialEnabled,
    OneTimeTutorialConverterCoinGiftHash, SupportedLanguages, InfluencerData, ShowBannerAdsOnIPad,
    CoinsCostsForEnergyRefill, EnergyRefillDurationInSeconds, MaxEnergyAmount,
    EnergyUpgradeCapLevel1, EnergyBoostPackLevel1Amount, RateAppTaskActive, RateAppTaskCoinReward,
    FacebookLikeTaskActive, SharedFacebookLikeTaskCoinReward, SwitchHomeScreenBannerPosAfterNDays,
    LimitFrameRate, EnergySavingModeLimitFrameRate, FyberDailyTaskActive, FyberDailyTaskCoinReward,
    FyberDailyTasAppRewardRange, AyeTStudiosConversionRate, IsSeasonChallengeEnabled,
    SeasonChallenges, FtuCoinBarMaxShared, BoostModeCoinFactor, EnergyCapStandard,
    ShowSalesForPurchasedItems, GiphyKey, ShowGiphy, Sales)

class Balancing : public engine::Component, public BalancingValues {
 public:
  using OfferwallCategoryType = Offerwall::UIOfferCallButton::OfferwallCategoryType;

  static Balancing* Instance;
  // Raised once per launch: after the tuning file was applied, or when it was found missing.
  static engine::Event<> OnBalancingUpdated;

  // The preferences "IsAppRated" and "IsFacebookLiked" (false when absent), written at once.
  static bool IsAppRated();
  static void SetIsAppRated(bool value);
  static bool IsFacebookLiked();
  static void SetIsFacebookLiked(bool value);

  // --- download and apply ---
  // A download that has received nothing for this long (seconds of unscaled game time) fails,
  // and the file counts as missing.
  static constexpr double TuningStallTimeoutSeconds = 30;
  // Start-up's entry (force false): downloads and applies the file unless a debug build has
  // dontUpdateBalancing set, which counts as a missing file.
  engine::Routine LoadBalancingData(bool force);
  engine::Routine GetBalancingFromServer();
  // Applies the value of the body's "data" field: the tuning object written with apostrophes.
  void ParseJSON(const platform::JsonValue& json);
  // Every address a tuning file gives (backend, time server, share, settings pages) must be an
  // https web address (plain http only to this machine); another is refused with an error line
  // naming its field, and the built-in value stays.
  static void KeepOnlySafeAddresses(BalancingValues& values, const BalancingValues& builtIn);
  // Raises OnBalancingUpdated without changing any value.
  void NoBalancingFound();
  // The tuning file's address: the "balancingStorageUrl" setting + "velmora/cp/<name>.json".
  std::string GetBalancingUrl() const;

  // --- derived tests and look-ups ---
  // ValidateOffers.x on iOS, .y elsewhere; payments are on when that number is 0 or less.
  bool IsPaymentEnabled() const;
  bool RateAppTaskEnabled() const;
  bool FacebookLikeTaskEnabled() const;
  // The region code's first two letters, lower-cased, when supported; else "en".
  std::string GetSupportedLanguage() const;
  // The first row of that entry read without its ">" and "+" markers (the row itself is left
  // as written); a coin reward when the rest is a whole number, else none.
  RewardPtr GetOfferwallEntryCoinReward(Offerwall::OfferwallEntry offerwallEntry);
  // The row's reward text as stored now, "0" without a row.
  std::string GetOfferwallEntryCoinRewardString(Offerwall::OfferwallEntry offerwallEntry) const;
  // The area's row for the platform; none when the file gave none or the area is unknown.
  const Offerwall::OfferwallCategoryEntries* GetPreOfferwallOfferArea(
      OfferwallCategoryType offerwallType) const;
  bool IsInPreOfferwallActive(Offerwall::OfferwallEntry type,
                              OfferwallCategoryType offerwallType) const;
  int GetPositionInOfferwall(Offerwall::OfferwallEntry type,
                             OfferwallCategoryType offerwallType) const;
  bool CanShowVideoAfterDailyReward() const;
  // A pool address drawn uniformly at random; the empty text for an empty pool.
  std::string GetShareUrlFromPool() const;

  // Scene settings, never taken from the file.
  void SetBalancingFileName(std::string name) { BalancingFileName = std::move(name); }
  void SetDontUpdateBalancing(bool dontUpdate) { dontUpdateBalancing = dontUpdate; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string BalancingFileName = "balancing";
  bool dontUpdateBalancing = false;
};

}  // namespace com::ondrel::Velmora
