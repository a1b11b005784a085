/*
 * Fills the row once per enable: the language code gives the culture, GetValue fetches the figure
 * for statsType, and FormatValue writes it in that culture. It subscribes to nothing, so a figure
 * that changes while the row is visible is shown at the next enable.
 */
#include "ui/UIStatsEntry.h"

#include <array>
#include <cctype>
#include <cmath>

#include "core/Helpers.h"
#include "core/PlayerStats.h"
#include "economy/PayoutController.h"
#include "engine/Text.h"
#include "offers/ShareController.h"
#include "platform/Culture.h"
#include "quiz/QuizCategoryController.h"

namespace com::ondrel::Velmora::UI {

namespace {

// Indexed by the value of Type, so the order must follow the enum. The names also form the
// localization keys, for example "Stats.EarnedCoins", so renaming one changes the label's key.
constexpr std::array<const char*, 9> kTypeNames = {
    "TotalQuestionsCorrect", "TotalQuestionsWrong", "MinutesPlayed",       "QuizzesCompleted", "FriendsInvited",
    "EarnedCoins",           "EarnedDiamonds",      "PurchasedCategories", "CorrectWrongRatio"};

std::string Upper(std::string text) {
  // The cast to unsigned char matters because std::toupper is undefined for negative values other
  // than EOF.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string UIStatsEntry::TypeName(Type type) {
  const int v = static_cast<int>(type);
  if (v >= 0 && v < static_cast<int>(kTypeNames.size())) return kTypeNames[v];
  return std::to_string(v);
}

double UIStatsEntry::GetValue(Type type) {
  const PlayerStats* stats = PlayerStats::Instance;
  switch (type) {
    case Type::TotalQuestionsCorrect:
      return stats ? stats->QuestionCountCorrect() : 0;
    case Type::TotalQuestionsWrong:
      return stats ? stats->QuestionCountWrong() : 0;
    case Type::MinutesPlayed:
      return stats ? static_cast<double>(stats->TotalSecondsPlayed() / 60) : 0;
    case Type::QuizzesCompleted:
      return stats ? stats->QuizFinishedCount() : 0;
    case Type::FriendsInvited:
      return Scripts::ShareController::RewardedShareCount();
    case Type::EarnedCoins:
      return stats ? stats->TotalCoinCount() : 0;
    case Type::EarnedDiamonds:
      return stats ? stats->TotalDiamondCount() : 0;
    case Type::PurchasedCategories: {
      auto* catalogue = QuizCategory::QuizCategoryController::Instance;
      return catalogue ? static_cast<double>(catalogue->GetListOfAllUnlockedQuizCategories().size()) : 0;
    }
    case Type::CorrectWrongRatio: {
      if (!stats) return 0;
      const int32_t right = stats->QuestionCountCorrect();
      const int32_t wrong = stats->QuestionCountWrong();
      // A single-precision quotient, as the figure was always computed.
      return wrong >= 1 ? static_cast<double>(static_cast<float>(right) / static_cast<float>(wrong)) : right;
    }
  }
  return 0;
}

platform::Culture UIStatsEntry::CultureFor(const std::string& code) {
  // Only a code without a hyphen is doubled: "de" becomes "de-DE" and "pt-BR" stays as it is. A
  // doubled name that the platform does not know falls through to en-US.
  const std::string name = code.find('-') == std::string::npos ? code + "-" + Upper(code) : code;
  if (auto culture = platform::Culture::Get(name)) return *culture;
  return *platform::Culture::Get("en-US");
}

std::string UIStatsEntry::FormatValue(double value, const platform::Culture& culture) {
  // The distance to the floor decides the format: 3.5 leaves 0.5 and gets two decimals, while 4.0
  // leaves 0 and is written as a whole number.
  const double whole = std::floor(value);
  if (value - whole > 0) return culture.FormatFixed(value, 2);
  return culture.FormatWholeNumber(static_cast<int64_t>(value));
}

void UIStatsEntry::OnEnable() {
  const platform::Culture culture = CultureFor(Scripts::PayoutController::GetCurrentLanguageOrRegionCode());
  if (valueText) valueText->text = FormatValue(GetValue(statsType), culture);
  if (descriptionText) descriptionText->text = Scripts::Helpers::GetLocalizedString("Stats." + TypeName(statsType));
}

}  // namespace com::ondrel::Velmora::UI
