/*
 * Counts what the player does by listening to quiz states and currency changes, and keeps the
 * results in one SaveData record plus two per-category dictionaries. The dictionaries are the
 * working copies; they are turned into parallel key and value lists just before saving and rebuilt
 * from them after loading. Subscriptions last from OnEnable to OnDisable. The installation date
 * takes its own path: it has a separate preference key and is written once server time is known,
 * at the end of start-up or on a later tick.
 */
#include "core/PlayerStats.h"

#include <algorithm>
#include <limits>

#include "core/AppStartController.h"
#include "core/Helpers.h"
#include "core/SaveController.h"
#include "core/TimeController.h"
#include "economy/Currency.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"
#include "platform/PlayerPrefs.h"
#include "quiz/QuizController.h"
#include "server/AdjustIoController.h"

namespace com::ondrel::Velmora {

// Names the fields that are converted to and from JSON, so a new SaveData member has to be listed
// here as well to be stored.
VELMORA_JSON_RECORD(PlayerStats::SaveData, _categoryStartedCountKeys, _categoryStartedCountValues,
                    _categoryQuestionPlayedCountKeys, _categoryQuestionPlayedCountValues,
                    playedQuizCount, questionCountWrong, questionCountCorrect, quizFinishedCount,
                    quizStartedCount, totalSecondsPlayed, totalDiamondCount, totalCoinCount,
                    bestQuizCompletedTimeTicks, appInstallationUnixTimestamp)

using Scripts::Helpers;

PlayerStats* PlayerStats::Instance = nullptr;

namespace {

[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { PlayerStats::Instance = nullptr; });

void Count(PlayerStats::CountDictionary& dict, std::string_view categoryId) {
  // This is a substring test, so an id such as "tutorial_2" is left out too.
  if (categoryId.find("tutorial") != std::string_view::npos) return;
  // A linear search over a vector keeps the ids in the order they were first counted, which a
  // sorted or hashed map would lose.
  for (auto& [id, count] : dict) {
    if (id == categoryId) {
      ++count;
      return;
    }
  }
  dict.emplace_back(std::string(categoryId), 1u);
}

void ToLists(const PlayerStats::CountDictionary& dict, std::vector<std::string>& keys,
             std::vector<uint32_t>& values) {
  // Both lists are emptied first because they still hold the previous save or load; without this
  // every save would append the entries again.
  keys.clear();
  values.clear();
  for (const auto& [id, count] : dict) {
    keys.push_back(id);
    values.push_back(count);
  }
}

PlayerStats::CountDictionary FromLists(const std::vector<std::string>& keys,
                                       const std::vector<uint32_t>& values) {
  PlayerStats::CountDictionary dict;
  // Key i belongs to value i. If the stored lists differ in length the surplus is dropped: three
  // keys with two values give two entries.
  const size_t n = std::min(keys.size(), values.size());
  for (size_t i = 0; i < n; ++i) dict.emplace_back(keys[i], values[i]);
  return dict;
}

}  // namespace

void PlayerStats::Awake() {
  Instance = this;
}

void PlayerStats::OnEnable() {
  subscriptions_ += Quiz::QuizController::OnQuizStateChanged.Subscribe(
      [this](Quiz::QuizController::QuizState state, const Quiz::QuizQuestionPtr&) {
        HandleOnQuizStateChanged(static_cast<int>(state));
      });
  subscriptions_ +=
      Currency::OnAmountChanged.Subscribe([this](CurrencyType type, int value, int delta) {
        HandleOnAmountChanged(type, value, delta);
      });
  subscriptions_ +=
      AppStartController::OnAppStartFinished.Subscribe([this] { HandleOnAppStartFinished(); });
  // A date left open at start-up is taken at the first tick that has the server's time.
  subscriptions_ += TimeController::OnTickAction.Subscribe([this] {
    // The flag is tested first, so ticks cost nothing more once the date is stored; while the
    // attempt fails it stays set and the next tick tries again.
    if (installationDatePending_ && TryStoreInstallationDate()) installationDatePending_ = false;
  });
}

void PlayerStats::OnDisable() {
  subscriptions_.Clear();
}

void PlayerStats::HandleOnQuizStateChanged(int quizState) {
  using Quiz::QuizController;
  using State = QuizController::QuizState;
  using Scripts::AdjustIoController;
  QuizController* quiz = QuizController::Instance;
  const bool categoryQuiz = quiz && quiz->CurrentQuizType() == QuizController::QuizType::Category;
  // Asked for only in the states that need it, and gives an empty id when there is no quiz or no
  // current category.
  auto categoryId = [quiz]() -> std::string {
    const auto category = quiz ? quiz->GetCurrentQuizCategoryData() : nullptr;
    return category ? category->ID : std::string();
  };
  switch (static_cast<State>(quizState)) {
    case State::Countdown:
      // Counts a start of any quiz type, while the per-category count below is kept for category
      // quizzes only.
      ++data_.quizStartedCount;
      if (categoryQuiz) LogCategoryStarted(categoryId());
      break;
    case State::ValidateAnswer:
      // The question is counted per category when its answer is validated; whether it was right or
      // wrong is counted separately in the two result states.
      if (categoryQuiz) LogCategoryQuestionPlayed(categoryId());
      break;
    case State::ShowCorrectResult:
      ++data_.questionCountCorrect;
      break;
    case State::ShowWrongResult:
      ++data_.questionCountWrong;
      break;
    case State::Finish: {
      ++data_.quizFinishedCount;
      if (quiz) {
        // Whole seconds only; a negative time (a clock step back) adds nothing, and neither does
        // one the counter cannot hold on top of what it has (a clock step forward).
        const double seconds = quiz->GetQuizResult().PlayTime.TotalSeconds();
        // With 4294967290 seconds already counted the room is 5, so a quiz of 6 seconds is left
        // out whole. The subtraction cannot go below zero, as the counter never exceeds the type's
        // maximum.
        const double room = std::numeric_limits<uint32_t>::max() - data_.totalSecondsPlayed;
        if (seconds > 0 && seconds <= room)
          data_.totalSecondsPlayed += static_cast<uint32_t>(seconds);
      }
      // The count rises by one per finished quiz, so equality matches once on the way up. After
      // ResetStats it can match again.
      if (data_.quizFinishedCount == 10)
        AdjustIoController::TrackEvent(AdjustIoController::AttributionEvent::TenQuizzesFinished);
      if (data_.quizFinishedCount == 100)
        AdjustIoController::TrackEvent(
            AdjustIoController::AttributionEvent::HundredQuizzesFinished);
      break;
    }
    default:
      break;
  }
}

void PlayerStats::HandleOnAmountChanged(CurrencyType currencyType, int /*value*/, int delta) {
  using Scripts::AdjustIoController;
  using Event = AdjustIoController::AttributionEvent;
  // Changes before the save game is loaded are not counted, since loading replaces the totals with
  // the stored ones. Spending has a negative delta and leaves the lifetime totals as they are.
  if (!SaveController::Instance || !SaveController::Instance->SavegameLoaded() || delta <= 0)
    return;
  // Taking the server's figure (at start-up the balance comes from its starting amount) earns
  // nothing: only credits count.
  if (Currency::IsServerCorrection()) return;
  // A milestone is sent by the gain that crosses it, not again by every later gain.
  auto crossed = [](uint32_t before, uint32_t after, uint32_t milestone) {
    // From 480 to 520 the milestone 500 is crossed; from 500 to 520 it is not, because it was
    // already reached before the gain.
    return before < milestone && milestone <= after;
  };
  // The guard above leaves only positive deltas, so the conversion to unsigned keeps the value.
  const auto gain = static_cast<uint32_t>(delta);
  switch (currencyType) {
    case CurrencyType::Diamond: {
      const uint32_t before = data_.totalDiamondCount;
      data_.totalDiamondCount += gain;
      if (crossed(before, data_.totalDiamondCount, 500))
        AdjustIoController::TrackEvent(Event::DiamondTotal500);
      break;
    }
    case CurrencyType::Coin: {
      const uint32_t before = data_.totalCoinCount;
      data_.totalCoinCount += gain;
      if (crossed(before, data_.totalCoinCount, 500))
        AdjustIoController::TrackEvent(Event::CoinTotal500);
      // Tested separately from 500, because one large gain can cross both: from 400 to 1200 both
      // events are sent.
      if (crossed(before, data_.totalCoinCount, 1000))
        AdjustIoController::TrackEvent(Event::CoinTotal1000);
      break;
    }
    default:
      break;
  }
}

void PlayerStats::HandleOnAppStartFinished() {
  // A date that is already stored is kept, so later launches do not move the installation date.
  if (AppInstallationDateTimeUtc() != TimeController::NullDateTime) return;
  installationDatePending_ = !TryStoreInstallationDate();
}

bool PlayerStats::TryStoreInstallationDate() {
  // Before the time server answered the clock counts up from the unset date, whose seconds
  // would be stored as a date near year 1.
  if (!TimeController::ServerTimeIsAvailable) return false;
  const platform::DateTime now = TimeController::CurrentServerUTCTime();
  // A negative timestamp would be read back as "no date" by AppInstallationDateTimeUtc, so it is
  // refused here and the attempt counts as failed.
  if (Helpers::UnixTimestampFromDateTime(now) < 0) return false;
  SetAppInstallationDateTimeUtc(now);
  return true;
}

void PlayerStats::OnDestroy() {
  // A newer instance may have registered itself in Awake by now; the comparison keeps this one's
  // end from clearing it.
  if (Instance == this) Instance = nullptr;
}

platform::DateTime PlayerStats::AppInstallationDateTimeUtc() {
  // The separate preference key decides, not the JSON copy. The value read is also put into the
  // record, so a missing key leaves -1 there.
  const int64_t stored = platform::PlayerPrefs::GetInt64(AppInstallationKey, -1);
  data_.appInstallationUnixTimestamp = stored;
  return stored >= 0 ? Helpers::TimeFromUnixTimestamp(stored) : TimeController::NullDateTime;
}

void PlayerStats::SetAppInstallationDateTimeUtc(platform::DateTime dateTimeUtc) {
  data_.appInstallationUnixTimestamp = Helpers::UnixTimestampFromDateTime(dateTimeUtc);
  platform::PlayerPrefs::SetInt64(AppInstallationKey, data_.appInstallationUnixTimestamp);
}

void PlayerStats::LogCategoryStarted(std::string_view categoryId) {
  Count(categoryStartedCount_, categoryId);
}

void PlayerStats::LogCategoryQuestionPlayed(std::string_view categoryId) {
  Count(categoryQuestionPlayedCount_, categoryId);
}

// Replaces the diamond total instead of adding to it, and sends no milestone; the next gain is
// compared with the figure taken here.
void PlayerStats::ReportCurrencyTotals(
    const Scripts::Server::BaseResponseDataStruct& responseData) {
  const int totalGold = responseData.UserResponseData.TotalGold;
  if (totalGold >= 0) data_.totalDiamondCount = static_cast<uint32_t>(totalGold);
}

bool PlayerStats::SetNewQuizCompletedTimeScore(platform::TimeSpan newQuizCompletedTime) {
  if (newQuizCompletedTime.TotalMilliseconds() <= 0) return false;
  // Zero ticks stand for "no best yet", which is why times of zero or less are refused above. With
  // a best of 60 s, 59 s is stored and returns true, while another 60 s returns false.
  if (data_.bestQuizCompletedTimeTicks != 0 &&
      newQuizCompletedTime.Ticks() >= data_.bestQuizCompletedTimeTicks)
    return false;
  data_.bestQuizCompletedTimeTicks = newQuizCompletedTime.Ticks();
  return true;
}

// Clears the counters, both dictionaries and the best time but leaves the installation date. Only
// memory changes here; the stored text keeps the old figures until the next SaveValues.
void PlayerStats::ResetStats() {
  data_.playedQuizCount = 0;
  data_.questionCountWrong = 0;
  data_.questionCountCorrect = 0;
  data_.quizFinishedCount = 0;
  data_.quizStartedCount = 0;
  data_.totalSecondsPlayed = 0;
  data_.totalDiamondCount = 0;
  data_.totalCoinCount = 0;
  categoryStartedCount_.clear();
  categoryQuestionPlayedCount_.clear();
  ResetQuizCompletedTimeScore();
}

void PlayerStats::OnBeforeSerialize() {
  ToLists(categoryStartedCount_, data_._categoryStartedCountKeys,
          data_._categoryStartedCountValues);
  ToLists(categoryQuestionPlayedCount_, data_._categoryQuestionPlayedCountKeys,
          data_._categoryQuestionPlayedCountValues);
}

void PlayerStats::OnAfterDeserialize() {
  categoryStartedCount_ =
      FromLists(data_._categoryStartedCountKeys, data_._categoryStartedCountValues);
  categoryQuestionPlayedCount_ =
      FromLists(data_._categoryQuestionPlayedCountKeys, data_._categoryQuestionPlayedCountValues);
}

void PlayerStats::SaveValues() {
  // Must come before the dump, because counts made since the last save are only in the
  // dictionaries and ToJson sees just the lists.
  OnBeforeSerialize();
  platform::PlayerPrefs::SetString(SaveKey, platform::Json::Dump(platform::ToJson(data_)));
}

void PlayerStats::LoadValues() {
  const std::string text = platform::PlayerPrefs::GetString(SaveKey);
  if (text.empty()) return;
  platform::JsonValue json;
  // Parsed into a separate value first, so unreadable text leaves the record and the dictionaries
  // untouched.
  if (!platform::Json::TryParseObject(text, json)) {
    engine::Log::Warning("PlayerStats | Unreadable PlayerStatsSaveJson; keeping the statistics");
    return;
  }
  platform::FromJson(json, data_).LogDropped("PlayerStats");
  // Replaces both dictionaries, so category counts logged before the load do not survive it.
  OnAfterDeserialize();
}

}  // namespace com::ondrel::Velmora
