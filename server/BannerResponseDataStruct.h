// The banner block of a backend answer: the top banners and the action banners. A list whose key
// the answer lacks stays absent, which the home banners treat differently from an empty list.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "server/BannerStruct.h"

namespace com::ondrel::Velmora::Scripts::Server {

struct BannerResponseDataStruct {
  std::optional<std::vector<BannerStructPtr>> TopBanner;
  std::optional<std::vector<BannerStructPtr>> ActionBanner;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
