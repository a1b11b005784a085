// The account channel: registers the install with the backend and asks for the account's
// purchased categories. Answer handling (account record, linked accounts) comes with the
// backend client; start-up listens to the registration outcome events.
#pragma once

#include "engine/Event.h"
#include "platform/DateTime.h"
#include "server/ServerCommunicationController.h"

namespace com::ondrel::Velmora::Scripts::Server {

class UserServerCommunicationController : public ServerCommunicationController {
 public:
  static UserServerCommunicationController* Instance;

  // (server user id) after a successful registration.
  static engine::Event<int> OnPlayerRegistered;
  // (whether the backend answered at all) after a failed registration.
  static engine::Event<bool> OnPlayerRegisteredFailed;

  // True once the install holds a backend account.
  static bool IsRegisteredOnServer();
  static void SetIsRegisteredOnServer(bool registered);
  // When the backend reported the account as deleted; TimeController::NullDateTime when not.
  static platform::DateTime AccountDeletionDateTimeUtc();
  static void SetAccountDeletionDateTimeUtc(platform::DateTime dateTimeUtc);

  // POST "users" with the install's password (request type 100).
  void Register();
  // GET "quiz/categories" (request type 110).
  void GetUserPurchasedCategories();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HandleOnServerRequestFailed(RequestType requestType, int64_t responseCode,
                                   const std::string& errorMsg);

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
