// The balance labels: the amount shown when enabled, every change of their own currency shown,
// others ignored, nothing followed while disabled, and the energy label's cap and empty report.
#include <gtest/gtest.h>

#include <string>

#include "economy/Currency.h"
#include "economy/EnergyController.h"
#include "economy/SetCurrencyLabel.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "platform/PushService.h"
#include "server/OneSignalController.h"
#include "tests/support/TestApp.h"

namespace {

using namespace com::ondrel::Velmora;

class SetCurrencyLabelTest : public testing_support::EngineTest {
 protected:
  template <typename Label>
  engine::Text& MakeLabel() {
    auto& o = SceneRef().CreateGameObject("Label");
    auto& text = o.AddComponent<engine::Text>();
    o.AddComponent<Label>();
    return text;
  }
};

TEST_F(SetCurrencyLabelTest, EachLabelShowsItsOwnCurrencyFromEnableOn) {
  Currency::GetShared(CurrencyType::Coin).Add(200);
  auto& coins = MakeLabel<SetCurrencyCoin>();
  auto& diamonds = MakeLabel<SetCurrencyDiamond>();
  auto& energy = MakeLabel<SetCurrencyEnergy>();
  EXPECT_EQ(coins.text, "200");
  EXPECT_EQ(diamonds.text, "0");
  EXPECT_EQ(energy.text, "0/5");

  Currency::GetShared(CurrencyType::Coin).Add(30);
  Currency::GetShared(CurrencyType::Energy).Add(7);
  EXPECT_EQ(coins.text, "230");
  EXPECT_EQ(diamonds.text, "0");
  EXPECT_EQ(energy.text, "7/5");  // the standard cap before the energy controller has one

  // The label shows the controller's cap, also an upgraded one.
  auto& controller = SceneRef().CreateGameObject("Energy").AddComponent<Scripts::EnergyController>();
  controller.EnergyCap = 10;
  Currency::GetShared(CurrencyType::Energy).Add(0);
  EXPECT_EQ(energy.text, "7/10");
}

TEST_F(SetCurrencyLabelTest, DisabledLabelCatchesUpWhenEnabledAgain) {
  auto& coins = MakeLabel<SetCurrencyCoin>();
  coins.GetGameObject().SetActive(false);
  Currency::GetShared(CurrencyType::Coin).Add(50);
  EXPECT_EQ(coins.text, "0");
  coins.GetGameObject().SetActive(true);
  EXPECT_EQ(coins.text, "50");
}

TEST_F(SetCurrencyLabelTest, EveryEnergyChangeEndingAtZeroTagsThePlayer) {
  SceneRef().CreateGameObject("Push").AddComponent<Scripts::OneSignalController>();
  Eng().StepFrames(1);  // the push service starts with the first frame
  MakeLabel<SetCurrencyEnergy>();
  Currency& energy = Currency::GetShared(CurrencyType::Energy);
  energy.Add(1);
  EXPECT_EQ(platform::PushService::Tags().count("HasNoEnergy"), 0u);
  ASSERT_TRUE(energy.Remove(1));
  ASSERT_EQ(platform::PushService::Tags().count("HasNoEnergy"), 1u);
  EXPECT_EQ(platform::PushService::Tags().at("HasNoEnergy"), "True");
  bool logged = false;
  for (const auto& line : engine::Log::Captured())
    logged = logged || line.text == "Energy - HandleOnAmountChanged - currencyType: Energy value 0";
  EXPECT_TRUE(logged);
}

}  // namespace
