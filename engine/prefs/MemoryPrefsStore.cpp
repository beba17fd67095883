/*
 * Keeps the values in an ordered map, with one mutex taken by every method, so each call is atomic
 * but a sequence of calls is not. Changes are visible at once, without a commit.
 */
#include "engine/prefs/MemoryPrefsStore.h"

namespace rr {

int32_t MemoryPrefsStore::getInt(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // A missing key reads as 0, the same as a stored 0; hasKey tells them apart.
    return it == values_.end() ? 0 : it->second;
}

void MemoryPrefsStore::setInt(std::string_view key, int32_t value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // Builds a std::string only for a new key.
    if (it == values_.end()) values_.emplace(std::string(key), value);
    else it->second = value;
}

bool MemoryPrefsStore::hasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void MemoryPrefsStore::deleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryPrefsStore::deleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

std::vector<std::pair<std::string, int32_t>> MemoryPrefsStore::entries() const {
    std::lock_guard lock(mutex_);
    // Returns a copy in key order, so later changes don't affect it.
    return {values_.begin(), values_.end()};
}

void MemoryPrefsStore::commit() {
    std::lock_guard lock(mutex_);
    ++commits_;
}

int64_t MemoryPrefsStore::commits() const {
    std::lock_guard lock(mutex_);
    return commits_;
}

} // namespace rr
