/*
 * Checks where the preferences file goes by default: under XDG_DATA_HOME if that is usable, else
 * under .local/share in the home folder. Each test sets the environment through EnvOverride, which
 * puts the old values back.
 */
#include "engine/prefs/PrefsPath.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace rr {
namespace {

// Sets (or unsets) an environment variable for the length of a test.
class EnvOverride {
public:
    // The old value is copied before setenv, which may invalidate the pointer from getenv.
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~EnvOverride() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefsPathTest, UsesXdgDataHome) {
    EnvOverride xdg("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(defaultPrefsPath(), "/data/home/ramprider/prefs.db");
}

TEST(PrefsPathTest, UnsetXdgDataHomeMeansLocalShare) {
    EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
    EnvOverride home("HOME", "/home/rider");
    EXPECT_EQ(defaultPrefsPath(), "/home/rider/.local/share/ramprider/prefs.db");
}

// Each override has its own block, so the first is undone before the second is set.
TEST(PrefsPathTest, EmptyOrRelativeXdgDataHomeIsIgnored) {
    EnvOverride home("HOME", "/home/rider");
    {
        EnvOverride xdg("XDG_DATA_HOME", "");
        EXPECT_EQ(defaultPrefsPath(), "/home/rider/.local/share/ramprider/prefs.db");
    }
    {
        EnvOverride xdg("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(defaultPrefsPath(), "/home/rider/.local/share/ramprider/prefs.db");
    }
}

// With HOME unset, the folder comes from the user's passwd entry.
TEST(PrefsPathTest, WithoutHomeUsesThePasswordDatabase) {
    EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
    EnvOverride home("HOME", std::nullopt);
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(defaultPrefsPath(), std::string(entry->pw_dir) + "/.local/share/ramprider/prefs.db");
}

} // namespace
} // namespace rr
