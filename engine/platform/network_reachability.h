// Whether the internet can be reached, and how, as the game asks before it shows online things.
#pragma once
#include <optional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalAreaNetwork };

// The value PI_NETWORK names: "none", "lan" or "carrier"; nullopt for anything else.
std::optional<NetworkReachability> parseNetworkReachability(const std::string& text);

// PI_NETWORK when set to a known value (tests and offline play; other values are logged once and
// ignored), else the desktop's answer: reachable via LAN when a non-loopback interface is up and
// running with a routable address (getifaddrs), not reachable otherwise.
NetworkReachability detectNetworkReachability();

}  // namespace engine
