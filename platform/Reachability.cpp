/*
 * Judges reachability from the device's interface list and flags alone, without sending any
 * traffic. Current returns the forced value if there is one, and otherwise passes ListInterfaces
 * to FromInterfaces on every call, so no result is cached. Force and ApplySettings write the same
 * forced value, so whichever runs last decides.
 */
#include "platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"

namespace platform {
namespace {

std::optional<NetworkReachability>& ForcedValue() {
  static std::optional<NetworkReachability> forced;
  return forced;
}

const bool registered = engine::Statics::Register([] { ForcedValue().reset(); });

// Matching by prefix covers numbered names: "rmnet0" counts as carrier, "wlan0" does not.
bool IsCarrierInterface(std::string_view name) {
  static constexpr std::array<std::string_view, 4> kPrefixes = {"rmnet", "ccmni", "wwan", "pdp"};
  return std::any_of(kPrefixes.begin(), kPrefixes.end(),
                     [&](std::string_view prefix) { return name.starts_with(prefix); });
}

}  // namespace

NetworkReachability Reachability::Current() {
  if (ForcedValue()) return *ForcedValue();
  return FromInterfaces(ListInterfaces());
}

void Reachability::Force(std::optional<NetworkReachability> value) {
  ForcedValue() = value;
}

std::optional<NetworkReachability> Reachability::Forced() {
  return ForcedValue();
}

void Reachability::ApplySettings() {
  const std::string mode = AppSettings::GetString("reachability", "auto");
  if (mode == "auto") {
    Force(std::nullopt);
  } else if (mode == "wifi") {
    Force(NetworkReachability::ReachableViaLocalAreaNetwork);
  } else if (mode == "carrier") {
    Force(NetworkReachability::ReachableViaCarrierDataNetwork);
  } else if (mode == "none") {
    Force(NetworkReachability::NotReachable);
  } else {
    // An unknown word also clears a value forced earlier, just as "auto" does.
    engine::Log::Warning("Reachability | Unknown reachability setting '" + mode +
                         "', using the real network state");
    Force(std::nullopt);
  }
}

NetworkReachability Reachability::FromInterfaces(const std::vector<Interface>& interfaces) {
  bool carrier = false;
  for (const Interface& i : interfaces) {
    if (!i.up || !i.running || i.loopback || !i.hasAddress) continue;
    // A local link settles the answer at once, while a carrier link is only remembered because a
    // later entry may outrank it: rmnet0 followed by wlan0 gives the local network.
    if (!IsCarrierInterface(i.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
    carrier = true;
  }
  return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork
                 : NetworkReachability::NotReachable;
}

std::vector<Reachability::Interface> Reachability::ListInterfaces() {
  std::vector<Interface> result;
  ifaddrs* list = nullptr;
  // On failure the empty list makes FromInterfaces answer NotReachable.
  if (getifaddrs(&list) != 0) return result;
  // getifaddrs gives one entry per address (plus one for the link itself); merge by name.
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_name) continue;
    auto it = std::find_if(result.begin(), result.end(),
                           [&](const Interface& i) { return i.name == entry->ifa_name; });
    if (it == result.end()) {
      result.push_back(Interface{entry->ifa_name});
      // push_back may move the elements, so the iterator is taken afresh.
      it = std::prev(result.end());
    }
    const unsigned flags = entry->ifa_flags;
    // Flags are only ever switched on while merging, so an entry without an IP address cannot undo
    // one that had it.
    it->up = it->up || (flags & IFF_UP) != 0;
    it->running = it->running || (flags & IFF_RUNNING) != 0;
    it->loopback = it->loopback || (flags & IFF_LOOPBACK) != 0;
    // ifa_addr may be null, for an interface that has no address.
    const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
    it->hasAddress = it->hasAddress || family == AF_INET || family == AF_INET6;
  }
  // The names were copied into strings, so nothing in the result points into the freed list.
  freeifaddrs(list);
  return result;
}

}  // namespace platform
