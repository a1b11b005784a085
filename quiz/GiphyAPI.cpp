/*
 * Builds a search address, sends the request and reduces the JSON answer to one clip's MP4
 * address, width and height. GetVideoPath drives the steps as a coroutine: it waits for the
 * request, draws one entry of the "data" array and reads it before calling back. Failures end the
 * coroutine early and show up in the log alone; an empty list ends it without a log line.
 */
#include "quiz/GiphyAPI.h"

#include <charconv>
#include <optional>

#include "core/Balancing.h"
#include "engine/Log.h"
#include "platform/AppSettings.h"
#include "platform/Json.h"
#include "platform/Random.h"
#include "platform/WWWForm.h"
#include "platform/WebRequest.h"

namespace {

using com::ondrel::Velmora::Balancing;
using com::ondrel::Velmora::BalancingValues;
using platform::JsonValue;

std::string GiphyKey() {
  // Uses the default-constructed balancing values while no Balancing instance exists.
  return Balancing::Instance ? Balancing::Instance->GiphyKey : BalancingValues().GiphyKey;
}

// A size text as the service writes it: decimal digits only.
std::optional<int> ParseSize(const JsonValue* value) {
  if (!value || !value->is_string()) return std::nullopt;
  const auto& text = value->get_ref<const std::string&>();
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // A partial parse is refused, since from_chars must have consumed the whole text: "200" gives
  // 200, while "200px" stops at the p and gives nothing.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

const JsonValue* FindObject(const JsonValue* parent, const char* key) {
  // A null parent gives null, so nested lookups can be chained without a check between them.
  const JsonValue* value = parent ? platform::Json::Find(*parent, key) : nullptr;
  return value && value->is_object() ? value : nullptr;
}

struct Clip {
  std::string url;
  int width = 0;
  int height = 0;
};

// The result's fixed-height rendition; none when a field is missing or a size is no number.
std::optional<Clip> ReadClip(const JsonValue& result) {
  const JsonValue* fixedHeight = FindObject(FindObject(&result, "images"), "fixed_height");
  const JsonValue* mp4 = fixedHeight ? platform::Json::Find(*fixedHeight, "mp4") : nullptr;
  if (!mp4 || !mp4->is_string()) return std::nullopt;
  const auto width = ParseSize(platform::Json::Find(*fixedHeight, "width"));
  const auto height = ParseSize(platform::Json::Find(*fixedHeight, "height"));
  if (!width || !height) return std::nullopt;
  return Clip{mp4->get<std::string>(), *width, *height};
}

}  // namespace

std::string GiphyAPI::SearchUrl(const std::string& searchQuery, int variations) {
  platform::WWWForm query;
  query.AddField("api_key", GiphyKey());
  query.AddField("q", searchQuery);
  query.AddField("limit", variations);
  return platform::AppSettings::GetString("giphyApiUrl") + "v1/gifs/search?" + query.Encode();
}

// The text and the callback are taken by value because the coroutine runs on after the call
// returns; references could dangle after the first wait.
engine::Routine GiphyAPI::GetVideoPath(std::string searchQuery, int variations,
                                       VideoPathCallback callback) {
  auto request = platform::WebRequest::Get(SearchUrl(searchQuery, variations));
  request->Send();
  co_await request;
  if (request->IsNetworkError() || request->IsHttpError()) {
    engine::Log::Debug(request->Error());
    co_return;
  }
  bool ok = false;
  const JsonValue answer = platform::Json::Parse(request->Text(), &ok);
  const JsonValue* data = ok ? platform::Json::Find(answer, "data") : nullptr;
  if (!data || !data->is_array()) {
    engine::Log::Error("JSON parse error: Invalid value.");
    co_return;
  }
  // Has to come before the draw, as an empty array has no entry to index.
  if (data->empty()) co_return;
  const int index = PickResultIndex(static_cast<int>(data->size()));
  const auto clip = ReadClip((*data)[static_cast<size_t>(index)]);
  if (!clip) {
    engine::Log::Error("JSON parse error: Invalid value.");
    co_return;
  }
  if (callback) callback(clip->url, clip->width, clip->height);
}

int GiphyAPI::PickResultIndex(int count) {
  // The last result is never drawn: the upper bound is exclusive and one below the count.
  return platform::Random::Range(0, count - 1);
}
