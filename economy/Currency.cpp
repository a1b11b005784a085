#include "economy/Currency.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "engine/Statics.h"
#include "ui/FeedbackScreenData.h"
#include "ui/FeedbackScreenType.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora {

namespace {
std::map<CurrencyType, std::unique_ptr<Currency>>& Shared() {
  static std::map<CurrencyType, std::unique_ptr<Currency>> shared;
  return shared;
}

const bool registered = engine::Statics::Register([] {
  Shared().clear();
  Currency::OnAmountChanged.Clear();
});

int Saturated(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

void OpenCoinShortage(UI::UIFeedbackController& feedback) {
  using GS = UI::UIController::GameScreen;
  using Tab = UI::UIController::GameScreenTab;
  const Tab tab = UI::UIController::CurrentGameScreenTab();
  const bool bankTab =
      UI::UIController::CurrentGameScreen() == GS::Bank && (tab == Tab::Bank_Bank || tab == Tab::None);
  const UI::FeedbackScreenType type =
      bankTab ? UI::FeedbackScreenType::OutOfCoins : UI::FeedbackScreenType::NotEnoughCoins;
  const bool payments =
      Balancing::Instance ? Balancing::Instance->IsPaymentEnabled() : !Scripts::Helpers::IsIosDevice();
  if (payments) {
    feedback.OpenFeedbackScreen(type);
    return;
  }
  // Without payments there is nothing to buy: the record becomes a notice whose button only
  // closes it, and keeps that form for later openings.
  const UI::FeedbackScreenDataPtr data = feedback.GetFeedbackScreenData(type);
  if (!data) return;
  data->CallToActionButtonKey = UI::LocalizedString("Button.Ok");
  data->CallToActionButtonTargetScreen = GS::None;
  data->FirstDescriptionKey = UI::LocalizedString("Popup.OutOfCoins.Desc.IOS");
  feedback.OpenFeedbackScreen(data);
}
}  // namespace

engine::Event<CurrencyType, int, int> Currency::OnAmountChanged;

Currency& Currency::GetShared(CurrencyType type) {
  (void)registered;
  auto& slot = Shared()[type];
  if (!slot) slot = std::make_unique<Currency>(type);
  return *slot;
}

void Currency::UpdateAmount(int value) {
  const int before = amount_;
  amount_ = Saturated(int64_t{amount_} + value);
  OnAmountChanged.Raise(type_, amount_, amount_ - before);
}

bool Currency::Remove(int value) {
  if (!IsAmountEnough(value)) {
    ShowNotEnoughCurrencyFeedback();
    return false;
  }
  UpdateAmount(Saturated(-int64_t{value}));
  return true;
}

bool Currency::IsAmountEnough(int value) const {
  return int64_t{amount_} - value >= 0;
}

bool Currency::IsEmpty(bool showFeedback) const {
  if (amount_ != 0) return false;
  if (showFeedback) ShowNotEnoughCurrencyFeedback();
  return true;
}

void Currency::ShowNotEnoughCurrencyFeedback() const {
  auto* feedback = UI::UIFeedbackController::Instance;
  if (!feedback) return;
  switch (type_) {
    case CurrencyType::Coin:
      OpenCoinShortage(*feedback);
      break;
    case CurrencyType::Diamond:
      feedback->OpenFeedbackScreen(UI::FeedbackScreenType::NotEnoughDiamonds);
      break;
    case CurrencyType::DepotCoin:
      feedback->OpenFeedbackScreen(UI::FeedbackScreenType::NotEnoughCoins);
      break;
    case CurrencyType::Energy:
      break;
  }
}

bool Currency::SyncWithServer(int64_t serverValue) {
  if (serverValue == -1) return false;
  const int target = Saturated(std::max<int64_t>(serverValue, 0));
  const int before = amount_;
  amount_ = target;
  OnAmountChanged.Raise(type_, amount_, Saturated(int64_t{amount_} - before));
  return true;
}

}  // namespace com::ondrel::Velmora
