/*
 * Checks that an address starts with a web scheme and a host before handing it to the system
 * browser.
 */
#include "offers/PartnerLinkOpener.h"

#include <cctype>

#include "engine/Log.h"
#include "platform/Device.h"

namespace com::ondrel::Velmora::Offerwall {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // Only the text is lowered, so the prefix must be lower case. The cast keeps negative char
    // values out of tolower, where they are undefined.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}
}  // namespace

bool PartnerLinkOpener::IsWebAddress(std::string_view url) {
  // A web address has a host right after the scheme.
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (!StartsWithNoCase(url, scheme) || url.size() == scheme.size()) continue;
    const char first = url[scheme.size()];
    return first != '/' && first != '?' && first != '#';
  }
  return false;
}

bool PartnerLinkOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    engine::Log::Warning("PartnerLinkOpener | Not opening '" + url +
                         "': only http and https addresses are opened");
    return false;
  }
  platform::Device::OpenUrl(url);
  return true;
}

}  // namespace com::ondrel::Velmora::Offerwall
