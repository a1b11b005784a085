// The shared value objects: the persisted flag, the evented integer and the plain ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BoolVariable.h"
#include "core/FloatReference.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/RuntimeSet.h"
#include "core/SetupVariable.h"
#include "core/StringVariable.h"
#include "platform/Culture.h"
#include "tests/core/SaveGameTestApp.h"

namespace {

using namespace ScriptableObjects::Variables;

class ValueObjectsTest : public savegame_test::SaveGameTestApp {};

TEST_F(ValueObjectsTest, BoolVariable_SetValueStoresLogsAndRaisesEvenWhenUnchanged) {
  BoolVariable& flag = BoolVariable::GetShared("IsBoostMode", true);
  std::vector<bool> seen;
  auto sub = flag.OnValueChanged.Subscribe([&](bool v) { seen.push_back(v); });
  flag.SetValue(true);
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_TRUE(platform::PlayerPrefs::HasKey("IsBoostMode"));
  EXPECT_TRUE(platform::PlayerPrefs::GetBool("IsBoostMode"));
  EXPECT_TRUE(engine::Log::Contains("Serialized BoolVariable as 'IsBoostMode', value = True"));
  flag.SetValue(false);
  EXPECT_TRUE(engine::Log::Contains("Serialized BoolVariable as 'IsBoostMode', value = False"));
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_EQ(flag.ToString(), "False");
}

TEST_F(ValueObjectsTest, BoolVariable_LoadUsesTheDefaultForAMissingKeyAndStillRaises) {
  BoolVariable& flag = BoolVariable::GetShared("IsBoostMode", true);
  int raised = 0;
  auto sub = flag.OnValueChanged.Subscribe([&](bool) { ++raised; });
  flag.Load(nullptr, false);
  EXPECT_FALSE(flag.Value);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(engine::Log::Contains("De-Serialized BoolVariable as 'IsBoostMode', value = False"));

  platform::PlayerPrefs::SetBool("OtherKey", true);
  flag.Load("OtherKey", false);
  EXPECT_TRUE(flag.Value);
  EXPECT_TRUE(engine::Log::Contains("De-Serialized BoolVariable as 'OtherKey', value = True"));
  flag.Save("ThirdKey");
  EXPECT_TRUE(platform::PlayerPrefs::GetBool("ThirdKey"));
}

TEST_F(ValueObjectsTest, BoolVariable_SharedObjectsAreOnePerNameAndFreshInEachApp) {
  BoolVariable& a = BoolVariable::GetShared("Flag", true);
  EXPECT_EQ(&BoolVariable::GetShared("Flag", false), &a);
  EXPECT_TRUE(a.Value) << "the first use decides the authored value";
  a.SetValue(false);
  Restart();
  // A new launch starts from the authored value; only Load or SetValue take the stored one.
  EXPECT_TRUE(BoolVariable::GetShared("Flag", true).Value);
}

TEST_F(ValueObjectsTest, IntVariable_SetAlwaysRaisesApplyChangeOfZeroDoesNot) {
  IntVariable& value = IntVariable::GetShared("CoinBarMax", 100);
  int raised = 0;
  auto sub = value.OnValueChanged.Subscribe([&] { ++raised; });
  value.SetValue(100);
  EXPECT_EQ(raised, 1);
  value.ApplyChange(0);
  value.ApplyChange(nullptr);
  IntVariable zero("Zero", 0);
  value.ApplyChange(&zero);
  EXPECT_EQ(raised, 1);
  value.ApplyChange(5);
  EXPECT_EQ(value.Value, 105);
  IntVariable other("Other", 7);
  value.SetValue(other);
  EXPECT_EQ(value.Value, 7);
  EXPECT_EQ(raised, 3);
  EXPECT_EQ(value.ToString(), "7");
  value.SetValue(INT32_MAX);
  value.ApplyChange(1);
  EXPECT_EQ(value.Value, INT32_MIN) << "32-bit wrap-around";
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("CoinBarMax")) << "not persisted";
}

TEST_F(ValueObjectsTest, FloatVariableTextFollowsTheCulture) {
  FloatVariable value("Volume", 0.5f);
  value.ApplyChange(0.25f);
  EXPECT_EQ(value.ToString(), "0.75");
  platform::Culture::SetCurrent(*platform::Culture::Get("de-DE"));
  EXPECT_EQ(value.ToString(), "0,75");
}

TEST_F(ValueObjectsTest, FloatReference_ConstantOrVariable) {
  FloatReference constant = 3.5f;
  EXPECT_TRUE(constant.UseConstant);
  EXPECT_FLOAT_EQ(constant, 3.5f);
  FloatVariable shared("Shared", 9.0f);
  FloatReference fromVariable;
  fromVariable.UseConstant = false;
  fromVariable.Variable = &shared;
  EXPECT_FLOAT_EQ(fromVariable.Value(), 9.0f);
}

TEST_F(ValueObjectsTest, RuntimeSetKeepsOneCopy) {
  ScriptableObjects::Sets::RuntimeSet<int> set;
  set.Add(1);
  set.Add(1);
  set.Add(2);
  set.Remove(3);
  EXPECT_EQ(set.Items, (std::vector<int>{1, 2}));
  set.Remove(1);
  EXPECT_EQ(set.Items, std::vector<int>{2});
}

TEST_F(ValueObjectsTest, StringAndSetupVariables) {
  StringVariable& name = StringVariable::GetShared("PlayerName");
  EXPECT_EQ(name.Value(), "");
  name.SetValue("Ada");
  EXPECT_EQ(StringVariable::GetShared("PlayerName").ToString(), "Ada");
  SetupVariable setup;
  setup.SetIsSinglePlayer(true);
  setup.OnEnable();
  EXPECT_FALSE(setup.IsSinglePlayer());
}

}  // namespace
