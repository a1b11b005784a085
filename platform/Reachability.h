// Whether the device can reach the network, and over which kind of link. Requests check it
// before they go out; tests and the "reachability" setting can force an answer.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

class Reachability {
 public:
  // One network interface as the device reports it.
  struct Interface {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool hasAddress = false;  // an IPv4 or IPv6 address is assigned
  };

  // The forced answer if one is set, else the real network state.
  static NetworkReachability Current();
  // Sets (or with nullopt clears) the forced answer. Cleared when the app is torn down.
  static void Force(std::optional<NetworkReachability> value);
  static std::optional<NetworkReachability> Forced();
  // Applies the "reachability" setting: "auto" (the real state), "wifi", "carrier" or "none".
  static void ApplySettings();

  // A link counts when it is up, running, not loopback and has an address. Mobile-data
  // interfaces ("rmnet", "ccmni", "wwan", "pdp") count as carrier data; any other link as
  // a local area network, which wins when both are there.
  static NetworkReachability FromInterfaces(const std::vector<Interface>& interfaces);
  // The device's interfaces (getifaddrs), one entry per name.
  static std::vector<Interface> ListInterfaces();
};

}  // namespace platform
