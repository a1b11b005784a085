// The shared functions every subsystem calls directly: Unix-time conversion, calendar-day and
// calendar-week tests, countdown texts, localized-text lookup, web pictures with their file caches
// and web texts, the install's identity and version, device questions, shuffling and small number
// and text helpers. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "platform/DateTime.h"
#include "platform/Guid.h"
#include "platform/Random.h"
#include "platform/TimeSpan.h"

namespace engine {
class Image;
class RawImage;
}  // namespace engine

namespace platform {
struct DecodedImage;
}

namespace com::ondrel::Velmora::Scripts {

class Helpers {
 public:
  // A two-number countdown ("05:42") and the localized word of its larger unit.
  struct ShortTimer {
    std::string Text;
    std::string Unit;
  };

  // CompareAppVersion's answer when a text is no version of two to four numbers. It is positive,
  // so a caller that lists an item only for results of 0 or less leaves the item out.
  static constexpr int CannotCompareVersions = std::numeric_limits<int>::max();

  // --- time and calendar ---
  // Whole seconds since 1970-01-01 00:00:00, truncated towards zero; the kind is ignored.
  static int64_t UnixTimestampFromDateTime(platform::DateTime dateTime);
  // The date-time (kind unspecified) that many seconds after 1970-01-01 00:00:00.
  static platform::DateTime TimeFromUnixTimestamp(int64_t unixTimestamp);
  // True when newerDate's calendar day comes after olderDate's; the time of day never matters.
  static bool IsAtLeastOneDayLater(platform::DateTime olderDate, platform::DateTime newerDate);
  // The same against the app clock's current UTC date.
  static bool IsAtLeastOneDayLater(platform::DateTime olderDate);
  // Week of the year in the formatting culture, Monday first; a 53rd week whose next week is
  // week 2 reports 1 (those last days of December belong to the next year's first week).
  static int GetCalendarWeek(platform::DateTime date);

  // --- countdown texts (share one text builder, so not re-entrant) ---
  // "dd:hh:mm:ss"; with shrinking the day and hour fields are left out below one day and hour.
  static std::string GetTimerString(platform::TimeSpan span, bool shrinking);
  static ShortTimer GetShortTimer(platform::TimeSpan span);

  // --- text ---
  // The translation in the current language; a missing or empty translation yields the key.
  static std::string GetLocalizedString(std::string_view key);
  // Start indexes of the non-overlapping matches of value in str, ascending. An empty value is
  // refused: the result is empty and *error (when given) names the fault.
  static std::vector<int> AllIndexesOf(std::string_view str, std::string_view value,
                                       std::string* error = nullptr);

  // --- web pictures and texts (routines the calling component starts) ---
  // A picture cache file is reused while its modification time is less than this old.
  static constexpr int PictureCacheDays = 5;
  // Downloads and cache files of this many bytes or fewer are no picture.
  static constexpr size_t MinimumPictureBytes = 100;
  // A download larger than this fails before it is decoded: banners and icons are far smaller.
  static constexpr size_t MaximumPictureBytes = 4 * 1024 * 1024;

  // Shows the picture at url in image, from the cache file named GetUrlHash(url) in the data
  // folder while it is fresh, else downloaded (http:// and https:// only) and cached as received.
  // defaultSprite (when given) shows for an empty url, while nothing is cached and after any
  // failure. A cache file that cannot be read or decoded is deleted and downloaded again.
  static engine::Routine LoadImage(engine::Image* image, std::string url,
                                   engine::SpritePtr defaultSprite = nullptr);
  // Shows the picture at url in rawImage from the banner cache file (hash in decimal + "." +
  // type, reused for ever) or downloads it and saves it re-encoded as type ("png" or "jpg").
  // Failures are logged and leave the picture as it was.
  static engine::Routine ApplyDownloadedImage(std::string url, engine::RawImage* rawImage,
                                              std::string type);
  // The body of a GET of url; the empty text after any error (or for a non-web address); none
  // for an empty url.
  static engine::RoutineOf<std::optional<std::string>> LoadTextFromWeb(std::string url);
  // Drives target through its waits, then hands its last value (none when it produced none) to
  // output once.
  template <typename T>
  static engine::Routine Run(engine::RoutineOf<std::optional<T>> target,
                             std::function<void(std::optional<T>)> output);
  // Writes the picture encoded as "png" or "jpg" to fileName, replacing it; any other type
  // writes nothing.
  static void SaveTextureToFile(const platform::DecodedImage& texture, const std::string& fileName,
                                const std::string& type);
  // The address's 32-bit hash (FNV-1a over its bytes, the same on every launch): as 8 upper-case
  // hexadecimal digits for the picture cache, as a signed number for the banner cache.
  static std::string GetUrlHash(std::string_view url);
  static int32_t GetUrlHashCode(std::string_view url);
  // The banner cache's file name of a picture address: the hex digest of the address without
  // its port (a local server's port changes on every start), then "." and the type.
  static std::string GetBannerCacheName(std::string_view url, std::string_view type);
  // True for addresses that start with "http://" or "https://" (scheme in any case) and a host,
  // with no user name or password and no character HasUnsafeAddressCharacter refuses.
  static bool IsWebAddress(std::string_view url);
  // True for text that is no well-formed UTF-8 or holds a control character, a space of any
  // kind, or an invisible or bidirectional formatting mark; no address may hold one.
  static bool HasUnsafeAddressCharacter(std::string_view text);

  // --- identity and version ---
  // The installation GUID kept under "MaskedUdidHash"; made and flushed on first use.
  static std::string GetUniqueID();
  static std::string GetBundleVersion();
  static std::string GetBundleVersionCode();
  // 32 upper-case hex digits of the MD5 of the text as ASCII (other characters become '?').
  static std::string CalculateMD5Hash(std::string_view input);
  // Negative when appVersion is older than this app, 0 when equal, positive when newer;
  // CannotCompareVersions (logged as a warning) when either text is no version.
  static int CompareAppVersion(std::string_view appVersion);
  static int CompareAppVersion(std::string_view appVersion1, std::string_view appVersion2);
  static bool ValidateMail(std::string_view eMail);

  // --- device and platform ---
  static bool IsIosDevice();
  static bool IsIPad();
  // A screen diagonal of 6 inches or more; false when the screen reports no dpi.
  static bool IsTablet();
  static int GetAndoridApiLevel();
  static void CopyStringToClipboard(const std::string& copyString);
  static std::string GetHigherResFirebaseProviderPhotoUrl(const std::string& photoURL);

  // --- randomness, collections and numbers ---
  // In-place Fisher-Yates with a generator seeded from a new GUID's hash code.
  template <typename Container>
  static void Shuffle(Container& list);
  // The member whose exact name is the text (fromName is the enum's own name lookup); numeric
  // and empty texts give the default.
  template <typename T>
  static T ToEnum(std::string_view strEnumValue, T defaultValue,
                  std::optional<T> (*fromName)(std::string_view));
  template <typename T>
  static T ToEnum(std::string_view strEnumValue, T defaultValue,
                  std::initializer_list<std::pair<std::string_view, T>> names);
  // Maps x from [xMin, xMax] onto [yMin, yMax], optionally clamped to the output range; an empty
  // input range gives yMin.
  static float FXLinear(float x, float xMin, float xMax, float yMin, float yMax,
                        bool clampBetweenAreaOfY);

 private:
  static bool IsNumericText(std::string_view text);
};

template <typename Container>
void Helpers::Shuffle(Container& list) {
  platform::Random random(platform::Guid::NewGuid().HashCode());
  using std::swap;
  for (auto n = static_cast<int>(std::size(list)); n > 1; --n) {
    const int k = random.Next(n);
    swap(list[k], list[n - 1]);
  }
}

template <typename T>
engine::Routine Helpers::Run(engine::RoutineOf<std::optional<T>> target,
                             std::function<void(std::optional<T>)> output) {
  std::optional<T> last;
  if (target.Valid()) last = co_await target;
  if (output) output(std::move(last));
}

template <typename T>
T Helpers::ToEnum(std::string_view strEnumValue, T defaultValue,
                  std::optional<T> (*fromName)(std::string_view)) {
  if (strEnumValue.empty() || IsNumericText(strEnumValue) || !fromName) return defaultValue;
  if (auto value = fromName(strEnumValue)) return *value;
  return defaultValue;
}

template <typename T>
T Helpers::ToEnum(std::string_view strEnumValue, T defaultValue,
                  std::initializer_list<std::pair<std::string_view, T>> names) {
  if (strEnumValue.empty()) return defaultValue;
  for (const auto& [name, value] : names) {
    if (name == strEnumValue) return value;
  }
  return defaultValue;
}

}  // namespace com::ondrel::Velmora::Scripts

// Text functions that have no namespace of their own.
class StringExtension {
 public:
  // The first character upper-cased by the current culture, the rest unchanged.
  static std::string Capitalize(std::string_view s);
  // Splits at the separator, capitalizes each piece and joins them ("sports_and_trivia" gives
  // "SportsAndTrivia"); empty pieces add nothing.
  static std::string ToCamelCase(std::string_view s, char seperator);
};

namespace engine {
class GameObject;
}

// Scene-tree search: a child (or "a/b" path) of the parent, else the first hit below each child.
class TransformDeepChildExtension {
 public:
  static engine::GameObject* FindChildRecursiveBreadth(engine::GameObject* aParent,
                                                       std::string_view aName);
};
