// Reads from the store's table and the end-of-frame write-back to a file.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/Prefs.h"

namespace {

// A table about the size the game keeps: some fifty keys of the three types.
void FillLikeTheGame(eng::PrefsStore& store) {
    for (int i = 0; i < 40; ++i)
        store.SetInt("key" + std::to_string(i), i);
    for (int i = 0; i < 5; ++i)
        store.SetFloat("float" + std::to_string(i), i * 0.5f);
    store.SetString("name", "Player One");
    store.SetInt("MyMoney", 500);
    store.Flush();
}

void BM_GetIntCached(benchmark::State& state) {
    auto store = eng::PrefsStore::InMemory();
    FillLikeTheGame(*store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store->GetInt("MyMoney"));
}
BENCHMARK(BM_GetIntCached);

// The way game code reads: through the static facade.
void BM_GetIntThroughPrefs(benchmark::State& state) {
    auto store = eng::PrefsStore::InMemory();
    FillLikeTheGame(*store);
    eng::Prefs::Use(store.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(eng::Prefs::GetInt("MyMoney"));
    eng::Prefs::Use(nullptr);
}
BENCHMARK(BM_GetIntThroughPrefs);

// A frame that changed ten keys, written back to a store file in a temporary folder.
void BM_FlushTenChangedKeys(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    {
        eng::PrefsStore::OpenResult opened = eng::PrefsStore::Open(dir);
        if (!opened.store) {
            state.SkipWithError(opened.error.c_str());
        } else {
            eng::PrefsStore& store = *opened.store;
            FillLikeTheGame(store);
            std::string keys[10];
            for (int k = 0; k < 10; ++k)
                keys[k] = "key" + std::to_string(k);
            int value = 0;
            for (auto _ : state) {  // the ten writes cost next to nothing; the flush is the time
                ++value;
                for (const std::string& key : keys)
                    store.SetInt(key, value);
                if (!store.Flush()) state.SkipWithError("flush failed");
            }
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlushTenChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
