// The economy's save-game records: energy, daily reward, converter slots and pending payouts.
#include <gtest/gtest.h>

#include <vector>

#include "core/Balancing.h"
#include "core/IntVariable.h"
#include "economy/CurrencyConverterController.h"
#include "economy/Currency.h"
#include "economy/DailyRewardController.h"
#include "economy/EnergyController.h"
#include "economy/PayoutController.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "tests/core/SaveGameTestApp.h"

namespace {

using namespace com::ondrel::Velmora;
using platform::DateTime;
using platform::PlayerPrefs;
using Scripts::CurrencyConverterController;
using Scripts::DailyRewardController;
using Scripts::EnergyController;
using Scripts::PayoutController;
using SlotState = ConverterSlot::SlotState;

// Puts each component on a new object named Economy, so one test can hold an energy and a daily
// reward controller side by side. Add returns a reference into the scene, which owns the
// component.
class SavedEconomyStateTest : public savegame_test::SaveGameTestApp {
 protected:
  template <typename T>
  T& Add() {
    return scene_->CreateGameObject("Economy").AddComponent<T>();
  }
};

// Saving writes the start time, the balance and the cap, but loading takes just the start time and
// the cap. A stored balance must not overwrite the running one.
TEST_F(SavedEconomyStateTest, Energy_WritesItsThreeFieldsAndReadsBackOnlyStartAndCap) {
  auto& energy = Add<EnergyController>();
  energy.EnergyRefillStartTimeUtc = DateTime(2026, 3, 2, 10, 0, 0);
  Currency::GetShared(CurrencyType::Energy).Add(3);
  energy.EnergyCap = 10;
  energy.SaveValues();
  // The whole string is compared, so key order and spacing count as well as values. 10:00 UTC on 2
  // March 2026 is 1772445600 in Unix seconds.
  EXPECT_EQ(PlayerPrefs::GetString("EnergySave"),
            R"({"EnergyRefillStartTimeUtc":1772445600,"Energy":3,"EnergyCap":10})");

  // The first case stores Energy 1 while the shared balance is 3, which shows that the stored
  // amount is ignored. The second has no EnergyCap, and the cap then falls to 5 instead of staying
  // at 99.
  struct Case {
    const char* stored;
    DateTime start;
    int cap;
  } cases[] = {
      {R"({"EnergyRefillStartTimeUtc":1772445600,"Energy":1,"EnergyCap":7})",
       DateTime(2026, 3, 2, 10, 0, 0), 7},
      {R"({"EnergyRefillStartTimeUtc":-1})", DateTime(2000, 1, 1),
       5},                             // negative start ignored, standard cap
      {"", DateTime(2000, 1, 1), 99},  // nothing changes
  };
  for (const auto& c : cases) {
    // The year 2000 and a cap of 99 appear in no stored text, so a field still holding them was
    // left alone by the load. Without this reset the second case would start with the first one's
    // 2026 date and cap of 7.
    energy.EnergyRefillStartTimeUtc = DateTime(2000, 1, 1);
    energy.EnergyCap = 99;
    PlayerPrefs::SetString("EnergySave", c.stored);
    energy.LoadValues();
    EXPECT_EQ(energy.EnergyRefillStartTimeUtc, c.start) << c.stored;
    EXPECT_EQ(energy.EnergyCap, c.cap) << c.stored;
    EXPECT_EQ(Currency::GetShared(CurrencyType::Energy).Amount(), 3) << "the balance comes from the server";
  }
}

// Minus one marks a date as not stored, and the load then leaves the field in memory as it is.
TEST_F(SavedEconomyStateTest, DailyReward_KeepsDatesStoredAsMinusOne) {
  auto& daily = Add<DailyRewardController>();
  daily.LastDailyRewardUtc = DateTime(2026, 3, 2);
  daily.LastDailyRewardLocalTime = DateTime(2026, 3, 2, 1, 0, 0);
  daily.SaveValues();
  EXPECT_EQ(PlayerPrefs::GetString("DailyRewardSave"),
            R"({"LastDailyRewardUtc":1772409600,"LastDailyRewardLocalTime":1772413200})");
  // Zero is a real time, unlike minus one: the local date becomes 1 January 1970, while the UTC
  // date keeps the 2 March 2026 set above. A check for values above 0 would lose the first of
  // these.
  PlayerPrefs::SetString("DailyRewardSave",
                         R"({"LastDailyRewardUtc":-1,"LastDailyRewardLocalTime":0})");
  daily.LoadValues();
  EXPECT_EQ(daily.LastDailyRewardUtc, DateTime(2026, 3, 2));
  EXPECT_EQ(daily.LastDailyRewardLocalTime, DateTime(1970, 1, 1));
}

TEST_F(SavedEconomyStateTest, ReturningPlayer_UnsetAndLateDatesReadBackAsSaved) {
  auto& energy = Add<EnergyController>();
  auto& daily = Add<DailyRewardController>();
  // The dates sit outside the 32-bit ranges. Unset is year 1, far below zero; 2040 is past the
  // signed limit in January 2038; 8 February 2106 is one day past the unsigned limit. Storing
  // seconds in 32 bits would break the later two.
  const struct {
    DateTime date;
  } cases[] = {{DateTime{}}, {DateTime(2040, 1, 1)}, {DateTime(2106, 2, 8)}};
  for (const auto& c : cases) {
    energy.EnergyRefillStartTimeUtc = c.date;
    daily.LastDailyRewardUtc = c.date;
    daily.LastDailyRewardLocalTime = c.date;
    energy.SaveValues();
    daily.SaveValues();
    // All three fields are overwritten between save and load, so a date that matches afterwards
    // can only have come from the stored text.
    energy.EnergyRefillStartTimeUtc = DateTime(2000, 1, 1);
    daily.LastDailyRewardUtc = DateTime(2000, 1, 1);
    daily.LastDailyRewardLocalTime = DateTime(2000, 1, 1);
    energy.LoadValues();
    daily.LoadValues();
    // The unset start is stored below 0 and so never taken; the claim dates come back as saved.
    EXPECT_EQ(energy.EnergyRefillStartTimeUtc, c.date == DateTime{} ? DateTime(2000, 1, 1) : c.date);
    EXPECT_EQ(daily.LastDailyRewardUtc, c.date);
    EXPECT_EQ(daily.LastDailyRewardLocalTime, c.date);
  }
}

// Supplies the card rows that decide slot counts and prices, then adds the converter without
// loading it. Each test calls LoadValues itself, after it has put its save, upgrade flag or
// changed rows in place.
class ConverterSaveTest : public SavedEconomyStateTest {
 protected:
  // This runs in the constructor, so it relies on scene_ being ready once the base class is
  // constructed.
  ConverterSaveTest() {
    auto& balancing = scene_->CreateGameObject("Balancing").AddComponent<Balancing>();
    for (int level = 0; level <= 3; ++level) {
      DiamondCardData card;
      card.Level = level;
      card.DiamondOutcome = 1 + level;  // level 3 holds four slots
      card.CoinRequirement = 100 * (level + 1);
      balancing.DiamondCardData.push_back(card);
    }
    converter_ = &Add<CurrencyConverterController>();
  }
  // Points into the current scene. Tests that call Restart add a new controller and use that one
  // from then on.
  CurrencyConverterController* converter_ = nullptr;
};

TEST_F(ConverterSaveTest, ANewInstallHasTheHighestLevelsSlotsWithTheActiveLevelsShareUnlocked) {
  converter_->LoadValues();
  EXPECT_TRUE(engine::Log::Contains(
      "CurrencyConverter | Unable to load save, no CurrencyConverterSave found!"));
  // The size comes from the level 3 card, 1 + 3 = 4 slots, while the unlocked count comes from the
  // active level 0 card, 1 + 0 = 1. The cost is that same card's 100 * (0 + 1) = 100.
  ASSERT_EQ(converter_->ConverterSlots().size(), 4u);
  EXPECT_EQ(converter_->GetUnlockedSlotsCount(), 1);  // level 0 without upgrades
  EXPECT_EQ(converter_->ConverterVersion(), 1);
  EXPECT_EQ(converter_->GetConverterCosts(), 100);
}

TEST_F(ConverterSaveTest, SavedSlotsRoundTripInVersionTwo) {
  // The flag is set before the load because the load decides which slots are unlocked. It makes
  // level 2 the active one, whose card gives 1 + 2 = 3 slots.
  PlayerPrefs::SetBool("HasRoboUpgradeLevel2", true);
  converter_->LoadValues();
  EXPECT_EQ(converter_->GetUnlockedSlotsCount(), 3);
  converter_->GetConverterSlotById(1)->EndTimeUtc = DateTime(2026, 3, 2, 12, 0, 0);
  converter_->GetConverterSlotById(1)->SetState(SlotState::Converting);
  converter_->SaveValues();

  // The text is parsed into a value of its own, which stays usable after the Restart below.
  const platform::JsonValue save =
      platform::Json::ParseObject(PlayerPrefs::GetString("CurrencyConverterSave"));
  EXPECT_EQ(save.begin().key(), "ConverterVersion");
  EXPECT_EQ(save["ConverterVersion"], 2);
  ASSERT_EQ(save["converterSlots"].size(), 4u);
  // Slot 0 is unlocked and unused: state 1 with the unset date, which is -62135596800 seconds. End
  // times are stored as strings, not as numbers. Slot 1 has state 2 and noon on 2 March,
  // 1772452800.
  EXPECT_EQ(save["converterSlots"][0].dump(),
            R"({"Id":0,"State":1,"endTimeUtcUnix":"-62135596800"})");
  EXPECT_EQ(save["converterSlots"][1].dump(),
            R"({"Id":1,"State":2,"endTimeUtcUnix":"1772452800"})");
  // Three slots are unlocked, so the fourth, at index 3, is stored as locked, which is state 0.
  // The numbers are part of the save format, so reordering the enum would change what existing
  // saves mean.
  EXPECT_EQ(save["converterSlots"][3]["State"], 0);
  // The active card's state goes under a key of its own, written by the same SaveValues call.
  EXPECT_EQ(PlayerPrefs::GetString("MyActiveDiamondCardState"), R"({"State":0,"BoostCount":0})");

  Restart();
  // The new scene needs its card rows before the converter loads, since the rows set the number of
  // slots. CoinRequirement is left out because no cost is checked from here on.
  auto& balancing = scene_->CreateGameObject("Balancing").AddComponent<Balancing>();
  for (int level = 0; level <= 3; ++level) {
    DiamondCardData card;
    card.Level = level;
    card.DiamondOutcome = 1 + level;
    balancing.DiamondCardData.push_back(card);
  }
  // The save parsed earlier is written back, so the new controller reads what the first one
  // produced.
  PlayerPrefs::SetString("CurrencyConverterSave", platform::Json::Dump(save));
  auto& loaded = Add<CurrencyConverterController>();
  loaded.LoadValues();
  EXPECT_EQ(loaded.GetConverterSlotById(1)->State, SlotState::Converting);
  EXPECT_EQ(loaded.GetConverterSlotById(1)->EndTimeUtc, DateTime(2026, 3, 2, 12, 0, 0));
  EXPECT_EQ(loaded.GetConverterSlotById(0)->EndTimeUtc, DateTime())
      << "the stored unset time gives the unset date";
  EXPECT_EQ(loaded.GetConvertingSlotsCount(), 1);
  EXPECT_EQ(loaded.ConverterVersion(), 2);
}

// An unusable save must be named in the log and must not cost the player the slots: four remain
// after each attempt.
TEST_F(ConverterSaveTest, BrokenSavesAreReportedAndTheFreshSlotsKept) {
  struct Case {
    const char* stored;
    const char* line;
  } cases[] = {
      {R"({"ConverterVersion":2})",
       "CurrencyConverter | Unable to load save, no field 'converterSlots' was found!"},
      {R"({"converterSlots":5})",
       "CurrencyConverter | Unable to load save, field 'converterSlots' is no Array!"},
  };
  for (const auto& c : cases) {
    // Clearing the log first means that a line found afterwards belongs to this case.
    engine::Log::ClearCaptured();
    PlayerPrefs::SetString("CurrencyConverterSave", c.stored);
    converter_->LoadValues();
    EXPECT_TRUE(engine::Log::Contains(c.line)) << c.stored;
    EXPECT_EQ(converter_->ConverterSlots().size(), 4u);
  }
  // A converting slot with no usable end time finishes at the next check instead of never.
  PlayerPrefs::SetString("CurrencyConverterSave",
                         R"({"converterSlots":[{"Id":0,"State":2,"endTimeUtcUnix":"0"}]})");
  converter_->LoadValues();
  EXPECT_TRUE(engine::Log::Contains("Something is wrong here!"));
  // A stored "0" would read as 1 January 1970. The load reports it and puts another end time in
  // its place.
  EXPECT_NE(converter_->GetConverterSlotById(0)->EndTimeUtc, DateTime(1970, 1, 1));
  // A slot stored without a state goes idle.
  PlayerPrefs::SetString("CurrencyConverterSave", R"({"converterSlots":[{"Id":0}]})");
  // Slot 0 was loaded as converting just before, so idle shows that the missing state was acted on
  // and the old one not kept.
  converter_->LoadValues();
  EXPECT_EQ(converter_->GetConverterSlotById(0)->State, SlotState::Idle);
}

TEST_F(ConverterSaveTest, ReturningPlayer_SlotObjectsRestoreByPositionAndPublishTheFigures) {
  using ScriptableObjects::Variables::IntVariable;
  // The expected states cover all four positions although the saves hold one or two entries.
  // Positions without an entry keep their fresh state, here locked. Without ConverterVersion the
  // version reads as 1.
  struct Case {
    const char* name;
    const char* stored;
    std::vector<SlotState> states;
    int version;
  } cases[] = {
      // A save of version 1 carries the same slots and is read by the same loader.
      {"version one", R"({"converterSlots":[{"Id":0,"State":3,"endTimeUtcUnix":"1772452800"}]})",
       {SlotState::Finshed, SlotState::Locked, SlotState::Locked, SlotState::Locked}, 1},
      // Stored ids are ignored: a slot is its position.
      {"swapped ids",
       R"({"ConverterVersion":2,"converterSlots":[{"Id":1,"State":2,"endTimeUtcUnix":"1772452800"},)"
       R"({"Id":0,"State":3,"endTimeUtcUnix":"1772452800"}]})",
       {SlotState::Converting, SlotState::Finshed, SlotState::Locked, SlotState::Locked}, 2},
      // A state number outside the known states comes back idle with no end time.
      {"unknown state",
       R"({"ConverterVersion":2,"converterSlots":[{"Id":0,"State":9,"endTimeUtcUnix":"1772452800"},)"
       R"({"Id":1,"State":-3}]})",
       {SlotState::Idle, SlotState::Idle, SlotState::Locked, SlotState::Locked}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case begins with a new scene and controller, so no slot state carries over from the
    // case before.
    Restart();
    auto& balancing = scene_->CreateGameObject("Balancing").AddComponent<Balancing>();
    for (int level = 0; level <= 3; ++level) {
      DiamondCardData card;
      card.Level = level;
      card.DiamondOutcome = 1 + level;
      balancing.DiamondCardData.push_back(card);
    }
    PlayerPrefs::SetString("CurrencyConverterSave", c.stored);
    // No load can produce a capacity of -1, so a match below proves that this load published the
    // figure.
    IntVariable::GetShared("converterCapacity").SetValue(-1);
    auto& loaded = Add<CurrencyConverterController>();
    loaded.LoadValues();
    std::vector<SlotState> states;
    for (size_t i = 0; i < loaded.ConverterSlots().size(); ++i) {
      states.push_back(loaded.ConverterSlots()[i]->State);
      // In the swapped case the entries carry ids 1 and 0, yet the slots must still report 0 and
      // 1.
      EXPECT_EQ(loaded.ConverterSlots()[i]->Id, static_cast<int>(i));
    }
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(loaded.ConverterVersion(), c.version);
    // Just the unknown state case reaches this. Its first entry has a valid end time of
    // 1772452800, which is dropped together with state 9.
    if (c.states[0] == SlotState::Idle) {
      EXPECT_EQ(loaded.GetConverterSlotById(0)->EndTimeUtc, DateTime());
    }
    // The expected figures are counted from the states. Swapped ids gives busy 2, finished 1 and
    // unlocked 2, while unknown state gives 0, 0 and 2.
    int busy = 0, finished = 0, unlocked = 0;
    for (SlotState st : states) {
      busy += st == SlotState::Converting || st == SlotState::Finshed;
      finished += st == SlotState::Finshed;
      unlocked += st != SlotState::Locked;
    }
    // Finished slots count as processing too until they are collected, so this figure is never
    // below the number to collect.
    EXPECT_EQ(IntVariable::GetShared("converterProcessingDiamonds").Value, busy);
    EXPECT_EQ(IntVariable::GetShared("converterDiamondsToCollect").Value, finished);
    EXPECT_EQ(IntVariable::GetShared("converterCapacity").Value, unlocked);
  }
}

TEST_F(ConverterSaveTest, AMissingCardRowCountsAsNoSlotsAndIsLogged) {
  // The row must go before the load. The highest level stays fixed at 3 and does not drop to the
  // last row present, so capacity becomes 0 and not the 3 of level 2.
  Balancing::Instance->DiamondCardData.pop_back();  // no card of level 3
  converter_->LoadValues();
  EXPECT_TRUE(converter_->ConverterSlots().empty());
  EXPECT_TRUE(engine::Log::Contains(
      "CurrencyConverter | No diamond card of level 3; its capacity counts as 0"));
  // With an empty slot list, saving, collecting and searching must all still work, and both slot
  // lookups give null.
  converter_->SaveValues();
  converter_->CollectAllWorkingDiamondSlots();  // nothing busy, nothing dereferenced
  EXPECT_EQ(converter_->GetSlotWithTheLeastProgress(), nullptr);
  EXPECT_EQ(converter_->MyActiveDiamondCardState().Slot, nullptr);
}

// Follows one payout through adding, saving, removing and loading, and fixes the field names and
// their order in the stored array.
TEST_F(SavedEconomyStateTest, PendingPayouts_RoundTripAsAFieldNameArray) {
  auto& payouts = Add<PayoutController>();
  Payout::PayoutData data;
  data.Name = "PayPal 5";
  data.Type = Payout::PayoutType::PayPal;
  data.Value = 5;
  payouts.AddPendingPayout(data);
  payouts.AddPendingPayout(data);  // the same option once
  ASSERT_EQ(payouts.PendingPayouts().size(), 1u);
  payouts.SaveValues();
  const platform::JsonValue saved = platform::Json::Parse(PlayerPrefs::GetString("PendingPayouts"));
  ASSERT_TRUE(saved.is_array());
  std::vector<std::string> keys;
  // Walking the keys in stored order lets the comparison catch a renamed, missing or moved field,
  // which lookups by name could miss.
  for (auto it = saved[0]["PayoutData"].begin(); it != saved[0]["PayoutData"].end(); ++it)
    keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"Name", "Type", "Value", "DiamondsToCash",
                                            "DiamondsToCashSale", "IsHotDealInSale", "IsMissed",
                                            "CurrencySymbol"}));
  EXPECT_EQ(saved[0].begin().key(), "RequestDateTimeUnixTimeStamp");

  payouts.RemovePendingPayout(data);
  EXPECT_TRUE(payouts.PendingPayouts().empty());
  // Removing a payout changes just the list in memory. The saved text still holds it, so loading
  // brings it back; a removal lasts only once SaveValues has run.
  payouts.LoadValues();
  ASSERT_EQ(payouts.PendingPayouts().size(), 1u);
  EXPECT_EQ(payouts.PendingPayouts()[0].PayoutData.Name, "PayPal 5");
  PlayerPrefs::SetString("PendingPayouts", "");
  payouts.LoadValues();
  EXPECT_TRUE(payouts.PendingPayouts().empty());
}

}  // namespace
