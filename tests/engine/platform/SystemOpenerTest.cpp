// The real opener, started against a stand-in xdg-open on PATH that only writes down its
// arguments, so nothing is ever opened.
#include "engine/platform/SystemOpener.h"

#include "tests/engine/prefs/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

namespace rr {
namespace {

// Restores PATH in its destructor, so a test that leaves early through a failed ASSERT does not
// affect the next one. The optional tells an unset PATH from an empty one.
class PathOverride {
public:
    explicit PathOverride(const std::string& path) {
        if (const char* old = std::getenv("PATH")) old_ = old;
        setenv("PATH", path.c_str(), 1);
    }
    ~PathOverride() {
        if (old_) setenv("PATH", old_->c_str(), 1);
        else unsetenv("PATH");
    }

private:
    std::optional<std::string> old_;
};

// Polls because the opener runs as a separate process: 500 tries 10 ms apart, about 5 seconds.
// Text without the end line does not count as complete.
std::string waitForFile(const std::string& path) {
    for (int i = 0; i < 500; ++i) {
        std::ifstream in(path);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        if (!text.empty() && text.back() == '\n' && text.find("end\n") != std::string::npos) return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "(nothing written)";
}

TEST(SystemOpenerTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    test::TempDir dir;
    const std::string record = dir.file("arguments.txt");
    const std::string script = dir.file("xdg-open");
    // Each argument gets its own bracketed line, so a split address would show. The record is
    // moved into place only when finished.
    std::ofstream(script) << "#!/bin/sh\n"
                             "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" << record << ".tmp'\n"
                             "echo end >> '" << record << ".tmp'\n"
                             "mv '" << record << ".tmp' '" << record << "'\n";
    chmod(script.c_str(), 0755);
    PathOverride path(dir.path() + ":/usr/bin:/bin");

    // A shell would run the touch and id commands embedded here; the missing file checked below
    // shows that none did.
    const std::string url = "https://example.com/a;b|c&d$(touch " + dir.file("pwned") + ")`id`'\"*";
    std::string error;
    ASSERT_TRUE(startSystemOpener(url, error)) << error;
    EXPECT_EQ(waitForFile(record), "[" + url + "]\nend\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
}

TEST(SystemOpenerTest, MissingOpenerIsAnError) {
    test::TempDir empty;
    PathOverride path(empty.path());
    std::string error;
    EXPECT_FALSE(startSystemOpener("https://example.com/", error));
    EXPECT_EQ(error, "No such file or directory");
}

} // namespace
} // namespace rr
