// Saved player state: what a set, a get and one frame's commit cost, on a
// store file in a temporary folder.
//
//   BM_Set, BM_Get            items/s = sets or gets per second
//   BM_FrameCommit/N          one commit() after N sets (only the commit is timed)
//   BM_CommitBySync/S/N       one batch of N puts at synchronous NORMAL (S=0,
//                             what the store uses) or FULL (S=1), to weigh the
//                             durability choice in prefs_store.cpp

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/store/prefs_database.hpp"
#include "engine/store/prefs_store.hpp"

namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "countersteer-store-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
        m_path = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    fs::path operator/(std::string_view name) const { return m_path / name; }

private:
    fs::path m_path;
};

// Key names shaped like the game's per-car keys.
std::vector<std::string> makeKeys(int count) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) keys.push_back("SkylineR34(Clone)FrontBumper" + std::to_string(i));
    return keys;
}

constexpr int kKeyCount = 1000;

void BM_Set(benchmark::State& state) {
    TempFolder folder;
    auto store = engine::PrefsStore::open(folder / "prefs.db");
    const std::vector<std::string> keys = makeKeys(kKeyCount);
    size_t next = 0;
    int32_t value = 0;
    for (auto _ : state) {
        store->setInt(keys[next], ++value);
        if (++next == keys.size()) next = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Set);

void BM_Get(benchmark::State& state) {
    TempFolder folder;
    auto store = engine::PrefsStore::open(folder / "prefs.db");
    const std::vector<std::string> keys = makeKeys(kKeyCount);
    for (const std::string& key : keys) store->setInt(key, 1);
    store->commit();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt(keys[next]));
        if (++next == keys.size()) next = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Get);

void BM_FrameCommit(benchmark::State& state) {
    TempFolder folder;
    auto store = engine::PrefsStore::open(folder / "prefs.db");
    const std::vector<std::string> keys = makeKeys(static_cast<int>(state.range(0)));
    int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const std::string& key : keys) store->setInt(key, frame);
        const auto start = std::chrono::steady_clock::now();
        store->commit();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_FrameCommit)->Arg(1)->Arg(100)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CommitBySync(benchmark::State& state) {
    TempFolder folder;
    const auto durability = state.range(0) == 0 ? engine::Durability::ProcessCrash : engine::Durability::PowerLoss;
    auto opened = engine::PrefsDatabase::open(folder / "prefs.db", durability);
    const std::vector<std::string> keys = makeKeys(static_cast<int>(state.range(1)));
    int32_t frame = 0;
    for (auto _ : state) {
        const engine::PrefsValue value = ++frame;
        engine::PrefsDatabase::Batch batch = opened.database->beginBatch();
        for (const std::string& key : keys) batch.put(key, value);
        batch.commit();
    }
}
BENCHMARK(BM_CommitBySync)->ArgsProduct({{0, 1}, {1, 100}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
