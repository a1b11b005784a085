// The account channel: registers the install with the backend, fetches the unlocked categories
// with the balance totals, buys a category, deletes the account, claims a gift push, links a
// cloud sign-in (switching to the linked account when the backend says so), reports a partner
// click label and an accepted invite, and asks for energy refills paid by partner offers.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "platform/DateTime.h"
#include "server/BaseResponseDataStruct.h"
#include "server/ServerCommunicationController.h"

namespace com::ondrel::Velmora::Scripts::Server {

class UserServerCommunicationController : public ServerCommunicationController {
 public:
  static UserServerCommunicationController* Instance;

  // (server user id) after a registration answer has been stored.
  static engine::Event<int> OnPlayerRegistered;
  // (whether the backend answered at all; always true) after a failed registration.
  static engine::Event<bool> OnPlayerRegisteredFailed;

  // True once the install holds a backend account ("isRegisteredOnServer").
  static bool IsRegisteredOnServer();
  static void SetIsRegisteredOnServer(bool registered);
  // When the account was deleted ("AccountDeletionDateTimeUtc", Unix seconds);
  // TimeController::NullDateTime when it was not.
  static platform::DateTime AccountDeletionDateTimeUtc();
  static void SetAccountDeletionDateTimeUtc(platform::DateTime dateTimeUtc);

  // POST "users" with a new per-install password (request type 100).
  void Register();
  // GET "quiz/categories" (110).
  void GetUserPurchasedCategories();
  // POST "quiz/categories" with the category id (111); the caller shows the spinner.
  void BuyCategory(std::string categoryId);
  // POST "invites/" + the inviter's id (124), only for a positive decimal id that is not the
  // player's own; anything else is dropped with a log line.
  void AcceptShareInvite(std::string userId, std::string network);
  // PUT "user/fennmark" with the partner network's click label (133).
  void AddFennmarkID(std::string fennmarkID);
  // POST "pushes/rewards" to claim a gift push (134).
  void SendRewardedPushOpened(std::string pushId);
  // POST "firebases/connects" with the cloud user id (138); the answer may switch accounts.
  void SendFirebaseID(std::string firebaseID);
  // DELETE "user" (132); the caller shows the spinner.
  void Delete();
  // POST "energies/refills/offers" for a refill paid by a future partner offer (144) or by a
  // completed one (145).
  void RefillEnergyWithFyberOffer();
  void RefillEnergyForCompletedFyberOffer();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HandleOnServerRequestSuccess(RequestType requestType, const std::string& requestContent);
  void HandleOnServerRequestFailed(RequestType requestType, int64_t responseCode,
                                   const std::string& errorMsg);
  void FinishRegister(const BaseResponseDataStruct& answer);
  void ShowUserSuccessfulDeletedFeedback();
  void SwitchToLinkedAccount(const BaseResponseDataStruct& answer);

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
