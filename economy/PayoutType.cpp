/*
 * Converts payout brands to and from their names through one table indexed by the enum's value.
 */
#include "economy/PayoutType.h"

#include <array>

namespace com::ondrel::Velmora::Payout {

namespace {
// The order must follow PayoutType's numbers, because both directions use the position as the
// value.
constexpr std::array<std::string_view, 11> kNames = {
    "Amazon", "Blizzard", "GooglePlay", "PayPal", "Paysafe", "Playstation",
    "XBox",   "Zalando",  "Skrill",     "Stripe", "Steam"};
}  // namespace

std::string PayoutTypeName(PayoutType type) {
  const auto index = static_cast<size_t>(type);
  // A negative value becomes a huge index and also takes the number branch.
  if (index < kNames.size()) return std::string(kNames[index]);
  return std::to_string(static_cast<int>(type));
}

std::optional<PayoutType> PayoutTypeFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<PayoutType>(i);
  }
  return std::nullopt;
}

// On an unknown name, out stays unchanged.
bool ParseJsonEnumName(std::string_view name, PayoutType& out) {
  if (auto type = PayoutTypeFromName(name)) {
    out = *type;
    return true;
  }
  return false;
}

}  // namespace com::ondrel::Velmora::Payout
