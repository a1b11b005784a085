// One row of the profile's statistics: a lifetime figure of the player and its label, written
// in the number format of the player's language each time the row is shown.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace platform {
class Culture;
}

namespace com::ondrel::Velmora::UI {

class UIStatsEntry : public engine::Component {
 public:
  enum class Type : int {
    TotalQuestionsCorrect = 0,
    TotalQuestionsWrong = 1,
    MinutesPlayed = 2,
    QuizzesCompleted = 3,
    FriendsInvited = 4,
    EarnedCoins = 5,
    EarnedDiamonds = 6,
    PurchasedCategories = 7,
    CorrectWrongRatio = 8,
  };

  Type statsType = Type::TotalQuestionsCorrect;
  engine::Text* valueText = nullptr;
  engine::Text* descriptionText = nullptr;

  static std::string TypeName(Type type);
  // The figure the row shows now.
  static double GetValue(Type type);
  // The culture of a language or region code: "de" reads as "de-DE"; unknown names read as en-US.
  static platform::Culture CultureFor(const std::string& code);
  // Two decimals for a value with a fraction, else a whole number with group separators.
  static std::string FormatValue(double value, const platform::Culture& culture);

 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::UI
