// The partner feed stand-ins, from the authored offers in data/devserver/feeds/: the main
// partner's signed, paged offer feed ("GET /fyber/feed/v1/offers.json"), the second partner's
// feed ("GET /ayet/offers/live/get/<placement key>"), the public-address echo ("GET /ip") and
// the offers' icons ("GET /feeds/icons/<file>").
#pragma once

#include <filesystem>
#include <string>

namespace httplib {
class Server;
}

namespace devserver {

class FeedRoutes {
 public:
  // feedKey signs the main feed's queries (40 hex digits); without one every main-feed request
  // is refused, as the partner refuses an unsigned query.
  static void Register(httplib::Server& server, std::filesystem::path sharedDataDir,
                       std::string feedKey);

  // SHA-1 of the text as 40 lower-case hex digits.
  static std::string Sha1Hex(const std::string& text);
};

}  // namespace devserver
