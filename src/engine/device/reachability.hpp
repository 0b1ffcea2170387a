#pragma once

struct sockaddr;

namespace greenlight {

enum class ReachabilityOverride {
    None,     // ask the system
    Offline,  // the host's --offline, or a test: no connection
    Online,   // a test: a connection, whatever the machine has
};

// Whether the game may assume an internet connection: some network interface other than
// loopback is up and running and has an address that is not link-local. This is what the
// device knows without sending anything; it does not prove a server answers.
bool internetReachable();

// Process-wide; stays until changed.
void setReachabilityOverride(ReachabilityOverride value);
ReachabilityOverride reachabilityOverride();

// One interface address as getifaddrs lists it: its IFF_* flags and address (null for
// an interface without one). Counts as a connection only when up, running, not loopback
// and IPv4 or IPv6 outside the link-local ranges a cable without a network still gets.
bool isConnectedInterface(unsigned int flags, const sockaddr* address);

}  // namespace greenlight
