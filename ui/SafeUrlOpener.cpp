/*
 * Checks an address before handing it to the system browser, and tells the player when it is
 * refused.
 */
#include "ui/SafeUrlOpener.h"

#include <cctype>

#include "core/Helpers.h"
#include "engine/Log.h"
#include "platform/Device.h"

namespace com::ondrel::Velmora::UI {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // Only the text is lowered, so the prefix must be given in lower case: "MAILTO:" matches
    // "mailto:".
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool SafeUrlOpener::IsAllowed(std::string_view url) {
  // Mail addresses get the character check here, separately from the web address test.
  return Scripts::Helpers::IsWebAddress(url) ||
         (StartsWithNoCase(url, "mailto:") && !Scripts::Helpers::HasUnsafeAddressCharacter(url));
}

bool SafeUrlOpener::Open(const std::string& url) {
  if (!IsAllowed(url)) {
    engine::Log::Warning("SafeUrlOpener | Not opening '" + url +
                         "': only http, https and mailto addresses are opened");
    // The player tapped something; say why nothing opens.
    platform::Device::TellOutside(url.empty() ? "(this link has no address set, so nothing opens)"
                                              : "(not opened: only web and mail addresses open)");
    return false;
  }
  // True means the address was handed over, not that a page appeared.
  platform::Device::OpenUrl(url);
  return true;
}

}  // namespace com::ondrel::Velmora::UI
