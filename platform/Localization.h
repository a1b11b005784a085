// The localization tables: the current language and region, and the translation of text keys
// shown on screen. Tables are authored JSON files, one per language code, in the data folder's
// "localization" folder ("en.json", "de.json"); each is read once and kept.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Localization {
 public:
  // How right-to-left text is to be treated; the game asks for fixing on, no line limit and
  // digits kept in their order.
  struct RightToLeftOptions {
    bool FixForRTL = true;
    int MaxLineLength = 0;
    bool IgnoreNumbers = true;
  };

  // English name of the current language ("English") and its two-letter code ("en").
  static const std::string& CurrentLanguage();
  static const std::string& CurrentLanguageCode();
  // English name of the current region ("United States") and its code ("US").
  static const std::string& CurrentRegion();
  static const std::string& CurrentRegionCode();

  // Switches to the language's table ("de", also "de-DE"); a language without a table falls
  // back to English with a warning and returns false.
  static bool SetLanguage(std::string_view code);
  static void SetRegion(std::string_view code);
  // Takes language and region from the app settings ("language", "region").
  static void ApplySettings();

  // The translation in the current language; a missing, empty or non-text one yields the key.
  static std::string GetTranslation(std::string_view key);
  static bool HasTranslation(std::string_view key);

  // True for Arabic, Hebrew, Persian and Urdu.
  static bool IsRightToLeft();
  static void SetRightToLeftOptions(bool fixForRTL, int maxLineLength, bool ignoreNumbers);
  static const RightToLeftOptions& GetRightToLeftOptions();

  // The file a language's table is read from.
  static std::string TablePath(std::string_view code);

  // Back to "en" and "US" with no table loaded; run by engine::Statics.
  static void Reset();
};

}  // namespace platform
