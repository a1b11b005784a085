/*
 * Follows a cash-out from its sent request to its outcome and looks up the options on offer. An
 * option is held in requestOut_ while its request is out, in checkedPayouts_ when no answer came,
 * and in pendingPayouts_ once accepted; CanRequestPayout tests all three. HandlePayoutResponce
 * ends the first stage, and ResolveCheckedPayouts ends the second when a finished-offer answer
 * arrives. The result dialog reads CurrentPayout, so that must name the right option before it
 * opens. Both lists are saved as JSON, while requestOut_ lives in memory only.
 */
#include "economy/PayoutController.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/SaveController.h"
#include "core/TimeController.h"
#include "economy/Currency.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/OfferwallController.h"
#include "platform/Json.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "server/AdjustIoController.h"
#include "server/AnalyticsController.h"
#include "server/BaseResponseDataStruct.h"
#include "server/FacebookController.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "ui/FeedbackScreenType.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::Scripts {

PayoutController* PayoutController::Instance = nullptr;
engine::Event<const Payout::PayoutData&> PayoutController::OnPendingPayoutStateChanged;
engine::Event<const std::optional<Payout::PayoutData>&, bool> PayoutController::OnPayoutSend;

namespace {
// The variable exists only for its initializer, which registers the reset at program start. The
// reset leaves no instance and no subscribers.
[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  PayoutController::Instance = nullptr;
  PayoutController::OnPendingPayoutStateChanged.Clear();
  PayoutController::OnPayoutSend.Clear();
});

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the token itself
  // cannot loop. The token must not be empty, since an empty one is found at every position.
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

void PayoutController::OnEnable() {
  // The finished-offer answer carries the server's diamonds, which tell what a lost payout
  // answer would have said.
  subscriptions_ += Offerwall::OfferwallController::OnReceiveReward.Subscribe(
      [this](bool) { ResolveCheckedPayouts(); });
}

void PayoutController::OnDisable() {
  subscriptions_.Clear();
}

void PayoutController::OnDestroy() {
  // When a newer controller has already taken over Instance, destroying the older one must not
  // clear it.
  if (Instance == this) Instance = nullptr;
}

void PayoutController::PayoutRequestSent(const Payout::PayoutData& payoutData) {
  // One request is held at a time; sending another replaces the held option.
  requestOut_ = payoutData;
}

bool PayoutController::IsPayoutBeingChecked(const Payout::PayoutData& payoutData) const {
  return std::any_of(checkedPayouts_.begin(), checkedPayouts_.end(),
                     [&](const CheckedPayout& c) { return c.PayoutData == payoutData; });
}

// Options compare by type and value only, so a second request for the same brand and amount is
// held back even if its name or rate differs.
bool PayoutController::CanRequestPayout(const Payout::PayoutData& payoutData) const {
  return !GetPendingPayout(payoutData) && !IsPayoutBeingChecked(payoutData) &&
         !(requestOut_ && *requestOut_ == payoutData);
}

void PayoutController::ResolveCheckedPayouts() {
  // The subscription fires for finished-offer answers in general, so having nothing to check is
  // the normal case.
  if (checkedPayouts_.empty()) return;
  const int serverDiamonds = Currency::GetShared(CurrencyType::Diamond).Amount();
  // The list is emptied before any event is raised. A listener that asks CanRequestPayout then no
  // longer finds the option under check, and an entry added meanwhile is not lost.
  const std::vector<CheckedPayout> checked = std::move(checkedPayouts_);
  checkedPayouts_.clear();
  // ShowPayoutRequestResult describes CurrentPayout, so each checked option is put there in turn
  // and the player's own choice is restored after the loop.
  const std::optional<Payout::PayoutData> chosen = CurrentPayout;
  for (const CheckedPayout& c : checked) {
    // The server's figure already has the price off; nothing more is booked here.
    const bool booked = serverDiamonds <= c.DiamondsBefore - c.Price;
    engine::Log::Debug("PayoutController | The payout whose answer was lost was " +
                       std::string(booked ? "booked" : "not booked") + " by the server");
    CurrentPayout = c.PayoutData;
    // AddPendingPayout raises the state event itself; the other branch must raise it here so that
    // listeners learn the option is free again. With 1000 diamonds before and a price of 400, a
    // server amount of 600 or less counts as booked and 601 does not.
    if (booked)
      AddPendingPayout(c.PayoutData);
    else
      OnPendingPayoutStateChanged.Raise(c.PayoutData);
    ShowPayoutRequestResult(booked);
    LogPayoutEvent(booked ? "Success" : "Failed");
  }
  CurrentPayout = chosen;
  // Entries have left the checked list and may have joined the pending one, so one save is
  // requested after the whole loop.
  if (SaveController::Instance) SaveController::Instance->Save();
}

void PayoutController::ShowPayoutBeingChecked() {
  UI::UIFeedbackController* feedback = UI::UIFeedbackController::Instance;
  if (!feedback) return;
  const UI::FeedbackScreenDataPtr failure =
      feedback->GetFeedbackScreenData(UI::FeedbackScreenType::PayoutRequestFailure);
  // Without the dialog data nothing opens, but the payout is already held and is still resolved
  // later.
  if (!failure) return;
  // A copy, so the failure dialog keeps its own texts.
  auto record = std::make_shared<UI::FeedbackScreenData>(*failure);
  record->TitleKey = UI::LocalizedString(Helpers::GetLocalizedString("Payout.Checking.Title"));
  record->FirstDescriptionKey =
      UI::LocalizedString(Helpers::GetLocalizedString("Payout.Checking.Desc"));
  feedback->OpenFeedbackScreen(record);
}

std::string PayoutController::PayoutEmail() {
  return platform::PlayerPrefs::GetString(PayoutEmailKey);
}

void PayoutController::SetPayoutEmail(const std::string& eMail) {
  platform::PlayerPrefs::SetString(PayoutEmailKey, eMail);
}

// The pointer leads into pendingPayouts_ and is valid only until that list is changed or reloaded;
// null means the option is not pending.
const PendingPayout* PayoutController::GetPendingPayout(
    const Payout::PayoutData& payoutData) const {
  for (const auto& pending : pendingPayouts_) {
    if (pending.PayoutData == payoutData) return &pending;
  }
  return nullptr;
}

void PayoutController::AddPendingPayout(const Payout::PayoutData& payoutData) {
  // An option that is already pending keeps its first time stamp, so adding it again does not
  // restart its lock time.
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

namespace {

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes of non-ASCII text can have.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Returns a copy of the row, so the caller may change its options without touching the tuning
// data.
std::optional<Payout::RegionPayout> PayoutController::SearchPayoutListForRegion(
    const std::string& code) {
  if (!Balancing::Instance) return std::nullopt;
  const std::vector<Payout::RegionPayout>& rows = Balancing::Instance->Payouts;
  const std::string c = Lower(code.empty() ? GetCurrentLanguageOrRegionCode() : code);
  // The dash decides the column. "de-DE" is compared with LanguageCode, while a bare "de" is
  // compared with RegionCode first and so finds a row whose region is "DE".
  const bool isLanguageCode = c.find('-') != std::string::npos;
  for (const auto& row : rows) {
    if (Lower(isLanguageCode ? row.LanguageCode : row.RegionCode) == c) return row;
  }
  // For "de-AT" the prefix is "de", and the first row whose language begins with it wins, such as
  // "de-DE". Without a dash, find gives npos and substr keeps the whole code. Row order in the
  // tuning list therefore matters.
  const std::string prefix = c.substr(0, c.find('-'));
  for (const auto& row : rows) {
    if (Lower(row.LanguageCode).starts_with(prefix)) return row;
  }
  if (!Balancing::Instance->PayoutRegionFallbackIfUserRegionNotDefined) return std::nullopt;
  engine::Log::Warning("No Payout defined for LanguageCode '" + prefix + "', returning default!");
  // Without any row there is nothing to fall back on.
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

const Payout::RegionPayout* PayoutController::GetPayoutListForRegion(const std::string& code) {
  const std::string lookup = code.empty() ? GetCurrentLanguageOrRegionCode() : code;
  // Only a found catalogue counts as cached. A failed search is repeated on the next call, so a
  // lookup made before Balancing exists can still succeed later.
  if (!cachedRegionPayout_ || lookup != cachedRegionPayoutCode_) {
    cachedRegionPayoutCode_ = lookup;
    cachedRegionPayout_ = SearchPayoutListForRegion(lookup);
    // The options are removed once, from the cached copy, so later hits need no filtering.
    if (cachedRegionPayout_ && Helpers::IsIosDevice()) {
      std::erase_if(cachedRegionPayout_->PayoutDatas, [](const Payout::PayoutData& option) {
        return option.Type == Payout::PayoutType::GooglePlay;
      });
    }
  }
  // Points into the cache, so a lookup with another code overwrites or empties what an earlier
  // caller received.
  return cachedRegionPayout_ ? &*cachedRegionPayout_ : nullptr;
}

const Payout::RegionPayout* PayoutController::GetRegionPayout() {
  return GetPayoutListForRegion(std::string());
}

bool PayoutController::HasEnoughDiamondsForPayout(const Payout::PayoutData& payoutData) const {
  // Uses the price as of now, so the answer can change when a payout sale starts or ends.
  return Currency::GetShared(CurrencyType::Diamond).Amount() >= payoutData.GetDiamondPrice();
}

void PayoutController::HandlePayoutResponce(const Server::BaseResponseDataStruct& responseData) {
  // The hold is released before OnPayoutSend, so listeners do not find the answered request still
  // out.
  requestOut_.reset();
  const bool success = responseData.PayoutResponseData.Success == 1;
  OnPayoutSend.Raise(CurrentPayout, success);
  // An unknown outcome can only be checked for a known option; without CurrentPayout it is treated
  // as a plain failure.
  if (!success && responseData.PayoutResponseData.OutcomeUnknown && CurrentPayout) {
    // No answer is no refusal: the option stays held until the server's diamonds tell.
    CheckedPayout checked;
    checked.PayoutData = *CurrentPayout;
    // This amount is the baseline for ResolveCheckedPayouts and still includes the price, as
    // nothing has been taken off locally.
    checked.DiamondsBefore = Currency::GetShared(CurrencyType::Diamond).Amount();
    const int sentPrice = responseData.PayoutResponseData.DiamondsToCash;
    // A negative DiamondsToCash means the response carries no sent price, so the option's present
    // price stands in.
    checked.Price = sentPrice >= 0 ? sentPrice : CurrentPayout->GetDiamondPrice();
    // An option already under check keeps its first baseline and price.
    if (!IsPayoutBeingChecked(checked.PayoutData)) checkedPayouts_.push_back(checked);
    engine::Log::Warning(
        "PayoutController | No answer to the payout request; checking with the "
        "next finished-offer answer whether it was booked");
    // Raised after the option is in the list, so a listener that asks IsPayoutBeingChecked gets
    // true.
    OnPendingPayoutStateChanged.Raise(checked.PayoutData);
    ShowPayoutBeingChecked();
    // The finished-offer answer brings the server's diamonds, which settle the question.
    if (auto* channel = Server::PreOfferwallServerCommunicationController::Instance)
      channel->GetFinishedOffers();
    return;
  }
  if (!success) {
    ShowPayoutRequestResult(false);
    LogPayoutEvent("Failed");
    return;
  }
  if (CurrentPayout) {
    // Must come before the result dialog; it starts the lock time and tells listeners that the
    // option is pending.
    AddPendingPayout(*CurrentPayout);
    // The server has booked the price; a local balance behind the server's goes down to 0 rather
    // than answering an accepted payout with a not-enough-diamonds dialog.
    Currency& diamonds = Currency::GetShared(CurrencyType::Diamond);
    // The server booked the price the request carried, whatever the price is now.
    const int sentPrice = responseData.PayoutResponseData.DiamondsToCash;
    const int price = sentPrice >= 0 ? sentPrice : CurrentPayout->GetDiamondPrice();
    if (diamonds.Amount() < price) {
      engine::Log::Warning("PayoutController | Local diamonds " +
                           std::to_string(diamonds.Amount()) + " below the payout price " +
                           std::to_string(price) + "; booking what is there");
    }
    // With a price of 800 and 500 diamonds, 500 are removed and 0 remain. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp requires.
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
  AdjustIoController::TrackEvent(AdjustIoController::AttributionEvent::PayoutRequested);
}

// Fills the dialog data from CurrentPayout, so callers set that first. Nothing opens when the
// feedback controller or the data is absent.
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
    // For an Amazon option of 10 with the symbol "€", the three tokens become "10", "€" and
    // "Amazon"; the wording and order come from the localized text.
    ReplaceAll(text, "[value]", std::to_string(CurrentPayout->Value));
    ReplaceAll(text, "[currencySign]", CurrentPayout->CurrencySymbol);
    ReplaceAll(text, "[source]", Payout::PayoutTypeName(CurrentPayout->Type));
    record->FirstDescriptionKey = UI::LocalizedString(text);
  } else {
    engine::Log::Warning(
        "Unable to set PayoutType ImageSpriteString for PayoutRequest-ResultFeedbackPanel, "
        "because CurrentPayout is NULL!");
    // Image and description are both overwritten, so the dialog shows no brand or amount left in
    // the data.
    record->ImageSpriteString = "Image_PayoutPlaceholder";
    record->FirstDescriptionKey = UI::LocalizedString(std::string());
  }
  feedback->OpenFeedbackScreen(record);
}

void PayoutController::SaveValues() {
  platform::PlayerPrefs::SetString(PendingPayoutsKey,
                                   platform::Json::Dump(platform::ToJson(pendingPayouts_)));
  // The pending list is written even when empty, which replaces older entries. An empty checked
  // list drops its key instead, and LoadCheckedPayouts reads that as no entries.
  if (checkedPayouts_.empty())
    platform::PlayerPrefs::DeleteKey(CheckedPayoutsKey);
  else
    platform::PlayerPrefs::SetString(CheckedPayoutsKey,
                                     platform::Json::Dump(platform::ToJson(checkedPayouts_)));
}

void PayoutController::LoadValues() {
  // Loaded first because the early returns below, for absent or unreadable pending payouts, would
  // otherwise skip it.
  LoadCheckedPayouts();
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

void PayoutController::LoadCheckedPayouts() {
  checkedPayouts_.clear();
  const std::string text = platform::PlayerPrefs::GetString(CheckedPayoutsKey);
  if (text.empty()) return;
  bool ok = false;
  const platform::JsonValue list = platform::Json::Parse(text, &ok);
  if (!ok || !list.is_array()) {
    engine::Log::Warning("PayoutController | Unreadable CheckedPayouts; none restored");
    return;
  }
  platform::FromJson(list, checkedPayouts_).LogDropped("PayoutController");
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
