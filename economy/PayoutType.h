// The payout brands a player can cash diamonds out to; the member name travels in the payout
// request and builds the brand's sprite name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace com::ondrel::Velmora::Payout {

enum class PayoutType : int {
  Amazon = 0,
  Blizzard = 1,
  GooglePlay = 2,
  PayPal = 3,
  Paysafe = 4,
  Playstation = 5,
  XBox = 6,
  Zalando = 7,
  Skrill = 8,
  Stripe = 9,
  Steam = 10,
};
// Members for strict reads of the tuning file.
constexpr int JsonEnumCount(PayoutType) { return 11; }

// "Amazon" for Amazon; the number in decimal for a value without a name.
std::string PayoutTypeName(PayoutType type);
std::optional<PayoutType> PayoutTypeFromName(std::string_view name);
// Lets tuning rows name the brand by member name.
bool ParseJsonEnumName(std::string_view name, PayoutType& out);

}  // namespace com::ondrel::Velmora::Payout
