/*
 * Tests the two parts of deciding whether the device is online: an override that forces the
 * answer, and a filter that judges one network interface. The filter gets made-up flags and
 * addresses, so the results do not depend on the network of the machine running the tests.
 */
#include "engine/device/reachability.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>

#include <string>

namespace greenlight {
namespace {

// The override outlives the test, so it ends on None. internetReachable is not asked after that,
// as its answer would then depend on the machine.
TEST(ReachabilityOverrides, ForceEitherAnswerUntilCleared) {
    setReachabilityOverride(ReachabilityOverride::Offline);
    EXPECT_FALSE(internetReachable());
    EXPECT_EQ(reachabilityOverride(), ReachabilityOverride::Offline);
    setReachabilityOverride(ReachabilityOverride::Online);
    EXPECT_TRUE(internetReachable());
    setReachabilityOverride(ReachabilityOverride::None);
    EXPECT_EQ(reachabilityOverride(), ReachabilityOverride::None);
}

// One address of any family, filled from text.
struct Address {
    explicit Address(const std::string& text) {
        if (inet_pton(AF_INET, text.c_str(), &v4.sin_addr) == 1) {
            v4.sin_family = AF_INET;
        } else if (inet_pton(AF_INET6, text.c_str(), &v6.sin6_addr) == 1) {
            v6.sin6_family = AF_INET6;
        } else {
            v4.sin_family = AF_PACKET;  // a link-layer entry, as getifaddrs lists for each device
        }
    }
    const sockaddr* get() const {
        // The IPv6 family is set only when that parse succeeded; IPv4 and link-layer entries both
        // sit in v4. The pointer leads into this object and is good only while it lives.
        return v6.sin6_family == AF_INET6 ? reinterpret_cast<const sockaddr*>(&v6)
                                          : reinterpret_cast<const sockaddr*>(&v4);
    }
    // Zeroed, so that an unused family cannot look like AF_INET6.
    sockaddr_in v4{};
    sockaddr_in6 v6{};
};

struct InterfaceCase {
    const char* what;
    unsigned int flags;
    const char* address;  // null: the interface has none
    bool connected;
};

TEST(InterfaceFilter, OnlyARunningNonLoopbackInterfaceWithARoutableAddressCounts) {
    const unsigned int upRunning = IFF_UP | IFF_RUNNING;
    const InterfaceCase cases[] = {
        {"wired IPv4", upRunning, "192.168.1.20", true},
        {"global IPv6", upRunning, "2001:db8::5", true},
        {"loopback", upRunning | IFF_LOOPBACK, "127.0.0.1", false},
        {"interface down", IFF_RUNNING, "192.168.1.20", false},
        {"cable unplugged", IFF_UP, "192.168.1.20", false},
        {"no address", upRunning, nullptr, false},
        {"link layer only", upRunning, "packet", false},
        {"IPv4 link-local", upRunning, "169.254.10.2", false},
        {"IPv6 link-local", upRunning, "fe80::1", false},
    };
    for (const InterfaceCase& c : cases) {
        // Must outlive the call below, which gets a pointer into it, or null when the interface
        // has no address.
        std::optional<Address> address;
        if (c.address) address.emplace(c.address);
        EXPECT_EQ(isConnectedInterface(c.flags, address ? address->get() : nullptr), c.connected) << c.what;
    }
}

}  // namespace
}  // namespace greenlight
