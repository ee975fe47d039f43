/*
 * Answers from PI_NETWORK when it holds a known word, and otherwise from the system:
 * navigator.onLine in a browser, the interface list elsewhere. Nothing is sent over the network,
 * so the LAN answer means that a link seems to be there, not that a server replied. Detection
 * itself never gives the carrier value; only the variable can.
 */
#include "engine/platform/network_reachability.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
// In a browser the page cannot see the machine's interfaces; the browser tells whether it is online.
bool hasLanAddress() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }
#else
// Link-local addresses exist on any cable or Wi-Fi link without a network behind them.
bool routable(const sockaddr* a) {
  if (a->sa_family == AF_INET) {
    auto ip = ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr);
    return (ip >> 16) != 0xA9FE && ip != 0;  // 169.254.0.0/16, 0.0.0.0
  }
  if (a->sa_family == AF_INET6) {
    const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr;
    return !IN6_IS_ADDR_LINKLOCAL(&ip) && !IN6_IS_ADDR_LOOPBACK(&ip) && !IN6_IS_ADDR_UNSPECIFIED(&ip);
  }
  return false;
}

bool hasLanAddress() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    log::warn("network: getifaddrs failed: {}", std::strerror(errno));
    return false;
  }
  bool found = false;
  // A match ends the loop through the flag instead of a return, so the list is still freed below.
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    // getifaddrs can list an interface with a null address, which routable would dereference.
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
    if ((i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && routable(i->ifa_addr)) found = true;
  }
  freeifaddrs(list);
  return found;
}
#endif

}  // namespace

std::optional<NetworkReachability> parseNetworkReachability(const std::string& text) {
  if (text == "none") return NetworkReachability::NotReachable;
  if (text == "lan") return NetworkReachability::ReachableViaLocalAreaNetwork;
  if (text == "carrier") return NetworkReachability::ReachableViaCarrier;
  return std::nullopt;
}

NetworkReachability detectNetworkReachability() {
  // An empty variable counts as unset and gives no warning.
  if (const char* env = std::getenv("PI_NETWORK"); env && *env) {
    if (auto v = parseNetworkReachability(env)) return *v;
    static bool warned = false;
    if (!warned) log::warn("network: PI_NETWORK=\"{}\" is not none, lan or carrier; ignored", env);
    warned = true;
  }
  return hasLanAddress() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
