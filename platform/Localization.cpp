/*
 * Resolves text keys to on-screen strings from JSON tables and holds the chosen language, region
 * and right-to-left options. The public calls share one State behind S(). SetLanguage normalises a
 * code, loads its table through FindTable and stores both; lookups go through CurrentTable, which
 * loads the table for the current code if none is set yet. Successful and failed loads are both
 * remembered, so a language's file is tried once until Reset. English display names come from ICU
 * when first asked for and are dropped when their code changes.
 */
#include "platform/Localization.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/Json.h"

namespace platform {
namespace {

constexpr std::string_view kDefaultLanguage = "en";
constexpr std::string_view kDefaultRegion = "US";

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
  std::string languageCode{kDefaultLanguage};
  std::string language;
  std::string regionCode{kDefaultRegion};
  std::string region;
  // Points into tables or at a shared empty table. Adding languages to a std::map never moves
  // existing entries, so the pointer holds until tables is replaced.
  const Table* table = nullptr;  // the current language's table, loaded on first use
  std::map<std::string, Table, std::less<>> tables;
  std::set<std::string, std::less<>> missing;  // languages found without a usable table
  Localization::RightToLeftOptions rtl;
};

// A function-local static is built on first use, so static initialisers in other sources can call
// in without depending on initialisation order.
State& S() {
  static State state;
  return state;
}

const bool registered = engine::Statics::Register([] { Localization::Reset(); });

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string LanguageName(const std::string& code) {
  icu::UnicodeString name;
  icu::Locale(code.c_str()).getDisplayLanguage(icu::Locale::getEnglish(), name);
  return name.isEmpty() ? code : ToUtf8(name);
}

// The empty first argument leaves the language out, so ICU reads the code as a country: "US" gives
// "United States". If ICU has no name, the code itself is returned.
std::string RegionName(const std::string& code) {
  icu::UnicodeString name;
  icu::Locale("", code.c_str()).getDisplayCountry(icu::Locale::getEnglish(), name);
  return name.isEmpty() ? code : ToUtf8(name);
}

// "de-DE", "de_DE" and "DE" all name the table "de".
std::string NormalizeLanguage(std::string_view code) {
  std::string out;
  for (char c : code) {
    // Cutting at the first separator drops script and region alike: "zh-Hant-TW" becomes "zh".
    if (c == '-' || c == '_') break;
    if (!std::isspace(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// Unlike a language code, a region is not cut at a separator: " us " becomes "US", but "en-us"
// becomes "EN-US".
std::string NormalizeRegion(std::string_view code) {
  std::string out;
  for (char c : code)
    if (!std::isspace(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The language's table, read from its file the first time; nullptr when there is none.
const Table* FindTable(const std::string& code) {
  State& s = S();
  if (auto it = s.tables.find(code); it != s.tables.end()) return &it->second;
  // An empty code never reaches the disk. A code that failed before is not tried again, so a file
  // added later is noticed only after Reset.
  if (code.empty() || s.missing.count(code)) return nullptr;

  const std::string path = Localization::TablePath(code);
  std::ifstream in(path);
  if (!in) {
    s.missing.insert(code);
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  JsonValue parsed;
  if (!Json::TryParseObject(text.str(), parsed)) {
    engine::Log::Warning("Localization | Table '" + path + "' is not a JSON object");
    s.missing.insert(code);
    return nullptr;
  }
  Table table;
  for (auto it = parsed.begin(); it != parsed.end(); ++it) {
    // One bad value costs only its own key: {"a":"x","b":3} loads "a" and warns about "b".
    if (it->is_string())
      table.emplace(it.key(), it->get<std::string>());
    else
      engine::Log::Warning("Localization | Table '" + code + "' holds no text under '" + it.key() +
                           "'");
  }
  return &s.tables.emplace(code, std::move(table)).first->second;
}

const Table& CurrentTable() {
  State& s = S();
  if (!s.table) {
    s.table = FindTable(s.languageCode);
    if (!s.table) {
      static const Table empty;
      engine::Log::Warning("Localization | No table for language '" + s.languageCode + "'");
      // With the empty table in place, the warning comes once rather than at each lookup, until
      // the language is set again.
      s.table = &empty;
    }
  }
  return *s.table;
}

const std::string* Lookup(std::string_view key) {
  const Table& table = CurrentTable();
  auto it = table.find(key);
  // Empty text counts as missing, so GetTranslation shows the key instead of a blank.
  return it == table.end() || it->second.empty() ? nullptr : &it->second;
}

}  // namespace

const std::string& Localization::CurrentLanguage() {
  State& s = S();
  if (s.language.empty()) s.language = LanguageName(s.languageCode);
  return s.language;
}

const std::string& Localization::CurrentLanguageCode() {
  return S().languageCode;
}

const std::string& Localization::CurrentRegion() {
  State& s = S();
  if (s.region.empty()) s.region = RegionName(s.regionCode);
  return s.region;
}

const std::string& Localization::CurrentRegionCode() {
  return S().regionCode;
}

// The result tells whether the requested language had a table, not whether any table was loaded:
// an unknown code switches to English and still returns false.
bool Localization::SetLanguage(std::string_view code) {
  State& s = S();
  std::string wanted = NormalizeLanguage(code);
  const Table* table = FindTable(wanted);
  const bool found = table != nullptr;
  if (!found && wanted != kDefaultLanguage) {
    engine::Log::Warning("Localization | No table for language '" + std::string(code) +
                         "', using English");
    wanted = kDefaultLanguage;
    table = FindTable(wanted);
  }
  // Must compare before the code is overwritten below; the cached display name belongs to the old
  // code.
  if (wanted != s.languageCode) s.language.clear();
  s.languageCode = wanted;
  s.table = table;  // still nullptr without an English table: the first lookup says so
  return found;
}

void Localization::SetRegion(std::string_view code) {
  State& s = S();
  s.regionCode = NormalizeRegion(code);
  s.region.clear();
}

void Localization::ApplySettings() {
  SetLanguage(AppSettings::GetString("language", std::string(kDefaultLanguage)));
  SetRegion(AppSettings::GetString("region", std::string(kDefaultRegion)));
}

std::string Localization::GetTranslation(std::string_view key) {
  const std::string* text = Lookup(key);
  return text ? *text : std::string(key);
}

bool Localization::HasTranslation(std::string_view key) {
  return Lookup(key) != nullptr;
}

// Compares the code in use, not the one asked for: "ar-EG" counts as "ar", but if Arabic had no
// table the code is already "en" and the answer is false.
bool Localization::IsRightToLeft() {
  static constexpr std::array<std::string_view, 4> kRightToLeft{"ar", "he", "fa", "ur"};
  return std::find(kRightToLeft.begin(), kRightToLeft.end(), S().languageCode) !=
         kRightToLeft.end();
}

void Localization::SetRightToLeftOptions(bool fixForRTL, int maxLineLength, bool ignoreNumbers) {
  S().rtl = RightToLeftOptions{fixForRTL, maxLineLength, ignoreNumbers};
}

const Localization::RightToLeftOptions& Localization::GetRightToLeftOptions() {
  return S().rtl;
}

std::string Localization::TablePath(std::string_view code) {
  return engine::Application::DataPath() + "/localization/" + std::string(code) + ".json";
}

void Localization::Reset() {
  S() = State{};
}

}  // namespace platform
