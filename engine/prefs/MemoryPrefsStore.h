#pragma once
#include "engine/core/PrefsStore.h"

#include <functional>
#include <map>
#include <mutex>

namespace rr {

// A store that lives only in memory, for tests and tools. commit() writes nothing; it only
// counts, so a test can see that the engine committed.
class MemoryPrefsStore : public PrefsStore {
public:
    int32_t getInt(std::string_view key) const override;
    void setInt(std::string_view key, int32_t value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    std::vector<std::pair<std::string, int32_t>> entries() const override;
    void commit() override;

    // How many times commit() was called.
    int64_t commits() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, int32_t, std::less<>> values_;
    int64_t commits_ = 0;
};

} // namespace rr
