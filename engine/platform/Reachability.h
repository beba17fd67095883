#pragma once
#include <string>

namespace rr {

// Whether the internet can be reachable, judged from the kernel's tables alone (nothing is
// sent): some route that is up and not a reject route leaves through an interface that is
// up and is not loopback. IPv4 routes come from proc/net/route (a default route or any other);
// IPv6 routes from proc/net/ipv6_route, where link-local (fe80::/10) and multicast (ff00::/8)
// routes do not count, as every interface has them. An interface is up when
// sys/class/net/<name>/flags has IFF_UP without IFF_LOOPBACK and its operstate, when there is
// one, is "up" or "unknown". Without a sys/class/net folder at all, an interface with routes
// counts as up (the kernel drops the routes of an interface that goes down).
//
// Every path is read under `root` ("/" for the real system; tests give a folder of fixtures).
bool hasInternetRoute(const std::string& root);

} // namespace rr
