#pragma once
// A second connection to a preferences file, the way another process would see it.
#include <sqlite3.h>

#include <map>
#include <string>

namespace rr::test {

class SqliteReader {
public:
    explicit SqliteReader(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
        if (db_) sqlite3_busy_timeout(db_, 2000);
    }
    ~SqliteReader() { sqlite3_close(db_); }
    SqliteReader(const SqliteReader&) = delete;
    SqliteReader& operator=(const SqliteReader&) = delete;

    bool ok() const { return db_ != nullptr; }

    // Every row, read in one statement (one consistent snapshot).
    std::map<std::string, long long> rows() const {
        std::map<std::string, long long> out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &s, nullptr) != SQLITE_OK) return out;
        while (sqlite3_step(s) == SQLITE_ROW)
            out[std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(s, 0)))] = sqlite3_column_int64(s, 1);
        sqlite3_finalize(s);
        return out;
    }

    // The first column of the first row of `sql` as text ("" when there is none).
    std::string text(const char* sql) const {
        std::string out;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) return "error: " + std::string(sqlite3_errmsg(db_));
        int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW && sqlite3_column_text(s, 0)) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        else if (rc != SQLITE_DONE && rc != SQLITE_ROW) out = "error: " + std::string(sqlite3_errmsg(db_));
        sqlite3_finalize(s);
        return out;
    }

    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

} // namespace rr::test
