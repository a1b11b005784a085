#include "app/EconomyScreens.h"

#include "economy/DailyRewardController.h"
#include "economy/SetCurrencyLabel.h"
#include "economy/SetEnergyRefillInTime.h"
#include "economy/UIEnergy.h"
#include "economy/UIEnergyButtonAction.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"

namespace app {

namespace {

using namespace com::ondrel::Velmora;
using engine::UiBuilder;

// The home screen's way to the day's coin gift.
class DailyRewardButton : public engine::Component {
 protected:
  void OnEnable() override {
    if (auto* button = GetComponent<engine::Button>())
      tap_ = button->onClick.Subscribe([] {
        if (Scripts::DailyRewardController::Instance)
          Scripts::DailyRewardController::Instance->RequestDailyReward();
      });
  }
  void OnDisable() override { tap_.Reset(); }

 private:
  engine::Subscription tap_;
};

}  // namespace

void BuildEnergyScreenContent(engine::GameObject& content) {
  auto& amount = UiBuilder::AddText(content, "Energy", "Energy");
  UiBuilder::AddText(amount.GetGameObject(), "Amount").GetGameObject().AddComponent<SetCurrencyEnergy>();
  UiBuilder::AddText(content, "RefillIn").GetGameObject().AddComponent<SetEnergyRefillInTime>();

  auto& energy = content.AddComponent<UI::UIEnergy>();
  auto& coins = UiBuilder::AddButton(content, "RefillWithCoins", "Refill with coins");
  energy.refillWithCoinsButton = &coins;
  energy.energyRefillWithCoinsButtonText = &UiBuilder::AddText(coins.GetGameObject(), "Price");
  energy.refillWithOfferwallButton = &UiBuilder::AddButton(content, "RefillWithOffers", "Refill with offers");
  energy.refillWithVideoButton = &UiBuilder::AddButton(content, "RefillWithVideo", "Watch a video for energy");
  UiBuilder::AddButton(content, "EnergyOffer", "More energy").GetGameObject().AddComponent<UI::UIEnergyButtonAction>();
}

void AddDailyRewardButton(engine::GameObject& parent) {
  UiBuilder::AddButton(parent, "DailyReward", "Daily reward").GetGameObject().AddComponent<DailyRewardButton>();
}

}  // namespace app
