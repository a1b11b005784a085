// The animated-clip search: asks the GIF search service for clips matching a text and hands
// one result, drawn at random, to a callback as the address of its MP4 and its size.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

class GiphyAPI : public engine::Component {
 public:
  using VideoPathCallback = std::function<void(std::string url, int width, int height)>;

  // Searches for up to `variations` clips and calls back at most once, with one of them; an
  // error, an empty result list or a malformed answer ends without calling back. The routine
  // runs on the component that starts it and touches nothing of this one.
  static engine::Routine GetVideoPath(std::string searchQuery, int variations,
                                      VideoPathCallback callback);

  // The result drawn from `count` results: uniform over all but the last (0 for one result).
  static int PickResultIndex(int count);

  // The search address: the "giphyApiUrl" setting + "v1/gifs/search" with "api_key", "q" and
  // "limit" percent-encoded, in that order.
  static std::string SearchUrl(const std::string& searchQuery, int variations);
};
