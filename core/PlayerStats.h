// The player's lifetime statistics on the device: quizzes started and finished, answers right and
// wrong, play time, coins and diamonds earned, per-category counts, the best quiz time and the
// installation date. Fed by the quiz's states, by gains of coins and diamonds once the save game
// is loaded, and by the account's diamond total; sends the attribution milestones. Saved with
// the save game as one JSON text, "PlayerStatsSaveJson".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/CurrencyType.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"
#include "server/BaseResponseDataStruct.h"

namespace com::ondrel::Velmora {

class PlayerStats : public engine::Component {
 public:
  // Category id -> count, in the order the ids were first counted.
  using CountDictionary = std::vector<std::pair<std::string, uint32_t>>;

  static PlayerStats* Instance;

  static constexpr const char* SaveKey = "PlayerStatsSaveJson";
  static constexpr const char* AppInstallationKey = "AppInstallationDateTimeUtc";

  // The saved fields, in their stored order; the JSON keys are these names.
  struct SaveData {
    std::vector<std::string> _categoryStartedCountKeys;
    std::vector<uint32_t> _categoryStartedCountValues;
    std::vector<std::string> _categoryQuestionPlayedCountKeys;
    std::vector<uint32_t> _categoryQuestionPlayedCountValues;
    int32_t playedQuizCount = 0;
    int32_t questionCountWrong = 0;
    int32_t questionCountCorrect = 0;
    int32_t quizFinishedCount = 0;
    int32_t quizStartedCount = 0;
    uint32_t totalSecondsPlayed = 0;
    uint32_t totalDiamondCount = 0;
    uint32_t totalCoinCount = 0;
    int64_t bestQuizCompletedTimeTicks = 0;
    int64_t appInstallationUnixTimestamp = 0;
  };

  int32_t PlayedQuizCount() const { return data_.playedQuizCount; }
  void SetPlayedQuizCount(int32_t v) { data_.playedQuizCount = v; }
  int32_t QuestionCountWrong() const { return data_.questionCountWrong; }
  void SetQuestionCountWrong(int32_t v) { data_.questionCountWrong = v; }
  int32_t QuestionCountCorrect() const { return data_.questionCountCorrect; }
  void SetQuestionCountCorrect(int32_t v) { data_.questionCountCorrect = v; }
  int32_t QuizFinishedCount() const { return data_.quizFinishedCount; }
  void SetQuizFinishedCount(int32_t v) { data_.quizFinishedCount = v; }
  int32_t QuizStartedCount() const { return data_.quizStartedCount; }
  void SetQuizStartedCount(int32_t v) { data_.quizStartedCount = v; }
  uint32_t TotalSecondsPlayed() const { return data_.totalSecondsPlayed; }
  void SetTotalSecondsPlayed(uint32_t v) { data_.totalSecondsPlayed = v; }
  uint32_t TotalDiamondCount() const { return data_.totalDiamondCount; }
  void SetTotalDiamondCount(uint32_t v) { data_.totalDiamondCount = v; }
  uint32_t TotalCoinCount() const { return data_.totalCoinCount; }
  void SetTotalCoinCount(uint32_t v) { data_.totalCoinCount = v; }
  platform::TimeSpan BestQuizCompletedTime() const {
    return platform::TimeSpan(data_.bestQuizCompletedTimeTicks);
  }
  int32_t QuestionsCount() const { return data_.questionCountWrong + data_.questionCountCorrect; }

  // The stored installation date; TimeController::NullDateTime when absent or negative.
  platform::DateTime AppInstallationDateTimeUtc();
  void SetAppInstallationDateTimeUtc(platform::DateTime dateTimeUtc);

  const CountDictionary& GetCategoryStartedDict() const { return categoryStartedCount_; }
  const CountDictionary& GetCategoryQuestionPlayedDict() const {
    return categoryQuestionPlayedCount_;
  }
  // Ids containing "tutorial" are not counted.
  void LogCategoryStarted(std::string_view categoryId);
  void LogCategoryQuestionPlayed(std::string_view categoryId);

  // Stores t when it is above zero and strictly shorter than the stored best (or none is stored).
  bool SetNewQuizCompletedTimeScore(platform::TimeSpan newQuizCompletedTime);
  void ResetStats();
  // Takes the server's lifetime diamond total from an account answer; an answer without the
  // figure (-1) changes nothing.
  void ReportCurrencyTotals(const Scripts::Server::BaseResponseDataStruct& responseData);
  void ResetQuizCompletedTimeScore() { data_.bestQuizCompletedTimeTicks = 0; }

  // The statistics as JSON under "PlayerStatsSaveJson"; no flush.
  void SaveValues();
  // Overwrites the fields the stored text holds, then rebuilds both dictionaries.
  void LoadValues();
  // The serializer's callbacks: lists from dictionaries before writing, and back after reading.
  void OnBeforeSerialize();
  void OnAfterDeserialize();

  const SaveData& Data() const { return data_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HandleOnQuizStateChanged(int quizState);
  void HandleOnAmountChanged(CurrencyType currencyType, int value, int delta);
  void HandleOnAppStartFinished();
  // Stores the installation date once the clock has the server's time; false while it has not.
  bool TryStoreInstallationDate();

  engine::Subscriptions subscriptions_;
  // Start-up finished without a stored date while the clock had no server time yet.
  bool installationDatePending_ = false;
  SaveData data_;
  CountDictionary categoryStartedCount_;
  CountDictionary categoryQuestionPlayedCount_;
};

}  // namespace com::ondrel::Velmora
