// The category block of a backend answer: which category a purchase answer is about and whether
// the purchase went through.
#pragma once

#include <string>

namespace com::ondrel::Velmora::Scripts::Server {

struct CategoryResponseDataStruct {
  // "category" . "id"; "unknown" when the block lacks it, empty when there is no block.
  std::string Id;
  // True only for "category" . "result" equal to "success" (exactly).
  bool PurchaseSuccess = false;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
