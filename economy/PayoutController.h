// The payouts the player is waiting for and the payout e-mail address. The pending list is kept
// with the save game under "PendingPayouts"; the address under "PayoutEmail".
#pragma once

#include <string>
#include <vector>

#include "economy/PendingPayout.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora::Scripts {

class PayoutController : public engine::Component {
 public:
  static PayoutController* Instance;

  static constexpr const char* PendingPayoutsKey = "PendingPayouts";
  static constexpr const char* PayoutEmailKey = "PayoutEmail";

  static engine::Event<const Payout::PayoutData&> OnPendingPayoutStateChanged;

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
