// The game's currencies, by the numbers that saves, the backend and the tuning values use.
#pragma once

namespace com::ondrel::Velmora {

enum class CurrencyType : int { Coin = 0, Diamond = 1, Energy = 2, DepotCoin = 3 };

}  // namespace com::ondrel::Velmora
