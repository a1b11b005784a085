// Cost of applying a tuning file: mapping a record of about sixty fields from its JSON text,
// with keys in declared order and reversed, and writing the record back.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/JsonRecord.h"

namespace {

using platform::Json;
using platform::JsonValue;

struct Vector2 {
  float x = 0;
  float y = 0;
};
VELMORA_JSON_RECORD(Vector2, x, y)

struct Card {
  std::string Name;
  std::string TitleKey;
  int Level = 0;
  int CoinRequirement = 0;
  int DiamondOutcome = 0;
  int DurationInMinutes = 0;
};
VELMORA_JSON_RECORD(Card, Name, TitleKey, Level, CoinRequirement, DiamondOutcome, DurationInMinutes)

struct Tuning {
  bool EditorIsIosDevice = false;
  bool ForceUpdate = false;
  bool isSRDebugEnabled = false;
  std::string BalancingVersion;
  std::string BackendServerUrl = "http://127.0.0.1:8470/api/";
  std::string DevBackendServerUrl = "http://127.0.0.1:8470/api/";
  std::string TimeServerUrl = "http://127.0.0.1:8470/time";
  std::vector<std::string> ShareServerUrlPool;
  std::string PrivacyUrl;
  std::string TermsAndConditionsUrl = "http://127.0.0.1:8470/terms";
  std::string SupportUrl = "http://127.0.0.1:8470/support";
  int HappyHoursStart = 0;
  int HappyHoursEnd = 0;
  int HappyHoursBoostValue = 50;
  std::vector<int> HappyHourOffers;
  int ConverterBoostReductionInMinutes = 10;
  std::vector<Card> DiamondCardData;
  bool PayoutRegionFallbackIfUserRegionNotDefined = true;
  int PayoutLockDurationInMinutes = 7200;
  bool IsPayoutSafeAvailable = true;
  int PayoutSafeFreeGold = 50;
  int PayoutSafeUsageLimit = 1;
  Vector2 ValidateOffers{1, 0};
  bool VerifyDevice = true;
  int NotificationStartDayAfterClose = 0;
  int NotificationDuringTheWeekFireTimeHour = 19;
  int NotificationWeekendFireTimeHour = 14;
  int NotificationFireDayDistance = 1;
  int DailyRewardInCoins = 10;
  int DailyRewardInappReminderEveryNHours = 10000;
  bool ShowVideoAfterDailyRewardIOS = false;
  bool ShowVideoAfterDailyRewardAndroid = true;
  int ShareInviteRewardInCoins = 50;
  int ShareInviteRewardCountLimit = 10;
  std::string OneSignalAppId = "NOT_SET";
  int MinSecondsToUpdateOffersOnHomeScreenOpen = 60;
  bool PreOfferwallEnabled = false;
  bool SortOffers = true;
  std::vector<std::string> TavrinCountriesWhiteList;
  int HoursTillUsedAppOffersGetAvailableAgain = 72;
  bool FyberAppOffersEnabled = true;
  bool IsSeasonChallangeEnabled = true;
  int SeasonChallengeMaxTicketCap = 30;
  bool EnableFacebookShare = false;
  bool EnableWhatsAppShare = true;
  int LatestPrivacyPolicyVersion = 1;
  int LatestGeneralTermsAndConditionsVersion = 1;
  int QuestionsPerQuiz = 10;
  std::vector<int> RewardedVideoAfterQuizQuestion;
  bool ShowInterstitialAfterQuizClosed = false;
  int QuizOfTheDayVisualRewardFactor = 2;
  std::vector<std::string> SupportedLanguages;
  int CoinsCostsForEnergyRefill = 25;
  int EnergyRefillDurationInSeconds = 1800;
  int MaxEnergyAmount = 5;
  int LimitFrameRate = 30;
  int EnergySavingModeLimitFrameRate = 15;
  Vector2 FyberDailyTasAppRewardRange{0, 400};
  int AyeTStudiosConversionRate = 320;
  std::string GiphyKey = "0123456789abcdefABCDEF0123456789";
  bool ShowGiphy = true;
};
VELMORA_JSON_RECORD(
    Tuning, EditorIsIosDevice, ForceUpdate, isSRDebugEnabled, BalancingVersion, BackendServerUrl,
    DevBackendServerUrl, TimeServerUrl, ShareServerUrlPool, PrivacyUrl, TermsAndConditionsUrl,
    SupportUrl, HappyHoursStart, HappyHoursEnd, HappyHoursBoostValue, HappyHourOffers,
    ConverterBoostReductionInMinutes, DiamondCardData, PayoutRegionFallbackIfUserRegionNotDefined,
    PayoutLockDurationInMinutes, IsPayoutSafeAvailable, PayoutSafeFreeGold, PayoutSafeUsageLimit,
    ValidateOffers, VerifyDevice, NotificationStartDayAfterClose,
    NotificationDuringTheWeekFireTimeHour, NotificationWeekendFireTimeHour,
    NotificationFireDayDistance, DailyRewardInCoins, DailyRewardInappReminderEveryNHours,
    ShowVideoAfterDailyRewardIOS, ShowVideoAfterDailyRewardAndroid, ShareInviteRewardInCoins,
    ShareInviteRewardCountLimit, OneSignalAppId, MinSecondsToUpdateOffersOnHomeScreenOpen,
    PreOfferwallEnabled, SortOffers, TavrinCountriesWhiteList,
    HoursTillUsedAppOffersGetAvailableAgain, FyberAppOffersEnabled, IsSeasonChallangeEnabled,
    SeasonChallengeMaxTicketCap, EnableFacebookShare, EnableWhatsAppShare,
    LatestPrivacyPolicyVersion, LatestGeneralTermsAndConditionsVersion, QuestionsPerQuiz,
    RewardedVideoAfterQuizQuestion, ShowInterstitialAfterQuizClosed, QuizOfTheDayVisualRewardFactor,
    SupportedLanguages, CoinsCostsForEnergyRefill, EnergyRefillDurationInSeconds, MaxEnergyAmount,
    LimitFrameRate, EnergySavingModeLimitFrameRate, FyberDailyTasAppRewardRange,
    AyeTStudiosConversionRate, GiphyKey, ShowGiphy)

// A full file: every field present, lists filled, in declared order.
std::string TuningText() {
  Tuning t;
  t.BalancingVersion = "1.4.2";
  t.ShareServerUrlPool = {"https://a.example/", "https://b.example/", "https://c.example/"};
  t.HappyHourOffers = {1, 2, 9};
  for (int i = 0; i < 8; ++i)
    t.DiamondCardData.push_back({"Card" + std::to_string(i),
                                 "DiamondCard.Title." + std::to_string(i), i, 1000 * i, 10 * i,
                                 60 * i});
  t.TavrinCountriesWhiteList = {"DE", "AT", "CH", "US"};
  t.RewardedVideoAfterQuizQuestion = {3, 6, 9};
  t.SupportedLanguages = {"de", "en", "fr", "es"};
  return Json::Dump(platform::ToJson(t));
}

std::string ReversedTuningText() {
  JsonValue forward = Json::ParseObject(TuningText());
  JsonValue reversed = JsonValue::object();
  std::vector<std::string> keys;
  for (auto it = forward.begin(); it != forward.end(); ++it) keys.push_back(it.key());
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) reversed[*it] = forward[*it];
  return Json::Dump(reversed);
}

void BM_ParseTuningText(benchmark::State& state) {
  const std::string text = TuningText();
  for (auto _ : state) benchmark::DoNotOptimize(Json::ParseObject(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseTuningText);

void BM_MapTuningFromText(benchmark::State& state) {
  const std::string text = TuningText();
  for (auto _ : state) {
    Tuning t;
    auto result = platform::FromJsonText(text, t);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(t);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MapTuningFromText);

void BM_MapTuningFromReversedText(benchmark::State& state) {
  const std::string text = ReversedTuningText();
  for (auto _ : state) {
    Tuning t;
    auto result = platform::FromJsonText(text, t);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(t);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MapTuningFromReversedText);

void BM_WriteTuning(benchmark::State& state) {
  Tuning t;
  platform::FromJsonText(TuningText(), t);
  for (auto _ : state) benchmark::DoNotOptimize(Json::Dump(platform::ToJson(t)));
}
BENCHMARK(BM_WriteTuning);

}  // namespace
