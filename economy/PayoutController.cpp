#include "economy/PayoutController.h"

#include <algorithm>

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"

namespace com::ondrel::Velmora::Scripts {

PayoutController* PayoutController::Instance = nullptr;
engine::Event<const Payout::PayoutData&> PayoutController::OnPendingPayoutStateChanged;

namespace {
[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  PayoutController::Instance = nullptr;
  PayoutController::OnPendingPayoutStateChanged.Clear();
});
}  // namespace

void PayoutController::Awake() {
  Instance = this;
}

void PayoutController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::string PayoutController::PayoutEmail() {
  return platform::PlayerPrefs::GetString(PayoutEmailKey);
}

void PayoutController::SetPayoutEmail(const std::string& eMail) {
  platform::PlayerPrefs::SetString(PayoutEmailKey, eMail);
}

const PendingPayout* PayoutController::GetPendingPayout(
    const Payout::PayoutData& payoutData) const {
  for (const auto& pending : pendingPayouts_) {
    if (pending.PayoutData == payoutData) return &pending;
  }
  return nullptr;
}

void PayoutController::AddPendingPayout(const Payout::PayoutData& payoutData) {
  if (!GetPendingPayout(payoutData)) {
    PendingPayout pending;
    pending.RequestDateTimeUnixTimeStamp =
        Helpers::UnixTimestampFromDateTime(TimeController::CurrentServerUTCTime());
    pending.PayoutData = payoutData;
    pendingPayouts_.push_back(std::move(pending));
  }
  OnPendingPayoutStateChanged.Raise(payoutData);
}

void PayoutController::RemovePendingPayout(const Payout::PayoutData& payoutData) {
  std::erase_if(pendingPayouts_,
                [&](const PendingPayout& p) { return p.PayoutData == payoutData; });
  OnPendingPayoutStateChanged.Raise(payoutData);
}

void PayoutController::SaveValues() {
  platform::PlayerPrefs::SetString(PendingPayoutsKey,
                                   platform::Json::Dump(platform::ToJson(pendingPayouts_)));
}

void PayoutController::LoadValues() {
  pendingPayouts_.clear();
  const std::string text = platform::PlayerPrefs::GetString(PendingPayoutsKey);
  if (text.empty()) return;
  bool ok = false;
  const platform::JsonValue list = platform::Json::Parse(text, &ok);
  if (!ok || !list.is_array()) {
    engine::Log::Warning(
        "PayoutController | Unreadable PendingPayouts; no pending payouts restored");
    return;
  }
  platform::FromJson(list, pendingPayouts_).LogDropped("PayoutController");
}

}  // namespace com::ondrel::Velmora::Scripts
