#include "engine/core/FrameStages.h"

#include <chrono>

namespace eng {

namespace {

struct Stages {
    std::vector<std::string> names;
    std::vector<int64_t> nanoseconds;
    std::vector<FrameStages::Id> open;  // innermost last
    std::chrono::steady_clock::time_point since;  // when the innermost open stage last resumed
};

Stages& State() {
    static Stages stages;
    return stages;
}

// Adds the time since the innermost stage last resumed to it, and restarts the count.
void Settle(Stages& s) {
    const auto now = std::chrono::steady_clock::now();
    if (!s.open.empty())
        s.nanoseconds[static_cast<size_t>(s.open.back())] +=
            std::chrono::duration_cast<std::chrono::nanoseconds>(now - s.since).count();
    s.since = now;
}

}  // namespace

FrameStages::Id FrameStages::Register(std::string_view name) {
    Stages& s = State();
    for (size_t i = 0; i < s.names.size(); ++i)
        if (s.names[i] == name) return static_cast<Id>(i);
    s.names.emplace_back(name);
    s.nanoseconds.push_back(0);
    return static_cast<Id>(s.names.size() - 1);
}

void FrameStages::Enable(bool on) {
    Stages& s = State();
    s.open.clear();  // timers already running when the flag changed neither enter nor leave
    enabled_ = on;
}

void FrameStages::Reset() {
    Stages& s = State();
    for (int64_t& ns : s.nanoseconds) ns = 0;
    s.since = std::chrono::steady_clock::now();
}

std::vector<FrameStages::Total> FrameStages::Totals() {
    const Stages& s = State();
    std::vector<Total> out;
    for (size_t i = 0; i < s.names.size(); ++i)
        out.push_back({s.names[i], static_cast<double>(s.nanoseconds[i]) * 1e-9});
    return out;
}

void FrameStages::Enter(Id id) {
    Stages& s = State();
    Settle(s);
    s.open.push_back(id);
}

void FrameStages::Leave() {
    Stages& s = State();
    if (s.open.empty()) return;
    Settle(s);
    s.open.pop_back();
}

}  // namespace eng
