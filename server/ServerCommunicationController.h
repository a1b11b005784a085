// Base of every backend request channel: the base address, the fixed request headers and the
// GET, POST, PUT and DELETE routines. Outcomes reach the app only through the two static
// events, which every interested component filters by request type.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/WWWForm.h"
#include "server/BaseResponseDataStruct.h"
#include "server/RequestType.h"

namespace platform {
class WebRequest;
}

namespace com::ondrel::Velmora::Scripts::Server {

using CustomEnum::RequestType;

class ServerCommunicationController : public engine::Component {
 public:
  // How often a running request is tested for its end, in seconds of game time.
  static constexpr double PollSeconds = 0.1;
  // How long a POST waits for the network before it is dropped.
  static constexpr float PostNetworkWaitSeconds = 10.0f;
  // A request that has received no byte of answer for this long, in seconds of unscaled game
  // time, fails with code 0, so no waiter waits for ever.
  static constexpr double StallTimeoutSeconds = 30;
  // The error text of a request dropped without network.
  static constexpr const char* DroppedRequestError = "No network connection";

  // (request type, answer body; empty for DELETE), raised on response code 200.
  static engine::Event<RequestType, const std::string&> OnServerRequestSuccess;
  // (request type, response code, error text), raised on a network or HTTP error, on any code
  // but 200 (for a GET) or above 200 (for POST, PUT and DELETE), and with code 0 and
  // DroppedRequestError for a request dropped without network.
  static engine::Event<RequestType, int64_t, const std::string&> OnServerRequestFailed;

  // Debug builds talk to Balancing::DevBackendServerUrl, others to BackendServerUrl.
  static std::string GetServerURL();

  // Runs after every GET on the channel that sent it, once the outcome has been broadcast, also
  // after a failure. The base refuses 500, 404 and 403 ("Reset Login?") and logs any other
  // answer's message and data; an override calls it first.
  virtual bool DoResponseActions(BaseResponseDataStruct responseData, int64_t responseCode,
                                 RequestType requestType);

 protected:
  // Each routine is started on the sending channel at once; nothing is returned to the caller.
  // Without network a GET, PUT or DELETE is dropped at once and a POST after waiting up to
  // PostNetworkWaitSeconds; a dropped request raises OnServerRequestFailed with code 0.
  engine::Routine GetRequest(std::string urlpart, RequestType requestType);
  engine::Routine PostRequest(std::string urlpart, platform::WWWForm form, RequestType requestType);
  engine::Routine PutRequest(std::string urlpart, platform::WWWForm form, RequestType requestType);
  engine::Routine DeleteRequest(std::string urlpart, RequestType requestType);

  void SetHeaderData(platform::WebRequest& request) const;
  // The transfer's own limits, set with the headers: the stall time-out.
  static void SetTransferOptions(platform::WebRequest& request);

  // The text with the account password and the "auth-key" value masked, for log lines that
  // carry outside texts.
  static std::string ForLog(std::string text);

 private:
  // A dropped blocking request takes the busy spinner down with it; every waiter hears of it.
  static void HandleDroppedRequest(RequestType requestType);
  // Sends a POST, PUT or DELETE and reports its outcome: any code above 200 is a failure.
  engine::Routine SendWriteRequest(std::shared_ptr<platform::WebRequest> request,
                                   RequestType requestType, const char* errorLine,
                                   const char* successLine, bool passBody) const;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
