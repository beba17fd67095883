/*
 * Serves preferences from an in-memory map and writes changes to the database in batches. Opening
 * first settles which database, if any, backs the map: the file itself, a readable copy of its
 * rows, a fresh file after a bad one is moved aside, or none. Setters and deleters then change the
 * map and mark keys, and commit() turns the marks into one batch. Marks are taken before the write
 * and put back if it fails, so a change is not lost between two commits.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/MoveAside.h"
#include "engine/prefs/PrefsDatabase.h"

#include <chrono>
#include <filesystem>

namespace rr {
namespace {

using prefs::PrefsDatabase;

int64_t unixTimeNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

const char* const kMemoryOnly = "; preferences are kept in memory only";

// Opens the file, moving an unreadable one aside first. Logs every trouble; returns no
// database when the store must live in memory.
PrefsDatabase::Opened openOrRecover(const std::string& path, Log& log) {
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent folder, and there is nothing to create for it.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) {
        log.write("Preferences folder " + folder.string() + " could not be created (" + ec.message() + ")" +
                  kMemoryOnly);
        return {};
    }

    auto opened = PrefsDatabase::open(path);
    // Only a file that cannot be opened takes this branch, and it is left where it is. The other
    // problems go on to the move below.
    if (opened.problem == PrefsDatabase::Problem::CannotOpen) {
        // A file that can still be read (a write-protected file or folder) keeps the player's
        // progress for this run.
        auto read = PrefsDatabase::readOnly(path);
        if (read.problem == PrefsDatabase::Problem::None) {
            log.write("Preferences file " + path + " can be read but not written (" + opened.reason +
                      "); its preferences are used, but nothing new can be saved");
            return read;
        }
        log.write("Preferences file " + path + " could not be opened (" + opened.reason + ")" + kMemoryOnly);
        return {};
    }
    if (opened.problem == PrefsDatabase::Problem::None) return opened;

    std::string error;
    auto movedTo = prefs::moveAside(path, unixTimeNow(), error);
    // heldOpen is kept through the move and released only once the move has succeeded or failed.
    opened.heldOpen.reset();
    if (!movedTo) {
        log.write("Preferences file " + path + " could not be read (" + opened.reason + ") nor moved aside (" +
                  error + ")" + kMemoryOnly);
        return {};
    }
    log.write("Preferences file " + path + " could not be read (" + opened.reason + "); moved it to " + *movedTo +
              " and started with empty preferences");
    // This second open comes after the old file has left the path, so it does not meet the same
    // bad content again.
    auto fresh = PrefsDatabase::open(path);
    if (fresh.problem != PrefsDatabase::Problem::None) {
        log.write("Preferences file " + path + " could not be created (" + fresh.reason + ")" + kMemoryOnly);
        return {};
    }
    return fresh;
}

} // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::open(const std::string& path, Log& log) {
    auto opened = openOrRecover(path, log);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SqlitePrefsStore>(
        new SqlitePrefsStore(path, log, std::move(opened.db), std::move(opened.rows)));
}

SqlitePrefsStore::SqlitePrefsStore(std::string path, Log& log, std::unique_ptr<prefs::PrefsDatabase> db,
                                   std::map<std::string, int32_t, std::less<>> values)
    : path_(std::move(path)), log_(log), values_(std::move(values)), db_(std::move(db)) {}

// The members are still alive while this body runs, so commit() can use the database and both
// mutexes. If this last write fails, no later commit retries it.
SqlitePrefsStore::~SqlitePrefsStore() { commit(); }

int32_t SqlitePrefsStore::getInt(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // A missing key reads as 0, the same as a stored 0; hasKey() tells them apart.
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void SqlitePrefsStore::setInt(std::string_view key, int32_t value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Setting an unchanged value leaves no mark, so a commit after it has no transaction to
        // write on its account.
        if (it->second == value) return;  // the file already has it, or it is marked already
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    // The lookup compares the string_view directly through std::less<>, so no std::string is built
    // for a key that is already marked.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool SqlitePrefsStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void SqlitePrefsStore::deleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // The mark outlives the value: commit() finds a marked key with no value and passes it on as a
    // deletion.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void SqlitePrefsStore::deleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty() && dirty_.empty()) return;  // the file holds no key either
    values_.clear();
    // Older marks are dropped because the pending clear covers them. Keys set after this are
    // marked anew and travel in the same batch as the clear.
    dirty_.clear();
    clearPending_ = true;
}

std::vector<std::pair<std::string, int32_t>> SqlitePrefsStore::entries() const {
    std::lock_guard lock(mutex_);
    // The copy is made while the lock is held and comes out sorted by key, as the map is.
    return {values_.begin(), values_.end()};
}

void SqlitePrefsStore::commit() {
    // This is the one place that holds both mutexes, commitMutex_ first and then mutex_. Code
    // taking them in the opposite order could deadlock with it.
    std::lock_guard commitLock(commitMutex_);
    prefs::Batch batch;
    {
        std::lock_guard lock(mutex_);
        if (!clearPending_ && dirty_.empty()) return;
        batch.clearAll = clearPending_;
        batch.items.reserve(dirty_.size());
        for (const auto& key : dirty_) {
            auto it = values_.find(key);
            // Setting "a" to 5 and then deleting it leaves "a" marked but absent, so the item is
            // ("a", nullopt); without the deletion it would be ("a", 5).
            batch.items.emplace_back(key, it == values_.end() ? std::nullopt : std::optional<int32_t>(it->second));
        }
        dirty_.clear();
        clearPending_ = false;
    }
    // The marks were already cleared above, so they do not pile up over a run without a database.
    if (!db_) return;  // memory only: nothing to write to

    std::string error;
    // mutex_ is free during the write, so other threads can go on reading and setting values; what
    // they change now is marked for the next commit.
    if (db_->write(batch, error)) {
        ++transactions_;
        if (failing_) log_.write("Preferences saved to " + path_ + " again");
        failing_ = false;
        return;
    }
    // Nothing was written: mark the keys again so the next commit retries with their values then.
    {
        std::lock_guard lock(mutex_);
        if (batch.clearAll) clearPending_ = true;
        // Keys marked during the failed write are already in the set and stay there; inserting a
        // duplicate changes nothing.
        for (auto& item : batch.items) dirty_.insert(std::move(item.first));
    }
    // failing_ limits the log to one line when saving starts to fail and one when it works again,
    // however many commits fail in between.
    if (!failing_) log_.write("Preferences could not be saved to " + path_ + " (" + error + "); will retry");
    failing_ = true;
}

bool SqlitePrefsStore::persistent() const {
    std::lock_guard lock(commitMutex_);
    return db_ != nullptr;
}

int64_t SqlitePrefsStore::transactionsWritten() const {
    std::lock_guard lock(commitMutex_);
    return transactions_;
}

} // namespace rr
