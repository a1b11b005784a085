// Opens an address in the system browser for the screens (rich-text links, the tuning file's
// support, privacy, terms and help addresses). Only web and mail addresses open; anything else
// (a "file:", "intent:" or script address slipped into a text or a tuning value) is refused.
#pragma once

#include <string>
#include <string_view>

namespace com::ondrel::Velmora::UI {

class SafeUrlOpener {
 public:
  // True for web addresses as Helpers::IsWebAddress takes them and for "mailto:" addresses
  // (scheme in any letter case) without a character no address may hold.
  static bool IsAllowed(std::string_view url);
  // Opens an allowed address and answers true; otherwise logs a warning and answers false.
  static bool Open(const std::string& url);
};

}  // namespace com::ondrel::Velmora::UI
