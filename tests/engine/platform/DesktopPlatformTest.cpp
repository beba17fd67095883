/*
 * Checks DesktopPlatform on a machine made of fixtures: a temporary root holds the kernel's files,
 * a member holds the time, and a lambda records the addresses to open. SetUp fills the options
 * before a test builds its platform, so a test that needs another opener replaces it before that.
 * From then on the tests steer the platform through the fixture's files and clock, and judge it by
 * its answers, the recorded addresses and the captured log.
 */
#include "engine/platform/DesktopPlatform.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace rr {
namespace {

using Clock = DesktopPlatform::Clock;

// The row is a default route: destination and mask are zero, and flags 0003 are up (1) plus
// gateway (2). Addresses are little-endian hex, so 010200C0 is 192.0.2.1.
const char* const kOnlineRoutes =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
    "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
const char* const kOfflineRoutes =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

class DesktopPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.setEcho(false);
        log.startCapture();
        std::filesystem::create_directories(root.file("proc/net"));
        setRoutes(kOnlineRoutes);
        options.root = root.path();
        // Reads the member through this at each call, so adding to it in a test moves the
        // platform's clock without any waiting.
        options.now = [this] { return now; };
        options.opener = [this](const std::string& url, std::string&) {
            opened.push_back(url);
            return true;
        };
    }
    // Opening the stream truncates the old table, and the temporary closes at the end of the
    // statement, so the next reading finds only the new text.
    void setRoutes(const char* table) { std::ofstream(root.file("proc/net/route")) << table; }

    test::TempDir root;
    Log log;
    DesktopPlatform::Options options;
    Clock::time_point now{};
    std::vector<std::string> opened;
};

// Built without options, so the real machine answers and only a lower bound can be checked.
TEST_F(DesktopPlatformTest, MemoryOfThisMachine) {
    DesktopPlatform platform(log);
    EXPECT_GT(platform.memoryMB(), 0);
}

TEST_F(DesktopPlatformTest, MemoryFromMeminfo) {
    // 2097152 kB / 1024 = 2048 MB; the MemFree row must not be mistaken for the total.
    std::ofstream(root.file("proc/meminfo")) << "MemTotal:        2097152 kB\nMemFree:          100000 kB\n";
    DesktopPlatform platform(log, options);
    EXPECT_EQ(platform.memoryMB(), 2048);
}

TEST_F(DesktopPlatformTest, MemoryWithoutMeminfoComesFromSysconf) {
    DesktopPlatform platform(log, options);  // the fixture root has no meminfo
    EXPECT_GT(platform.memoryMB(), 0);
}

// The questions come at 0, 999, 1000, 1500 and 2000 ms. An answer expires when it is exactly one
// second old, and its age counts from the last reading, so asking at 1500 does not prolong it.
TEST_F(DesktopPlatformTest, ReachabilityIsAskedAtMostOnceASecond) {
    DesktopPlatform platform(log, options);
    EXPECT_TRUE(platform.isOnline());
    setRoutes(kOfflineRoutes);
    now += std::chrono::milliseconds(999);
    EXPECT_TRUE(platform.isOnline());  // still the cached answer
    now += std::chrono::milliseconds(1);
    EXPECT_FALSE(platform.isOnline());
    setRoutes(kOnlineRoutes);
    now += std::chrono::milliseconds(500);
    EXPECT_FALSE(platform.isOnline());
    now += std::chrono::milliseconds(500);
    EXPECT_TRUE(platform.isOnline());
}

TEST_F(DesktopPlatformTest, ForceOnlineOverridesDetection) {
    setRoutes(kOfflineRoutes);
    DesktopPlatform platform(log, options);
    EXPECT_FALSE(platform.isOnline());
    platform.forceOnline(true);
    EXPECT_TRUE(platform.isOnline());
    platform.forceOnline(false);
    setRoutes(kOnlineRoutes);
    // Makes the offline reading from time 0 stale. Without this step, lifting the override could
    // still return that cached answer instead of the new table's.
    now += std::chrono::seconds(5);
    EXPECT_FALSE(platform.isOnline());
    platform.forceOnline(std::nullopt);
    EXPECT_TRUE(platform.isOnline());
}

TEST_F(DesktopPlatformTest, OrientationListenerHearsChangesOnly) {
    DesktopPlatform platform(log, options);
    std::vector<Orientation> heard;
    platform.setOrientationListener([&](Orientation o) { heard.push_back(o); });
    EXPECT_EQ(platform.orientation(), Orientation::Landscape);
    // Landscape is already the starting value, so this must not reach the listener.
    platform.setOrientation(Orientation::Landscape);
    platform.setOrientation(Orientation::Portrait);
    platform.setOrientation(Orientation::Portrait);
    EXPECT_EQ(platform.orientation(), Orientation::Portrait);
    platform.setOrientation(Orientation::Landscape);
    EXPECT_EQ(heard, (std::vector<Orientation>{Orientation::Portrait, Orientation::Landscape}));

    std::vector<Orientation> second;
    // Setting a listener replaces the previous one, so the first vector stays at two entries.
    platform.setOrientationListener([&](Orientation o) { second.push_back(o); });
    platform.setOrientation(Orientation::Portrait);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(second, std::vector<Orientation>{Orientation::Portrait});
    platform.setOrientationListener(nullptr);
    platform.setOrientation(Orientation::Landscape);  // no listener: nothing to call
    EXPECT_EQ(platform.orientation(), Orientation::Landscape);
}

TEST_F(DesktopPlatformTest, OpensCheckedAddressesWithTheOpener) {
    DesktopPlatform platform(log, options);
    EXPECT_TRUE(platform.openUrl("https://example.com/terms?lang=en"));
    EXPECT_FALSE(platform.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(platform.openUrl("-e"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/terms?lang=en"});
    // The accepted address leaves no line in the log; only the two refusals do.
    EXPECT_EQ(log.captured(), (std::vector<std::string>{"Refused to open address: file:///etc/passwd",
                                                        "Refused to open address: -e"}));
}

TEST_F(DesktopPlatformTest, OpenerThatFailsIsLogged) {
    options.opener = [](const std::string&, std::string& error) {
        error = "No such file or directory";
        return false;
    };
    DesktopPlatform platform(log, options);
    EXPECT_FALSE(platform.openUrl("https://example.com/"));
    EXPECT_EQ(log.captured(), std::vector<std::string>{
                                  "Could not start xdg-open for https://example.com/ (No such file or directory)"});
}

TEST_F(DesktopPlatformTest, QuitIsRequested) {
    DesktopPlatform platform(log, options);
    EXPECT_FALSE(platform.quitRequested());
    // Only records the request: the process goes on, and the caller has to ask for the flag.
    platform.quit();
    EXPECT_TRUE(platform.quitRequested());
}

} // namespace
} // namespace rr
