/*
 * Checks and converts the values that pass between the app and its offer feeds. The functions keep
 * no state and don't throw on bad input: what breaks a rule comes back as an empty optional, an
 * empty text or false, and the caller decides what to drop. Only opening a link and logging reach
 * outside.
 */
#include "offers/OfferFeedValues.h"

#include <arpa/inet.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "core/Helpers.h"
#include "engine/Log.h"
#include "platform/Device.h"

namespace com::ondrel::Velmora::Offerwall {

namespace {

// A fixed set of characters instead of std::isspace, so neither the locale nor a negative char
// value plays a part.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

std::string OfferFeedValues::PercentEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    // The cast matters for bytes from 0x80 up: a negative char is undefined input for isalnum and
    // would index outside kHex. "é" is the UTF-8 bytes C3 A9 and becomes "%C3%A9"; a space becomes
    // "%20".
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

std::optional<std::string> OfferFeedValues::PublicAddress(std::string_view echoAnswer) {
  size_t begin = 0;
  size_t end = echoAnswer.size();
  while (begin < end && IsSpace(echoAnswer[begin])) ++begin;
  while (end > begin && IsSpace(echoAnswer[end - 1])) --end;
  const std::string address(echoAnswer.substr(begin, end - begin));
  // INET6_ADDRSTRLEN counts the terminating null, so a text of that length or more is too long for
  // an address literal.
  if (address.empty() || address.size() >= INET6_ADDRSTRLEN) return std::nullopt;
  // inet_pton only parses and looks up no host names. The binary results are discarded, since the
  // trimmed text itself is returned.
  in_addr v4{};
  in6_addr v6{};
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1 ||
      inet_pton(AF_INET6, address.c_str(), &v6) == 1) {
    return address;
  }
  return std::nullopt;
}

std::string OfferFeedValues::OfferIdText(const platform::JsonValue& value) {
  // Unsigned comes first because is_number_integer is true for unsigned values too, and a signed
  // read would turn an id above 2^63-1 negative.
  if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
  if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
  if (value.is_number_float()) {
    // A whole number written with a fraction part ("12.0") is still that id; anything that
    // is not exactly a 64-bit whole number has no id text.
    const double d = value.get<double>();
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // The bounds are strict because 2^63 itself doesn't fit int64_t and casting it would be
    // undefined. 12.5 fails the trunc comparison and gives an empty text.
    if (std::isfinite(d) && std::trunc(d) == d && d > -kLimit && d < kLimit)
      return std::to_string(static_cast<std::int64_t>(d));
  }
  return {};
}

bool OfferFeedValues::IsWebLink(std::string_view url) {
  return Scripts::Helpers::IsWebAddress(url);
}

bool OfferFeedValues::OpenWebLink(const std::string& url, std::string_view tag) {
  if (!IsWebLink(url)) {
    engine::Log::Warning(std::string(tag) +
                         " | Not opening a partner link that is not an http or https address");
    return false;
  }
  platform::Device::OpenUrl(url);
  return true;
}

std::optional<int> OfferFeedValues::CoinFigure(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  // Truncating before the range check lets 2147483647.9 pass as 2147483647, while 2147483648 gives
  // none. The check must precede the cast, which is undefined outside the int range.
  const double truncated = std::trunc(value);
  if (truncated < static_cast<double>(std::numeric_limits<int>::min()) ||
      truncated > static_cast<double>(std::numeric_limits<int>::max()))
    return std::nullopt;
  return static_cast<int>(truncated);
}

void OfferFeedValues::LogPayoutOutOfRange(std::string_view tag, const std::string& offerId,
                                          double value) {
  // "%g" writes at most six significant digits, so even an extreme value fits the buffer;
  // 3000000000 reads "3e+09".
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  engine::Log::Warning(std::string(tag) + " | Offer " + offerId + " dropped: its payout " + text +
                       " is outside the coin range");
}

}  // namespace com::ondrel::Velmora::Offerwall
