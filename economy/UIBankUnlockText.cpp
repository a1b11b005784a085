/*
 * Shows coin progress from coinValue, a local display count that may run ahead of the real
 * balance. Right answers raise it at once, while a coin change or a successful quiz-quit request
 * sets it back to the currency's figure. Nothing here writes to the currency itself.
 */
#include "economy/UIBankUnlockText.h"

#include "core/BoolVariable.h"
#include "core/Helpers.h"
#include "core/IntVariable.h"
#include "economy/Currency.h"
#include "economy/EnergyController.h"
#include "engine/Text.h"
#include "quiz/UIQuizAnswer.h"
#include "quiz/UserExperienceController.h"
#include "server/ServerCommunicationController.h"

namespace com::ondrel::Velmora::UI {
namespace {

// The search resumes behind the inserted text, so a replacement that contains the marker is not
// replaced again. The marker must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

// Fills the references that OnEnable and SetFillbarText use without a null check, so it has to run
// before them.
void UIBankUnlockText::Awake() {
  using ::ScriptableObjects::Variables::BoolVariable;
  using ::ScriptableObjects::Variables::IntVariable;
  if (!isBoostActive) isBoostActive = &BoolVariable::GetShared(Tutorial::UserExperienceController::BoostModeName);
  if (!coins) coins = &Currency::GetShared(CurrencyType::Coin);
  if (!maxCoinFillbarAmount)
    maxCoinFillbarAmount = &IntVariable::GetShared(Tutorial::UserExperienceController::MaxCoinFillbarAmountName);
}

void UIBankUnlockText::SetFillbarText() {
  if (!unlockText) return;
  std::string text = Scripts::Helpers::GetLocalizedString(locaText);
  ReplaceAll(text, "[Value]", std::to_string(coinValue));
  ReplaceAll(text, "[Max]", std::to_string(maxCoinFillbarAmount->Value));
  unlockText->text = text;
}

void UIBankUnlockText::OnEnable() {
  subscriptions_ += maxCoinFillbarAmount->OnValueChanged.Subscribe([this] { SetFillbarText(); });
  coinValue = coins->Amount();
  subscriptions_ += Currency::OnAmountChanged.Subscribe([this](CurrencyType type, int value, int) {
    if (type != CurrencyType::Coin) return;
    coinValue = value;
    SetFillbarText();
  });
  subscriptions_ += Quiz::UIQuizAnswer::OnAnswerCorrect.Subscribe([this](Quiz::UIQuizAnswer*) {
    // An answer given without energy does not move the count.
    if (Scripts::EnergyController::Instance && Scripts::EnergyController::Instance->IsEnergyEmpty()) return;
    // From 40 coins, one right answer shows 41, or 50 with the boost active.
    coinValue += isBoostActive->Value ? 10 : 1;
    SetFillbarText();
  });
  subscriptions_ += Scripts::Server::ServerCommunicationController::OnServerRequestSuccess.Subscribe(
      [this](CustomEnum::RequestType type, const std::string&) {
        if (type != CustomEnum::RequestType::QuizQuit) return;
        // Drops what the answers added in advance.
        coinValue = coins->Amount();
        SetFillbarText();
      });
  SetFillbarText();
}

void UIBankUnlockText::OnDisable() {
  subscriptions_.Clear();
}

}  // namespace com::ondrel::Velmora::UI
