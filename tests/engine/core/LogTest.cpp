// Diagnostic lines go to standard error and the log file, never to standard output (which
// carries what a run is asked to print, such as --dump-prefs).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Log.h"

namespace rr {
namespace {

TEST(Log, LinesGoToStandardErrorAndTheFileNotStandardOutput) {
    const auto path = std::filesystem::temp_directory_path() / "rr_log_test.log";
    std::filesystem::remove(path);
    std::ostringstream out, err;
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    {
        Log log;
        ASSERT_TRUE(log.openFile(path.string()));
        log.write("Scene 1 loaded from scenes/career1.json");
    }
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "Scene 1 loaded from scenes/career1.json\n");
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, "Scene 1 loaded from scenes/career1.json");
    std::filesystem::remove(path);
}

} // namespace
} // namespace rr
