/*
 * Turns one payout option and an address into a POST and brings its outcome back to
 * PayoutController. The price travels beside the request in a queue: sending appends it, and
 * success or failure takes one from the front, so the queue stays in step only while each outcome
 * removes exactly one entry. Success and failure both end in HandlePayoutResponce, with the
 * difference held in the payout block of the answer.
 */
#include "server/PayoutServerCommunicationController.h"

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "economy/PayoutController.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Localization.h"
#include "server/PayoutResponseParser.h"
#include "ui/UIWaitingSpinner.h"

namespace com::ondrel::Velmora::Scripts::Server {

namespace {

// Hands engine::Statics a callback that drops the static pointer, so it need not outlive a reset
// of the statics.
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

// The subscribed lambdas capture this, so they must be gone before the component is.
void PayoutServerCommunicationController::OnDisable() { subscriptions_.Clear(); }

void PayoutServerCommunicationController::OnDestroy() {
  // Clears the pointer only if it is still this object; a newer one that has run Awake keeps its
  // place.
  if (Instance == this) Instance = nullptr;
}

// Takes the price as an argument instead of asking payoutData again, so the form and the kept
// price cannot differ. An offset of three and a half hours west is sent as -12600.
platform::WWWForm PayoutServerCommunicationController::PayoutForm(
    const Payout::PayoutData& payoutData, const std::string& eMail, int diamondPrice) {
  platform::WWWForm form;
  form.AddField("email", eMail);
  form.AddField("type", Payout::PayoutTypeName(payoutData.Type));
  form.AddField("value", payoutData.Value);
  form.AddField("country_code", platform::Localization::CurrentRegionCode());
  // Whole seconds, the fraction dropped towards zero (negative west of UTC).
  form.AddField("utc_offset",
                static_cast<int>(TimeController::GetUtcLocalTimeOffset().TotalSeconds()));
  form.AddField("diamonds_to_cash", diamondPrice);
  return form;
}

void PayoutServerCommunicationController::SendPayoutRequest(Payout::PayoutData payoutData,
                                                            std::string eMail) {
  if (!Helpers::ValidateMail(eMail)) {
    engine::Log::Warning(
        "PayoutServerCommunicationController | No valid e-mail address, payout request not sent");
    // No request starts, so no outcome would ever take the spinner down. No price is queued on
    // this path either, which keeps the queue matched to the requests.
    SpinnerOff();
    return;
  }
  const int price = payoutData.GetDiamondPrice();
  // Queued before the request starts, so the price is there whenever the outcome arrives.
  sentDiamondPrices_.push_back(price);
  StartCoroutine(PostRequest("payouts/requests", PayoutForm(payoutData, eMail, price),
                             RequestType::PayoutRequest));
}

// With 500 and 1000 queued, the first outcome gets 500, the second 1000, and a further call gets
// -1.
int PayoutServerCommunicationController::TakeSentDiamondPrice() {
  if (sentDiamondPrices_.empty()) return -1;
  const int price = sentDiamondPrices_.front();
  sentDiamondPrices_.pop_front();
  return price;
}

void PayoutServerCommunicationController::HandleOnServerRequestSuccess(
    RequestType requestType, const std::string& responseText) {
  if (requestType != RequestType::PayoutRequest) return;
  BaseResponseDataStruct answer = PayoutResponseParser::ParseServerResponse(responseText);
  // Filled in after parsing, because the parser builds a fresh struct that knows nothing of the
  // price.
  answer.PayoutResponseData.DiamondsToCash = TakeSentDiamondPrice();
  SpinnerOff();
  if (PayoutController::Instance) PayoutController::Instance->HandlePayoutResponce(answer);
}

void PayoutServerCommunicationController::HandleOnServerRequestFailed(
    RequestType requestType, int64_t responseCode, const std::string& /*errorMsg*/) {
  if (requestType != RequestType::PayoutRequest) return;
  SpinnerOff();
  // A request the server answered with an error reaches the payout list as a refused one; one
  // it never answered may have been booked all the same.
  BaseResponseDataStruct refused;
  // Code 500 gives Success -1 with OutcomeUnknown false; code 0 gives the same -1 with
  // OutcomeUnknown true.
  refused.PayoutResponseData.Success = -1;
  refused.PayoutResponseData.OutcomeUnknown = responseCode == 0;
  // A failed request must take its price too, or the next outcome would be reported with this
  // one's.
  refused.PayoutResponseData.DiamondsToCash = TakeSentDiamondPrice();
  if (PayoutController::Instance) PayoutController::Instance->HandlePayoutResponce(refused);
}

}  // namespace com::ondrel::Velmora::Scripts::Server
