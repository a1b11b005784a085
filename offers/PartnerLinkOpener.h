// Opens a partner's or a sibling app's address in the system browser. Only web addresses
// ("http://", "https://") open: an address from a tuning value, a setting or a partner's answer
// with any other scheme ("intent:", "file:", "javascript:") is refused with a warning.
#pragma once

#include <string>
#include <string_view>

namespace com::ondrel::Velmora::Offerwall {

class PartnerLinkOpener {
 public:
  static bool IsWebAddress(std::string_view url);
  // Opens a web address and answers true; otherwise logs a warning and answers false.
  static bool Open(const std::string& url);
};

}  // namespace com::ondrel::Velmora::Offerwall
