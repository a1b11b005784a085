// What every backend answer becomes once parsed: the application status, the payload, the
// token, the message and one block per feature. It is passed by value; the banner block is
// shared between the copies.
#pragma once

#include <memory>
#include <string>

#include "platform/Json.h"
#include "server/ActivitiesResponseDataStruct.h"
#include "server/BannerResponseDataStruct.h"
#include "server/CurrencyResponseDataStruct.h"
#include "server/PayoutResponseDataStruct.h"
#include "server/QuizResponseDataStruct.h"
#include "server/RequestType.h"
#include "server/UserResponseDataStruct.h"

namespace com::ondrel::Velmora::Scripts::Server {

using CustomEnum::RequestType;
using CustomEnum::ServerResponseStatusCode;

// A record that no parser filled is all zero: status 0 and no data or message object.
struct BaseResponseDataStruct {
  // "status"; any number passes, also one that names no member.
  ServerResponseStatusCode Status = static_cast<ServerResponseStatusCode>(0);
  // "savetime" when the answer has it, otherwise "data".
  platform::JsonValue JsonData;
  // Never written to the log.
  std::string Token;
  platform::JsonValue Message;
  UserResponseDataStruct UserResponseData;
  QuizResponseDataStruct QuizResponseData;
  ActivitiesResponseDataStruct ActivitiesResponseData;
  CurrencyResponseDataStruct CurrencyResponseData;
  PayoutResponseDataStruct PayoutResponseData;
  std::shared_ptr<BannerResponseDataStruct> BannerResponseData;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
