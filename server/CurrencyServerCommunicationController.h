// The converter channel: starts and ends the converter machine's slots on the backend in one
// request each. The answer says how many slots the server processed and how many convert.
#pragma once

#include "server/ServerCommunicationController.h"

namespace com::ondrel::Velmora::Scripts::Server {

class CurrencyServerCommunicationController : public ServerCommunicationController {
 public:
  static CurrencyServerCommunicationController* Instance;

  // Spinner on, then POST "/actions" with "action" = "earn_gold_mass_start" and "count" (142).
  void SendStartMassConvertGold(int count);
  // Spinner on, then POST "/actions" with "action" = "earn_gold_mass_end" and "count" (143).
  void SendEndMassConvertGold(int count);

  void HandleOnServerRequestSuccess(RequestType requestType, const std::string& responseText);
  void HandleOnServerRequestFailed(RequestType requestType, int64_t responseCode,
                                   const std::string& errorMsg);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SendMassConvert(const char* action, int count, RequestType requestType);

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
