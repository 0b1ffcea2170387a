/*
 * Decides whether a connection may be assumed: first from an override kept in the engine context
 * and, when that is None, by walking the system's interface addresses until one passes
 * isConnectedInterface. Setter, getter and query share that one stored value, so a change counts
 * from the next query on.
 */
#include "engine/device/reachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "engine/core/engine_context.hpp"

namespace greenlight {

namespace {

struct Reachability {
    ReachabilityOverride override = ReachabilityOverride::None;
};

ReachabilityOverride& currentOverride() { return EngineContext::instance().state<Reachability>().override; }

}  // namespace

bool isConnectedInterface(unsigned int flags, const sockaddr* address) {
    const unsigned int wanted = IFF_UP | IFF_RUNNING;
    if ((flags & wanted) != wanted || (flags & IFF_LOOPBACK) || !address) return false;
    if (address->sa_family == AF_INET) {
        const in_addr_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
        return (ip >> 16) != 0xa9fe;  // 169.254.0.0/16
    }
    if (address->sa_family == AF_INET6) {
        const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
        return !IN6_IS_ADDR_LINKLOCAL(&ip) && !IN6_IS_ADDR_LOOPBACK(&ip);
    }
    return false;
}

bool internetReachable() {
    switch (currentOverride()) {
        case ReachabilityOverride::Offline:
            return false;
        case ReachabilityOverride::Online:
            return true;
        case ReachabilityOverride::None:
            break;
    }
    ifaddrs* interfaces = nullptr;
    // A failed query counts as offline, and there is no list to free then.
    if (getifaddrs(&interfaces) != 0) return false;
    bool connected = false;
    for (const ifaddrs* entry = interfaces; entry && !connected; entry = entry->ifa_next) {
        connected = isConnectedInterface(entry->ifa_flags, entry->ifa_addr);
    }
    freeifaddrs(interfaces);
    return connected;
}

void setReachabilityOverride(ReachabilityOverride value) { currentOverride() = value; }

ReachabilityOverride reachabilityOverride() { return currentOverride(); }

}  // namespace greenlight
