// Cost of one preference write and read, and of a write followed by a flush.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/data_dir.h"
#include "engine/prefs.h"

namespace {

// A fresh data folder per benchmark, removed afterwards.
struct TempStore {
    std::filesystem::path dir;
    TempStore() {
        // mkdtemp fills in the X's in place, so the template must be a writable array.
        char tmpl[] = "/tmp/roadside-bench-prefs-XXXXXX";
        dir = mkdtemp(tmpl);
        eng::set_data_dir(dir);
        // Comes after the folder is set, so that the store opens there.
        eng::Prefs::reopen();
    }
    ~TempStore() {
        // The store is closed before its folder is deleted.
        eng::Prefs::close();
        eng::set_data_dir({});
        std::filesystem::remove_all(dir);
    }
};

void BM_PrefsSetInt(benchmark::State& state) {
    TempStore store;
    int i = 0;
    for (auto _ : state)
        eng::Prefs::get().set_int("cash", i++);
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsSetStringManyKeys(benchmark::State& state) {
    TempStore store;
    int i = 0;
    std::string keys[200];
    // Built ahead of the timed loop, so that making the strings is not measured.
    for (int k = 0; k < 200; ++k)
        keys[k] = "key" + std::to_string(k);
    // Writes cycle through the keys: the 1st and the 201st both go to "key0", with the same text.
    for (auto _ : state)
        eng::Prefs::get().set_string(keys[i++ % 200], "some value text");
}
BENCHMARK(BM_PrefsSetStringManyKeys);

void BM_PrefsGetInt(benchmark::State& state) {
    TempStore store;
    // Stored first so that the timed reads look up an existing key.
    eng::Prefs::get().set_int("cash", 100);
    for (auto _ : state)
        benchmark::DoNotOptimize(eng::Prefs::get().get_int("cash"));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsFlush(benchmark::State& state) {
    TempStore store;
    int i = 0;
    for (auto _ : state) {
        // The number changes every time, so each flush follows a new value.
        eng::Prefs::get().set_int("cash", i++);
        eng::Prefs::get().flush();
    }
}
BENCHMARK(BM_PrefsFlush);

} // namespace

BENCHMARK_MAIN();
