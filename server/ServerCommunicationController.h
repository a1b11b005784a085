// Base of every backend request channel: the base address, the fixed request headers and the
// GET, POST, PUT and DELETE routines. Outcomes reach the app only through the two static
// events, which every interested component filters by request type.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "platform/WWWForm.h"
#include "server/RequestType.h"

namespace platform {
class WebRequest;
}

namespace com::ondrel::Velmora::Scripts::Server {

using CustomEnum::RequestType;

class ServerCommunicationController : public engine::Component {
 public:
  // (request type, answer body; empty for DELETE), raised on response code 200.
  static engine::Event<RequestType, const std::string&> OnServerRequestSuccess;
  // (request type, response code, error text), raised on a network or HTTP error, and for
  // POST, PUT and DELETE also on any code above 200.
  static engine::Event<RequestType, int64_t, const std::string&> OnServerRequestFailed;

  // Debug builds talk to Balancing::DevBackendServerUrl, others to BackendServerUrl.
  static std::string GetServerURL();

 protected:
  // Each routine is started on the sending channel at once; nothing is returned to the caller.
  engine::Routine GetRequest(std::string urlpart, RequestType requestType);
  engine::Routine PostRequest(std::string urlpart, platform::WWWForm form, RequestType requestType);
  engine::Routine PutRequest(std::string urlpart, platform::WWWForm form, RequestType requestType);
  engine::Routine DeleteRequest(std::string urlpart, RequestType requestType);

  void SetHeaderData(platform::WebRequest& request) const;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
