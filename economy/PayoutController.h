// The payouts the player is waiting for and the payout e-mail address. The pending list is kept
// with the save game under "PendingPayouts"; the address under "PayoutEmail".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "economy/PendingPayout.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora::Scripts {

namespace Server {
struct BaseResponseDataStruct;
}

class PayoutController : public engine::Component {
 public:
  static PayoutController* Instance;

  static constexpr const char* PendingPayoutsKey = "PendingPayouts";
  static constexpr const char* PayoutEmailKey = "PayoutEmail";

  static engine::Event<const Payout::PayoutData&> OnPendingPayoutStateChanged;
  // (the option being cashed out, none when no option was chosen; whether it was accepted),
  // raised for every answer to a payout request before its dialog opens.
  static engine::Event<const std::optional<Payout::PayoutData>&, bool> OnPayoutSend;

  // The option the player is cashing out; kept after the answer until another is chosen.
  std::optional<Payout::PayoutData> CurrentPayout;

  // The option's price in diamonds, as the payout request sends it.
  static int GetDiamondPrice(const Payout::PayoutData& payoutData);

  // Every outcome of a payout request (Success -1 for a failed request): Success 1 records the
  // pending payout, books its price off the diamonds and shows the success result; anything
  // else shows the failure result.
  void HandlePayoutResponce(const Server::BaseResponseDataStruct& responseData);
  // Opens the success or failure dialog showing the current option's brand and value.
  void ShowPayoutRequestResult(bool success);

  // The localization's current language code, or its region code when that is empty.
  static std::string GetCurrentLanguageOrRegionCode();
  // The localization's current language code ("en") and region code ("US"), passed through.
  static std::string CurrentLanguageCode();
  static std::string CurrentRegionCode();

  // The address the player entered; the empty text when never set.
  static std::string PayoutEmail();
  static void SetPayoutEmail(const std::string& eMail);

  const std::vector<PendingPayout>& PendingPayouts() const { return pendingPayouts_; }
  const PendingPayout* GetPendingPayout(const Payout::PayoutData& payoutData) const;
  // Appends the option once, stamped with the app clock; always raises OnPendingPayoutStateChanged.
  void AddPendingPayout(const Payout::PayoutData& payoutData);
  void RemovePendingPayout(const Payout::PayoutData& payoutData);

  // The pending list as a JSON array under "PendingPayouts"; no flush.
  void SaveValues();
  // Clears the list and reads it back; absent or empty leaves it empty.
  void LoadValues();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<PendingPayout> pendingPayouts_;
};

}  // namespace com::ondrel::Velmora::Scripts
