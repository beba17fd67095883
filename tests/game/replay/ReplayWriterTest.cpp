// The replay writer: files are written off the caller's thread, in the order asked, told of
// only when the caller asks, and a kill at any moment of a write leaves the old file or the
// new one whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayWriter.h"

namespace rr {
namespace {

// A cleared run of `frames` frames, each with a key change: big enough to take a while to write.
std::shared_ptr<const Replay> runOf(int frames, double clearTime) {
    auto r = std::make_shared<Replay>();
    r->buildIndex = 1;
    for (int i = 0; i < frames; ++i)
        r->frames.push_back({1.0f / 60, {{InputEvent::Kind::Key, static_cast<uint8_t>(i % 20), i % 2 == 0, {}}}, {}, {}, {}});
    r->clearFrame = frames;
    r->clearTime = clearTime;
    return r;
}

struct WriterFolder : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("rr_writer_" + std::to_string(::getpid()));
    std::string path = (dir / "run.rrr").string();
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(WriterFolder, WritesLandInOrderAndAreToldOnlyWhenAskedFor) {
    std::vector<std::string> told;
    {
        ReplayWriter writer;
        writer.write(runOf(100, 1), path, [&](const std::string& e) { told.push_back("first" + e); });
        writer.write(runOf(100, 2), path, [&](const std::string& e) { told.push_back("second" + e); });
        EXPECT_TRUE(told.empty());  // never from the writer's own thread
        EXPECT_EQ(writer.pending(path)->clearTime, 2);
        writer.finish();
        EXPECT_EQ(told, (std::vector<std::string>{"first", "second"}));
        EXPECT_FALSE(writer.pending(path));
        writer.write(runOf(100, 3), (dir / "other.rrr").string(), [&](const std::string& e) { told.push_back("third" + e); });
    }  // the writer finishes what it was asked before it goes
    EXPECT_EQ(told.back(), "third");
    std::string error;
    auto back = loadReplay(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->clearTime, 2);
    EXPECT_TRUE(loadReplay((dir / "other.rrr").string(), error)) << error;
}

TEST_F(WriterFolder, AKillAtAnyMomentOfAWriteLeavesTheOldFileOrTheNewWhole) {
    std::string error;
    ASSERT_TRUE(saveReplay(*runOf(10, 1), path, error)) << error;
    const auto fresh = runOf(400'000, 2);  // several megabytes
    bool sawNew = false;
    for (int delay = 0; !sawNew && delay < 20'000'000; delay = delay * 2 + 100) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ReplayWriter writer;
            writer.write(fresh, path);
            writer.finish();
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delay));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        auto back = loadReplay(path, error);
        ASSERT_TRUE(back) << "killed after " << delay << " us: " << error;
        ASSERT_TRUE(back->clearTime == 1 || back->clearTime == 2) << back->clearTime;
        sawNew = back->clearTime == 2;
        if (WIFEXITED(status)) {
            EXPECT_TRUE(sawNew) << "the write ended without its file in place";
        }
    }
    EXPECT_TRUE(sawNew);
}

} // namespace
} // namespace rr
