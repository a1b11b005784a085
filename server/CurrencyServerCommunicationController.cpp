/*
 * Sends the converter's start and end requests through one shared helper and takes their results
 * from the request events while enabled. The request type chosen at sending comes back with the
 * result, and IsMassConvert uses it to pick out this channel's own. A successful answer goes to
 * CurrencyConverterController together with its type, and the spinner raised at sending goes down
 * on success and on failure.
 */
#include "server/CurrencyServerCommunicationController.h"

#include "economy/CurrencyConverterController.h"
#include "engine/Statics.h"
#include "server/CurrencyResponseParser.h"
#include "ui/UIWaitingSpinner.h"

namespace com::ondrel::Velmora::Scripts::Server {

namespace {

const bool registered = engine::Statics::Register([] {
  CurrencyServerCommunicationController::Instance = nullptr;
});

void SetSpinner(bool isActive) {
  if (UI::UIWaitingSpinner::Instance) UI::UIWaitingSpinner::Instance->SetActive(isActive);
}

// Both handlers rely on this test, so a new converter request type has to be added here, or its
// answer is ignored and its spinner stays on.
bool IsMassConvert(RequestType type) {
  return type == RequestType::StartMassConvertingGold || type == RequestType::EndMassConvertingGold;
}

}  // namespace

CurrencyServerCommunicationController* CurrencyServerCommunicationController::Instance = nullptr;

void CurrencyServerCommunicationController::Awake() {
  (void)registered;
  Instance = this;
}

void CurrencyServerCommunicationController::OnEnable() {
  // These callbacks hold a plain this pointer; OnDisable clears them along with subscriptions_.
  subscriptions_ += OnServerRequestSuccess.Subscribe(
      [this](RequestType type, const std::string& text) { HandleOnServerRequestSuccess(type, text); });
  subscriptions_ += OnServerRequestFailed.Subscribe(
      [this](RequestType type, int64_t code, const std::string& error) {
        HandleOnServerRequestFailed(type, code, error);
      });
}

void CurrencyServerCommunicationController::OnDisable() { subscriptions_.Clear(); }

void CurrencyServerCommunicationController::OnDestroy() {
  // Leaves the pointer alone when a newer instance has already replaced this one.
  if (Instance == this) Instance = nullptr;
}

void CurrencyServerCommunicationController::SendStartMassConvertGold(int count) {
  SendMassConvert("earn_gold_mass_start", count, RequestType::StartMassConvertingGold);
}

void CurrencyServerCommunicationController::SendEndMassConvertGold(int count) {
  SendMassConvert("earn_gold_mass_end", count, RequestType::EndMassConvertingGold);
}

// The action text and the request type must match: the server acts on the first, while the
// handlers here see only the second. The count is sent as given, with no range check.
void CurrencyServerCommunicationController::SendMassConvert(const char* action, int count,
                                                            RequestType requestType) {
  SetSpinner(true);
  platform::WWWForm form;
  form.AddField("action", action);
  form.AddField("count", count);
  StartCoroutine(PostRequest("/actions", std::move(form), requestType));
}

void CurrencyServerCommunicationController::HandleOnServerRequestSuccess(
    RequestType requestType, const std::string& responseText) {
  const BaseResponseDataStruct answer = CurrencyResponseParser::ParseServerResponse(responseText);
  if (!IsMassConvert(requestType)) return;
  if (CurrencyConverterController::Instance)
    CurrencyConverterController::Instance->HandleOnCurrencyResponse(answer, requestType);
  // Lowered after the converter has handled the answer, and also when there is no converter to
  // receive it.
  SetSpinner(false);
}

void CurrencyServerCommunicationController::HandleOnServerRequestFailed(
    RequestType requestType, int64_t /*responseCode*/, const std::string& /*errorMsg*/) {
  if (IsMassConvert(requestType)) SetSpinner(false);
}

}  // namespace com::ondrel::Velmora::Scripts::Server
