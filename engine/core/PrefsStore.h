#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rr {

// The persistent preferences: text keys (any UTF-8) to 32-bit signed integers.
// Reads come from memory; writes change memory at once and reach permanent storage at the
// next commit(), which the engine calls at the end of every frame and at exit.
// Every implementation is safe to call from any thread. A world is handed one with its other
// services; engine/prefs holds the implementations (SQLite, in memory).
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    // A missing key reads 0.
    virtual int32_t getInt(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, int32_t value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;
    // Every key and its value, sorted by key (byte order).
    virtual std::vector<std::pair<std::string, int32_t>> entries() const = 0;
    // Makes every change since the last commit permanent. Does nothing when nothing changed.
    virtual void commit() = 0;
};

} // namespace rr
