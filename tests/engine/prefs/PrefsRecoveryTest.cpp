// An unreadable preferences file is moved aside, logged, and the store starts empty.
#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/core/Log.h"
#include "SqliteReader.h"
#include "TempDir.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace rr {
namespace {

namespace fs = std::filesystem;

// Whole seconds, the same unit as the number in a moved file's name, so the two can be compared
// directly.
int64_t unixNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that is missing or can't be opened reads as an empty string, so a match with non-empty
// bytes also proves that the file is there.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool endsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction is unsigned and would wrap round for a
    // text shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Names in the folder that start with "prefs.db.broken-", without the -wal and -shm companions
// unless asked for.
std::vector<std::string> brokenFiles(const std::string& folder, bool withCompanions = false) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        auto name = entry.path().filename().string();
        // With position 0, rfind tries a match only at the start, which makes this a prefix test.
        if (name.rfind("prefs.db.broken-", 0) != 0) continue;
        if (!withCompanions && (endsWith(name, "-wal") || endsWith(name, "-shm"))) continue;
        out.push_back(name);
    }
    // A directory iterator gives names in no fixed order. After sorting, a moved file comes before
    // its own companions, and "-shm" before "-wal".
    std::sort(out.begin(), out.end());
    return out;
}

class PrefsRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.setEcho(false);
        log.startCapture();
    }

    // Opens the store over the broken file and checks the one log line and the moved file.
    void expectMovedAside(const std::string& reason, const std::string& originalBytes) {
        // The store is opened between these two clock readings, so the stamp's bounds hold even if
        // the second changes during the call.
        const int64_t before = unixNow();
        auto store = SqlitePrefsStore::open(path, log);
        const int64_t after = unixNow();
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(store->entries().empty());

        auto moved = brokenFiles(dir.path());
        // A failed ASSERT leaves only this helper, not the calling test, but it keeps moved[0]
        // from being read in an empty list.
        ASSERT_EQ(moved.size(), 1u);
        const std::string movedPath = dir.file(moved[0]);
        // stoll stops at the first character that is no digit, so a numbered ending such as
        // "500-2" would still give 500.
        const int64_t stamp = std::stoll(moved[0].substr(std::string("prefs.db.broken-").size()));
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);
        // Compared as a plain bool, so that a failure doesn't print thousands of raw bytes.
        EXPECT_TRUE(readFile(movedPath) == originalBytes) << "the moved file is not the original";
        EXPECT_EQ(log.captured(), std::vector<std::string>{"Preferences file " + path + " could not be read (" +
                                                           reason + "); moved it to " + movedPath +
                                                           " and started with empty preferences"});

        // The new store works and keeps what it is given.
        store->setInt("fresh", 11);
        store->commit();
        store.reset();
        // Drops the line about the move, so the last check sees only what the second open logs.
        log.clearCaptured();
        auto again = SqlitePrefsStore::open(path, log);
        EXPECT_EQ(again->getInt("fresh"), 11);
        EXPECT_TRUE(log.captured().empty());
    }

    // A real store file with some rows, closed and checkpointed.
    std::string makeValidFile(int rows) {
        {
            // A log of its own keeps this preparation out of the fixture's log, where
            // expectMovedAside requires exactly one line.
            Log quiet;
            quiet.setEcho(false);
            auto store = SqlitePrefsStore::open(path, quiet);
            // There is no commit() here: the rows are written when the store is destroyed at the
            // end of the block.
            for (int i = 0; i < rows; ++i) store->setInt("key" + std::to_string(i), i);
        }
        test::SqliteReader reader(path);
        // Copies everything from the write-ahead log into the main file and empties the log.
        // Without it, the bytes returned below could lack rows that are still only in "-wal".
        reader.text("PRAGMA wal_checkpoint(TRUNCATE)");
        return readFile(path);
    }

    test::TempDir dir;
    // Built from dir, so dir has to be declared before it.
    std::string path = dir.file("prefs.db");
    Log log;
};

TEST_F(PrefsRecoveryTest, GarbageBytes) {
    std::string garbage = "this is no database at all, just some text that happens to be here\n";
    garbage += std::string(5000, '\x5a');
    writeFile(path, garbage);
    expectMovedAside("not a database", garbage);
}

TEST_F(PrefsRecoveryTest, TruncatedDatabase) {
    std::string bytes = makeValidFile(3000);
    // More than 8192 bytes are left after halving, so SQLite's 100-byte header survives while
    // pages that the database needs are gone.
    ASSERT_GT(bytes.size(), 16384u);
    bytes.resize(bytes.size() / 2);
    writeFile(path, bytes);
    expectMovedAside("damaged", bytes);
}

TEST_F(PrefsRecoveryTest, HeaderOnly) {
    // Cuts inside the 100-byte header but keeps the 16-byte signature at its start, so the file
    // still looks like SQLite's and the reason is "damaged", not "not a database".
    std::string bytes = makeValidFile(10).substr(0, 60);
    writeFile(path, bytes);
    expectMovedAside("damaged", bytes);
}

TEST_F(PrefsRecoveryTest, PageThatFailsTheQuickCheck) {
    std::string bytes = makeValidFile(3000);
    // The header stores the page size big-endian at offsets 16 and 17: 0x10 0x00 gives 4096. The
    // casts matter where char is signed, since a byte of 0x80 or more would otherwise turn
    // negative.
    const size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    ASSERT_GE(pageSize, 512u);
    // A leaf page of the table (b-tree page type 0x0a) whose cell area start points into nothing:
    // SQLite reads the file without error, and only the check finds it.
    size_t page = 2;
    while ((page + 1) * pageSize <= bytes.size() && bytes[page * pageSize] != 0x0a) ++page;
    // If the search ran off the end without finding a leaf, this stops the test before the writes
    // below go out of bounds.
    ASSERT_LT((page + 1) * pageSize, bytes.size());
    // Bytes 5 and 6 of a page's header hold the big-endian start of its cell content. 0x00 0x10
    // makes that 16, just behind the 8-byte leaf header, where the cell pointers are.
    bytes[page * pageSize + 5] = 0x00;
    bytes[page * pageSize + 6] = 0x10;
    writeFile(path, bytes);
    expectMovedAside("damaged", bytes);
}

// The file is a sound SQLite database here; only its tables are foreign, so the reason differs
// from that for damage.
TEST_F(PrefsRecoveryTest, DatabaseOfSomethingElse) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points REAL); INSERT INTO scores VALUES('a', 1.5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    expectMovedAside("unexpected contents", readFile(path));
}

// Table and column names match, but value is TEXT and holds 'x': the right name alone must not get
// a table accepted.
TEST_F(PrefsRecoveryTest, PrefsTableOfAnotherShape) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES('a', 'x')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    expectMovedAside("unexpected contents", readFile(path));
}

TEST_F(PrefsRecoveryTest, CompanionFilesMoveAlong) {
    const std::string garbage(3000, '\x01');
    writeFile(path, garbage);
    writeFile(path + "-wal", "old wal");
    writeFile(path + "-shm", "old shm");
    {
        auto store = SqlitePrefsStore::open(path, log);
        ASSERT_TRUE(store->persistent());
    }
    // Companions are asked for here, so the sorted list is the file, its "-shm" and its "-wal", in
    // that order.
    auto moved = brokenFiles(dir.path(), true);
    ASSERT_EQ(moved.size(), 3u);  // the file and its two companions
    EXPECT_TRUE(endsWith(moved[1], "-shm"));
    EXPECT_TRUE(readFile(dir.file(moved[0])) == garbage);
    // Each companion must carry the moved file's full new name plus its suffix, because SQLite
    // finds a write-ahead log by that rule.
    EXPECT_EQ(readFile(dir.file(moved[0]) + "-wal"), "old wal");
    EXPECT_TRUE(fs::exists(dir.file(moved[0]) + "-shm"));  // SQLite rewrites this index file freely
}

TEST_F(PrefsRecoveryTest, TakenNamesGetANumber) {
    // Three broken files in a row, within the same second or not: none overwrites another.
    for (int round = 0; round < 3; ++round) {
        writeFile(path, "broken " + std::to_string(round));
        // Clears what the previous round's store may have left, so each round starts with the
        // broken file alone. Removing a file that isn't there is no error.
        fs::remove(path + "-wal");
        fs::remove(path + "-shm");
        SqlitePrefsStore::open(path, log).reset();
    }
    std::vector<std::string> contents;
    for (const auto& name : brokenFiles(dir.path())) contents.push_back(readFile(dir.file(name)));
    std::sort(contents.begin(), contents.end());
    // Compared by content, since the names depend on when each round ran.
    EXPECT_EQ(contents, (std::vector<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST_F(PrefsRecoveryTest, NumberedNameWhenTheFirstIsTaken) {
    const int64_t now = unixNow();
    // Occupy the plain names of this second and the next two.
    for (int64_t t = now; t <= now + 2; ++t) writeFile(path + ".broken-" + std::to_string(t), "earlier");
    writeFile(path, "garbage garbage garbage");
    auto store = SqlitePrefsStore::open(path, log);
    ASSERT_EQ(log.captured().size(), 1u);
    const std::string line = log.captured()[0];
    EXPECT_NE(line.find("; moved it to " + path + ".broken-"), std::string::npos) << line;
    EXPECT_NE(line.find("-2 and started with empty preferences"), std::string::npos) << line;
}

// A companion file left over from an earlier move claims its name as much as a file does: the
// new move takes the next number and leaves the leftover as it was.
TEST_F(PrefsRecoveryTest, AnOrphanCompanionOfANameMakesTheMoveTakeTheNext) {
    for (const char* suffix : {"-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove(entry.path());
        // Both suffixes run in one test with one log, so the first round's line has to go before
        // the count below.
        log.clearCaptured();
        const int64_t now = unixNow();
        // Only the companion of each plain name of this second and the next two is there.
        for (int64_t t = now; t <= now + 2; ++t) writeFile(path + ".broken-" + std::to_string(t) + suffix, "orphan");
        writeFile(path, "garbage garbage garbage");
        SqlitePrefsStore::open(path, log).reset();
        ASSERT_EQ(log.captured().size(), 1u);
        const std::string line = log.captured()[0];
        EXPECT_NE(line.find("-2 and started with empty preferences"), std::string::npos) << line;
        // A bare name that now exists would mean the store had paired its file with an orphan, and
        // changed orphan bytes that it had overwritten one.
        for (int64_t t = now; t <= now + 2; ++t) {
            const std::string plain = path + ".broken-" + std::to_string(t);
            EXPECT_FALSE(fs::exists(plain)) << plain;
            EXPECT_EQ(readFile(plain + suffix), "orphan");
        }
    }
}

// The table holds 64-bit integers; a value outside 32 bits is not one this store wrote.
TEST_F(PrefsRecoveryTest, StoredIntegersOutside32BitsAreUnexpectedContents) {
    struct Case {
        long long value;
        bool fits;
    };
    // Both 32-bit limits, the first value beyond each, and the 64-bit maximum. Plain truncation
    // would turn 2147483648 into -2147483648 and the maximum into -1, so a store that merely cast
    // them would return wrong numbers silently.
    const Case cases[] = {{2147483647LL, true},   {-2147483647LL - 1, true},   {2147483648LL, false},
                          {-2147483649LL, false}, {9223372036854775807LL, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove(entry.path());
        log.clearCaptured();
        makeValidFile(3);
        {
            // Written through raw SQL because the store's own interface deals in 32-bit values.
            test::SqliteReader writer(path);
            const std::string sql = "INSERT INTO prefs VALUES('big', " + std::to_string(c.value) + ")";
            ASSERT_EQ(sqlite3_exec(writer.handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            // The new row has to be in the main file itself, since readFile(path) below supplies
            // the bytes that the moved file must equal.
            writer.text("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        if (c.fits) {
            auto store = SqlitePrefsStore::open(path, log);
            EXPECT_EQ(store->getInt("big"), static_cast<int32_t>(c.value));
            EXPECT_EQ(store->getInt("key2"), 2);
            EXPECT_TRUE(log.captured().empty());
        } else {
            expectMovedAside("unexpected contents", readFile(path));
        }
    }
}

TEST_F(PrefsRecoveryTest, UnmovableFileFallsBackToMemory) {
    writeFile(path, "garbage garbage garbage");
    const std::string expected = "Preferences file " + path +
                                 " could not be read (not a database) nor moved aside (Permission denied); "
                                 "preferences are kept in memory only";
    // As root, the check runs in a forked child, so its store and log entries never reach this
    // process. Only the bool comes back, which is why the log is compared inside and printed to
    // stderr.
    EXPECT_TRUE(test::runUnprivileged(dir.path(), [&] {
        // Read and execute without write still let the file be opened and read, but renaming it
        // needs write permission on the folder.
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        auto store = SqlitePrefsStore::open(path, log);
        store->setInt("a", 1);
        store->commit();
        bool ok = !store->persistent() && store->getInt("a") == 1 &&
                  log.captured() == std::vector<std::string>{expected};
        for (const auto& line : log.captured()) fprintf(stderr, "logged: %s\n", line.c_str());
        fs::permissions(dir.path(), fs::perms::owner_all);
        return ok;
    }));
    // Checked from the parent process or after the store is gone: the fallback must leave the
    // unreadable file as it was.
    EXPECT_EQ(readFile(path), "garbage garbage garbage");
}

} // namespace
} // namespace rr
