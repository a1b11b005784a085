/*
 * Checks how a list of network interfaces is reduced to one answer (not reachable, local network
 * or carrier data) and how a forced answer or an app setting overrides it. The table test uses
 * made-up interfaces and so needs no network, while others read the real device. Tests that force
 * an answer run inside an engine fixture, because the forced answer is dropped when the engine
 * goes away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/AppSettings.h"
#include "platform/Reachability.h"
#include "tests/support/TestApp.h"

namespace {

using platform::NetworkReachability;
using platform::Reachability;
using Interface = platform::Reachability::Interface;

// The defaults describe a working link, so a case names only what differs. Arguments are
// positional: to take away the address, the three flags before it must be given as well.
Interface Link(const char* name, bool up = true, bool running = true, bool loopback = false,
               bool hasAddress = true) {
  return Interface{name, up, running, loopback, hasAddress};
}

// A link counts only if it is up, running, has an address and is not loopback. Among those that
// count, the name tells carrier from local, and local wins: ccmni0 with wlan0 gives the local
// network, but wwan0 with wlan0 down gives carrier data.
TEST(ReachabilityTest, InterfacesDecideTheKindOfLink) {
  struct Case {
    const char* what;
    std::vector<Interface> interfaces;
    NetworkReachability expected;
  };
  const Case cases[] = {
      {"nothing", {}, NetworkReachability::NotReachable},
      {"loopback only", {Link("lo", true, true, true)}, NetworkReachability::NotReachable},
      {"ethernet",
       {Link("lo", true, true, true), Link("eth0")},
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"wifi", {Link("wlan0")}, NetworkReachability::ReachableViaLocalAreaNetwork},
      {"link down", {Link("wlan0", false, false)}, NetworkReachability::NotReachable},
      {"up but no carrier", {Link("eth0", true, false)}, NetworkReachability::NotReachable},
      {"no address yet",
       {Link("wlan0", true, true, false, false)},
       NetworkReachability::NotReachable},
      {"mobile data",
       {Link("rmnet_data0"), Link("lo", true, true, true)},
       NetworkReachability::ReachableViaCarrierDataNetwork},
      {"mobile data and wifi",
       {Link("ccmni0"), Link("wlan0")},
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"mobile data with wifi down",
       {Link("wwan0"), Link("wlan0", false, false)},
       NetworkReachability::ReachableViaCarrierDataNetwork},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Reachability::FromInterfaces(c.interfaces), c.expected);
  }
}

TEST(ReachabilityTest, ListsTheDevicesLoopbackInterface) {
  const auto interfaces = Reachability::ListInterfaces();
  const bool loopback = std::any_of(interfaces.begin(), interfaces.end(), [](const Interface& i) {
    return i.loopback && i.up && i.hasAddress;
  });
  EXPECT_TRUE(loopback);
}

class ReachabilitySettingsTest : public testing_support::EngineTest {};

TEST_F(ReachabilitySettingsTest, UnforcedAnswerComesFromTheDevice) {
  EXPECT_FALSE(Reachability::Forced().has_value());
  // The expected value is worked out from the same device, so the test does not depend on which
  // network the machine has.
  EXPECT_EQ(Reachability::Current(), Reachability::FromInterfaces(Reachability::ListInterfaces()));
}

TEST_F(ReachabilitySettingsTest, ForcedAnswerHoldsUntilTheAppIsTornDown) {
  Reachability::Force(NetworkReachability::NotReachable);
  EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
  // A second Force replaces the first; there is no need to clear it in between.
  Reachability::Force(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaCarrierDataNetwork);

  // Destroying the engine is what ends the forcing, so it does not carry over into the next app.
  engine_.reset();
  EXPECT_FALSE(Reachability::Forced().has_value());
}

TEST_F(ReachabilitySettingsTest, SettingChoosesTheForcedAnswer) {
  struct Case {
    const char* setting;
    std::optional<NetworkReachability> forced;
  };
  const Case cases[] = {
      {"auto", std::nullopt},
      {"wifi", NetworkReachability::ReachableViaLocalAreaNetwork},
      {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
      {"none", NetworkReachability::NotReachable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    // Starts from a forced answer so that "auto" has something to clear; applying it must leave no
    // forced value behind.
    Reachability::Force(NetworkReachability::NotReachable);
    platform::AppSettings::Set("reachability", c.setting);
    Reachability::ApplySettings();
    EXPECT_EQ(Reachability::Forced(), c.forced);
  }
  // None of the four accepted words may be logged as unknown.
  for (const auto& line : engine::Log::Captured()) {
    EXPECT_EQ(line.text.find("Unknown reachability setting"), std::string::npos) << line.text;
  }
}

TEST_F(ReachabilitySettingsTest, UnknownSettingFallsBackToTheDeviceWithAWarning) {
  // Covers an unknown word and a value that is not a string at all; both must remove the answer
  // forced just before.
  for (const nlohmann::json& value : {nlohmann::json("offline"), nlohmann::json(3)}) {
    Reachability::Force(NetworkReachability::NotReachable);
    platform::AppSettings::Set("reachability", value);
    Reachability::ApplySettings();
    EXPECT_FALSE(Reachability::Forced().has_value());
  }
  EXPECT_TRUE(engine::Log::Contains(
      "Reachability | Unknown reachability setting 'offline', using the real network state"));
}

}  // namespace
