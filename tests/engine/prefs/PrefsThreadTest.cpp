// Several threads write and read while the main thread commits, as the ad service's callbacks
// do during a frame. Built with -DCMAKE_BUILD_TYPE=Tsan this is the ThreadSanitizer check.
#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/core/Log.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

namespace rr {
namespace {

constexpr int kThreads = 4;
constexpr int kRounds = 2000;
constexpr int kKeysPerThread = 25;

std::string keyOf(int thread, int k) { return "thread " + std::to_string(thread) + " key " + std::to_string(k); }

TEST(PrefsThreadTest, WritesFromManyThreadsWhileCommitting) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    Log log;
    log.setEcho(false);
    log.startCapture();
    auto store = SqlitePrefsStore::open(path, log);
    store->setInt("to be cleared", 1);
    store->commit();
    store->deleteAll();

    std::atomic<int> running{kThreads};
    std::atomic<int> wrongReads{0};
    // The writers start after the first commit and end only after a second one, so however
    // the machine schedules them, commits overlap their writing.
    std::atomic<int> commitsDone{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (commitsDone.load() < 1) std::this_thread::yield();
            for (int round = 1; round <= kRounds; ++round) {
                if (round == kRounds)
                    while (commitsDone.load() < 2) std::this_thread::yield();
                const std::string key = keyOf(t, round % kKeysPerThread);
                store->setInt(key, round);
                if (store->getInt(key) != round || !store->hasKey(key)) ++wrongReads;
                const std::string scratch = "scratch " + std::to_string(t);
                store->setInt(scratch, round);
                store->deleteKey(scratch);
                if (store->hasKey(scratch)) ++wrongReads;
                store->setInt("shared", round);
            }
            --running;
        });
    }
    int commits = 0;
    while (running.load() > 0) {
        store->commit();
        (void)store->entries();
        commitsDone.store(++commits);
    }
    for (auto& thread : threads) thread.join();
    store.reset();  // the last commit

    std::map<std::string, int32_t> expected;
    for (int t = 0; t < kThreads; ++t)
        for (int k = 0; k < kKeysPerThread; ++k) {
            const int lastRound = kRounds - ((kRounds - k) % kKeysPerThread);
            expected[keyOf(t, k)] = lastRound;
        }
    expected["shared"] = kRounds;

    auto reopened = SqlitePrefsStore::open(path, log);
    const auto entries = reopened->entries();
    EXPECT_EQ((std::map<std::string, int32_t>(entries.begin(), entries.end())), expected);
    EXPECT_EQ(wrongReads.load(), 0);
    EXPECT_TRUE(log.captured().empty());
    EXPECT_GT(commits, 1);
}

} // namespace
} // namespace rr
