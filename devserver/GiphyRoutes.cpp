/*
 * Answers a GIF search from a fixed table of clips without contacting any service. Search asks for
 * a key, then walks the table in a circle from a start that the query's bytes decide, while Result
 * and Rendition shape each clip into JSON. No state is kept between requests, so the same query
 * and limit give the same clips.
 */
#include "devserver/GiphyRoutes.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>
#include <string>

namespace devserver {
namespace {

struct SampleClip {
  const char* Id;
  const char* Title;
  int Width;
  int Height;
};

// Sizes of the fixed-height renditions (200 high), wide and narrow, so both fittings show.
constexpr std::array<SampleClip, 6> kClips = {{
    {"vlmWin01", "celebration confetti", 356, 200},
    {"vlmThk02", "thinking hard", 200, 200},
    {"vlmCat03", "cat surprised", 267, 200},
    {"vlmCup04", "trophy lift", 200, 150},
    {"vlmDnc05", "happy dance", 480, 200},
    {"vlmQst06", "question mark", 200, 113},
}};

constexpr int kDefaultLimit = 25;
constexpr int kMaxLimit = 50;

// Text that is not wholly a number, overflows or is below 1 gets the default, while a large number
// is capped: "5x" gives 25 and "80" gives 50.
int Limit(const httplib::Request& req) {
  if (!req.has_param("limit")) return kDefaultLimit;
  const std::string text = req.get_param_value("limit");
  int limit = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
  if (error != std::errc() || end != text.data() + text.size() || limit < 1) return kDefaultLimit;
  return std::min(limit, kMaxLimit);
}

// The first clip depends on the query, so different questions show different clips.
size_t FirstClip(const std::string& query) {
  // The bytes are summed and reduced to a table index: "ab" is 97 + 98 = 195, and 195 % 6 starts
  // at clip 3.
  size_t sum = 0;
  for (unsigned char c : query) sum += c;
  return sum % kClips.size();
}

nlohmann::json Rendition(const SampleClip& clip, int mediaHost) {
  const std::string base =
      "https://media" + std::to_string(mediaHost) + ".giphy.com/media/" + clip.Id + "/";
  // Width and height go out as JSON strings, not numbers.
  return {{"url", base + "200.gif"},
          {"width", std::to_string(clip.Width)},
          {"height", std::to_string(clip.Height)},
          {"mp4", base + "200.mp4"},
          {"webp", base + "200.webp"}};
}

nlohmann::json Result(const SampleClip& clip, int mediaHost) {
  return {{"type", "gif"},
          {"id", clip.Id},
          {"title", clip.Title},
          {"images", {{"fixed_height", Rendition(clip, mediaHost)}}}};
}

void Search(const httplib::Request& req, httplib::Response& res) {
  if (req.get_param_value("api_key").empty()) {
    res.status = 401;
    res.set_content(R"({"message": "No API key found in request."})", "application/json");
    return;
  }
  const std::string query = req.get_param_value("q");
  // Capping at the table size keeps the circular walk from showing a clip twice in one answer.
  const size_t count = std::min(static_cast<size_t>(Limit(req)), kClips.size());
  nlohmann::json data = nlohmann::json::array();
  // An empty query is no error: it gets status 200 with an empty list and counts of 0.
  if (!query.empty()) {
    for (size_t i = 0; i < count; ++i) {
      const size_t at = (FirstClip(query) + i) % kClips.size();
      // Spreads the clips over hosts 1 to 3 by table position, so index 4 goes to media2 whatever
      // the query.
      data.push_back(Result(kClips[at], static_cast<int>(at % 3) + 1));
    }
  }
  const nlohmann::json answer = {
      {"data", data},
      {"pagination", {{"total_count", data.size()}, {"count", data.size()}, {"offset", 0}}},
      {"meta", {{"status", 200}, {"msg", "OK"}, {"response_id", "devserver"}}}};
  res.set_content(answer.dump(), "application/json");
}

}  // namespace

void GiphyRoutes::Register(httplib::Server& server) {
  server.Get("/giphy/v1/gifs/search", Search);
}

}  // namespace devserver
