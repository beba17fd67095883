#pragma once
// Internal to rr_prefs: the SQLite file behind SqlitePrefsStore. Nothing outside this folder
// includes it, so no SQLite header reaches the rest of the engine.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rr::prefs {

// The changes of one commit: an optional "delete everything" first, then per key the value to
// store (or nothing to delete the key).
struct Batch {
    bool clearAll = false;
    std::vector<std::pair<std::string, std::optional<int32_t>>> items;
};

class PrefsDatabase {
public:
    enum class Problem {
        None,
        Unreadable,   // the file is not ours or is damaged: it may be moved aside
        CannotOpen,   // the file may be fine but cannot be used now (permissions, locks, I/O)
    };

    struct Opened {
        std::unique_ptr<PrefsDatabase> db;          // set when problem is None
        Problem problem = Problem::None;
        std::string reason;                         // why, for the log
        std::map<std::string, int32_t, std::less<>> rows;
        // An unreadable file's connection, still open: closing it makes SQLite delete the
        // file's -wal and -shm companions, so it is closed only after the move aside.
        std::shared_ptr<sqlite3> heldOpen;
    };

    // Opens (creating when missing) and checks the file, reads every row, then switches it to
    // WAL mode with synchronous=NORMAL.
    static Opened open(const std::string& path);
    // Reads and checks the file without writing anything, not even its companions: for a file
    // that open() cannot use for writing. Problem None gives the rows and no database.
    static Opened readOnly(const std::string& path);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Writes the batch in one transaction. On failure nothing is written and `error` says why.
    bool write(const Batch& batch, std::string& error);

private:
    explicit PrefsDatabase(sqlite3* db);
    bool prepareStatements();
    bool run(sqlite3_stmt* statement);  // steps to the end and resets; false on error

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::string lastError_;
};

} // namespace rr::prefs
