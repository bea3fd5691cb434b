/*
 * Runs the autopilot from the command line in three modes: one recorded drive, the replay of such
 * a recording, and a balance report over many drives. The first two share PlayRun, which turns the
 * run's words into a job or level and plays it. A drive stores its seed, frame step, saved
 * progress and input, and the replay puts these back and compares the final state hash. Stores,
 * input hooks and the random seed are global to the run, so each mode sets them before playing,
 * and borrowed stores and hooks are put back afterwards.
 */
#include "game/autopilot/AutopilotModes.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/net/Reachability.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/autopilot/Autoplay.h"
#include "game/autopilot/BalanceReport.h"
#include "game/autopilot/DriveRecording.h"

namespace game {
namespace {

// Also a marker: callers of PlayRun compare with it to tell a refused command from a drive that
// was played, which gives 0 or 1.
constexpr int kBadArguments = 2;
constexpr int kJobsPerCity = 5;
// Four cities of five jobs make 20; job number 7 is city 1, job 2 (7 / 5 and 7 % 5).
constexpr int kJobs = 4 * kJobsPerCity;
constexpr int kLevels = 20;
constexpr size_t kDrivesKept = 5;  // replays of the last drives in the save folder

bool ParseIndex(const std::string& text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be the number: "3x" is refused because parsing stops before the x. A
    // minus sign does pass, so the range is left to the caller.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

int BadArguments(const std::string& flag, const std::string& message) {
    std::cerr << "cargohaul: " << flag << ": " << message << '\n';
    return kBadArguments;
}

// Runs are repeatable only without the configuration server's answers, which come whenever
// the network brings them.
void Offline() {
    eng::Reachability::SetMode(eng::ReachabilityMode::Off);
}

// One autoplay run by its words ("job 0 0", "level 3", either with "no-traffic"): the
// recorded one, or its replay (`playback`: the recorded input drives).
int PlayRun(eng::World& world, const Autoplay::FrameRunner& frame, const DriveRecording& recording, bool playback,
            const std::string& flag) {
    // Works on a copy, since the recording must keep its words, "no-traffic" included, for the
    // replay.
    std::vector<std::string> args = recording.run;
    const bool quiet = !args.empty() && args.back() == "no-traffic";
    if (quiet) args.pop_back();
    const bool job = args.size() == 3 && args[0] == "job";
    const bool level = args.size() == 2 && args[0] == "level";
    if (!job && !level) return BadArguments(flag, "expected 'job CITY JOB' or 'level N', then 'no-traffic' or nothing");
    int first = 0, second = 0;
    if (!ParseIndex(args[1], first) || (job && !ParseIndex(args[2], second)))
        return BadArguments(flag, "expected whole numbers after '" + args[0] + "'");
    // The step comes from the recording, so a replay advances with the step its drive used.
    Autoplay autoplay(world, frame, recording.frameStep);
    autoplay.SetTraffic(!quiet);
    autoplay.SetPlayback(playback);
    // The numbers are checked before anything is played, so a wrong city, job or level ends as bad
    // arguments and not as a failed drive.
    if (const std::optional<std::string> wrong = job ? autoplay.CheckJob(first, second) : autoplay.CheckLevel(first))
        return BadArguments(flag, *wrong);
    const DriveResult result = job ? autoplay.PlayJob(first, second) : autoplay.PlayLevel(first);
    std::cout << result.Summary() << std::endl;
    return result.delivered ? 0 : 1;
}

int RunAutoplay(eng::ModeContext& context) {
    const std::string flag = "--autoplay";
    Offline();
    // The drive is recorded from here: the seed, the saved progress, every frame's input.
    DriveRecording recording;
    recording.run = context.args;
    recording.seed = static_cast<uint64_t>(eng::Random::Range(0, std::numeric_limits<int>::max()));
    recording.frameStep = context.frameStep;
    // Taken before the drive starts, since the replay has to begin from the progress as it was
    // then.
    recording.store = eng::Prefs::Current()->Snapshot();
    // The generator is reseeded with the number just drawn from it, which gives drive and replay
    // the same starting point.
    eng::Random::Seed(recording.seed);
    // The observer writes into a local, so it is removed below, before this function returns.
    eng::Input::Current().SetObserver([&](const eng::InputFrame& f) { recording.frames.push_back(f); });
    const int status = PlayRun(context.world, context.frame, recording, false, flag);
    eng::Input::Current().SetObserver(nullptr);
    // A refused command leaves no replay behind.
    if (status == kBadArguments) return status;
    // The hash is part of the recording and must be set before it is saved.
    recording.endHash = StateHash();
    std::filesystem::path saved;
    std::string error;
    if (recording.SaveKeepingLast(context.saveDir / "replays", kDrivesKept, saved, error))
        std::cout << "replay " << saved.string() << '\n';
    else
        std::cerr << "cargohaul: the drive's replay was not saved: " << error << '\n';
    std::cout << "hash " << HashText(recording.endHash) << std::endl;
    return status;
}

// Plays a recorded drive again: the same run on the saved progress it started from, the
// recorded input standing in for the devices (and the autopilot), on a store of its own.
int RunReplay(eng::ModeContext& context) {
    const std::string flag = "--replay";
    if (context.args.size() != 1) return BadArguments(flag, "expected the replay file");
    DriveRecording recording;
    std::string error;
    if (!DriveRecording::Load(context.args[0], recording, error)) {
        std::cerr << "cargohaul: " << error << '\n';
        return 1;
    }
    Offline();
    // Kept so that the player's own store can be put back after the replay.
    eng::PrefsStore* saved = eng::Prefs::Current();
    std::unique_ptr<eng::PrefsStore> store = eng::PrefsStore::InMemory();
    for (const auto& [key, value] : recording.store) {
        if (const int* i = std::get_if<int>(&value)) store->SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
        else store->SetString(key, std::get<std::string>(value));
    }
    // The store in use is now owned by this function, and has to be swapped out again before it is
    // destroyed.
    eng::Prefs::Use(store.get());
    eng::Random::Seed(recording.seed);
    size_t next = 0;
    // Once the recorded frames run out the source gives empty input and does not read past the
    // end.
    eng::Input::Current().SetSource([&]() { return next < recording.frames.size() ? recording.frames[next++] : eng::InputFrame{}; });
    // The replay ends where its drive ended: with its last recorded frame.
    size_t played = 0;
    const Autoplay::FrameRunner frame = [&](float dt) {
        // With three recorded frames, the first two calls return what the real frame returns, the
        // third plays and returns false, and a fourth would play nothing. An empty recording stops
        // at once.
        if (played >= recording.frames.size()) return false;
        ++played;
        return context.frame(dt) && played < recording.frames.size();
    };
    const int status = PlayRun(context.world, frame, recording, true, flag);
    eng::Input::Current().SetSource(nullptr);
    // Taken while the replay's store is still in use, as the drive's hash was taken with its own
    // store in place.
    const uint64_t hash = StateHash();
    eng::Prefs::Use(saved);
    if (status == kBadArguments) return status;
    std::cout << "hash " << HashText(hash) << std::endl;
    // The hash alone decides the exit status from here: a drive that failed to deliver still
    // replays with 0 if it ends in the same state.
    if (hash != recording.endHash) {
        std::cerr << "cargohaul: the replay ended in another state than its drive (hash " << HashText(recording.endHash)
                  << ")\n";
        return 1;
    }
    return 0;
}

// Every drive on a fresh store of its own, as a new player's: the report does not depend on
// the order of the drives, and the player's saved progress is not touched.
DriveResult OnAFreshStore(const std::function<DriveResult()>& drive) {
    eng::PrefsStore* saved = eng::Prefs::Current();
    std::unique_ptr<eng::PrefsStore> fresh = eng::PrefsStore::InMemory();
    eng::Prefs::Use(fresh.get());
    DriveResult result = drive();
    // The player's store returns before the fresh one is destroyed at the end of this scope.
    eng::Prefs::Use(saved);
    return result;
}

int RunBalance(eng::ModeContext& context) {
    const std::string flag = "--balance";
    const std::vector<std::string>& args = context.args;
    // The default of 20 equals the number of jobs and of levels, so without COUNT both loops run
    // in full.
    int count = kJobs;
    if (args.size() > 2 || (args.size() == 2 && (!ParseIndex(args[1], count) || count < 1)))
        return BadArguments(flag, "expected [FOLDER] [COUNT], COUNT the number of jobs and of levels (1 or more)");
    const std::filesystem::path folder = args.empty() ? "." : args[0];
    Offline();
    Autoplay autoplay(context.world, context.frame, context.frameStep);
    BalanceReport report;
    bool stopped = false;
    // A COUNT of 7 plays the five jobs of city 0 and the first two of city 1, then levels 0 to 6;
    // a larger COUNT than there are jobs or levels is cut to their number.
    for (int i = 0; i < std::min(count, kJobs) && !stopped; ++i) {
        report.drives.push_back(OnAFreshStore([&] { return autoplay.PlayJob(i / kJobsPerCity, i % kJobsPerCity); }));
        std::cout << report.drives.back().Summary() << std::endl;
        // Asked after the result is stored, so the drive that was stopped is still in the report;
        // the flag then ends this loop and skips the levels.
        stopped = autoplay.Stopped();
    }
    for (int level = 0; level < std::min(count, kLevels) && !stopped; ++level) {
        report.drives.push_back(OnAFreshStore([&] { return autoplay.PlayLevel(level); }));
        std::cout << report.drives.back().Summary() << std::endl;
        stopped = autoplay.Stopped();
    }
    std::string error;
    // Written even after a stop, with the drives played so far.
    if (!report.Write(folder, error)) {
        std::cerr << "cargohaul: " << flag << ": " << error << '\n';
        return 1;
    }
    std::cout << report.Table();
    // Exit 0 needs every drive delivered and no stop, since a stopped run may hold only deliveries
    // and yet be incomplete.
    const bool all = std::all_of(report.drives.begin(), report.drives.end(), [](const DriveResult& d) { return d.delivered; });
    return all && !stopped ? 0 : 1;
}

}  // namespace

// Ties each flag to the function that runs it; the flag texts are repeated inside those functions
// for their error messages, so a renamed flag has to change in both places.
std::vector<eng::GameMode> AutopilotModes() {
    return {
        {.flag = "--autoplay",
         .usage = "--autoplay job CITY JOB | level N [no-traffic]",
         .help = "the autopilot plays a city job from the city's start place, or an offroad level;\n"
                 "      prints the time taken, fines, damage and pay; exit 0 only on a delivery",
         .run = RunAutoplay},
        {.flag = "--balance",
         .usage = "--balance [FOLDER] [COUNT]",
         .help = "the autopilot plays every job and level (or the first COUNT of each) with traffic and\n"
                 "      writes FOLDER/balance.txt and balance.png (their margins against the time limits)",
         .run = RunBalance},
        {.flag = "--replay",
         .usage = "--replay FILE",
         .help = "plays a recorded drive again (the save folder's replays/ keeps the last five) and prints\n"
                 "      the hash of the state it ends in; exit 1 when that is not the state its drive ended in",
         .run = RunReplay},
    };
}

}  // namespace game
