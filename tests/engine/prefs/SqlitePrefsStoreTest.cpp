/*
 * Checks the everyday behaviour of the preferences store against a real SQLite file in a temporary
 * folder. Changes are made through the store, then read back from the store itself, from a
 * reopened one, or through a second connection that sees only what was committed. Between them the
 * tests pin down that changes stay in memory until commit() or destruction, that a commit is a
 * single transaction, and that a failed one stays pending until a later commit succeeds. Where no
 * file can be opened, the store must go on working in memory. The captured log is part of the
 * contract, down to the exact wording.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/core/Log.h"
#include "SqliteReader.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>
#include <unistd.h>

namespace rr {
namespace {

using namespace std::string_literals;

class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.setEcho(false);
        log.startCapture();
    }
    // Reads path at the time of the call, so a test can point it elsewhere before opening.
    std::unique_ptr<SqlitePrefsStore> openStore() { return SqlitePrefsStore::open(path, log); }

    test::TempDir dir;
    std::string path = dir.file("prefs.db");
    Log log;
};

TEST_F(SqlitePrefsStoreTest, MissingKeyReadsZero) {
    auto store = openStore();
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("nothing"), 0);
    EXPECT_FALSE(store->hasKey("nothing"));
    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(SqlitePrefsStoreTest, SetGetHasDelete) {
    auto store = openStore();
    store->setInt("coins", 25);
    EXPECT_EQ(store->getInt("coins"), 25);
    EXPECT_TRUE(store->hasKey("coins"));
    store->setInt("zero", 0);
    // getInt gives 0 both for a stored zero and for a missing key; hasKey is what tells them
    // apart.
    EXPECT_TRUE(store->hasKey("zero"));
    store->deleteKey("coins");
    EXPECT_FALSE(store->hasKey("coins"));
    EXPECT_EQ(store->getInt("coins"), 0);
    // Deleting a key that was never set must do nothing.
    store->deleteKey("never-set");
    EXPECT_EQ(store->entries(), (std::vector<std::pair<std::string, int32_t>>{{"zero", 0}}));
}

TEST_F(SqlitePrefsStoreTest, CreatesParentFolders) {
    // None of the three folders exists yet, so open() has to make the whole chain.
    path = dir.file("a/b/c/prefs.db");
    auto store = openStore();
    store->setInt("x", 1);
    store->commit();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(store->persistent());
}

TEST_F(SqlitePrefsStoreTest, ValuesAndOddKeysSurviveReopen) {
    // Keys that break careless handling: an empty one, quotes and SQL text that would break a
    // pasted statement, parameter markers, and a NUL byte. The s suffix on the NUL key is needed,
    // as a plain literal would end at "nul".
    const std::vector<std::pair<std::string, int32_t>> values = {
        {"", 7},
        {"  spaced key  ", 1},
        {"O'Brien \"quoted\" ; DROP TABLE prefs; --", 2},
        {"Level1Star", INT32_MAX},
        {"low", INT32_MIN},
        {"minus", -1},
        {"nul\0inside"s, 3},
        {"percent % underscore _ ?1 :a @b $c", 4},
        {"tab\tnew\nline", 5},
        {"ünïcödé 🏍️ 日本", 6},
    };
    {
        auto store = openStore();
        for (const auto& [key, value] : values) store->setInt(key, value);
        store->commit();
    }
    auto store = openStore();
    auto sorted = values;
    // std::string compares bytes as unsigned values, which is the order entries() must return.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(store->entries(), sorted);
    EXPECT_EQ(store->getInt("Level1Star"), INT32_MAX);
    EXPECT_EQ(store->getInt("low"), INT32_MIN);
    // The length is given as 10 (3 + 1 + 6) because a view built from the bare literal would stop
    // at the NUL. The next check shows that "nul" is a different key, so nothing was cut short on
    // the way to the file and back.
    EXPECT_EQ(store->getInt(std::string_view("nul\0inside", 10)), 3);
    EXPECT_EQ(store->getInt("nul"), 0);
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(SqlitePrefsStoreTest, EntriesAreInByteOrder) {
    auto store = openStore();
    for (const char* key : {"b", "a", "\xc3\xa9", "B", "aa", "_"}) store->setInt(key, 1);
    std::vector<std::string> keys;
    for (const auto& entry : store->entries()) keys.push_back(entry.first);
    // By byte value: B is 0x42, _ is 0x5f, a is 0x61 and é starts with 0xc3. A signed comparison
    // would put é first, and one that ignores case would move B.
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "_", "a", "aa", "b", "\xc3\xa9"}));
}

TEST_F(SqlitePrefsStoreTest, DestructorCommits) {
    {
        auto store = openStore();
        store->setInt("kept", 42);
    }
    test::SqliteReader reader(path);
    EXPECT_EQ(reader.rows(), (std::map<std::string, long long>{{"kept", 42}}));
}

TEST_F(SqlitePrefsStoreTest, NothingReachesTheFileBeforeCommit) {
    auto store = openStore();
    store->setInt("a", 1);
    test::SqliteReader reader(path);
    // The store is open and holds the value, yet the other connection must not see it.
    EXPECT_TRUE(reader.rows().empty());
    store->commit();
    EXPECT_EQ(reader.rows(), (std::map<std::string, long long>{{"a", 1}}));
}

TEST_F(SqlitePrefsStoreTest, DeletesReachTheFile) {
    {
        auto store = openStore();
        store->setInt("a", 1);
        store->setInt("b", 2);
        store->setInt("c", 3);
        store->commit();
        // "b" is already in the file and needs a real delete, while "temporary" comes and goes
        // between two commits and must leave no trace.
        store->deleteKey("b");
        store->setInt("c", 30);
        store->setInt("temporary", 9);
        store->deleteKey("temporary");
    }
    test::SqliteReader reader(path);
    EXPECT_EQ(reader.rows(), (std::map<std::string, long long>{{"a", 1}, {"c", 30}}));
}

TEST_F(SqlitePrefsStoreTest, DeleteAllThenSetIsOneCommit) {
    auto store = openStore();
    for (int i = 0; i < 10; ++i) store->setInt("old" + std::to_string(i), i);
    store->commit();
    store->deleteAll();
    EXPECT_TRUE(store->entries().empty());
    store->setInt("new", 5);
    // Taken after deleteAll(), so the single step counted below has to cover both the clearing and
    // the new row. Another connection therefore can't catch the file empty in between.
    const auto before = store->transactionsWritten();
    store->commit();
    EXPECT_EQ(store->transactionsWritten(), before + 1);
    test::SqliteReader reader(path);
    EXPECT_EQ(reader.rows(), (std::map<std::string, long long>{{"new", 5}}));
}

TEST_F(SqlitePrefsStoreTest, OneTransactionPerCommit) {
    auto store = openStore();
    for (int i = 0; i < 200; ++i) store->setInt(std::string("k").append(std::to_string(i)), i);
    store->deleteKey("k7");
    store->commit();
    EXPECT_EQ(store->transactionsWritten(), 1);
    test::SqliteReader reader(path);
    // 200 keys set, less the deleted k7.
    EXPECT_EQ(reader.rows().size(), 199u);
}

TEST_F(SqlitePrefsStoreTest, CommitWithNothingChangedWritesNothing) {
    auto store = openStore();
    store->setInt("a", 1);
    store->commit();
    test::SqliteReader reader(path);
    // data_version changes for a connection only when a different connection has committed, and
    // its values compare only within one connection. The same reader must therefore ask each time.
    const std::string version = reader.text("PRAGMA data_version");
    // In WAL mode a commit that changes something writes to this file, so an unchanged size is a
    // second sign that nothing was written.
    const auto walSize = std::filesystem::file_size(path + "-wal");

    store->commit();               // nothing dirty
    store->setInt("a", 1);         // the value it already has
    store->deleteKey("missing");   // a key it does not have
    store->commit();
    EXPECT_EQ(store->transactionsWritten(), 1);
    EXPECT_EQ(reader.text("PRAGMA data_version"), version);
    EXPECT_EQ(std::filesystem::file_size(path + "-wal"), walSize);

    // The counter-check: a real change does move data_version, so the equality above means
    // something.
    store->setInt("a", 2);
    store->commit();
    EXPECT_NE(reader.text("PRAGMA data_version"), version);
}

TEST_F(SqlitePrefsStoreTest, SecondConnectionSeesEachCommitWhole) {
    constexpr int kKeys = 300;
    auto store = openStore();
    for (int k = 0; k < kKeys; ++k) store->setInt("key" + std::to_string(k), 0);
    store->commit();

    std::atomic<bool> done{false};
    std::atomic<int> mixed{0}, snapshots{0};
    std::thread watcher([&] {
        // The watcher opens its own connection inside its thread, after round 0 is committed, so
        // it should find all 300 rows from the first read.
        test::SqliteReader reader(path);
        while (!done.load()) {
            auto rows = reader.rows();
            if (rows.size() != kKeys) { ++mixed; continue; }
            // All rows get the same number in a round, so a row that differs from the first means
            // a commit was seen half done. The break counts such a snapshot once.
            for (const auto& row : rows)
                if (row.second != rows.begin()->second) { ++mixed; break; }
            ++snapshots;
        }
    });
    for (int round = 1; round <= 100; ++round) {
        for (int k = 0; k < kKeys; ++k) store->setInt("key" + std::to_string(k), round);
        store->commit();
    }
    while (snapshots.load() < 20) std::this_thread::yield();
    // Set only after 20 snapshots were taken, so the test can't pass without the watcher having
    // looked.
    done = true;
    watcher.join();
    EXPECT_EQ(mixed.load(), 0);
    // One commit for the initial zeros and one for each of the 100 rounds.
    EXPECT_EQ(store->transactionsWritten(), 101);
}

TEST_F(SqlitePrefsStoreTest, FileIsInWalMode) {
    // The temporary store is destroyed at the end of this statement, which commits and closes it.
    // WAL mode is recorded in the file, so a later connection still reports it.
    openStore()->setInt("a", 1);
    test::SqliteReader reader(path);
    EXPECT_EQ(reader.text("PRAGMA journal_mode"), "wal");
}

TEST_F(SqlitePrefsStoreTest, UnwritableFolderFallsBackToMemory) {
    path = dir.file("locked/prefs.db");
    EXPECT_TRUE(test::runUnprivileged(dir.path(), [&] {
        // Created inside the check so that, when the tests run as root, the folder belongs to the
        // switched user, who may then change its permissions.
        std::filesystem::create_directory(dir.file("locked"));
        std::filesystem::permissions(dir.file("locked"),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        auto store = openStore();
        store->setInt("a", 1);
        store->commit();
        const auto lines = log.captured();
        for (const auto& line : lines) fprintf(stderr, "logged: %s\n", line.c_str());
        return !store->persistent() && store->getInt("a") == 1 && lines.size() == 1 &&
               lines[0] == "Preferences file " + path +
                               " could not be opened (unable to open database file); "
                               "preferences are kept in memory only";
    }));
}

TEST_F(SqlitePrefsStoreTest, FolderThatCannotBeMadeFallsBackToMemory) {
    { std::ofstream(dir.file("plainfile")) << "x"; }
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // the user's rights, root included.
    path = dir.file("plainfile/sub/prefs.db");
    auto store = openStore();
    EXPECT_FALSE(store->persistent());
    store->setInt("a", 3);
    store->commit();
    EXPECT_EQ(store->getInt("a"), 3);
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(log.captured()[0], "Preferences folder " + dir.file("plainfile/sub") +
                                     " could not be created (Not a directory); preferences are kept in memory only");
}

TEST_F(SqlitePrefsStoreTest, FailedCommitIsRetried) {
    auto store = openStore();
    store->setInt("a", 1);
    store->commit();
    {
        test::SqliteReader locker(path);
        sqlite3_busy_timeout(locker.handle(), 0);
        // Takes the write lock at once, so the store's commits fail with "database is locked"
        // until the ROLLBACK.
        ASSERT_EQ(sqlite3_exec(locker.handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        store->setInt("a", 2);
        store->setInt("b", 3);
        store->commit();
        EXPECT_EQ(store->transactionsWritten(), 1);
        store->commit();  // still locked: no second log line
        sqlite3_exec(locker.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    store->commit();
    // Failed attempts don't count: the first commit made 1, and the retry that writes both pending
    // changes makes 2.
    EXPECT_EQ(store->transactionsWritten(), 2);
    test::SqliteReader reader(path);
    EXPECT_EQ(reader.rows(), (std::map<std::string, long long>{{"a", 2}, {"b", 3}}));
    // Two failures in a row give one line, and the first success after them gives the other.
    EXPECT_EQ(log.captured(),
              (std::vector<std::string>{"Preferences could not be saved to " + path + " (database is locked); will retry",
                                        "Preferences saved to " + path + " again"}));
}

// A delete-all whose commit fails stays pending: the next commit clears the file first.
TEST_F(SqlitePrefsStoreTest, AFailedDeleteAllIsRetriedAtTheNextCommit) {
    struct Case {
        const char* name;
        std::function<void(SqlitePrefsStore&)> whileLocked;  // after the delete-all, before the failed commit
        std::function<void(SqlitePrefsStore&)> afterwards;   // after the failed commit, before the retry
        std::map<std::string, long long> rows;
    };
    const auto nothing = [](SqlitePrefsStore&) {};
    const Case cases[] = {
        {"deleteAllAlone", nothing, nothing, {}},
        {"thenSet", [](SqlitePrefsStore& s) { s.setInt("c", 3); }, nothing, {{"c", 3}}},
        {"setAfterTheFailure", nothing, [](SqlitePrefsStore& s) { s.setInt("d", 4); }, {{"d", 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty start, and the companions must go too, since a leftover
        // write-ahead log belongs to the old database.
        std::filesystem::remove(path);
        std::filesystem::remove(path + "-wal");
        std::filesystem::remove(path + "-shm");
        auto store = openStore();
        store->setInt("a", 1);
        store->setInt("b", 2);
        store->commit();
        {
            test::SqliteReader locker(path);
            sqlite3_busy_timeout(locker.handle(), 0);
            ASSERT_EQ(sqlite3_exec(locker.handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            store->deleteAll();
            c.whileLocked(*store);
            store->commit();
            EXPECT_EQ(store->transactionsWritten(), 1);
            sqlite3_exec(locker.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        // In the third case "d" is set while the clearing is still pending. The retry must clear
        // first and insert afterwards: a forgotten clear would leave a, b and d, and the wrong
        // order would leave nothing.
        c.afterwards(*store);
        store->commit();
        EXPECT_EQ(store->transactionsWritten(), 2);
        test::SqliteReader reader(path);
        EXPECT_EQ(reader.rows(), c.rows);
    }
}

// A statement that fails halfway through a commit's transaction (here a trigger on the table
// refuses one key) leaves nothing of that commit in the file, and the transaction is closed, so
// the next commit writes everything once the fault is gone.
TEST_F(SqlitePrefsStoreTest, AFailureInsideTheTransactionIsRolledBack) {
    auto store = openStore();
    store->setInt("a", 1);
    store->commit();
    test::SqliteReader other(path);
    // text() returns "" for a statement that yields no row and an error text otherwise, so this
    // also checks that the trigger was made. RAISE(ABORT) undoes only the failing statement and
    // leaves the transaction open, so the store has to roll back itself.
    ASSERT_EQ(other.text("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
                         "BEGIN SELECT RAISE(ABORT, 'injected fault'); END"),
              "");
    store->setInt("a", 10);
    store->setInt("b", 2);  // written before "poison" in the same transaction, then undone
    store->setInt("poison", 3);
    store->commit();
    EXPECT_EQ(store->transactionsWritten(), 1);
    // The new value of "a" must be undone as well, not just the refused key.
    EXPECT_EQ(other.rows(), (std::map<std::string, long long>{{"a", 1}}));
    ASSERT_EQ(other.text("DROP TRIGGER refuse"), "");
    store->commit();
    EXPECT_EQ(store->transactionsWritten(), 2);
    EXPECT_EQ(other.rows(), (std::map<std::string, long long>{{"a", 10}, {"b", 2}, {"poison", 3}}));
    EXPECT_EQ(log.captured(),
              (std::vector<std::string>{"Preferences could not be saved to " + path + " (injected fault); will retry",
                                        "Preferences saved to " + path + " again"}));
}

} // namespace
} // namespace rr
