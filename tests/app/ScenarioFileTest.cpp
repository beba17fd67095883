// Scenario files are read as scene files are: regular files of bounded size only, so a device
// or a pipe named by mistake is refused at once instead of read for ever.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/scenario/Scenario.h"

namespace rr {
namespace {

std::string loadError(const std::string& path) {
    std::vector<SceneError> errors;
    EXPECT_FALSE(loadScenario(path, errors)) << path;
    return errors.empty() ? "" : errors.front().toString();
}

TEST(ScenarioFile, OnlyRegularFilesAreRead) {
    const std::string refusal = ": cannot be read (only a regular file of at most 64 MB is read)";
    EXPECT_EQ(loadError("/dev/zero"), "/dev/zero" + refusal);
    EXPECT_EQ(loadError("/nonexistent/s.json"), "/nonexistent/s.json" + refusal);
    const auto dir = std::filesystem::temp_directory_path() / ("scenario-file-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_EQ(loadError(dir.string()), dir.string() + refusal);
    // Opening a pipe with no writer would block for ever.
    const std::string fifo = (dir / "pipe.json").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(loadError(fifo), fifo + refusal);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace rr
