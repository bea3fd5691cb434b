#pragma once
// FrameStages: where the frames' time goes, stage by stage (physics, wheels, the UI, the
// store, the game's controllers ...), for the benchmarks' tables. Off unless a benchmark turns
// it on; a StageTimer then costs one test of a flag.
//
// Stages nest: time spent in an inner stage counts for the inner one only, so the stages'
// totals add up to no more than the time measured. The main thread's only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class FrameStages {
public:
    using Id = int;

    // The id of the stage named `name`, made on its first use.
    static Id Register(std::string_view name);
    static void Enable(bool on);
    static bool enabled() { return enabled_; }
    // Sets every stage's total back to zero.
    static void Reset();

    struct Total {
        std::string name;
        double seconds = 0.0;
    };
    // Every registered stage, in the order first used, with its time since the last Reset.
    static std::vector<Total> Totals();

    // StageTimer's: `id` starts (the stage it is inside stops), and ends.
    static void Enter(Id id);
    static void Leave();

private:
    static inline bool enabled_ = false;
};

// Counts the time until it goes out of scope for stage `id`.
class StageTimer {
public:
    explicit StageTimer(FrameStages::Id id) : timing_(FrameStages::enabled()) {
        if (timing_) FrameStages::Enter(id);
    }
    ~StageTimer() {
        if (timing_) FrameStages::Leave();
    }
    StageTimer(const StageTimer&) = delete;
    StageTimer& operator=(const StageTimer&) = delete;

private:
    bool timing_;
};

}  // namespace eng
