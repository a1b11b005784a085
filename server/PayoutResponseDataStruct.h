// The payout block of a backend answer: whether the payout request was accepted.
#pragma once

namespace com::ondrel::Velmora::Scripts::Server {

struct PayoutResponseDataStruct {
  // 1 when the request was accepted; the payout parser sets -1 when the answer lacks "success".
  int Success = 0;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
