/*
 * Holds the bodies of the shared helpers, which turn raw values into what the game shows, stores
 * or decides on. The two picture routines take the same path: the address is hashed into a file
 * name, a usable cache file ends the work early, a broken one is deleted, and then the address is
 * checked, fetched, decoded and stored. Text checks such as versions, mail and web addresses work
 * on views and report bad input through their result. State that outlives a call is small: the
 * countdown builder in memory, the installation id in the preferences and the picture files in the
 * data folder.
 */
#include "core/Helpers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/Balancing.h"
#include "core/DownloadedSprite.h"
#include "core/TimeController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RawImage.h"
#include "platform/Culture.h"
#include "platform/Device.h"
#include "platform/Digest.h"
#include "platform/DurableFile.h"
#include "platform/ImageCodec.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "platform/Utf8.h"
#include "platform/WebRequest.h"

namespace com::ondrel::Velmora::Scripts {

namespace {

constexpr int64_t kTicksPerSecond = platform::TimeSpan::TicksPerSecond;
// The value kept under this key is a plain new GUID from GetUniqueID. Changing the key would give
// every existing installation a new id.
constexpr const char* kInstallationIdKey = "MaskedUdidHash";

// The one text builder of the countdown texts: emptied and refilled per call, so the every-second
// timers do not allocate a builder each time. Main thread only.
std::string& TimerString() {
  // The lambda runs once, on the first call, and reserves room for the eight characters of
  // "hh:mm:ss". Both timer functions write into this one string, so its content lasts until the
  // next of them runs.
  static std::string builder = [] {
    std::string s;
    s.reserve(8);
    return s;
  }();
  return builder;
}

// At least two digits with a leading zero; a negative number keeps its sign in front (-05).
void AppendTwoDigits(std::string& out, int value) {
  if (value < 0) out.push_back('-');
  // Negating in unsigned arithmetic keeps the lowest int defined: it has no positive int
  // counterpart, but 0u minus its unsigned value gives 2147483648.
  const unsigned magnitude =
      value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  // The largest magnitude has ten digits, so the conversion fits and the error code needs no
  // check.
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude);
  (void)ec;
  // The sign is already in the text, so -5 becomes "-", then "0", then "5".
  if (end - digits < 2) out.push_back('0');
  out.append(digits, end);
}

// A version of two to four non-negative whole numbers; missing build and revision are -1, which
// ranks below any present field.
std::optional<std::array<int64_t, 4>> ParseVersion(std::string_view text) {
  // "1.2" stays {1, 2, -1, -1} and therefore ranks below "1.2.0", which is {1, 2, 0, -1}.
  std::array<int64_t, 4> fields{-1, -1, -1, -1};
  size_t count = 0;
  size_t pos = 0;
  while (true) {
    const size_t dot = text.find('.', pos);
    const std::string_view piece =
        text.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
    // An empty piece refuses "1..2", ".1" and "1.". The count test stops a fifth field before it
    // could be written past the array.
    if (piece.empty() || count == 4) return std::nullopt;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops at the first character that is no digit, so "2b" is caught by the end test;
    // a number too large for 32 bits is caught by the error code.
    if (ec != std::errc() || end != piece.data() + piece.size() || value < 0) return std::nullopt;
    fields[count++] = value;
    if (dot == std::string_view::npos) break;
    pos = dot + 1;
  }
  if (count < 2) return std::nullopt;
  return fields;
}

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLocalPartChar(char c) {
  if (IsAsciiLetter(c) || IsAsciiDigit(c)) return true;
  static constexpr std::string_view kSpecials = ".!#$%&'*+/=?^_`{|}~-";
  return kSpecials.find(c) != std::string_view::npos;
}
// One part of a host name between dots, 1 to 63 characters long. A hyphen may stand inside the
// label but not at either end.
bool IsDomainLabel(std::string_view label) {
  if (label.empty() || label.size() > 63) return false;
  for (char c : label) {
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '-') return false;
  }
  return label.front() != '-' && label.back() != '-';
}

// --- web pictures ---

namespace fs = std::filesystem;

// A null sprite leaves the image as it is, so LoadImage without a default sprite keeps the old
// picture on every failure.
void ShowSprite(engine::Image* image, const engine::SpritePtr& sprite) {
  if (image && sprite) image->sprite = sprite;
}

// A picture-cache file is fresh while its modification time plus the lifetime lies ahead.
bool IsFreshCacheFile(const std::string& path) {
  // With an error code a missing or unreadable file does not throw; it counts as not fresh.
  std::error_code ec;
  const auto written = fs::last_write_time(path, ec);
  if (ec) return false;
  return written + std::chrono::hours(24 * Helpers::PictureCacheDays) >
         fs::file_time_type::clock::now();
}

// The bytes of a cache file decoded; none (with the reason) when it is missing, too short or no
// picture.
std::optional<platform::DecodedImage> ReadCachedPicture(const std::string& path,
                                                        size_t minimumBytes, std::string& error) {
  const auto bytes = platform::DurableFile::Read(path);
  if (!bytes) {
    error = "cannot be read";
    return std::nullopt;
  }
  // The limit itself is refused too: with 100 a file needs at least 101 bytes, and with 0 just the
  // empty file is turned away before decoding.
  if (bytes->size() <= minimumBytes) {
    error = "holds " + std::to_string(bytes->size()) + " bytes";
    return std::nullopt;
  }
  return platform::ImageCodec::Decode(*bytes, &error);
}

void RemoveFile(const std::string& path) {
  std::error_code ec;
  // Removing a file that is already gone is no error for the filesystem library, so no warning is
  // logged then.
  fs::remove(path, ec);
  if (ec) engine::Log::Warning("Helpers | Could not delete " + path + ": " + ec.message());
}

bool RequestFailed(const platform::WebRequest& request) {
  return request.IsNetworkError() || request.IsHttpError();
}

}  // namespace

// --- time and calendar ---

int64_t Helpers::UnixTimestampFromDateTime(platform::DateTime dateTime) {
  // Integer division truncates towards zero, so half a second before 1970 gives 0.
  return (dateTime.Ticks() - platform::DateTime::UnixEpochTicks) / kTicksPerSecond;
}

platform::DateTime Helpers::TimeFromUnixTimestamp(int64_t unixTimestamp) {
  // The limits are worked out in seconds and applied before the multiplication, so a huge
  // timestamp can neither overflow it nor leave the range of tick values. Both divisions round
  // towards zero, which keeps the limits inside that range.
  const int64_t maxSeconds =
      (platform::DateTime::MaxTicks - platform::DateTime::UnixEpochTicks) / kTicksPerSecond;
  const int64_t minSeconds = -platform::DateTime::UnixEpochTicks / kTicksPerSecond;
  const int64_t seconds = std::clamp(unixTimestamp, minSeconds, maxSeconds);
  return platform::DateTime::FromTicks(
      platform::DateTime::UnixEpochTicks + seconds * kTicksPerSecond,
      platform::DateTimeKind::Unspecified);
}

// Compares calendar fields, not elapsed time: 31 December 23:59 against 1 January 00:01 is true
// after two minutes, while 00:01 against 23:59 of the same day is false.
bool Helpers::IsAtLeastOneDayLater(platform::DateTime olderDate, platform::DateTime newerDate) {
  int oldYear = 0, oldMonth = 0, oldDay = 0;
  int newYear = 0, newMonth = 0, newDay = 0;
  olderDate.GetDate(oldYear, oldMonth, oldDay);
  newerDate.GetDate(newYear, newMonth, newDay);
  // The first field that differs decides, so an earlier newerDate gives false even when its month
  // or day number is larger.
  if (oldYear != newYear) return newYear > oldYear;
  if (oldMonth != newMonth) return newMonth > oldMonth;
  return newDay > oldDay;
}

bool Helpers::IsAtLeastOneDayLater(platform::DateTime olderDate) {
  return IsAtLeastOneDayLater(olderDate, TimeController::GetServerOrLocalUtcTime());
}

int Helpers::GetCalendarWeek(platform::DateTime date) {
  const platform::Culture& culture = platform::Culture::Current();
  const int week = culture.CalendarWeek(date, platform::DayOfWeek::Monday);
  if (week < 53) return week;
  // Looking seven days ahead tells a real week 53 from the start of week 1. If the culture puts 31
  // December 2024 in week 53 and 7 January 2025 in week 2, the answer is 1; if 31 December 2020 is
  // in week 53 and 7 January 2021 in week 1, it stays 53.
  const int weekAfter = culture.CalendarWeek(date.AddDays(7), platform::DayOfWeek::Monday);
  return weekAfter == 2 ? 1 : week;
}

// --- countdown texts ---

std::string Helpers::GetTimerString(platform::TimeSpan span, bool shrinking) {
  std::string& text = TimerString();
  text.clear();
  // Ninety minutes give "01:30:00" with shrinking and "00:01:30:00" without; five minutes and 42
  // seconds shrink to "05:42".
  if (span.TotalDays() >= 1.0 || !shrinking) {
    AppendTwoDigits(text, span.Days());
    text.push_back(':');
  }
  // A span of a day or more also has at least 24 total hours, so the hour field is present
  // whenever the day field is.
  if (span.TotalHours() >= 1.0 || !shrinking) {
    AppendTwoDigits(text, span.Hours());
    text.push_back(':');
  }
  AppendTwoDigits(text, span.Minutes());
  text.push_back(':');
  AppendTwoDigits(text, span.Seconds());
  // Returning by value copies the shared text, so the caller's string survives the next timer
  // call.
  return text;
}

Helpers::ShortTimer Helpers::GetShortTimer(platform::TimeSpan span) {
  std::string& text = TimerString();
  text.clear();
  std::string unitKey;
  if (span.TotalDays() >= 1.0) {
    AppendTwoDigits(text, span.Days());
    text.push_back(':');
    AppendTwoDigits(text, span.Hours());
    // The total includes the fraction: exactly one day is singular, one day and one hour is
    // already plural. The hour branch follows the same rule.
    unitKey = span.TotalDays() > 1.0 ? "Timer.Day.Plural" : "Timer.Day.Singular";
  } else if (span.TotalHours() >= 1.0) {
    AppendTwoDigits(text, span.Hours());
    text.push_back(':');
    AppendTwoDigits(text, span.Minutes());
    unitKey = span.TotalHours() > 1.0 ? "Timer.Hour.Plural" : "Timer.Hour.Singular";
  } else {
    AppendTwoDigits(text, span.Minutes());
    text.push_back(':');
    AppendTwoDigits(text, span.Seconds());
    // Here the whole minutes decide, unlike for days and hours: "00:30" and "01:59" take the
    // singular word, "02:00" the plural.
    unitKey = span.Minutes() < 2 ? "Timer.Minute.Singular" : "Timer.Minute.Plural";
  }
  return ShortTimer{text, GetLocalizedString(unitKey)};
}

// --- text ---

std::string Helpers::GetLocalizedString(std::string_view key) {
  std::string translation = platform::Localization::GetTranslation(key);
  if (translation.empty()) return std::string(key);
  return translation;
}

std::vector<int> Helpers::AllIndexesOf(std::string_view str, std::string_view value,
                                       std::string* error) {
  std::vector<int> indexes;
  // An empty value would match at every position and move the search on by zero characters, so the
  // loop below would not end.
  if (value.empty()) {
    if (error) *error = "the string to find may not be empty (Parameter 'value')";
    return indexes;
  }
  // The search resumes behind the whole match, so "aa" in "aaaa" is found at 0 and 2, not at 1.
  for (size_t index = str.find(value); index != std::string_view::npos;
       index = str.find(value, index + value.size())) {
    indexes.push_back(static_cast<int>(index));
  }
  return indexes;
}

// --- web pictures and texts ---

engine::Routine Helpers::LoadImage(engine::Image* image, std::string url,
                                   engine::SpritePtr defaultSprite) {
  // The routine owns its copy of url across the wait, but image is a plain pointer tested just for
  // null, so it has to stay valid until the routine ends.
  if (url.empty()) {
    ShowSprite(image, defaultSprite);
    co_return;
  }
  const std::string path = engine::Application::PersistentDataPath() + "/" + GetUrlHash(url);
  std::error_code ec;
  const bool cached = fs::is_regular_file(path, ec);
  // Three cases follow. A fresh file that decodes ends the routine; a missing file shows the
  // default sprite during the download; a stale or broken file leaves the current picture in place
  // meanwhile. A stale file is not deleted: a successful download replaces it, and after a failed
  // one the next load tries again.
  if (cached && IsFreshCacheFile(path)) {
    std::string error;
    if (auto picture = ReadCachedPicture(path, MinimumPictureBytes, error)) {
      ShowSprite(image, DownloadedSprite::Make(url, std::move(*picture), {0.5f, 0.5f}, 100));
      co_return;
    }
    // A broken file would otherwise be read again on every load for five days.
    engine::Log::Warning("LoadImage | Cache file " + path + " of " + url + " " + error +
                         ", downloading it again");
    RemoveFile(path);
  } else if (!cached) {
    ShowSprite(image, defaultSprite);
  }
  // Only web addresses are fetched, so an address from outside cannot read a local file.
  if (!IsWebAddress(url)) {
    engine::Log::Warning("LoadImage | Not a web address: " + url);
    ShowSprite(image, defaultSprite);
    co_return;
  }
  auto request = platform::WebRequest::Get(url);
  request->SetMaxResponseBytes(MaximumPictureBytes);
  request->Send();
  co_await request;
  // Both cases write no file, so the next load asks the server again.
  if (RequestFailed(*request) || request->Text().size() <= MinimumPictureBytes) {
    ShowSprite(image, defaultSprite);
    co_return;
  }
  std::string error;
  auto picture = platform::ImageCodec::Decode(request->Text(), &error);
  if (!picture) {
    // Not cached: it would only be found broken and deleted on the next load.
    engine::Log::Warning("LoadImage | Download of " + url + " is no picture: " + error);
    ShowSprite(image, defaultSprite);
    co_return;
  }
  // Stored after decoding has succeeded and with the bytes as received. The write renews the
  // modification time, which starts the file's lifetime again.
  platform::DurableFile::WriteAtomically(path, request->Text());
  ShowSprite(image, DownloadedSprite::Make(url, std::move(*picture), {0.5f, 0.5f}, 100));
}

engine::Routine Helpers::ApplyDownloadedImage(std::string url, engine::RawImage* rawImage,
                                              std::string type) {
  if (url.empty()) co_return;
  // Happens before the cache or the web is tried, so the colour is white even when the picture
  // then fails to load.
  if (rawImage) rawImage->color = engine::Color::White();
  // The file name carries the hash as eight hexadecimal digits: hash 0x1A2B3C4D with type "png"
  // gives "1A2B3C4D.png".
  const std::string path = engine::Application::PersistentDataPath() + "/" + GetBannerCacheName(url, type);
  std::error_code ec;
  // The file's age is not tested here, unlike in LoadImage. While the file decodes, a new picture
  // behind the same address is not fetched.
  if (fs::is_regular_file(path, ec)) {
    engine::Log::Debug("DownloadImage Start Download from cache: " + url);
    std::string error;
    if (auto picture = ReadCachedPicture(path, 0, error)) {
      if (rawImage) rawImage->texture = DownloadedSprite::Make(url, std::move(*picture), {0, 0}, 1);
      co_return;
    }
    engine::Log::Warning("DownloadImage cache file " + path + " " + error +
                         ", downloading it again");
    RemoveFile(path);
  }
  if (!IsWebAddress(url)) {
    engine::Log::Warning("DownloadImage Not a web address: " + url);
    co_return;
  }
  engine::Log::Debug("DownloadImage Start Download: " + url);
  auto request = platform::WebRequest::Get(url);
  request->SetMaxResponseBytes(MaximumPictureBytes);
  request->Send();
  co_await request;
  if (RequestFailed(*request)) {
    engine::Log::Warning(request->Error());
    co_return;
  }
  std::string error;
  auto picture = platform::ImageCodec::Decode(request->Text(), &error);
  if (!picture) {
    engine::Log::Warning("DownloadImage " + url + " is no picture: " + error);
    co_return;
  }
  // Handed over without std::move, unlike in the cache branch, because the picture is still needed
  // for saving below.
  if (rawImage) rawImage->texture = DownloadedSprite::Make(url, *picture, {0, 0}, 1);
  engine::Log::Debug("DownloadImage saved to: " + path + "\r\n" + request->Error());
  // The file holds a re-encoded picture, not the received bytes. With a type other than "png" or
  // "jpg" no file appears, and the next call downloads again.
  SaveTextureToFile(*picture, path, type);
}

engine::RoutineOf<std::optional<std::string>> Helpers::LoadTextFromWeb(std::string url) {
  if (url.empty()) co_return std::nullopt;
  if (!IsWebAddress(url)) {
    engine::Log::Warning("LoadTextFromWeb | Not a web address: " + url);
    co_return std::string();
  }
  auto request = platform::WebRequest::Get(url);
  request->Send();
  co_await request;
  // A successful reply with an empty body gives the same empty text, so the value alone does not
  // tell a caller that the request failed.
  if (RequestFailed(*request)) co_return std::string();
  co_return request->Text();
}

void Helpers::SaveTextureToFile(const platform::DecodedImage& texture, const std::string& fileName,
                                const std::string& type) {
  std::string bytes;
  // The comparison is exact, so "PNG" or "jpeg" writes nothing.
  if (type == "png") {
    bytes = platform::ImageCodec::EncodePng(texture);
  } else if (type == "jpg") {
    bytes = platform::ImageCodec::EncodeJpg(texture);
  } else {
    return;
  }
  // Stopping here keeps an existing file instead of replacing it with an empty one.
  if (bytes.empty()) {
    engine::Log::Warning("Helpers | Could not encode the picture for " + fileName);
    return;
  }
  platform::DurableFile::WriteAtomically(fileName, bytes);
}

// Each byte is mixed in by xor first and multiplied second, with unsigned wrap-around. The text
// "a" gives 0xE40C292C, which is -468965076 as the signed result. Cache file names derive from
// this value, so changing the function would leave existing files unfound.
int32_t Helpers::GetUrlHashCode(std::string_view url) {
  uint32_t hash = 2166136261u;
  for (char c : url) {
    // The cast stops bytes from 0x80 up from being sign-extended where char is signed, which would
    // change the hash between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int32_t>(hash);
}

std::string Helpers::GetBannerCacheName(std::string_view url, std::string_view type) {
  std::string address(url);
  const size_t scheme = address.find("://");
  const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  // When no slash follows the host, find gives npos and the minimum turns it into the end of the
  // address.
  const size_t hostEnd = std::min(address.find('/', hostStart), address.size());
  const size_t colon = address.rfind(':', hostEnd);
  if (colon != std::string::npos && colon >= hostStart && address.find(']', colon) == std::string::npos)
    address.erase(colon, hostEnd - colon);
  return GetUrlHash(address) + "." + std::string(type);
}

std::string Helpers::GetUrlHash(std::string_view url) {
  // Eight digits and the terminating zero. Leading zeros are kept, so hash 0x1A2B reads
  // "00001A2B".
  char text[9];
  std::snprintf(text, sizeof text, "%08X", static_cast<uint32_t>(GetUrlHashCode(url)));
  return text;
}

bool Helpers::HasUnsafeAddressCharacter(std::string_view text) {
  // This has to come first: the decoding below trusts the lead byte for the length and reads the
  // following bytes without a bounds test.
  if (!platform::IsValidUtf8(text)) return true;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The bytes E2 80 8B have length 3, so the mask is 0x0F and the lead gives 2; adding six bits
    // from each of the other two yields 0x200B, a zero-width space, which is refused.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (size_t k = 1; k < length; ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    // Controls and spaces (which end an address or start a new line wherever it is shown), and
    // the invisible and bidirectional formatting marks that make an address read as another.
    if (code <= 0x20 || (code >= 0x7F && code <= 0xA0) || code == 0x061C || code == 0x1680 ||
        (code >= 0x2000 && code <= 0x200F) || (code >= 0x2028 && code <= 0x202F) ||
        (code >= 0x205F && code <= 0x206F) || code == 0x3000 || code == 0xFEFF)
      return true;
  }
  return false;
}

bool Helpers::IsWebAddress(std::string_view url) {
  auto startsWith = [url](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      // Just the address is lower-cased, so the prefixes passed in must be lower case themselves.
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  if (HasUnsafeAddressCharacter(url)) return false;
  // A web address has a host right after its scheme, and no user name or password before it:
  // "https://bank.example@evil.example" goes to evil.example.
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (!startsWith(scheme) || url.size() == scheme.size()) continue;
    const std::string_view rest = url.substr(scheme.size());
    const char first = rest.front();
    if (first == '/' || first == '?' || first == '#') return false;
    return rest.substr(0, rest.find_first_of("/?#")).find('@') == std::string_view::npos;
  }
  return false;
}

// --- identity and version ---

std::string Helpers::GetUniqueID() {
  std::string id = platform::PlayerPrefs::GetString(kInstallationIdKey);
  if (!id.empty()) return id;
  id = platform::Guid::NewGuid().ToString();
  platform::PlayerPrefs::SetString(kInstallationIdKey, id);
  // Flushed at once: the id must be the same on every later launch, also when the app is
  // killed before its first save.
  platform::PlayerPrefs::Save();
  return id;
}

std::string Helpers::GetBundleVersion() {
  return platform::Device::VersionName();
}

std::string Helpers::GetBundleVersionCode() {
  return std::to_string(platform::Device::VersionCode());
}

std::string Helpers::CalculateMD5Hash(std::string_view input) {
  // ASCII encoding: every character beyond ASCII (one UTF-8 sequence) becomes one '?'.
  std::string ascii;
  ascii.reserve(input.size());
  for (unsigned char c : input) {
    // The lead byte stands for the whole character: "é" is C3 A9 and becomes one "?". Texts that
    // differ just in such characters therefore share a digest.
    if (c < 0x80)
      ascii.push_back(static_cast<char>(c));
    else if (c >= 0xC0)
      ascii.push_back('?');
    // continuation bytes belong to the character already replaced
  }
  std::string hex = platform::Digest::MD5(ascii);
  std::transform(hex.begin(), hex.end(), hex.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return hex;
}

int Helpers::CompareAppVersion(std::string_view appVersion) {
  return CompareAppVersion(appVersion, GetBundleVersion());
}

int Helpers::CompareAppVersion(std::string_view appVersion1, std::string_view appVersion2) {
  const auto first = ParseVersion(appVersion1);
  const auto second = ParseVersion(appVersion2);
  if (!first || !second) {
    engine::Log::Warning("CompareAppVersion | cannot compare version '" + std::string(appVersion1) +
                         "' with '" + std::string(appVersion2) + "'");
    return CannotCompareVersions;
  }
  for (size_t i = 0; i < 4; ++i) {
    // Fields are compared as numbers and the first difference decides: 1.2 against 1.10 gives -1
    // because 2 is less than 10, and 1.2 against 1.2.0 gives -1 because a missing field is -1.
    if ((*first)[i] != (*second)[i]) return (*first)[i] < (*second)[i] ? -1 : 1;
  }
  return 0;
}

bool Helpers::ValidateMail(std::string_view eMail) {
  // As the platform's pattern matching does, one line break at the very end is accepted.
  if (!eMail.empty() && eMail.back() == '\n') eMail.remove_suffix(1);
  // Splitting at the first "@" is enough: a second one falls into the domain, where neither a
  // label nor the top level allows it.
  const size_t at = eMail.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  for (char c : eMail.substr(0, at)) {
    if (!IsLocalPartChar(c)) return false;
  }
  std::string_view domain = eMail.substr(at + 1);
  const size_t lastDot = domain.rfind('.');
  if (lastDot == std::string_view::npos) return false;
  const std::string_view topLevel = domain.substr(lastDot + 1);
  if (topLevel.empty() || !std::all_of(topLevel.begin(), topLevel.end(), IsAsciiLetter))
    return false;
  std::string_view labels = domain.substr(0, lastDot);
  while (true) {
    const size_t dot = labels.find('.');
    // For "mail.example.com" the labels are "mail.example": "mail" is checked, cut off with its
    // dot, then "example" is checked and ends the loop. For ".com" the label is empty and the
    // address is refused.
    if (!IsDomainLabel(labels.substr(0, dot))) return false;
    if (dot == std::string_view::npos) return true;
    labels.remove_prefix(dot + 1);
  }
}

// --- device and platform ---

bool Helpers::IsIosDevice() {
  using engine::RuntimePlatform;
  if (engine::Application::Platform() == RuntimePlatform::IPhonePlayer) return true;
  // The desktop build stands in for the authoring editor, where a tuning flag poses as iOS.
  return engine::Application::Platform() == RuntimePlatform::Desktop && Balancing::Instance &&
         Balancing::Instance->EditorIsIosDevice;
}

bool Helpers::IsIPad() {
  // Asks for the real platform, so a desktop build that IsIosDevice reports as iOS is still no
  // iPad.
  if (engine::Application::Platform() != engine::RuntimePlatform::IPhonePlayer) return false;
  return platform::Device::DeviceModel().rfind("iPad", 0) == 0;
}

bool Helpers::IsTablet() {
  const float dpi = engine::Application::ScreenDpi();
  // Written as a negated comparison so that a NaN density is refused along with zero and negative
  // ones, before the divisions.
  if (!(dpi > 0.0f)) return false;
  const float width = static_cast<float>(engine::Application::ScreenWidth()) / dpi;
  const float height = static_cast<float>(engine::Application::ScreenHeight()) / dpi;
  // 1200 by 1920 pixels at 320 dpi are 3.75 by 6 inches, a diagonal of about 7.1, so true; 1080 by
  // 1920 at 440 dpi come to about 5.0, so false.
  return std::sqrt(width * width + height * height) >= 6.0f;
}

int Helpers::GetAndoridApiLevel() {
  return platform::Device::ApiLevel();
}

void Helpers::CopyStringToClipboard(const std::string& copyString) {
  platform::Device::SetClipboard(copyString);
  platform::Device::ShowToast(GetLocalizedString("ToastMessage.CopyToClipboard"));
}

std::string Helpers::GetHigherResFirebaseProviderPhotoUrl(const std::string& photoURL) {
  // Tested before "facebook", so an address holding both words takes this branch. Without the size
  // mark "s96-c" it comes back unchanged.
  if (photoURL.find("google") != std::string::npos) {
    std::string out = photoURL;
    static constexpr std::string_view kFrom = "s96-c";
    static constexpr std::string_view kTo = "s300-c";
    for (size_t pos = out.find(kFrom); pos != std::string::npos;
         pos = out.find(kFrom, pos + kTo.size())) {
      out.replace(pos, kFrom.size(), kTo);
    }
    return out;
  }
  if (photoURL.find("facebook") != std::string::npos) return photoURL + "?height=300";
  return photoURL;
}

// --- numbers ---

float Helpers::FXLinear(float x, float xMin, float xMax, float yMin, float yMax,
                        bool clampBetweenAreaOfY) {
  // Equal input limits would make the slope below divide by zero.
  if (xMax == xMin) return yMin;
  // Mapping 0 to 10 onto 100 to 200, x = 5 gives 150 and x = 15 gives 250, which clamping brings
  // back to 200.
  float y = (x - xMin) * ((yMax - yMin) / (xMax - xMin)) + yMin;
  // The output range may run downwards, for example from 1 to 0, while std::clamp needs the lower
  // limit first.
  if (clampBetweenAreaOfY) y = std::clamp(y, std::min(yMin, yMax), std::max(yMin, yMax));
  return y;
}

// Lets the lookup-function form of ToEnum turn numbers into the default value. " -12 " counts as
// numeric; "Level2", a lone sign and blank text do not.
bool Helpers::IsNumericText(std::string_view text) {
  // The runtime's enum parser takes numeric texts as member values; the game wants names only.
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  text.remove_prefix(start);
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

}  // namespace com::ondrel::Velmora::Scripts

// --- text functions without a namespace ---

std::string StringExtension::Capitalize(std::string_view s) {
  if (s.empty()) return {};
  return platform::Culture::Current().ToUpperFirst(s);
}

std::string StringExtension::ToCamelCase(std::string_view s, char seperator) {
  if (s.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  size_t pos = 0;
  // The equal sign admits a text that ends with the separator: "a_" leaves pos at the size, the
  // last piece is empty, and the loop ends at the break.
  while (pos <= s.size()) {
    const size_t next = s.find(seperator, pos);
    const std::string_view piece =
        s.substr(pos, next == std::string_view::npos ? std::string_view::npos : next - pos);
    if (!piece.empty()) out += Capitalize(piece);
    if (next == std::string_view::npos) break;
    pos = next + 1;
  }
  return out;
}

// Each call asks the parent itself first, then searches the children's subtrees one after another
// in child order. With A/B/X and C/X below the parent and A before C, looking for "X" returns the
// one under A/B, although the other lies higher. A null parent or no hit gives null.
engine::GameObject* TransformDeepChildExtension::FindChildRecursiveBreadth(
    engine::GameObject* aParent, std::string_view aName) {
  if (!aParent) return nullptr;
  if (engine::GameObject* hit = aParent->Find(aName)) return hit;
  for (size_t i = 0; i < aParent->ChildCount(); ++i) {
    if (engine::GameObject* hit = FindChildRecursiveBreadth(aParent->Child(i), aName)) return hit;
  }
  return nullptr;
}
