/*
 * Turns the coin balance into a localized hint each time the component is enabled; the text does
 * not follow later balance changes.
 */
#include "economy/UIMissedOffer.h"

#include <cmath>
#include <string>

#include "core/Helpers.h"
#include "economy/Currency.h"
#include "engine/Text.h"

namespace com::ondrel::Velmora::UI {

void UIMissedOffer::OnEnable() {
  if (!text) return;
  const Currency& wallet = coins ? *coins : Currency::GetShared(CurrencyType::Coin);
  const int c = wallet.Amount();
  if (c >= 90) {
    text->text = Scripts::Helpers::GetLocalizedString("Payout.Missed");
    return;
  }
  // Halves go to the even neighbour (10.5 quizzes at 50 coins show 10).
  const float quizzes = Scripts::Helpers::FXLinear(static_cast<float>(c), 0, 100, 20, 1, false);
  // At 89 coins the line gives 20 - 19 * 0.89 = 3.09, so 3 is the lowest count shown before the
  // 90-coin text takes over.
  const long shown = std::lrint(quizzes);
  std::string hint = Scripts::Helpers::GetLocalizedString("Payout.MissedLimit");
  const std::string placeholder = "[x]";
  for (size_t at = hint.find(placeholder); at != std::string::npos; at = hint.find(placeholder, at))
    hint.replace(at, placeholder.size(), std::to_string(shown));
  text->text = hint;
}

}  // namespace com::ondrel::Velmora::UI
