#include "CountingNew.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A file-backed store in a fresh temporary folder (TMPDIR decides the file system measured).
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stunt_bench_store_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        dir_ = pattern;
        store_ = engine::SettingsStore::OpenFile(dir_ / "settings.db");
        // A realistic number of other keys around the ones measured.
        for (int i = 0; i < 100; ++i)
            store_->SetInt("Level" + std::to_string(i) + "Stars", i % 4);
        if (!store_->Flush()) throw std::runtime_error("cannot write " + (dir_ / "settings.db").string());
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    engine::SettingsStore& get() { return *store_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::SettingsStore> store_;
};

void GetIntExisting(benchmark::State& state) {
    BenchStore store;
    store.get().SetInt("Coins", 1234);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.get().GetInt("Coins"));
}
BENCHMARK(GetIntExisting);

// One frame's N writes (each key a new value), handed to the writer at the end of the frame: what
// the frame pays. The writer stores them on its own thread meanwhile, several frames to one
// transaction when the disk is slower than the frames.
void FrameOfWrites(benchmark::State& state) {
    BenchStore store;
    const int writes = static_cast<int>(state.range(0));
    std::vector<std::string> keys;
    for (int i = 0; i < writes; ++i)
        keys.push_back("Level" + std::to_string(i) + "Stars");
    int value = 0;
    const long long allocationsBefore = bench::allocations.load();
    for (auto _ : state) {
        ++value;
        for (const std::string& key : keys)
            store.get().SetInt(key, value);
        store.get().EndFrame();
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - allocationsBefore), benchmark::Counter::kAvgIterations);
    if (!store.get().Flush()) state.SkipWithError("writes failed");
}
BENCHMARK(FrameOfWrites)->Arg(1)->Arg(8)->Arg(64)->UseRealTime();

// A write that is acknowledged: handed over, synced and checkpointed into the database file, as an
// automation store.set answers it.
void DurableWrite(benchmark::State& state) {
    BenchStore store;
    int coins = 0;
    for (auto _ : state) {
        store.get().SetInt("Coins", ++coins);
        if (!store.get().Flush()) state.SkipWithError("writes failed");
    }
}
BENCHMARK(DurableWrite)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    engine::log::SetLevel(engine::log::Level::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
