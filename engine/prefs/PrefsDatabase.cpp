#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <climits>

namespace rr::prefs {
namespace {

// The one table. The text must stay byte-identical: open() recognises our own file by it.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT ROWID";

// Long enough to ride out another connection's short write, short enough not to stall a frame.
constexpr int kBusyTimeoutMs = 250;

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Runs one statement to its end, collecting the first column of every row as text.
int query(sqlite3* db, const char* sql, std::vector<std::string>* firstColumn = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (!firstColumn) continue;
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        firstColumn->emplace_back(text ? text : "");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool isUnreadable(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string reasonFor(int rc, sqlite3* db) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB: return "not a database";
    case SQLITE_CORRUPT: return "damaged";
    default: return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
}

// Reads every row; `wellFormed` turns false when a row is not a text key with a 32-bit value.
int readRows(sqlite3* db, std::map<std::string, int32_t, std::less<>>& rows, bool& wellFormed) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return rc;
    wellFormed = true;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (sqlite3_column_type(raw, 0) != SQLITE_TEXT || sqlite3_column_type(raw, 1) != SQLITE_INTEGER) {
            wellFormed = false;
            continue;
        }
        sqlite3_int64 value = sqlite3_column_int64(raw, 1);
        if (value < INT32_MIN || value > INT32_MAX) {
            wellFormed = false;
            continue;
        }
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        rows.emplace(std::string(key, static_cast<size_t>(sqlite3_column_bytes(raw, 0))),
                     static_cast<int32_t>(value));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Everything is checked before anything is written: a file that is not ours is moved aside
// exactly as it was found. The first statement reads the header and fails on a file that is
// not a database. Returns SQLITE_OK or the code that failed; `notOurs` says why a database
// that opened is still not a preferences file (nothing when it is one).
int checkAndRead(sqlite3* db, std::map<std::string, int32_t, std::less<>>& rows, bool& fresh,
                 const char*& notOurs) {
    int rc;
    std::vector<std::string> check;
    if ((rc = query(db, "PRAGMA quick_check", &check)) != SQLITE_OK) return rc;
    if (check != std::vector<std::string>{"ok"}) {
        notOurs = "damaged";
        return SQLITE_OK;
    }
    std::vector<std::string> schema;
    if ((rc = query(db, "SELECT sql FROM sqlite_schema", &schema)) != SQLITE_OK) return rc;
    fresh = schema.empty();
    if (!fresh && schema != std::vector<std::string>{kCreateTable}) {
        notOurs = "unexpected contents";
        return SQLITE_OK;
    }
    if (fresh) return SQLITE_OK;
    bool wellFormed = true;
    if ((rc = readRows(db, rows, wellFormed)) != SQLITE_OK) return rc;
    if (!wellFormed) notOurs = "unexpected contents";
    return SQLITE_OK;
}

// A file name as an SQLite URI path: the characters a URI gives a meaning to are escaped.
std::string uriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else out += c;
    }
    return out;
}

} // namespace

PrefsDatabase::Opened PrefsDatabase::readOnly(const std::string& path) {
    Opened out;
    // A file in WAL mode needs its -shm companion to be read; where that cannot be made (a
    // read-only folder), the file is read as it stands on disk, as an unchanging one.
    const std::string names[] = {path, "file:" + uriPath(path) + "?immutable=1"};
    int rc = SQLITE_CANTOPEN;
    for (const std::string& name : names) {
        sqlite3* raw = nullptr;
        rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        DbHandle db(raw);
        if (rc != SQLITE_OK) continue;
        bool fresh = false;
        const char* notOurs = nullptr;
        out.rows.clear();
        rc = checkAndRead(db.get(), out.rows, fresh, notOurs);
        if (rc == SQLITE_OK && notOurs) {
            out.rows.clear();
            out.problem = Problem::Unreadable;
            out.reason = notOurs;
            return out;
        }
        if (rc == SQLITE_OK) return out;
    }
    out.rows.clear();
    out.problem = isUnreadable(rc) ? Problem::Unreadable : Problem::CannotOpen;
    out.reason = reasonFor(rc, nullptr);
    return out;
}

PrefsDatabase::Opened PrefsDatabase::open(const std::string& path) {
    Opened out;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle db(raw);
    auto fail = [&](Problem problem, std::string reason) {
        out.problem = problem;
        out.reason = std::move(reason);
        out.rows.clear();
        if (problem == Problem::Unreadable) out.heldOpen = std::shared_ptr<sqlite3>(db.release(), CloseDb());
        return std::move(out);
    };
    auto failWith = [&](int code) {
        return fail(isUnreadable(code) ? Problem::Unreadable : Problem::CannotOpen, reasonFor(code, db.get()));
    };
    if (rc != SQLITE_OK) return failWith(rc);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    bool fresh = false;
    const char* notOurs = nullptr;
    if ((rc = checkAndRead(db.get(), out.rows, fresh, notOurs)) != SQLITE_OK) return failWith(rc);
    if (notOurs) return fail(Problem::Unreadable, notOurs);
    // SQLite quietly opens a write-protected file for reading only; every commit would fail.
    if (sqlite3_db_readonly(db.get(), "main") == 1) return fail(Problem::CannotOpen, "the file is write-protected");

    if ((rc = query(db.get(), "PRAGMA journal_mode=WAL")) != SQLITE_OK) return failWith(rc);
    if ((rc = query(db.get(), "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return failWith(rc);
    if (fresh && (rc = query(db.get(), kCreateTable)) != SQLITE_OK) return failWith(rc);

    std::unique_ptr<PrefsDatabase> result(new PrefsDatabase(db.release()));
    if (!result->prepareStatements()) return fail(Problem::CannotOpen, sqlite3_errmsg(result->db_));
    out.db = std::move(result);
    return out;
}

PrefsDatabase::PrefsDatabase(sqlite3* db) : db_(db) {}

PrefsDatabase::~PrefsDatabase() {
    for (sqlite3_stmt* s : {begin_, commit_, rollback_, upsert_, erase_, clear_}) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
}

bool PrefsDatabase::prepareStatements() {
    auto prepare = [&](const char* sql, sqlite3_stmt*& statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
    };
    return prepare("BEGIN IMMEDIATE", begin_) && prepare("COMMIT", commit_) && prepare("ROLLBACK", rollback_) &&
           prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                   upsert_) &&
           prepare("DELETE FROM prefs WHERE key = ?1", erase_) && prepare("DELETE FROM prefs", clear_);
}

bool PrefsDatabase::run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool PrefsDatabase::write(const Batch& batch, std::string& error) {
    bool ok = run(begin_);
    if (ok && batch.clearAll) ok = run(clear_);
    for (const auto& [key, value] : batch.items) {
        if (!ok) break;
        if (key.size() > static_cast<size_t>(INT_MAX)) {
            lastError_ = "key too long";
            ok = false;
            break;
        }
        sqlite3_stmt* statement = value ? upsert_ : erase_;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) sqlite3_bind_int(statement, 2, *value);
        ok = run(statement);
    }
    if (ok) ok = run(commit_);
    if (!ok) {
        error = lastError_;
        if (!sqlite3_get_autocommit(db_)) run(rollback_);
    }
    return ok;
}

} // namespace rr::prefs
