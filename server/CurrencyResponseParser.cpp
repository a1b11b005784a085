/*
 * Extends the answer parsed by UserResponseParser with the two converter counts, read from the
 * same JsonData.
 */
#include "server/CurrencyResponseParser.h"

#include "server/ResponseFieldReader.h"
#include "server/UserResponseParser.h"

namespace com::ondrel::Velmora::Scripts::Server {

namespace {
constexpr const char* kTag = "CurrencyResponseParser";
}  // namespace

BaseResponseDataStruct CurrencyResponseParser::ParseServerResponse(std::string_view responseText) {
  BaseResponseDataStruct response = UserResponseParser::ParseServerResponse(responseText);
  // A reference into response, so the reads below fill the record that is returned; a copy here
  // would lose both counts.
  CurrencyResponseDataStruct& currency = response.CurrencyResponseData;
  ResponseFieldReader::ReadInt(response.JsonData, "successful_actions", currency.SuccessfulActions,
                               kTag);
  ResponseFieldReader::ReadInt(response.JsonData, "active_slots", currency.ActiveSlots, kTag);
  return response;
}

}  // namespace com::ondrel::Velmora::Scripts::Server
