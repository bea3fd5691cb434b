#include "game/autopilot/RoadDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/PlayManager.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/world/RoadNetwork.h"

namespace game {
namespace {
constexpr float kWheelBase = 5.0f;     // m, front to rear axle: the pursuit's bicycle model
constexpr float kArriveWithin = 1.5f;  // m from the end: brakes off, handbrake on
constexpr float kStopped = 0.5f;       // read-out units: what the stop zones count as standing
constexpr float kShortestLook = 5.0f;  // m: how far ahead it steers at walking pace
constexpr float kLaneHalfWidth = 2.8f; // m: a vehicle this near the lane line is in the lane
constexpr float kLookForTraffic = 60.0f;  // m ahead along the lane
constexpr float kVehicleLengths = 7.0f;   // m: half the truck's length and half a car's
constexpr int kTrafficScanSteps = 5;      // physics steps between looks for vehicles ahead
constexpr float kPatience = 10.0f;        // s behind a vehicle that does not move before backing off
constexpr float kStuckAfter = 3.0f;       // s of pedal without moving
constexpr float kBackOutFor = 2.5f;       // s of reversing
constexpr float kStep = 0.02f;            // s, the physics step
constexpr float kForesight[] = {0.0f, 1.0f, 2.0f};  // s ahead at which other vehicles are placed

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// A node where three roads or more meet.
std::vector<bool> Junctions(const RoadNetwork& roads, const RoadRoute& route) {
    std::vector<int> degree(roads.nodes.size(), 0);
    for (int node : roads.edges)
        if (node >= 0 && static_cast<size_t>(node) < degree.size()) ++degree[static_cast<size_t>(node)];
    std::vector<bool> junction;
    for (size_t i = 0; i < route.nodes.size(); ++i)
        junction.push_back(i > 0 && i + 1 < route.nodes.size() && degree[static_cast<size_t>(route.nodes[i])] >= 3);
    return junction;
}
}  // namespace

DRVCarControllerV2* RoadDriver::Car() const {
    if (DRVCarControllerV2* own = car.get()) return own;
    PlayManager* hub = PlayManager::instance.get();
    return hub ? hub->Controls.get() : nullptr;
}

bool RoadDriver::DriveRoute(const std::string& name) {
    const RoadNetwork* roads = RoadNetwork::instance.get();
    const RoadRoute* route = roads ? roads->FindRoute(name) : nullptr;
    if (!route || !roads->Connected(*route)) {
        eng::Log::Warning(eng::Str("RoadDriver: no route \"", name, "\" on the road network"));
        return false;
    }
    line_ = roads->LaneLine(*route);
    junction_ = Junctions(*roads, *route);
    junction_.resize(line_.size(), false);
    distance_.assign(1, 0.0f);
    for (size_t i = 1; i < line_.size(); ++i)
        distance_.push_back(distance_.back() + glm::distance(Flat(line_[i - 1]), Flat(line_[i])));
    segment_ = 0;
    driving = true;
    arrived = false;
    remaining = distance_.back();
    reversals = 0;
    traffic_.clear();
    trafficTaken_ = false;
    trafficScan_ = 0;
    trafficAhead_ = 1e9f;
    heldBack_ = stuckFor_ = reversingFor_ = 0.0f;
    return true;
}

// The pad's brake puts the cab in reverse, as the brake key does; a truck left standing is put
// back in drive with the gear key, so that the next pedal drives it forwards.
void RoadDriver::BackIntoDrive() {
    const PlayManager* hub = PlayManager::instance.get();
    const bool reverse = hub && hub->GBI && hub->GBI->activeSelf();
    if (!padInUse_ || !reverse) {
        gearKeyTapped_ = false;
        return;
    }
    if (gearKeyTapped_) return;  // it takes effect in the next frame
    eng::Input::Current().QueueKey(eng::Key::G, eng::KeyAction::Tap);
    gearKeyTapped_ = true;
}

void RoadDriver::Stop() {
    driving = false;
    if (DRVCarControllerV2* c = Car()) Apply(*c, {});
    BackIntoDrive();
    if (padInUse_) eng::Input::Current().SetVirtualPad(std::nullopt);
    padInUse_ = false;
}

void RoadDriver::OnDisable() {
    if (padInUse_) eng::Input::Current().SetVirtualPad(std::nullopt);
    padInUse_ = false;
}

// A truck of its own takes the values on its inputs; the player's truck gets them from the pad,
// which rounds them as a pad's axes are (to 1/256, so that a recorded drive stays small).
void RoadDriver::Apply(DRVCarControllerV2& c, const DriveInputs& in) {
    if (car.get()) {
        c.gasInput = in.gas;
        c.brakeInput = in.brake;
        c.steerInput = in.steer;
        c.handbrakeInput = in.handbrake ? 1.0f : 0.0f;
        return;
    }
    auto axis = [](float v) { return std::round(std::clamp(v, -1.0f, 1.0f) * 256.0f) / 256.0f; };
    eng::VirtualPad pad;
    pad.axes[static_cast<size_t>(eng::PadAxis::RightTrigger)] = axis(in.gas);
    pad.axes[static_cast<size_t>(eng::PadAxis::LeftTrigger)] = axis(in.brake);
    pad.axes[static_cast<size_t>(eng::PadAxis::LeftX)] = axis(in.steer);
    eng::Input::Current().SetVirtualPad(pad);
    padInUse_ = true;
}

float RoadDriver::Progress(const glm::vec3& p, size_t& segment) const {
    float best = std::numeric_limits<float>::max(), along = 0.0f;
    // Only a few segments on from the last: a route that passes near itself is not skipped along.
    const size_t last = std::min(line_.size() - 1, segment + 4);
    for (size_t i = segment; i < last; ++i) {
        const glm::vec2 a = Flat(line_[i]), b = Flat(line_[i + 1]), ab = b - a;
        const float span = glm::dot(ab, ab);
        const float t = span > 0.0f ? std::clamp(glm::dot(Flat(p) - a, ab) / span, 0.0f, 1.0f) : 0.0f;
        const float d = glm::distance(Flat(p), a + ab * t);
        if (d < best - 0.01f) {
            best = d;
            segment = i;
            along = distance_[i] + t * std::sqrt(span);
        }
    }
    return along;
}

glm::vec3 RoadDriver::PointAt(float along) const {
    if (along >= distance_.back()) {
        // Past the end: straight on, so the steering stays calm while it stops.
        const glm::vec3 dir = line_.back() - line_[line_.size() - 2];
        return line_.back() + dir / std::max(glm::length(dir), 1e-3f) * (along - distance_.back());
    }
    const auto it = std::upper_bound(distance_.begin(), distance_.end(), along);
    const size_t i = static_cast<size_t>(std::max<std::ptrdiff_t>(it - distance_.begin() - 1, 0));
    const float span = distance_[i + 1] - distance_[i];
    return glm::mix(line_[i], line_[i + 1], span > 0.0f ? (along - distance_[i]) / span : 0.0f);
}

// The slowest of what every bend and junction ahead and the end allow, braking at `braking`
// from here, never above the speed limit.
float RoadDriver::SpeedFor(float along) const {
    const float cruise = std::min(cruiseSpeed, speedLimit) / 3.0f, corner = cornerSpeed / 3.0f;  // m/s
    float want = cruise;
    for (size_t i = 1; i < line_.size(); ++i) {
        if (distance_[i] < along) continue;
        float allowed = 0.0f;  // the end: stand still
        if (i + 1 < line_.size()) {
            const glm::vec2 in = glm::normalize(Flat(line_[i] - line_[i - 1]));
            const glm::vec2 out = glm::normalize(Flat(line_[i + 1] - line_[i]));
            const float turn = std::acos(std::clamp(glm::dot(in, out), -1.0f, 1.0f));  // rad
            const float sharpness = std::clamp(turn / 1.5708f, 0.0f, 1.0f);
            allowed = glm::mix(cruise, corner, std::sqrt(sharpness));
            if (junction_[i]) allowed = std::min(allowed, junctionSpeed / 3.0f);
        }
        want = std::min(want, std::sqrt(allowed * allowed + 2.0f * braking * (distance_[i] - along)));
    }
    return want * 3.0f;
}

// Distance along the line to where `p` lies in the lane ahead of `along`, or a large number.
float RoadDriver::LaneDistance(const glm::vec3& p, float along) const {
    for (size_t i = segment_; i + 1 < line_.size() && distance_[i] < along + kLookForTraffic; ++i) {
        const glm::vec2 a = Flat(line_[i]), b = Flat(line_[i + 1]), ab = b - a;
        const float span = glm::dot(ab, ab);
        const float t = span > 0.0f ? std::clamp(glm::dot(Flat(p) - a, ab) / span, 0.0f, 1.0f) : 0.0f;
        if (glm::distance(Flat(p), a + ab * t) > kLaneHalfWidth) continue;
        const float at = distance_[i] + t * std::sqrt(span);
        return at > along ? at : 1e9f;
    }
    return 1e9f;
}

// Every vehicle near enough to the lane line ahead counts, whichever way it drives: one crossing
// at a junction holds the truck back as one in front does.
float RoadDriver::TrafficAhead(const DRVCarControllerV2& own, float along) {
    // Cars parked far off wake and sleep: the list is taken again every couple of seconds (an
    // empty one too: a city without traffic is searched no more often than one with it).
    if (!trafficTaken_ || ++scansSinceRefresh_ >= 20) {
        trafficTaken_ = true;
        scansSinceRefresh_ = 0;
        traffic_.clear();
        for (DRVCarControllerV2* other : eng::FindObjectsOfType<DRVCarControllerV2>())
            if (other != &own && other->AIController) traffic_.emplace_back(other);
    }
    const glm::vec3 truck = own.body()->position();
    float nearest = 1e9f;
    for (const eng::Ref<DRVCarControllerV2>& ref : traffic_) {
        const DRVCarControllerV2* other = ref.get();
        const eng::Rigidbody* body = other && other->isActiveAndEnabled() ? other->body() : nullptr;
        if (!body) continue;
        if (glm::distance(Flat(body->position()), Flat(truck)) > kLookForTraffic + kVehicleLengths) continue;
        // Where it is, and where it will be in a second and in two: a car about to cross the
        // lane at a junction holds the truck back before it is in the way.
        for (const float ahead : kForesight) {
            const float at = LaneDistance(body->position() + body->velocity() * ahead, along);
            nearest = std::min(nearest, at);
        }
    }
    return nearest;
}

// Three seconds of pedal without moving, not held back by traffic: the truck is against something.
bool RoadDriver::Stuck(float speed, float wanted) {
    const bool pushing = wanted > 8.0f && std::abs(speed) < 1.5f && heldBack_ <= 0.0f;
    stuckFor_ = pushing ? stuckFor_ + kStep : 0.0f;
    return stuckFor_ > kStuckAfter;
}

DriveInputs RoadDriver::Follow(const DRVCarControllerV2& c, float along) {
    const eng::Rigidbody& body = *c.body();
    const glm::vec3 p = body.position();
    const float speed = c.speed;

    // Pure pursuit: the wheel angle that curves the rear axle through the point ahead, looking
    // less far at low speed so that the truck does not cut the corners of the junctions.
    const float ahead = std::clamp(speed / 3.0f * 0.9f, kShortestLook, lookAhead);
    const glm::vec3 toTarget = glm::inverse(body.rotation()) * (PointAt(along + ahead) - p);
    const float alpha = std::atan2(toTarget.x, toTarget.z);
    const float wheel = glm::degrees(std::atan2(2.0f * kWheelBase * std::sin(alpha), ahead));
    DriveInputs in;
    in.steer = std::clamp(wheel / std::max(c.steerAngle, 1.0f), -1.0f, 1.0f);

    if (reversingFor_ > 0.0f) {
        // Backing out: the nose swings towards the lane when the wheel is turned the other way.
        reversingFor_ -= kStep;
        in.steer = -in.steer;
        in.brake = 1.0f;
        return in;
    }

    if (--trafficScan_ <= 0) {
        trafficScan_ = kTrafficScanSteps;
        trafficAhead_ = TrafficAhead(c, along);
    }
    float wanted = SpeedFor(along);
    const float room = trafficAhead_ - along - kVehicleLengths - followGap;  // m
    float forTraffic = std::sqrt(2.0f * braking * std::max(room, 0.0f)) * 3.0f;
    if (forTraffic < wanted) {
        heldBack_ = std::abs(speed) < 1.0f ? heldBack_ + kStep : heldBack_;
        wanted = std::min(wanted, forTraffic);
    } else {
        heldBack_ = 0.0f;
    }
    // A vehicle that stays put in the way (its own driver waiting for the truck, at a junction)
    // gets room: the truck backs off a little and tries again, rather than push it.
    if (heldBack_ > kPatience || Stuck(speed, wanted)) {
        heldBack_ = 0.0f;
        stuckFor_ = 0.0f;
        reversingFor_ = kBackOutFor;
        ++reversals;
    }

    // The brake pedal reverses a standing truck, so it is only pressed while rolling.
    const float error = wanted - speed;
    if (error > 0.0f) {
        in.gas = std::clamp(error / 8.0f, 0.0f, 1.0f);
    } else if (error < -2.0f && speed > 3.0f) {
        in.brake = std::clamp(-error / 8.0f, 0.05f, 1.0f);
    } else if (wanted <= 0.0f && speed > kStopped && !c.reversing) {
        // No room at all: a truck creeping at walking pace would push the vehicle ahead, so it is
        // braked to a stand (and no further: held on, the brake would back it up).
        in.brake = 1.0f;
    } else if (wanted <= 0.0f && speed <= kStopped) {
        BackIntoDrive();
    }
    return in;
}

void RoadDriver::FixedUpdate() {
    DRVCarControllerV2* c = driving ? Car() : nullptr;
    eng::Rigidbody* body = c ? c->body() : nullptr;
    if (!body || line_.size() < 2) return;
    const float along = Progress(body->position(), segment_);
    remaining = distance_.back() - along;
    const float speed = c->speed;

    if (remaining < kArriveWithin || (remaining < 4.0f && speed < 3.0f)) {
        // The brake holds the truck until it stands (held on, it would back up); the
        // handbrake keeps a truck of its own there. The player's truck has the cab's
        // handbrake button, which pins the truck where it is: the stop zones freeze it anyway.
        const bool rolling = speed > kStopped && !c->reversing;
        Apply(*c, {.brake = rolling ? 1.0f : 0.0f, .handbrake = true});
        arrived = speed <= kStopped;
        if (arrived) BackIntoDrive();
        return;
    }
    arrived = false;
    Apply(*c, Follow(*c, along));
}

void RoadDriver::Reflect(eng::TypeBuilder<RoadDriver>& t) {
    t.Field("car", &RoadDriver::car)
        .Field("cruiseSpeed", &RoadDriver::cruiseSpeed)
        .Field("speedLimit", &RoadDriver::speedLimit)
        .Field("cornerSpeed", &RoadDriver::cornerSpeed)
        .Field("junctionSpeed", &RoadDriver::junctionSpeed)
        .Field("lookAhead", &RoadDriver::lookAhead)
        .Field("braking", &RoadDriver::braking)
        .Field("followGap", &RoadDriver::followGap)
        .Field("driving", &RoadDriver::driving)
        .Field("arrived", &RoadDriver::arrived)
        .Field("remaining", &RoadDriver::remaining)
        .Field("reversals", &RoadDriver::reversals)
        .Action("DriveRoute", &RoadDriver::DriveRoute)
        .Action("Stop", &RoadDriver::Stop);
}

}  // namespace game
