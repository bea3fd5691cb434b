/*
 * Plays a city job or an offroad level: writes the saved values the scene starts from, loads the
 * scene, gives the road driver its route and runs frames until the game shows an outcome. Frames
 * are run in RunUntil alone, which keeps stopped_ set once the frame runner has returned false, so
 * later waits end at once. The wait's condition doubles as the observer: it adds up the clock, the
 * damage and, for a job, the fines into the DriveResult. In playback the same waits run in the
 * same order, but no key is queued and the driver gets no route.
 */
#include "game/autopilot/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Slider.h"
#include "game/autopilot/RoadDriver.h"
#include "game/core/PlayManager.h"
#include "game/jobs/NewDropPoint.h"
#include "game/jobs/NewGameManager.h"
#include "game/jobs/TImerScript.h"
#include "game/offroad/OffroadManager.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/vehicle/TrafficSwitch.h"

namespace game {
namespace {
constexpr int kCities = 4;
constexpr int kJobsPerCity = 5;
constexpr float kHandOver = 2.5f;        // s after the load: the camera gives the truck to the player
constexpr float kToJobPoint = 300.0f;    // s at most from the start place to the job board
constexpr float kSettlement = 4.0f;      // s: the completion page has paid the total by then
// A limit of 240 s gives 240 * 2 + 60 = 540 s before the drive is given up.
constexpr float kGiveUpAfter = 2.0f;     // times the limit, and a minute more

bool Shown(const eng::Ref<eng::GameObject>& object) {
    return object && object->activeInHierarchy();
}

// With no timer in the scene this is false, so the time taken does not grow.
bool ClockRuns() {
    const TImerScript* clock = TImerScript::instance.get();
    return clock && clock->startCounter;
}

// Serves the margin's percentage as well as times: 172.34 becomes "172.3".
std::string Seconds1(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(s));
    return text;
}

// Where the cargo took a hit, and what was near: what a balance report's reader needs to tell
// the autopilot's faults from the course's.
void LogHit(const RoadDriver& driver, float clock) {
    const PlayManager* hub = PlayManager::instance.get();
    const DRVCarControllerV2* truck = hub ? hub->Controls.get() : nullptr;
    const eng::Rigidbody* body = truck ? truck->body() : nullptr;
    if (!body) return;
    const glm::vec3 p = body->position();
    const DRVCarControllerV2* nearest = nullptr;
    float distance = 1e9f;
    // Only cars under an AI controller and with a body count; the truck itself is passed over.
    for (const DRVCarControllerV2* other : eng::FindObjectsOfType<DRVCarControllerV2>())
        if (other != truck && other->AIController && other->body() &&
            glm::distance(other->body()->position(), p) < distance) {
            nearest = other;
            distance = glm::distance(other->body()->position(), p);
        }
    std::string car = "no car near";
    if (nearest) {
        // Where the car stands in the truck's frame, and its own speed: a car driving into the
        // truck from behind reads as behind and moving, one the truck drives into as ahead.
        const glm::vec3 local = truck->transform()->InverseTransformPoint(nearest->body()->position());
        // The signs carry the side: -6 m ahead is behind the truck, -2 m right is to its left.
        car = eng::Str("the nearest car ", distance, " m away (", local.z, " m ahead, ", local.x, " m right, moving ",
                       glm::length(nearest->body()->velocity()), " m/s)");
    }
    eng::Log::Info(eng::Str("autoplay: the cargo took a hit at ", Seconds1(clock), " s on the clock, at (", p.x, ", ",
                            p.z, "), ", truck->speed, " on the read-out, ", driver.remaining, " m short of the end, ",
                            car));
}
}  // namespace

// The failure takes the margin's place when nothing was delivered; the money figures follow in
// both cases, and the reversals only when there were some.
std::string DriveResult::Summary() const {
    std::string line = name + (title.empty() ? "" : " (" + title + ")") + ": ";
    line += delivered ? "delivered in " + Seconds1(taken) + " s of " + Seconds1(limit) + " s (margin " +
                            Seconds1(Margin()) + " %)"
                      : "not delivered (" + failure + ") after " + Seconds1(taken) + " s of " + Seconds1(limit) + " s";
    line += ", fines " + std::to_string(fines) + ", damage " + std::to_string(damage) + ", pay " + std::to_string(pay);
    if (reversals > 0) line += ", backed out " + std::to_string(reversals) + " times";
    return line;
}

Autoplay::Autoplay(eng::World& world, FrameRunner frame, float frameStep)
    : world_(world), frame_(std::move(frame)), frameStep_(frameStep) {}

// The scene loader's own messages follow the first line, each indented on a line of its own, so
// the caller can print the error as it is.
bool Autoplay::Load(const std::string& scene, std::string& error) {
    std::vector<std::string> errors;
    if (!world_.scenes().LoadNow(scene, errors)) {
        error = "cannot open the scene " + scene;
        for (const std::string& e : errors) error += "\n  " + e;
        return false;
    }
    return true;
}

// Tests done before each frame and once more after the last, so a condition that already holds
// costs no frame. Conditions with side effects rely on being called once a frame. The step must be
// above zero, or t would never reach the limit; at 0.02 s a wait of 0.5 s takes about 25 frames.
bool Autoplay::RunUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0.0f; t < seconds; t += frameStep_) {
        if (done()) return true;
        // Testing stopped_ first keeps the frame runner from being called again after it has asked
        // for the end.
        if (stopped_ || !frame_(frameStep_)) {
            stopped_ = true;
            return done();
        }
    }
    return done();
}

// The condition never holds, so RunUntil's result says nothing here; stopped_ tells a full wait
// from one cut short.
bool Autoplay::Seconds(float seconds) {
    RunUntil([] { return false; }, seconds);
    return !stopped_;
}

// The quarter second lets the page take the key before the next one is tapped. It passes in
// playback too, which keeps the frame count equal to that of the recorded run.
void Autoplay::TapKey(int key) {
    if (!playback_) eng::Input::Current().QueueKey(static_cast<eng::Key>(key), eng::KeyAction::Tap);
    Seconds(0.25f);
}

// Playback reports success without touching the driver, so the callers go on to their waits while
// the recorded input steers.
bool Autoplay::Drive(RoadDriver& driver, const std::string& route) {
    return playback_ || driver.DriveRoute(route);
}

// The range comes from the constants, so no scene is loaded here; PlayJob holds the numbers
// against the catalogue once its scene is open.
std::optional<std::string> Autoplay::CheckJob(int city, int job) {
    if (city < 0 || city >= kCities) return "there is no city " + std::to_string(city) + " (0 to 3)";
    if (job < 0 || job >= kJobsPerCity) return "there is no job " + std::to_string(job) + " (0 to 4)";
    return std::nullopt;
}

// Leaves PlayTwo loaded. Without an offroad manager the count is 0 and every level is refused.
std::optional<std::string> Autoplay::CheckLevel(int level) {
    std::string error;
    if (!Load("PlayTwo", error)) return error;
    const OffroadManager* offroad = OffroadManager::instance.get();
    const int levels = offroad ? static_cast<int>(offroad->LDetail.size()) : 0;
    if (level < 0 || level >= levels)
        return "there is no level " + std::to_string(level) + " (0 to " + std::to_string(levels - 1) + ")";
    return std::nullopt;
}

// A player who has been through the first start's prompts, steering by the arrows (and so by
// the pad's stick).
void AsAPlayerWhoKnowsTheGame() {
    eng::Prefs::SetInt("Preview", 0);  // no intro show
    eng::Prefs::SetInt("myconcent", 1);
    eng::Prefs::SetInt("ControlsHelpSeen", 1);
    eng::Prefs::SetInt("ControlsSet", 0);
}

// Expects numbers that CheckJob accepts, as city indexes kMapPointOfCity before the catalogue is
// looked at. The saved values have to be written before Load, since the scene reads its start from
// them. Each early return hands back the result as filled so far, with delivered still false.
DriveResult Autoplay::PlayJob(int city, int job) {
    DriveResult result;
    result.name = "job " + std::to_string(job) + " of city " + std::to_string(city);
    // Jobs are numbered through all the cities for the route's name: job 2 of city 3 is 5 * 3 + 2
    // = 17.
    const int number = kJobsPerCity * city + job;
    AsAPlayerWhoKnowsTheGame();
    // The city map's points name the cities in another order (MapSelection::CityOfMapPoint); the
    // selected point decides where the truck starts.
    static constexpr int kMapPointOfCity[kCities] = {2, 0, 3, 1};
    eng::Prefs::SetInt("MapSelected", kMapPointOfCity[city]);
    eng::Prefs::SetInt("SpawnPoint", city);
    eng::Prefs::SetInt("IsFreeMode", 0);
    // The load's error goes straight into the result's failure.
    if (!Load("PlayOne", result.failure)) return result;
    NewGameManager* jobs = NewGameManager::instance.get();
    PlayManager* hub = PlayManager::instance.get();
    RoadDriver* driver = eng::FindObjectOfType<RoadDriver>();
    if (!jobs || !hub || !driver || jobs->_gmMissionsLevels.size() <= static_cast<size_t>(city) ||
        jobs->_gmMissionsLevels[static_cast<size_t>(city)]._missions.size() <= static_cast<size_t>(job)) {
        result.failure = "the city scene has no job catalogue, hub or road driver for this job";
        return result;
    }
    const Missions& mission = jobs->_gmMissionsLevels[static_cast<size_t>(city)]._missions[static_cast<size_t>(job)];
    result.title = mission._shipMentTitle;
    result.limit = mission._timers;
    eng::Prefs::SetInt(std::to_string(mission._keyIndex), 1);  // the job is open
    if (!Seconds(kHandOver)) return result;
    if (TrafficSwitch* traffic = eng::FindObjectOfType<TrafficSwitch>()) traffic->SetTraffic(traffic_);

    // In playback Drive returns true at once, and it is the recorded input that has to bring the
    // truck to the board before the wait runs out.
    if (!Drive(*driver, "start " + std::to_string(city)) ||
        !RunUntil([&] { return Shown(hub->JobPanel); }, kToJobPoint)) {
        result.failure = "did not reach the job board";
        return result;
    }
    Seconds(0.5f);
    // Job 0 is key 1 and job 4 is key 5, which needs the number keys to follow one another in
    // eng::Key.
    TapKey(static_cast<int>(eng::Key::Alpha1) + job);
    TapKey(static_cast<int>(eng::Key::Return));  // ACCEPT
    TapKey(static_cast<int>(eng::Key::Alpha3));  // a full tank
    // The taps report nothing themselves; this flag shows whether the board took them.
    if (!hub->MissionActive) {
        result.failure = "the job was not accepted";
        return result;
    }

    // Both are read after the job is accepted and the tank filled, so money spent up to here is
    // not taken for a fine. DropCount is a saved value that carries over from earlier drives, so
    // only a rise above this figure means a delivery.
    const int drops = eng::Prefs::GetInt("DropCount");
    int money = eng::Prefs::GetInt("MyMoney");
    const float giveUp = mission._timers * kGiveUpAfter + 60.0f;
    Drive(*driver, "job " + std::to_string(number));
    // Fines leave the money at once; the settlement's pay comes after the delivery. A failure
    // page (the time out, the cargo lost) stops game time.
    float paused = 0.0f;
    RunUntil([&] {
        if (ClockRuns()) result.taken += eng::Time::deltaTime();
        const int now = eng::Prefs::GetInt("MyMoney");
        // A fall from 5000 to 4900 adds 100 to the fines; a rise only moves the figure the next
        // frame is compared with.
        if (now < money) result.fines += money - now;
        money = now;
        // Counted in frame steps because game time stands still here. It starts again from 0 when
        // time moves, so only an unbroken stop of more than a second ends the drive.
        paused = eng::Time::timeScale() == 0.0f ? paused + frameStep_ : 0.0f;
        // Damage is read only while the job is active, so the result keeps the last figure from
        // before the job ended.
        if (hub->MissionActive) {
            hub->GetDamageFine();
            const int damage = static_cast<int>(std::lround(hub->GoodsDamage));
            // Compared with the last frame's rounded figure, so one hit is logged once and not on
            // every frame after it.
            if (damage > result.damage) LogHit(*driver, result.taken);
            result.damage = damage;
        }
        return !hub->MissionActive || paused > 1.0f;
    }, giveUp);
    result.reversals = driver->reversals;
    if (!playback_) driver->Stop();
    result.delivered = eng::Prefs::GetInt("DropCount") > drops;
    const NewDropPoint* drop = NewDropPoint::instance.get();
    if (!result.delivered) {
        // The order matters: a stop from outside outranks what the game shows. On a failure page a
        // damage of 1000 or more reads as lost cargo, and 999 as the time running out.
        result.failure = stopped_              ? "the run was stopped"
                         : paused > 1.0f && result.damage >= 1000 ? "the cargo was lost"
                         : paused > 1.0f      ? "the time ran out"
                         : hub->MissionActive ? "still driving when given up"
                                              : "the job ended without a delivery";
        if (const TImerScript* clock = TImerScript::instance.get()) result.taken = clock->_thetimetaken;
        return result;
    }
    Seconds(kSettlement);
    // Money holds the balance at the drive's last check, so earlier fines do not lower the pay:
    // 4900 then and 7400 now is a pay of 2500.
    result.pay = eng::Prefs::GetInt("MyMoney") - money;
    // The drop point's own time replaces the sum of the frames when there is a drop point.
    if (drop) result.taken = drop->timeTakenSeconds;
    return result;
}

// Works as PlayJob does, without a job board or settlement, and expects a level that CheckLevel
// accepts. Money is not watched, so fines stay 0.
DriveResult Autoplay::PlayLevel(int level) {
    DriveResult result;
    result.name = "level " + std::to_string(level);
    eng::Prefs::SetInt("Levelnum", level);
    // Raises the unlocked level but never lowers it: with 5 stored, playing level 3 leaves 5 and
    // playing level 7 stores 7.
    eng::Prefs::SetInt("UnlockNum", std::max(level, eng::Prefs::GetInt("UnlockNum")));
    AsAPlayerWhoKnowsTheGame();
    if (!Load("PlayTwo", result.failure)) return result;
    OffroadManager* offroad = OffroadManager::instance.get();
    PlayManager* hub = PlayManager::instance.get();
    RoadDriver* driver = eng::FindObjectOfType<RoadDriver>();
    if (!offroad || !hub || !driver || level >= static_cast<int>(offroad->LDetail.size())) {
        result.failure = "the offroad scene has no level " + std::to_string(level) + ", hub or road driver";
        return result;
    }
    // The level is set up as the scene starts.
    if (!Seconds(2.0f)) return result;
    result.limit = offroad->Level().Timer;
    result.title = offroad->Level().Distance;
    if (!Drive(*driver, "level " + std::to_string(level))) {
        result.failure = "the course has no route";
        return result;
    }
    // A failure page stops game time; the completion page does too, once it is shown.
    float paused = 0.0f;
    RunUntil([&] {
        if (ClockRuns()) result.taken += eng::Time::deltaTime();
        paused = eng::Time::timeScale() == 0.0f ? paused + frameStep_ : 0.0f;
        hub->GetDamageFine();
        const int damage = static_cast<int>(std::lround(hub->GoodsDamage));
        if (damage > result.damage) LogHit(*driver, result.taken);
        result.damage = damage;
        return Shown(offroad->CompletePanel) || paused > 1.0f;
    }, result.limit * kGiveUpAfter + 60.0f);
    result.reversals = driver->reversals;
    if (!playback_) driver->Stop();
    // Asked again after the wait because both kinds of page stop game time; the panel tells a
    // completed level from a failed one.
    result.delivered = Shown(offroad->CompletePanel);
    if (!result.delivered) {
        result.failure = stopped_        ? "the run was stopped"
                         : paused > 1.0f ? "a failure page stopped the level"
                                         : "still driving when given up";
        return result;
    }
    result.pay = static_cast<int>(std::lround(offroad->TotalCash));
    return result;
}

}  // namespace game
