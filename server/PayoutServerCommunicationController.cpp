#include "server/PayoutServerCommunicationController.h"

#include <cmath>

#include "core/TimeController.h"
#include "economy/PayoutController.h"
#include "engine/Statics.h"
#include "platform/Localization.h"
#include "server/PayoutResponseParser.h"
#include "ui/UIWaitingSpinner.h"

namespace com::ondrel::Velmora::Scripts::Server {

namespace {

const bool registered = engine::Statics::Register([] {
  PayoutServerCommunicationController::Instance = nullptr;
});

void SpinnerOff() {
  if (UI::UIWaitingSpinner::Instance) UI::UIWaitingSpinner::Instance->SetActive(false);
}

}  // namespace

PayoutServerCommunicationController* PayoutServerCommunicationController::Instance = nullptr;

void PayoutServerCommunicationController::Awake() {
  (void)registered;
  Instance = this;
}

void PayoutServerCommunicationController::OnEnable() {
  subscriptions_ += OnServerRequestSuccess.Subscribe(
      [this](RequestType type, const std::string& text) { HandleOnServerRequestSuccess(type, text); });
  subscriptions_ += OnServerRequestFailed.Subscribe(
      [this](RequestType type, int64_t code, const std::string& error) {
        HandleOnServerRequestFailed(type, code, error);
      });
}

void PayoutServerCommunicationController::OnDisable() { subscriptions_.Clear(); }

void PayoutServerCommunicationController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

int PayoutServerCommunicationController::DiamondPrice(const Payout::PayoutData& payoutData) {
  // The product is taken in 32-bit floats, as the price is shown.
  const float price = static_cast<float>(payoutData.Value) * payoutData.DiamondsToCash;
  return static_cast<int>(std::ceil(price));
}

platform::WWWForm PayoutServerCommunicationController::PayoutForm(
    const Payout::PayoutData& payoutData, const std::string& eMail) {
  platform::WWWForm form;
  form.AddField("email", eMail);
  form.AddField("type", Payout::PayoutTypeName(payoutData.Type));
  form.AddField("value", payoutData.Value);
  form.AddField("country_code", platform::Localization::CurrentRegionCode());
  // Whole seconds, the fraction dropped towards zero (negative west of UTC).
  form.AddField("utc_offset",
                static_cast<int>(TimeController::GetUtcLocalTimeOffset().TotalSeconds()));
  form.AddField("diamonds_to_cash", DiamondPrice(payoutData));
  return form;
}

void PayoutServerCommunicationController::SendPayoutRequest(Payout::PayoutData payoutData,
                                                            std::string eMail) {
  StartCoroutine(
      PostRequest("payouts/requests", PayoutForm(payoutData, eMail), RequestType::PayoutRequest));
}

void PayoutServerCommunicationController::HandleOnServerRequestSuccess(
    RequestType requestType, const std::string& responseText) {
  const BaseResponseDataStruct answer = PayoutResponseParser::ParseServerResponse(responseText);
  if (requestType != RequestType::PayoutRequest) return;
  SpinnerOff();
  if (PayoutController::Instance) PayoutController::Instance->HandlePayoutResponce(answer);
}

void PayoutServerCommunicationController::HandleOnServerRequestFailed(
    RequestType requestType, int64_t /*responseCode*/, const std::string& /*errorMsg*/) {
  if (requestType != RequestType::PayoutRequest) return;
  SpinnerOff();
  // A failed request reaches the payout list as a refused one.
  BaseResponseDataStruct refused;
  refused.PayoutResponseData.Success = -1;
  if (PayoutController::Instance) PayoutController::Instance->HandlePayoutResponce(refused);
}

}  // namespace com::ondrel::Velmora::Scripts::Server
