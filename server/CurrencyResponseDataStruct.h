// The converter block of a backend answer: how many slots the server started or collected and
// how many it counts as converting.
#pragma once

namespace com::ondrel::Velmora::Scripts::Server {

struct CurrencyResponseDataStruct {
  int SuccessfulActions = 0;
  int ActiveSlots = 0;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
