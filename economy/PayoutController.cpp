#include "economy/PayoutController.h"

#include <algorithm>
#include <string_view>

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "economy/Currency.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Json.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "server/AnalyticsController.h"
#include "server/BaseResponseDataStruct.h"
#include "server/FacebookController.h"
#include "server/PayoutServerCommunicationController.h"
#include "ui/FeedbackScreenType.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::Scripts {

PayoutController* PayoutController::Instance = nullptr;
engine::Event<const Payout::PayoutData&> PayoutController::OnPendingPayoutStateChanged;
engine::Event<const std::optional<Payout::PayoutData>&, bool> PayoutController::OnPayoutSend;

namespace {
[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  PayoutController::Instance = nullptr;
  PayoutController::OnPendingPayoutStateChanged.Clear();
  PayoutController::OnPayoutSend.Clear();
});

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void LogPayoutEvent(const char* state) {
  if (AnalyticsController::Instance)
    AnalyticsController::Instance->LogEvent("Payout", "State", state);
}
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

int PayoutController::GetDiamondPrice(const Payout::PayoutData& payoutData) {
  return Server::PayoutServerCommunicationController::DiamondPrice(payoutData);
}

void PayoutController::HandlePayoutResponce(const Server::BaseResponseDataStruct& responseData) {
  const bool success = responseData.PayoutResponseData.Success == 1;
  OnPayoutSend.Raise(CurrentPayout, success);
  if (!success) {
    ShowPayoutRequestResult(false);
    LogPayoutEvent("Failed");
    return;
  }
  if (CurrentPayout) {
    AddPendingPayout(*CurrentPayout);
    // The server has booked the price; a local balance behind the server's goes down to 0 rather
    // than answering an accepted payout with a not-enough-diamonds dialog.
    Currency& diamonds = Currency::GetShared(CurrencyType::Diamond);
    const int price = GetDiamondPrice(*CurrentPayout);
    if (diamonds.Amount() < price) {
      engine::Log::Warning("PayoutController | Local diamonds " +
                           std::to_string(diamonds.Amount()) + " below the payout price " +
                           std::to_string(price) + "; booking what is there");
    }
    diamonds.Remove(std::clamp(price, 0, std::max(diamonds.Amount(), 0)));
  } else {
    engine::Log::Warning(
        "PayoutController | Payout accepted without a chosen option; nothing to record");
  }
  ShowPayoutRequestResult(true);
  LogPayoutEvent("Success");
  if (AnalyticsController::Instance)
    AnalyticsController::Instance->SetOnceUserProperty("IsPayoutUser", "true");
  if (FacebookController::Instance) FacebookController::Instance->LogAppEvent("PayoutRequested");
}

void PayoutController::ShowPayoutRequestResult(bool success) {
  UI::UIFeedbackController* feedback = UI::UIFeedbackController::Instance;
  if (!feedback) return;
  const UI::FeedbackScreenDataPtr record =
      feedback->GetFeedbackScreenData(success ? UI::FeedbackScreenType::PayoutRequestSuccess
                                              : UI::FeedbackScreenType::PayoutRequestFailure);
  if (!record) return;
  if (CurrentPayout) {
    record->ImageSpriteString =
        ::SpriteAtlasController::GetPayoutTypeLogoSpriteName(CurrentPayout->Type, true);
    std::string text = Helpers::GetLocalizedString("Payout.Type.Desc");
    ReplaceAll(text, "[value]", std::to_string(CurrentPayout->Value));
    ReplaceAll(text, "[currencySign]", CurrentPayout->CurrencySymbol);
    ReplaceAll(text, "[source]", Payout::PayoutTypeName(CurrentPayout->Type));
    record->FirstDescriptionKey = UI::LocalizedString(text);
  } else {
    engine::Log::Warning(
        "Unable to set PayoutType ImageSpriteString for PayoutRequest-ResultFeedbackPanel, "
        "because CurrentPayout is NULL!");
    record->ImageSpriteString = "Image_PayoutPlaceholder";
    record->FirstDescriptionKey = UI::LocalizedString(std::string());
  }
  feedback->OpenFeedbackScreen(record);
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

std::string PayoutController::CurrentLanguageCode() {
  return platform::Localization::CurrentLanguageCode();
}

std::string PayoutController::CurrentRegionCode() {
  return platform::Localization::CurrentRegionCode();
}

std::string PayoutController::GetCurrentLanguageOrRegionCode() {
  const std::string language = CurrentLanguageCode();
  return language.empty() ? CurrentRegionCode() : language;
}

}  // namespace com::ondrel::Velmora::Scripts
