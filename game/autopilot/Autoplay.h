#pragma once
// Autoplay: plays one city job or one offroad level from start to delivery with the road
// driver at the wheel and the page keys a player would press, frame by frame, and tells how
// it went. The --autoplay and --balance runs of the program are made of these.
//
// A city job starts at its city's start place: the drive to the job point ("start C"), the job
// chosen on the board (its number key) and accepted (Return), the tank filled (3), the drive
// past the pick-up, where the parked trailer is coupled, to the drop point ("job N"), and the
// wait for the settlement. An offroad level starts at its start pose and drives "level N".

#include <functional>
#include <optional>
#include <string>

namespace eng {
class World;
}

namespace game {

class RoadDriver;

struct DriveResult {
    std::string name;        // "job 0 of city 0", "level 3"
    std::string title;       // the job's cargo and town, or the level's
    bool delivered = false;
    std::string failure;     // why not, when not delivered
    float limit = 0.0f;      // s
    float taken = 0.0f;      // s on the job's clock
    int fines = 0;           // money charged for speeding
    int damage = 0;          // cargo damage charge (money)
    int pay = 0;             // money paid for the delivery
    int reversals = 0;       // times the driver backed out of being stuck

    // Share of the limit left over, in percent (negative when over it).
    float Margin() const { return limit > 0.0f ? (limit - taken) / limit * 100.0f : 0.0f; }
    // One line: "job 0 of city 0 (...): delivered in 172.3 s of 240 s (margin 28.2 %), ..."
    std::string Summary() const;
};

class Autoplay {
public:
    // Runs one frame of `dt` seconds; false when the run must stop (interrupted, window closed).
    using FrameRunner = std::function<bool(float dt)>;

    Autoplay(eng::World& world, FrameRunner frame, float frameStep);

    // The AI traffic drives in the city while playing (the default), or the roads are cleared.
    void SetTraffic(bool on) { traffic_ = on; }
    // A replay: the recorded input drives, so neither the road driver nor the page keys are used
    // (the run waits for the same moments all the same).
    void SetPlayback(bool on) { playback_ = on; }

    // Why a job or a level cannot be played (out of the catalogue's range), else nullopt.
    // Loads the scene to read its catalogue.
    std::optional<std::string> CheckJob(int city, int job);
    std::optional<std::string> CheckLevel(int level);

    DriveResult PlayJob(int city, int job);
    DriveResult PlayLevel(int level);
    // The run was stopped (interrupted, the window closed): play no more.
    bool Stopped() const { return stopped_; }

private:
    bool Load(const std::string& scene, std::string& error);
    // Runs frames until `done` holds or `seconds` of game time have passed; false on a time-out
    // or a stop.
    bool RunUntil(const std::function<bool()>& done, float seconds);
    bool Seconds(float seconds);
    void TapKey(int key);  // an eng::Key, tapped for one frame
    bool Drive(RoadDriver& driver, const std::string& route);

    eng::World& world_;
    FrameRunner frame_;
    float frameStep_;
    bool traffic_ = true;
    bool stopped_ = false;
    bool playback_ = false;
};

}  // namespace game
