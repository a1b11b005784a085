// A text reference of an authored record: a localization key with its right-to-left options.
// An opener may store a ready text in place of the key; a key the tables lack shows as itself.
#pragma once

#include <string>

namespace com::ondrel::Velmora::UI {

struct LocalizedString {
  std::string Key;
  bool IgnoreArabicFix = false;
  int MaxLineLength = 0;
  bool ConvertNumbers = false;

  LocalizedString() = default;
  LocalizedString(std::string key) : Key(std::move(key)) {}
  LocalizedString(const char* key) : Key(key ? key : "") {}
  bool operator==(const LocalizedString&) const = default;
};

}  // namespace com::ondrel::Velmora::UI
