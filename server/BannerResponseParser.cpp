/*
 * Builds the banner lists on top of the answer that UserResponseParser has already parsed, reading
 * both from its JsonData. Each list entry goes through ParseBanner on its own, so an unreadable
 * banner is logged and left out without costing the others.
 */
#include "server/BannerResponseParser.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "server/ResponseFieldReader.h"
#include "server/UserResponseParser.h"

namespace com::ondrel::Velmora::Scripts::Server {

using platform::JsonValue;

namespace {

constexpr const char* kTag = "BannerResponseParser";

// Returns null every time, which lets ParseBanner log the reason and give up in a single return
// statement.
BannerStructPtr DropBanner(std::string_view missing) {
  engine::Log::Warning(std::string(kTag) + " | Banner dropped: no readable \"" +
                       std::string(missing) + "\"");
  return nullptr;
}

// The list under key; a banner that cannot be built is left out.
std::optional<std::vector<BannerStructPtr>> ReadBanners(const JsonValue& data,
                                                        std::string_view key) {
  const JsonValue* entries = ResponseFieldReader::Find(data, key);
  // Absent and empty are kept apart: a key that is not found gives no list, while a value that is
  // not an array gives a list with nothing in it.
  if (!entries) return std::nullopt;
  std::vector<BannerStructPtr> banners;
  if (!entries->is_array()) {
    ResponseFieldReader::LogUnexpected(kTag, key, "an array", *entries);
    return banners;
  }
  for (const JsonValue& entry : *entries) {
    // Order is kept: of three entries whose second has no "slot", the first and third remain, in
    // that order.
    if (BannerStructPtr banner = BannerResponseParser::ParseBanner(entry))
      banners.push_back(std::move(banner));
  }
  return banners;
}

}  // namespace

BannerStructPtr BannerResponseParser::ParseBanner(const JsonValue& entry) {
  if (!entry.is_object()) {
    ResponseFieldReader::LogUnexpected(kTag, "banner", "an object", entry);
    return nullptr;
  }
  auto banner = std::make_shared<BannerStruct>();
  banner->ColorCode.clear();
  int action = 0;
  if (!ResponseFieldReader::ReadRoundedInt(entry, "id", banner->Id, kTag)) return DropBanner("id");
  if (!ResponseFieldReader::ReadRoundedInt(entry, "slot", banner->Slot, kTag))
    return DropBanner("slot");
  if (!ResponseFieldReader::ReadRoundedInt(entry, "action", action, kTag))
    return DropBanner("action");
  // The enum is backed by int, so a number without a named member, such as 7, is kept as it is and
  // does not drop the banner.
  banner->Action = static_cast<BannerActionType>(action);

  const JsonValue* file = ResponseFieldReader::Find(entry, "file");
  if (!file || !file->is_object()) return DropBanner("file");
  std::string url;
  std::string name;
  if (!ResponseFieldReader::ReadText(*file, "url", url, kTag)) return DropBanner("url");
  engine::Log::Debug(url);
  // Removes every backslash still in the decoded text, so a\/b becomes a/b; the address is logged
  // before and after.
  url.erase(std::remove(url.begin(), url.end(), '\\'), url.end());
  engine::Log::Debug(url);
  if (!ResponseFieldReader::ReadText(*file, "name", name, kTag)) return DropBanner("name");
  banner->FileData = {{"name", name}, {"url", url}};

  // The results of these three reads are ignored on purpose of the format: colours and font are
  // optional, and failing to read one does not drop the banner.
  ResponseFieldReader::ReadText(entry, "color_code", banner->ColorCode, kTag);
  ResponseFieldReader::ReadText(entry, "font_name", banner->FontName, kTag);
  ResponseFieldReader::ReadText(entry, "outline_color_code", banner->OutlineColorCode, kTag);
  return banner;
}

BaseResponseDataStruct BannerResponseParser::ParseServerResponse(std::string_view responseText) {
  // This must come first, because the lists are read from the JsonData it fills.
  BaseResponseDataStruct response = UserResponseParser::ParseServerResponse(responseText);
  auto banners = std::make_shared<BannerResponseDataStruct>();
  banners->TopBanner = ReadBanners(response.JsonData, "topBanner");
  banners->ActionBanner = ReadBanners(response.JsonData, "actionBanner");
  // The block is set even when neither key was found, so it is never null here; its two lists are
  // then absent.
  response.BannerResponseData = std::move(banners);
  return response;
}

}  // namespace com::ondrel::Velmora::Scripts::Server
