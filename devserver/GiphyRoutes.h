// The clip-search stand-in: answers "GET /giphy/v1/gifs/search" in the GIF search service's
// answer shape with a few authored clips, so the quiz screen's clip search runs on loopback.
#pragma once

namespace httplib {
class Server;
}

namespace devserver {

class GiphyRoutes {
 public:
  // Adds the search route below "/giphy/".
  static void Register(httplib::Server& server);
};

}  // namespace devserver
