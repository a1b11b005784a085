// The small rules the two app-offer feeds share: how a value goes into a feed address, which
// public address the echo service may hand over, how an offer id is written and which partner
// links may be opened.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Json.h"

namespace com::ondrel::Velmora::Offerwall {

class OfferFeedValues {
 public:
  // UTF-8 bytes percent-encoded with upper-case hex; letters, digits and "-._~" kept.
  static std::string PercentEncode(std::string_view value);

  // The echo service's answer without surrounding white space, when that is an IPv4 or IPv6
  // address literal; none otherwise.
  static std::optional<std::string> PublicAddress(std::string_view echoAnswer);

  // A feed's offer id as the exact decimal text of a whole number (64-bit range); an empty text
  // for anything else, so no two different long ids ever read alike.
  static std::string OfferIdText(const platform::JsonValue& value);

  // Partner links open only as web addresses (Helpers::IsWebAddress): "http://" or "https://"
  // in any letter case, no user name or password, no control, space or formatting character.
  static bool IsWebLink(std::string_view url);
  // Opens a web link in the system browser and answers true; refuses anything else with a
  // warning under the caller's tag.
  static bool OpenWebLink(const std::string& url, std::string_view tag);

  // A coin figure from a feed, truncated to a whole number; none when it is not finite or
  // falls outside the 32-bit field it goes into.
  static std::optional<int> CoinFigure(double value);
  // The warning for an offer left out because its payout does not fit: "<tag> | Offer <id>
  // dropped: its payout <value> is outside the coin range".
  static void LogPayoutOutOfRange(std::string_view tag, const std::string& offerId, double value);
};

}  // namespace com::ondrel::Velmora::Offerwall
