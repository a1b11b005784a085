// The payout block of a backend answer: whether the payout request was accepted.
#pragma once

namespace com::ondrel::Velmora::Scripts::Server {

struct PayoutResponseDataStruct {
  // 1 when the request was accepted; the payout parser sets -1 when the answer lacks "success".
  int Success = 0;
  // The price in diamonds the request was sent with, kept by the channel; -1 when unknown.
  int DiamondsToCash = -1;
  // No answer arrived (response code 0): the server may have booked the payout or not.
  bool OutcomeUnknown = false;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
