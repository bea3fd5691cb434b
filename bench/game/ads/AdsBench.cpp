// Figures for the configuration path: reading an answer of 1 to 1000 records (the 1000th
// is ours), the gate every ad asks, and a configuration GET's round trip to the development
// server on loopback, from the request to its completion delivered between frames.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "game/ads/ConfigurationAnswer.h"
#include "tests/support/LoopbackServers.h"

namespace {

// Builds a JSON answer that serves both as the in-memory text for the parsing run and as the file
// the development server is started with. The token numbers count down from records - 1 to 0, so
// the record asked for, "0", is the last: with 1000 records, 999 others come before it. The
// reachability run needs no answer and only asks the static check in Auto mode.
std::string Answer(int records) {
    std::string data;
    for (int i = 0; i < records; ++i) {
        if (i) data += ",";
        data += R"({"token_no": ")" + std::to_string(records - 1 - i) +
                R"(", "name": "Cargo Haul", "admob_init": "i", "admob_rewarded": "v",)"
                R"( "nimbo_appid": "a", "nimbo_init": "n", "nimbo_reward": "r", "start_ad": true})";
    }
    return R"({"status": 200, "data": [)" + data + "]}";
}

void ReadAnswer(benchmark::State& state) {
    const std::string body = Answer(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(game::ReadConfigurationAnswer(body, "0"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
    state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(ReadAnswer)->Arg(1)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void ReachabilityAuto(benchmark::State& state) {
    eng::Reachability::SetMode(eng::ReachabilityMode::Auto);
    for (auto _ : state) benchmark::DoNotOptimize(eng::Reachability::IsReachable());
}
BENCHMARK(ReachabilityAuto);

void ConfigurationRoundTrip(benchmark::State& state) {
    const eng::test::TempFolder dir("cargohaul-ads-bench");
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the server starts.
    std::ofstream(dir / "config.json") << Answer(10);
    eng::test::DevServer server(dir / "config.json", dir / "record.jsonl");
    const std::string url = server.url("/game/gamedetailsdata");
    for (auto _ : state) {
        eng::HttpRequest request = eng::Http::Get(url);
        // Completions are delivered on this thread by the call in the loop. The sleep comes first,
        // so a trip costs at least 50 microseconds, and an answer may wait about that long to be
        // noticed.
        while (!request.done()) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            eng::Http::DeliverCompletions();
        }
        benchmark::DoNotOptimize(request.result().status);
    }
}
// The count is fixed at 200 round trips instead of being left to the library to choose.
BENCHMARK(ConfigurationRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
