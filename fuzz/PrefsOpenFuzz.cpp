// The preferences store opening damaged files: each input is the file found at start. The
// store must open (moving an unreadable file aside, or falling back to memory), keep what it is
// given, and, when it said it is persistent, read it back after a restart. Anything else, or a
// crash, is a finding.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own for the process, emptied before each input.
const std::string& folder() {
    static const std::string path = [] {
        std::string pattern = (fs::temp_directory_path() / "rr-fuzz-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        return pattern;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rr;
    for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
    const std::string path = folder() + "/prefs.db";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Log log;
    log.setEcho(false);
    bool persistent = false;
    {
        auto store = SqlitePrefsStore::open(path, log);
        for (const auto& [key, value] : store->entries())
            if (store->getInt(key) != value || !store->hasKey(key)) abort();
        store->setInt("fuzz", 41);
        store->setInt("fuzz", 42);
        if (store->getInt("fuzz") != 42) abort();
        store->commit();
        persistent = store->persistent();
    }
    if (persistent && SqlitePrefsStore::open(path, log)->getInt("fuzz") != 42) abort();
    return 0;
}
