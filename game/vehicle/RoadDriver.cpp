#include "game/vehicle/RoadDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/PlayManager.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/world/RoadNetwork.h"

namespace game {
namespace {
constexpr float kWheelBase = 5.0f;    // m, front to rear axle: the pursuit's bicycle model
constexpr float kArriveWithin = 1.5f;  // m from the end: brakes off, handbrake on
constexpr float kStopped = 0.5f;       // read-out units: what the stop zones count as standing
constexpr float kShortestLook = 5.0f;  // m: how far ahead it steers at walking pace

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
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
    distance_.assign(1, 0.0f);
    for (size_t i = 1; i < line_.size(); ++i)
        distance_.push_back(distance_.back() + glm::distance(Flat(line_[i - 1]), Flat(line_[i])));
    segment_ = 0;
    driving = true;
    arrived = false;
    remaining = distance_.back();
    return true;
}

void RoadDriver::Stop() {
    driving = false;
    if (DRVCarControllerV2* c = Car()) {
        c->gasInput = c->brakeInput = c->steerInput = 0.0f;
    }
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

// The slowest of what every bend ahead and the end allow, braking at `braking` from here.
float RoadDriver::SpeedFor(float along) const {
    const float cruise = cruiseSpeed / 3.0f, corner = cornerSpeed / 3.0f;  // m/s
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
        }
        want = std::min(want, std::sqrt(allowed * allowed + 2.0f * braking * (distance_[i] - along)));
    }
    return want * 3.0f;
}

void RoadDriver::FixedUpdate() {
    DRVCarControllerV2* c = driving ? Car() : nullptr;
    eng::Rigidbody* body = c ? c->body() : nullptr;
    if (!body || line_.size() < 2) return;
    const glm::vec3 p = body->position();
    const float along = Progress(p, segment_);
    remaining = distance_.back() - along;
    const float speed = c->speed;

    if (remaining < kArriveWithin || (remaining < 4.0f && speed < 3.0f)) {
        c->gasInput = c->brakeInput = c->steerInput = 0.0f;
        c->handbrakeInput = 1.0f;
        arrived = speed <= kStopped;
        return;
    }
    arrived = false;
    c->handbrakeInput = 0.0f;

    // Pure pursuit: the wheel angle that curves the rear axle through the point ahead, looking
    // less far at low speed so that the truck does not cut the corners of the junctions.
    const float ahead = std::clamp(speed / 3.0f * 0.9f, kShortestLook, lookAhead);
    const glm::vec3 toTarget = glm::inverse(body->rotation()) * (PointAt(along + ahead) - p);
    const float alpha = std::atan2(toTarget.x, toTarget.z);
    const float wheel = glm::degrees(std::atan2(2.0f * kWheelBase * std::sin(alpha), ahead));
    c->steerInput = std::clamp(wheel / std::max(c->steerAngle, 1.0f), -1.0f, 1.0f);

    // The brake pedal reverses a standing truck, so it is only pressed while rolling.
    const float error = SpeedFor(along) - speed;
    if (error > 0.0f) {
        c->gasInput = std::clamp(error / 8.0f, 0.0f, 1.0f);
        c->brakeInput = 0.0f;
    } else {
        c->gasInput = 0.0f;
        c->brakeInput = error < -2.0f && speed > 3.0f ? std::clamp(-error / 8.0f, 0.05f, 1.0f) : 0.0f;
    }
}

void RoadDriver::Reflect(eng::TypeBuilder<RoadDriver>& t) {
    t.Field("car", &RoadDriver::car)
        .Field("cruiseSpeed", &RoadDriver::cruiseSpeed)
        .Field("cornerSpeed", &RoadDriver::cornerSpeed)
        .Field("lookAhead", &RoadDriver::lookAhead)
        .Field("braking", &RoadDriver::braking)
        .Field("driving", &RoadDriver::driving)
        .Field("arrived", &RoadDriver::arrived)
        .Field("remaining", &RoadDriver::remaining)
        .Action("DriveRoute", &RoadDriver::DriveRoute)
        .Action("Stop", &RoadDriver::Stop);
}

}  // namespace game
