#pragma once
#include "engine/core/PrefsStore.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace rr {

class Log;
namespace prefs {
class PrefsDatabase;
}

// The preferences store of the game: an SQLite file in WAL mode (synchronous=NORMAL).
// Every row is read into memory at open; reads come from memory. A write changes memory at once
// and marks its key; commit() writes every marked key in one transaction, and the destructor
// commits a last time. Safe to call from any thread.
//
// A file that cannot be read (not a database, damaged, not laid out as ours) is moved aside as
// "<path>.broken-<unix time>" and the store starts empty at `path`. A good file that cannot be
// written (a write-protected file or folder) is read, and its values are kept in memory only.
// When not even that works (an unwritable folder, a locked file), the store starts empty in
// memory only. Each case is one line in the log; open() never fails.
class SqlitePrefsStore : public PrefsStore {
public:
    static std::unique_ptr<SqlitePrefsStore> open(const std::string& path, Log& log);
    ~SqlitePrefsStore() override;

    int32_t getInt(std::string_view key) const override;
    void setInt(std::string_view key, int32_t value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    std::vector<std::pair<std::string, int32_t>> entries() const override;
    void commit() override;

    const std::string& path() const { return path_; }
    // False when the store fell back to memory only.
    bool persistent() const;
    // How many transactions commit() has written so far.
    int64_t transactionsWritten() const;

private:
    SqlitePrefsStore(std::string path, Log& log, std::unique_ptr<prefs::PrefsDatabase> db,
                     std::map<std::string, int32_t, std::less<>> values);

    const std::string path_;
    Log& log_;

    // Guards the values and what is still to be written.
    mutable std::mutex mutex_;
    std::map<std::string, int32_t, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    bool clearPending_ = false;

    // Guards the database; held for a whole commit so commits never interleave. Writers only
    // wait for the short copy of the dirty keys, never for the disk.
    mutable std::mutex commitMutex_;
    std::unique_ptr<prefs::PrefsDatabase> db_;
    int64_t transactions_ = 0;
    bool failing_ = false;
};

} // namespace rr
