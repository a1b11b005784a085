// Energy regeneration on the clock's tick: its start below the tuning's maximum, the whole
// periods credited up to the cap with the rest of a period carried over, the stop at the cap,
// the wait for the clock's server time, the resume from a saved start, and the countdown text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Balancing.h"
#include "core/TimeController.h"
#include "economy/CurrencyEnergy.h"
#include "economy/EnergyController.h"
#include "economy/SetEnergyRefillInTime.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "platform/DateTime.h"
#include "platform/PlayerPrefs.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApp.h"
#include "ui/InappNotificationController.h"

namespace {

using namespace com::ondrel::Velmora;
using Scripts::EnergyController;
using platform::DateTime;

const DateTime kNow(2026, 3, 2, 10, 0, 0, platform::DateTimeKind::Utc);

class EnergyRegenerationTest : public testing_support::EngineTest {
 protected:
  EnergyRegenerationTest() {
    engine::Application::SetPersistentDataPath(folder_.Path().string());
    TimeController::CurrentUTCTimeLegacy = kNow;
    TimeController::ServerTimeIsAvailable = true;
    root_ = &SceneRef().CreateGameObject("Economy");
    balancing_ = &root_->AddComponent<Balancing>();
  }
  ~EnergyRegenerationTest() override {
    TimeController::ServerTimeIsAvailable = false;
    TimeController::CurrentUTCTimeLegacy = DateTime{};
    engine_.reset();
    engine::Application::Reset();
  }

  // Energy set before the controller exists, as the quiz answer leaves it.
  EnergyController& MakeController(int energyAmount, int cap) {
    Energy().Add(energyAmount - Energy().Amount());
    controller_ = &root_->AddComponent<EnergyController>();
    controller_->EnergyCap = cap;
    Eng().RunFrame();  // first frame: regeneration may start
    return *controller_;
  }
  static CurrencyEnergy& Energy() { return CurrencyEnergy::GetShared(); }
  // One tick, secondsLater after the last one.
  static void Tick(double secondsLater = 1) {
    TimeController::CurrentUTCTimeLegacy = TimeController::CurrentUTCTimeLegacy.AddSeconds(secondsLater);
    TimeController::OnTickAction.Raise();
  }

  testing_support::TempFolder folder_;
  engine::GameObject* root_ = nullptr;
  Balancing* balancing_ = nullptr;
  EnergyController* controller_ = nullptr;
};

TEST_F(EnergyRegenerationTest, WholePeriodsAreCreditedAndTheRestCarriesOver) {
  auto& energy = MakeController(2, 5);
  ASSERT_TRUE(energy.IsEnergyRefillActive());
  energy.UpdateEnergyRefillStartTime(kNow.AddSeconds(-3699));
  Tick();  // 3,700 s after the start
  EXPECT_EQ(Energy().Amount(), 4);
  EXPECT_EQ(Energy().RefillInSeconds, -1900) << "written before the points are added";
  EXPECT_NEAR((TimeController::CurrentServerUTCTime() - energy.EnergyRefillStartTimeUtc).TotalSeconds(), 100, 0.01);
  Tick();
  EXPECT_EQ(Energy().RefillInSeconds, 1699);
  EXPECT_EQ(energy.GetTimeTillNextRefill().TotalSeconds(), 1699);
}

TEST_F(EnergyRegenerationTest, CreditsStopAtTheCapAndTheCountdownEmpties) {
  auto& countdownObject = root_->CreateChild("RefillIn");
  auto& countdownText = countdownObject.AddComponent<engine::Text>();
  countdownObject.AddComponent<SetEnergyRefillInTime>();
  auto& energy = MakeController(4, 5);
  energy.UpdateEnergyRefillStartTime(kNow.AddSeconds(-36000));
  Tick();
  EXPECT_EQ(Energy().Amount(), 5) << "one point of room to the cap";
  Tick();
  EXPECT_FALSE(energy.IsEnergyRefillActive());
  EXPECT_EQ(Energy().RefillInSeconds, 0);
  EXPECT_EQ(countdownText.text, "");
  Tick(7200);
  EXPECT_EQ(Energy().Amount(), 5);
}

// A coin refill's energy waits in its pay-on-dismiss banner, already booked on the server: the
// tick counts it towards the cap, so the banner's payout never lifts the energy above it.
TEST_F(EnergyRegenerationTest, EnergyWaitingInABannerCountsTowardsTheCap) {
  const struct {
    int energy;
    int waiting;
    int afterPeriods;  // after five whole periods, with the banner still waiting
  } cases[] = {{0, 5, 0}, {0, 3, 2}, {1, 2, 3}, {0, 0, 5}, {2, 6, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.energy << " with " << c.waiting << " waiting");
    Notification::InappNotificationController::Load(false, "[]");
    if (c.waiting > 0)
      Notification::InappNotificationController::ShowInappRewardNotification(
          {Notification::RewardSource::EnergyRestoreWithCoins, std::make_shared<Reward>(RewardType::Energy, c.waiting),
           true, {}});
    Energy().Add(c.energy - Energy().Amount());
    auto& energy = controller_ ? *controller_ : MakeController(c.energy, 5);
    energy.StartEnergyRefill();
    energy.UpdateEnergyRefillStartTime(TimeController::CurrentServerUTCTime());
    Tick(5 * 1800);
    Tick();
    EXPECT_EQ(Energy().Amount(), c.afterPeriods);
    EXPECT_FALSE(energy.IsEnergyRefillActive());
    EXPECT_EQ(Energy().RefillInSeconds, 0) << "no countdown once the cap is reached";
  }
}

TEST_F(EnergyRegenerationTest, StartsOnlyBelowTheMaximumButRunsUpToTheUpgradedCap) {
  auto& energy = MakeController(7, 10);
  EXPECT_FALSE(energy.IsEnergyRefillActive()) << "7 is not below the maximum of 5";
  Tick(3 * 1800);
  EXPECT_EQ(Energy().Amount(), 7);

  Energy().Remove(3);  // a quiz spent energy: 4
  ASSERT_TRUE(energy.IsEnergyRefillActive());
  Tick(1800 * 10);
  EXPECT_EQ(Energy().Amount(), 10);
  Tick();
  EXPECT_FALSE(energy.IsEnergyRefillActive());
}

TEST_F(EnergyRegenerationTest, CountdownFollowsTheTickWhileRegenerating) {
  MakeController(1, 5);
  // The screen's countdown is enabled after the controller, as when the screen opens.
  auto& textObject = root_->CreateChild("RefillIn");
  auto& text = textObject.AddComponent<engine::Text>();
  textObject.AddComponent<SetEnergyRefillInTime>();
  Tick();
  EXPECT_EQ(text.text, "+1 in 29:59");
  Tick(59);
  EXPECT_EQ(text.text, "+1 in 29:00");
}

TEST_F(EnergyRegenerationTest, PeriodOfTheQuizAnswerAndItsUnsetValues) {
  const struct {
    int reported;
    int expectedPeriod;
  } cases[] = {{600, 600}, {0, 1800}, {-1, 1800}, {-20, 1800}};
  for (const auto& c : cases) {
    EnergyController::SetEnergyRefillDurationInSeconds(c.reported);
    Energy().Add(2 - Energy().Amount());
    auto& energy = controller_ ? *controller_ : MakeController(2, 5);
    energy.UpdateEnergyRefillStartTime(TimeController::CurrentServerUTCTime());
    Tick(c.expectedPeriod - 1);
    EXPECT_EQ(Energy().Amount(), 2) << c.reported;
    Tick(1);
    EXPECT_EQ(Energy().Amount(), 3) << c.reported;
  }
}

TEST_F(EnergyRegenerationTest, WaitsForTheServerTimeBeforeItStarts) {
  TimeController::ServerTimeIsAvailable = false;
  TimeController::CurrentUTCTimeLegacy = DateTime{}.AddSeconds(5);  // counting up from unset
  auto& energy = MakeController(0, 5);
  Tick();
  EXPECT_FALSE(energy.IsEnergyRefillActive());
  // The server's time is known, but the clock shows it only from the tick after: a tick before
  // that still reads the unset date, from which every period would seem to have passed.
  TimeController::ServerTimeIsAvailable = true;
  Tick();
  EXPECT_FALSE(energy.IsEnergyRefillActive());
  TimeController::CurrentUTCTimeLegacy = kNow;
  Tick();
  ASSERT_TRUE(energy.IsEnergyRefillActive());
  EXPECT_EQ(energy.EnergyRefillStartTimeUtc, kNow.AddSeconds(1));
  Tick(1800);
  EXPECT_EQ(Energy().Amount(), 1);
}

// The server regenerates while the app is closed and its figures hold those points: the saved
// start carries over only the part of the period that was running, and no saved start outlives
// a full energy.
TEST_F(EnergyRegenerationTest, ReturningPlayer_TheSavedStartGivesNoPointOfTheTimeAway) {
  const struct {
    const char* name;
    int energyAtLoad;  // the server's figure, or the starting amount before it came
    int energyLater;   // after a quiz took a point; -1: none
    int refillInSeconds;
  } cases[] = {
      {"regenerating: the running part of the period goes on", 2, -1, 1800 - 600 - 1},
      {"before the server's figure", 0, -1, 1800 - 600 - 1},
      {"full at start, a point spent later in the run", 5, 4, 1800 - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TimeController::CurrentUTCTimeLegacy = kNow;
    // Ten hours and ten minutes ago.
    platform::PlayerPrefs::SetString(
        "EnergySave", R"({"EnergyRefillStartTimeUtc":1772409000,"Energy":1,"EnergyCap":5})");
    Energy().Add(c.energyAtLoad - Energy().Amount());
    auto& object = SceneRef().CreateGameObject(c.name);
    controller_ = &object.AddComponent<EnergyController>();
    controller_->LoadValues();
    Eng().RunFrame();
    int expected = c.energyAtLoad;
    if (c.energyLater >= 0) {
      Tick(3600);
      Energy().Add(c.energyLater - Energy().Amount());
      expected = c.energyLater;
    }
    Tick();
    EXPECT_EQ(Energy().Amount(), expected) << "no free point";
    EXPECT_EQ(Energy().RefillInSeconds, c.refillInSeconds);
    engine::GameObject::Destroy(&object);
    Eng().RunFrame();
  }
}

TEST_F(EnergyRegenerationTest, PausedAppCreditsTheTimeAwayAtTheNextTick) {
  auto& energy = MakeController(1, 5);
  Tick();
  Eng().SetPaused(true);
  TimeController::CurrentUTCTimeLegacy = TimeController::CurrentUTCTimeLegacy.AddSeconds(3 * 1800 + 10);
  Eng().SetPaused(false);
  Tick();
  EXPECT_EQ(Energy().Amount(), 4) << "three whole periods passed while paused";
  EXPECT_TRUE(energy.IsEnergyRefillActive());
  Tick();
  EXPECT_EQ(Energy().RefillInSeconds, 1800 - 13) << "the 12 s beyond the periods carried over";
}

}  // namespace
