// Reachability from fixture copies of the kernel's tables.
#include "engine/platform/Reachability.h"

#include "tests/engine/prefs/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace rr {
namespace {

// The IPv4 table starts with this line of column names, which the reader has to pass over; the
// IPv6 table has none.
const char* const kRouteHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// A fake root with proc/net/route, proc/net/ipv6_route and sys/class/net/<interface>/.
class FakeRoot {
public:
    // Both tables exist from the start but hold no routes, so a test writes only the one it is
    // about. The sys tree is missing until interface() is called.
    FakeRoot() {
        std::filesystem::create_directories(dir_.file("proc/net"));
        route("");
        ipv6("");
    }
    // Replaces the whole table rather than adding to it, so several rows must be passed in one
    // string.
    void route(const std::string& rows) { write("proc/net/route", kRouteHeader + rows); }
    void ipv6(const std::string& rows) { write("proc/net/ipv6_route", rows); }
    // Flags are hex text as in sysfs, where bit 1 means up and bit 8 loopback. An empty operstate
    // writes no such file.
    void interface(const std::string& name, const std::string& flags, const std::string& operstate) {
        std::filesystem::create_directories(dir_.file("sys/class/net/" + name));
        write("sys/class/net/" + name + "/flags", flags + "\n");
        if (!operstate.empty()) write("sys/class/net/" + name + "/operstate", operstate + "\n");
    }
    void standardInterfaces(const std::string& ethFlags = "0x1003", const std::string& ethState = "up") {
        interface("lo", "0x9", "unknown");
        interface("eth0", ethFlags, ethState);
    }
    bool online() const { return hasInternetRoute(dir_.path()); }
    const std::string& path() const { return dir_.path(); }

private:
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_.file(name)) << text; }
    test::TempDir dir_;
};

// Zero destination and mask match every address, which makes this the default route.
const char* const kDefaultRoute = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
const char* const kLanRoute = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
const char* const kLoopbackRoute = "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n";

// As on a machine with IPv6 on eth0: its own address, link-local, multicast, loopback, reject.
const char* const kIpv6LocalOnly =
    "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 00000000000000000000000000000000 00000100 00000002 00000000 00000001     eth0\n"
    "ff000000000000000000000000000000 08 00000000000000000000000000000000 00 00000000000000000000000000000000 00000100 00000003 00000000 00000001     eth0\n"
    "00000000000000000000000000000001 80 00000000000000000000000000000000 00 00000000000000000000000000000000 00000000 00000002 00000000 80200001       lo\n"
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
// Prefix length 00 makes this the default route, and its flags, 3, are up plus gateway.
const char* const kIpv6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fd000000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n";

TEST(ReachabilityTest, DefaultRouteOnAnUpInterface) {
    FakeRoot root;
    root.standardInterfaces();
    root.route(std::string(kDefaultRoute) + kLanRoute);
    EXPECT_TRUE(root.online());
}

// A local network without a gateway is enough: the check does not insist on a default route.
TEST(ReachabilityTest, AnyNonLoopbackRouteCounts) {
    FakeRoot root;
    root.standardInterfaces();
    root.route(kLanRoute);
    EXPECT_TRUE(root.online());
}

TEST(ReachabilityTest, OnlyLoopbackIsOffline) {
    FakeRoot root;
    root.interface("lo", "0x9", "unknown");
    root.route(kLoopbackRoute);
    root.ipv6(kIpv6LocalOnly);
    EXPECT_FALSE(root.online());
}

// Not even proc/net exists here; missing files count as no routes, not as an error.
TEST(ReachabilityTest, NoTablesAtAllIsOffline) {
    test::TempDir empty;
    EXPECT_FALSE(hasInternetRoute(empty.path()));
}

// The route itself is still marked up, so the answer has to come from the interface's files.
TEST(ReachabilityTest, InterfaceDownIsOffline) {
    FakeRoot root;
    root.standardInterfaces("0x1002", "down");  // IFF_UP cleared
    root.route(kDefaultRoute);
    EXPECT_FALSE(root.online());
}

TEST(ReachabilityTest, InterfaceWithoutCarrierIsOffline) {
    FakeRoot root;
    root.standardInterfaces("0x1003", "lowerlayerdown");  // up, but no cable
    root.route(kDefaultRoute);
    EXPECT_FALSE(root.online());
    // Overwrites the files of the same interface; the up flag stays set, so operstate alone
    // decides.
    root.standardInterfaces("0x1003", "dormant");
    EXPECT_FALSE(root.online());
}

TEST(ReachabilityTest, InterfaceWhoseStateIsUnknownCounts) {
    FakeRoot root;
    // 0x1091 has the up bit (1) and lacks the loopback bit (8), so an unknown state must not rule
    // the interface out.
    root.interface("tun0", "0x1091", "unknown");  // a tunnel reports no state of its own
    root.route("tun0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n");
    EXPECT_TRUE(root.online());
}

TEST(ReachabilityTest, RouteThroughALoopbackFlaggedInterfaceIsOffline) {
    FakeRoot root;
    // 0x9 is up (1) plus loopback (8). Neither the name lo nor a 127 destination gives it away, so
    // the flags must.
    root.interface("lo2", "0x9", "unknown");
    root.route("lo2\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n");
    EXPECT_FALSE(root.online());
}

// The interface is up and has carrier, so only the flags of the rows can make the answer offline:
// 0002 lacks the up bit, and 0201 adds reject (200) to it.
TEST(ReachabilityTest, RouteThatIsNotUpOrRejectsIsOffline) {
    FakeRoot root;
    root.standardInterfaces();
    root.route("eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"   // gateway, not up
               "eth0\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n");  // up, reject
    EXPECT_FALSE(root.online());
}

TEST(ReachabilityTest, Ipv6OnlyDefaultRoute) {
    FakeRoot root;
    root.standardInterfaces();
    root.ipv6(std::string(kIpv6LocalOnly) + kIpv6Default);
    EXPECT_TRUE(root.online());
}

// The table's last row also has an all-zero destination and prefix, but it is a reject route on
// lo. A zero destination alone therefore must not count as a default route.
TEST(ReachabilityTest, Ipv6LinkLocalAndMulticastDoNotCount) {
    FakeRoot root;
    root.standardInterfaces();
    root.ipv6(kIpv6LocalOnly);
    EXPECT_FALSE(root.online());
}

TEST(ReachabilityTest, Ipv6OnlyWithInterfaceDown) {
    FakeRoot root;
    root.standardInterfaces("0x1002", "down");
    root.ipv6(kIpv6Default);
    EXPECT_FALSE(root.online());
}

// With no interface files to consult, the route is believed, yet loopback must still be recognised
// from the table itself.
TEST(ReachabilityTest, WithoutSysTheRoutesDecide) {
    FakeRoot root;  // no sys/class/net
    root.route(kDefaultRoute);
    EXPECT_TRUE(root.online());
    root.route(kLoopbackRoute);
    EXPECT_FALSE(root.online());
}

TEST(ReachabilityTest, MalformedLinesAreSkipped) {
    FakeRoot root;
    root.standardInterfaces();
    // The good row comes last, so the result also shows that reading goes on after a bad line.
    root.route("garbage\neth0 zz\n\n" + std::string(kLanRoute));
    root.ipv6("short line\n");
    EXPECT_TRUE(root.online());
}

TEST(ReachabilityTest, InterfaceNamesCannotLeaveTheFolder) {
    FakeRoot root;
    root.standardInterfaces();
    // The row is otherwise a valid default route that is up; only the interface name, which would
    // lead out of sys/class/net, can make it fail.
    root.route("../../eth0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n");
    EXPECT_FALSE(root.online());
}

} // namespace
} // namespace rr
