/*
 * Checks the platform double that other tests use in place of a real one: its values are whatever
 * a test sets, and opened addresses are recorded instead of started. It still follows the rules a
 * caller relies on, namely the online override, the address check and orientation calls on change
 * only.
 */
#include "engine/platform/FakePlatform.h"

#include <gtest/gtest.h>

namespace rr {
namespace {

TEST(FakePlatformTest, EveryValueIsTheTests) {
    FakePlatform platform;
    // These three defaults hold until a test sets something else.
    EXPECT_EQ(platform.memoryMB(), 4096);
    EXPECT_TRUE(platform.isOnline());
    EXPECT_EQ(platform.orientation(), Orientation::Landscape);

    platform.setMemoryMB(1024);
    platform.setOnline(false);
    platform.setOrientation(Orientation::Portrait);
    EXPECT_EQ(platform.memoryMB(), 1024);
    EXPECT_FALSE(platform.isOnline());
    EXPECT_EQ(platform.orientation(), Orientation::Portrait);
}

TEST(FakePlatformTest, ForceOnlineOverridesTheSetValue) {
    FakePlatform platform;
    platform.setOnline(false);
    platform.forceOnline(true);
    EXPECT_TRUE(platform.isOnline());
    // Set while an override is active: the value is kept underneath and shows again once the
    // override is lifted with nullopt.
    platform.setOnline(true);
    platform.forceOnline(false);
    EXPECT_FALSE(platform.isOnline());
    platform.forceOnline(std::nullopt);
    EXPECT_TRUE(platform.isOnline());
}

TEST(FakePlatformTest, RecordsCheckedAddressesAndQuit) {
    FakePlatform platform;  // no log: refusals are only refused
    EXPECT_TRUE(platform.openUrl("https://example.com/privacy"));
    EXPECT_FALSE(platform.openUrl("mailto:someone@example.com"));
    EXPECT_TRUE(platform.openUrl("http://example.com:8080/terms"));
    // Accepted addresses are kept in the order they were opened, and the refused one leaves no
    // entry.
    EXPECT_EQ(platform.openedUrls(),
              (std::vector<std::string>{"https://example.com/privacy", "http://example.com:8080/terms"}));
    EXPECT_FALSE(platform.quitRequested());
    platform.quit();
    EXPECT_TRUE(platform.quitRequested());
}

TEST(FakePlatformTest, OrientationListenerHearsChangesOnly) {
    FakePlatform platform;
    int calls = 0;
    platform.setOrientationListener([&](Orientation) { ++calls; });
    platform.setOrientation(Orientation::Landscape);
    platform.setOrientation(Orientation::Portrait);
    platform.setOrientation(Orientation::Portrait);
    // Of the three settings only the second changes the value: Landscape is the default, and the
    // last repeats Portrait.
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace rr
