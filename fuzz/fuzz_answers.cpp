// Every backend answer parser, from the envelope up, on the same bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "server/ActivitiesResponseParser.h"
#include "server/BannerResponseParser.h"
#include "server/CurrencyResponseParser.h"
#include "server/PayoutResponseParser.h"
#include "server/QuizResponseParser.h"
#include "server/ResponseParser.h"
#include "server/UserResponseParser.h"

using namespace com::ondrel::Velmora::Scripts::Server;

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::Init();
  return 0;
}

// The results are dropped because only a crash, a hang or a sanitizer report counts as a finding.
// Each parser gets the same bytes whatever the ones before it made of them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A view of the fuzzer's own buffer: it has no closing NUL and is valid only during this call.
  const auto text = fuzz_support::AsText(data, size);
  (void)ResponseParser::ParseServerResponse(text);
  (void)UserResponseParser::ParseServerResponse(text);
  (void)QuizResponseParser::ParseServerResponse(text);
  (void)ActivitiesResponseParser::ParseServerResponse(text);
  (void)CurrencyResponseParser::ParseServerResponse(text);
  (void)PayoutResponseParser::ParseServerResponse(text);
  (void)BannerResponseParser::ParseServerResponse(text);
  fuzz_support::EndInput();
  return 0;
}
