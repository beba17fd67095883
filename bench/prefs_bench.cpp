// The preferences store on a real file: reads and writes (memory only) and the end-of-frame
// commit of 100 changed keys (one SQLite transaction).
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A store on a file in a fresh temporary folder, removed afterwards.
class TempStore {
public:
    TempStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rr-prefs-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) ? pattern : ".";
        log_.setEcho(false);
        store_ = rr::SqlitePrefsStore::open(folder_ + "/prefs.db", log_);
        for (int i = 0; i < 500; ++i) store_->setInt("Level" + std::to_string(i) + "Stars", i % 4);
        store_->commit();
    }
    ~TempStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    rr::SqlitePrefsStore& operator*() { return *store_; }

private:
    std::string folder_;
    rr::Log log_;
    std::unique_ptr<rr::SqlitePrefsStore> store_;
};

void BM_GetInt(benchmark::State& state) {
    TempStore store;
    for (auto _ : state) benchmark::DoNotOptimize((*store).getInt("Level250Stars"));
}
BENCHMARK(BM_GetInt);

void BM_SetInt(benchmark::State& state) {
    TempStore store;
    int32_t value = 0;
    for (auto _ : state) (*store).setInt("TotalCash", ++value);
}
BENCHMARK(BM_SetInt);

void BM_Commit100ChangedKeys(benchmark::State& state) {
    TempStore store;
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("Level" + std::to_string(i) + "Stars");
    int32_t value = 10;
    for (auto _ : state) {
        state.PauseTiming();
        ++value;
        for (const auto& key : keys) (*store).setInt(key, value);
        state.ResumeTiming();
        (*store).commit();
    }
}
BENCHMARK(BM_Commit100ChangedKeys);

} // namespace
