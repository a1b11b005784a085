/*
 * Judges the answer to a task report by its envelope first and its status second.
 */
#include "offers/OneOffTaskAnswer.h"

#include "server/ResponseParser.h"
#include "server/ServerResponseStatusCode.h"

namespace com::ondrel::Velmora::Scripts {

bool IsOneOffTaskAccepted(std::string_view answerBody) {
  // An ill-formed body counts as not accepted and never reaches the parser.
  if (!Server::ResponseParser::IsWellFormedEnvelope(answerBody)) return false;
  const Server::BaseResponseDataStruct answer =
      Server::ResponseParser::ParseServerResponse(answerBody);
  return answer.Status == CustomEnum::ServerResponseStatusCode::PreofferwallTaskSuccessful;
}

}  // namespace com::ondrel::Velmora::Scripts
