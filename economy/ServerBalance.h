// Sets a balance from a figure the server reports. The server counts some rewards before the
// player has seen them: the queued reward banners that pay on dismissal and the daily reward
// whose dialog waits for its claim. Those reach the balance when they are shown, so every answer
// that carries a balance sets it to the server's figure less what they still hold; once they
// have paid, the balance is the server's figure and nothing is counted twice.
#pragma once

#include <cstdint>

#include "economy/CurrencyType.h"

namespace com::ondrel::Velmora {

class Currency;

class ServerBalance {
 public:
  // What waiting banners and the unclaimed daily reward will still add to the currency.
  static int64_t HeldBack(CurrencyType type);

  // The balance that a server figure asks for: serverFigure less HeldBack less notYetShown
  // (rewards of the same answer that are shown after it; a negative count is taken off after
  // them), never below 0.
  static int64_t Target(CurrencyType type, int64_t serverFigure, int64_t notYetShown = 0);

  // Sets the currency to Target, announcing the difference (0 included). A figure of -1 is
  // "not reported" and changes nothing; false then.
  static bool Apply(Currency& currency, int64_t serverFigure, int64_t notYetShown = 0);
};

}  // namespace com::ondrel::Velmora
