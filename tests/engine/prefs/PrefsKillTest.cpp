// Durability: a writer process is killed at random moments, hundreds of times. After every kill
// the file must pass SQLite's integrity check and hold every batch whose commit the writer
// had acknowledged, whole.
#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/core/Log.h"
#include "SqliteReader.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace rr {
namespace {

constexpr int kKills = 250;
constexpr int kBatch = 16;

std::string keyName(int k) { return "frame key " + std::to_string(k); }

// The child: commits frame after frame, each a batch of keys set to the frame number, and
// reports each committed frame on `ackFd`. Runs until killed (at most 30 s).
[[noreturn]] void runWriter(const std::string& path, int ackFd) {
    Log log;
    log.setEcho(false);
    log.startCapture();
    auto store = SqlitePrefsStore::open(path, log);
    if (!store->persistent() || !log.captured().empty()) _exit(4);
    int32_t frame = store->getInt(keyName(0));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        ++frame;
        for (int k = 0; k < kBatch; ++k) store->setInt(keyName(k), frame);
        store->commit();
        if (write(ackFd, &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame)) _exit(3);
    }
    _exit(0);
}

unsigned seedFromEnvironment() {
    if (const char* text = std::getenv("RR_KILL_TEST_SEED")) return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
    return std::random_device{}();
}

TEST(PrefsKillTest, KilledWriterNeverLosesAnAcknowledgedCommit) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    const unsigned seed = seedFromEnvironment();
    SCOPED_TRACE("RR_KILL_TEST_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);

    int32_t acknowledged = 0;  // the last frame any writer reported as committed
    int32_t seen = 0;          // the last frame found in the file
    int acknowledgements = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ack[2];
        ASSERT_EQ(pipe(ack), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ack[0]);
            runWriter(path, ack[1]);
        }
        close(ack[1]);

        // From 10 µs (still opening) to 20 ms (deep in its commits), evenly on a log scale.
        const auto delay = static_cast<useconds_t>(10.0 * std::pow(2000.0, unit(random)));
        usleep(delay);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with status " << status << " at kill " << kill;

        int32_t frame = 0;
        while (read(ack[0], &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame)) {
            acknowledged = frame;
            ++acknowledgements;
        }
        close(ack[0]);

        if (!std::filesystem::exists(path)) {  // killed before it created the file
            ASSERT_EQ(acknowledged, 0);
            continue;
        }
        test::SqliteReader reader(path);
        ASSERT_TRUE(reader.ok());
        ASSERT_EQ(reader.text("PRAGMA integrity_check"), "ok") << "at kill " << kill;
        const auto rows = reader.rows();
        if (rows.empty()) {
            ASSERT_EQ(acknowledged, 0) << "committed frames vanished at kill " << kill;
            continue;
        }
        ASSERT_EQ(rows.size(), static_cast<size_t>(kBatch)) << "at kill " << kill;
        const long long value = rows.begin()->second;
        for (const auto& row : rows) ASSERT_EQ(row.second, value) << "a batch was torn at kill " << kill;
        ASSERT_GE(value, acknowledged) << "at kill " << kill << " after " << delay << " us";
        // Beyond what was known, only the one commit in flight may have landed unacknowledged.
        ASSERT_LE(value, std::max(acknowledged, seen) + 1LL) << "at kill " << kill;
        ASSERT_GE(value, seen) << "the file went back in time at kill " << kill;
        seen = static_cast<int32_t>(value);
    }
    EXPECT_GT(acknowledgements, kKills) << "the writer hardly got to commit; the test proves little";
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
    RecordProperty("acknowledged_commits", acknowledgements);
}

} // namespace
} // namespace rr
