/*
 * Layers the payout result over the account parse, so one struct carries both.
 */
#include "server/PayoutResponseParser.h"

#include "server/ResponseFieldReader.h"
#include "server/UserResponseParser.h"

namespace com::ondrel::Velmora::Scripts::Server {

namespace {
constexpr const char* kTag = "PayoutResponseParser";
}  // namespace

BaseResponseDataStruct PayoutResponseParser::ParseServerResponse(std::string_view responseText) {
  BaseResponseDataStruct response = UserResponseParser::ParseServerResponse(responseText);
  // Set before the read because the struct starts at 0: an answer without "success" then shows -1,
  // not 0.
  response.PayoutResponseData.Success = -1;
  ResponseFieldReader::ReadInt(response.JsonData, "success", response.PayoutResponseData.Success,
                               kTag);
  return response;
}

}  // namespace com::ondrel::Velmora::Scripts::Server
