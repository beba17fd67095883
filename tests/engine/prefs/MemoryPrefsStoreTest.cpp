/*
 * Checks the in-memory preferences store: integers by key, zero for a missing key, and a count of
 * commits.
 */
#include "engine/prefs/MemoryPrefsStore.h"

#include <gtest/gtest.h>

#include <climits>

namespace rr {
namespace {

TEST(MemoryPrefsStoreTest, BehavesLikeAStore) {
    MemoryPrefsStore store;
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_FALSE(store.hasKey("missing"));
    store.setInt("b", INT32_MIN);
    store.setInt("a", INT32_MAX);
    // Entries come back sorted by key, although b was set first.
    EXPECT_EQ(store.entries(), (std::vector<std::pair<std::string, int32_t>>{{"a", INT32_MAX}, {"b", INT32_MIN}}));
    store.deleteKey("a");
    EXPECT_FALSE(store.hasKey("a"));
    store.deleteAll();
    EXPECT_TRUE(store.entries().empty());
}

TEST(MemoryPrefsStoreTest, CountsCommits) {
    MemoryPrefsStore store;
    // A commit counts even when nothing has changed.
    store.commit();
    store.commit();
    EXPECT_EQ(store.commits(), 2);
}

} // namespace
} // namespace rr
