#include "economy/Currency.h"

#include <map>
#include <memory>

#include "engine/Statics.h"
#include "ui/FeedbackScreenType.h"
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
}  // namespace

engine::Event<CurrencyType, int, int> Currency::OnAmountChanged;

Currency& Currency::GetShared(CurrencyType type) {
  (void)registered;
  auto& slot = Shared()[type];
  if (!slot) slot = std::make_unique<Currency>(type);
  return *slot;
}

void Currency::Add(int value) {
  amount_ += value;
  OnAmountChanged.Raise(type_, amount_, value);
}

bool Currency::Remove(int value) {
  if (amount_ - value < 0) {
    ShowNotEnoughFeedback();
    return false;
  }
  amount_ -= value;
  OnAmountChanged.Raise(type_, amount_, -value);
  return true;
}

bool Currency::IsEmpty(bool showFeedback) const {
  if (amount_ != 0) return false;
  if (showFeedback) ShowNotEnoughFeedback();
  return true;
}

void Currency::ShowNotEnoughFeedback() const {
  auto* feedback = UI::UIFeedbackController::Instance;
  if (!feedback) return;
  if (type_ == CurrencyType::Coin)
    feedback->OpenFeedbackScreen(UI::FeedbackScreenType::NotEnoughCoins);
  if (type_ == CurrencyType::Diamond)
    feedback->OpenFeedbackScreen(UI::FeedbackScreenType::NotEnoughDiamonds);
}

}  // namespace com::ondrel::Velmora
