#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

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

// Each iteration stores a new value: one committed, synced transaction.
void SetIntFile(benchmark::State& state) {
    BenchStore store;
    int coins = 0;
    for (auto _ : state)
        store.get().SetInt("Coins", ++coins);
    if (!store.get().healthy()) state.SkipWithError("writes failed");
}
BENCHMARK(SetIntFile)->UseRealTime();

void SetStringFile(benchmark::State& state) {
    BenchStore store;
    const std::string names[] = {"Red roadster with gold rims", "Blue monster truck, big wheels"};
    size_t next = 0;
    for (auto _ : state)
        store.get().SetString("SelectedCar", names[next++ & 1]);
    if (!store.get().healthy()) state.SkipWithError("writes failed");
}
BENCHMARK(SetStringFile)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    engine::log::SetLevel(engine::log::Level::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
