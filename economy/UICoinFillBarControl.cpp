/*
 * Turns coin, answer and server events into tweens of a single float, the bar's fillAmount.
 * OnEnable writes that field directly and then subscribes, so later tweens start from a correct
 * value, and OnDisable drops the subscriptions together. The handlers work out a target share and
 * hand it to TweenTo, while Update only copies the boost flag. Awake fills in the shared variables
 * left unset, and has to run before OnEnable dereferences them.
 */
#include "economy/UICoinFillBarControl.h"

#include "core/BoolVariable.h"
#include "core/Helpers.h"
#include "core/IntVariable.h"
#include "economy/Currency.h"
#include "economy/EnergyController.h"
#include "economy/UICoinFillBar.h"
#include "engine/TweenManager.h"
#include "quiz/UIQuizAnswer.h"
#include "quiz/UserExperienceController.h"
#include "server/ServerCommunicationController.h"

namespace com::ondrel::Velmora::UI {

using ::ScriptableObjects::Variables::BoolVariable;
using ::ScriptableObjects::Variables::IntVariable;

void UICoinFillBarControl::Awake() {
  if (!isBoostActive) isBoostActive = &BoolVariable::GetShared(Tutorial::UserExperienceController::BoostModeName);
  if (!coins) coins = &Currency::GetShared(CurrencyType::Coin);
  if (!maxCoinFillbarAmount)
    maxCoinFillbarAmount = &IntVariable::GetShared(Tutorial::UserExperienceController::MaxCoinFillbarAmountName);
}

// With a maximum of 200, 50 coins give 0.25 and 300 give 1.5. The early return also keeps an empty
// input range out of the linear mapping.
float UICoinFillBarControl::ConvertCoinToCoinBoostBarFillAmount(int value) const {
  const int maximum = maxCoinFillbarAmount->Value;
  if (maximum <= 0) return 1;
  return Scripts::Helpers::FXLinear(static_cast<float>(value), 0, static_cast<float>(maximum), 0, 1, false);
}

void UICoinFillBarControl::TweenTo(float to, double delay) {
  if (!uiCoinFillBar) return;
  // The lambdas capture the bar pointer instead of this, so a running tween reads none of the
  // control's fields.
  UICoinFillBar* bar = uiCoinFillBar;
  // The field moves without its text; the plain look picks the change up on its next frame.
  engine::TweenManager::ToFloat(
      bar, [bar] { return bar->fillAmount; }, [bar](float v) { bar->fillAmount = v; }, to, TweenSeconds)
      ->SetEase(engine::Ease::OutQuint)
      .SetDelay(delay);
}

void UICoinFillBarControl::OnEnable() {
  if (uiCoinFillBar) {
    uiCoinFillBar->fillAmount = ConvertCoinToCoinBoostBarFillAmount(coins->Amount());
    uiCoinFillBar->IsBoostActive = isBoostActive->Value;
  }
  subscriptions_ += maxCoinFillbarAmount->OnValueChanged.Subscribe(
      [this] { TweenTo(ConvertCoinToCoinBoostBarFillAmount(coins->Amount())); });
  subscriptions_ += Currency::OnAmountChanged.Subscribe([this](CurrencyType type, int value, int) {
    if (type == CurrencyType::Coin) TweenTo(ConvertCoinToCoinBoostBarFillAmount(value));
  });
  subscriptions_ += Quiz::UIQuizAnswer::OnAnswerCorrect.Subscribe([this](Quiz::UIQuizAnswer*) {
    if (!uiCoinFillBar) return;
    // Without an EnergyController instance the energy counts as not empty, and the preview plays.
    if (Scripts::EnergyController::Instance && Scripts::EnergyController::Instance->IsEnergyEmpty()) return;
    // A preview of the reward: 10 coins in boost mode, 1 otherwise, until the server's figure.
    const int coinsWon = isBoostActive->Value ? 10 : 1;
    const int maximum = maxCoinFillbarAmount->Value;
    const float step = maximum > 0 ? static_cast<float>(coinsWon) / static_cast<float>(maximum) : 0;
    // The target is fixed now, although the tween waits for the delay. With a maximum of 200 in
    // boost mode the step is 10 / 200 = 0.05, so a bar at 0.25 heads for 0.30.
    TweenTo(uiCoinFillBar->fillAmount + step, AnswerPreviewDelaySeconds);
  });
  subscriptions_ += Scripts::Server::ServerCommunicationController::OnServerRequestSuccess.Subscribe(
      [this](CustomEnum::RequestType type, const std::string&) {
        // Leaving the quiz sends the bar to the share of the actual coins, replacing whatever the
        // previews added.
        if (type == CustomEnum::RequestType::QuizQuit) TweenTo(ConvertCoinToCoinBoostBarFillAmount(coins->Amount()));
      });
}

void UICoinFillBarControl::OnDisable() {
  subscriptions_.Clear();
}

void UICoinFillBarControl::Update() {
  if (uiCoinFillBar && uiCoinFillBar->IsBoostActive != isBoostActive->Value)
    uiCoinFillBar->IsBoostActive = isBoostActive->Value;
}

}  // namespace com::ondrel::Velmora::UI
