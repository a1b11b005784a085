// Cashing diamonds out: the payout catalogue of the player's language or region, the option being
// cashed out, what the backend's answer to a payout request books, the payouts the player is
// waiting for (kept with the save game under "PendingPayouts") and the payout e-mail address
// ("PayoutEmail").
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
  static constexpr const char* CheckedPayoutsKey = "CheckedPayouts";

  static engine::Event<const Payout::PayoutData&> OnPendingPayoutStateChanged;
  // (the option being cashed out, none when no option was chosen; whether it was accepted),
  // raised for every answer to a payout request before its dialog opens.
  static engine::Event<const std::optional<Payout::PayoutData>&, bool> OnPayoutSend;

  // The option the player is cashing out; kept after the answer until another is chosen.
  std::optional<Payout::PayoutData> CurrentPayout;

  // The catalogue for the current lookup code (cached).
  const Payout::RegionPayout* GetRegionPayout();
  // The cached search: searched again when nothing is cached or the code (empty: the lookup
  // code) differs from the cached one. A fresh catalogue on iOS loses its GooglePlay options.
  const Payout::RegionPayout* GetPayoutListForRegion(const std::string& code);
  // The uncached search over Balancing::Payouts, case ignored: a code with "-" matches a
  // LanguageCode, one without a RegionCode; then a LanguageCode beginning with the code's part
  // before "-"; then the first row when PayoutRegionFallbackIfUserRegionNotDefined.
  static std::optional<Payout::RegionPayout> SearchPayoutListForRegion(const std::string& code);

  // The diamonds cover the option's price now.
  bool HasEnoughDiamondsForPayout(const Payout::PayoutData& payoutData) const;

  // Every outcome of a payout request (Success -1 for a failed request): Success 1 records the
  // pending payout, books the price the request was sent with off the diamonds (what is there
  // when the local amount is behind) and shows the success result; a request that got no answer
  // at all is checked (see CheckedPayouts); anything else shows the failure result.
  void HandlePayoutResponce(const Server::BaseResponseDataStruct& responseData);
  // The request for the option went out; the option is held until its answer.
  void PayoutRequestSent(const Payout::PayoutData& payoutData);
  // False while the option is pending, its request is out or its lost answer is being checked.
  bool CanRequestPayout(const Payout::PayoutData& payoutData) const;
  // Payouts whose answer was lost, kept with the save game under "CheckedPayouts" until the
  // next finished-offer answer's diamonds tell whether the server booked them.
  const std::vector<CheckedPayout>& CheckedPayouts() const { return checkedPayouts_; }
  bool IsPayoutBeingChecked(const Payout::PayoutData& payoutData) const;
  // The server's diamonds have arrived: each checked payout becomes pending (booked) or is
  // released (not booked), with the result dialog that says which.
  void ResolveCheckedPayouts();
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

  // The pending list as a JSON array under "PendingPayouts", the checked ones under
  // "CheckedPayouts"; no flush.
  void SaveValues();
  // Clears the lists and reads them back; absent or empty leaves them empty.
  void LoadValues();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowPayoutBeingChecked();
  void LoadCheckedPayouts();

  std::vector<PendingPayout> pendingPayouts_;
  std::vector<CheckedPayout> checkedPayouts_;
  // The option whose request is out, until its answer arrives.
  std::optional<Payout::PayoutData> requestOut_;
  engine::Subscriptions subscriptions_;
  std::optional<Payout::RegionPayout> cachedRegionPayout_;
  std::string cachedRegionPayoutCode_;
};

}  // namespace com::ondrel::Velmora::Scripts
