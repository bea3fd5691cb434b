/*
 * Keeps a route from the truck to the current target and sends the map the part still ahead. Loop
 * calls Refresh at a fixed pace; Refresh asks CurrentTarget for the goal, calls Search when the
 * kept path no longer serves, finds the truck's place on it, then builds the line and the distance
 * from there. `path_` holds the whole way between passes, while the line sent to the map is built
 * anew in each one. Without a goal, Clear empties both.
 */
#include "game/map/MapRoute.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/MapView.h"
#include "game/core/PlayManager.h"
#include "game/core/TargetFrameRate.h"
#include "game/jobs/DropPoinTrigger.h"
#include "game/jobs/NewGameManager.h"
#include "game/vehicle/TrailerManager.h"
#include "game/world/RoadNetwork.h"

namespace game {

namespace {

constexpr float kReadoutKilometre = 250.0f;  // m the distance read-out shows as 1 km

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// The nearest point of segment ab to p on the ground plane, as its fraction along ab.
float Along(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec2 ab = Flat(b) - Flat(a);
    // The squared length of ab. Two points at the same place give 0, and the test below then
    // returns 0 instead of dividing by it. For a (0, 0), b (10, 0) and p (4, 3) the result is 40 /
    // 100 = 0.4.
    const float span = glm::dot(ab, ab);
    return span > 0.0f ? std::clamp(glm::dot(Flat(p) - Flat(a), ab) / span, 0.0f, 1.0f) : 0.0f;
}

bool Coupled(const PlayManager& hub) {
    const TrailerManager* trailers = hub.TrailerM.get();
    const eng::GameObject* own = trailers ? trailers->Trailer.get() : nullptr;
    return own && own->activeSelf();
}

}  // namespace

eng::GameObject* MapRoute::CurrentTarget() {
    const PlayManager* hub = PlayManager::instance.get();
    // Refresh relies on this test: a target that is not null means that the hub and its truck
    // exist.
    if (!hub || !hub->MissionActive || !hub->playerIns) return nullptr;
    if (Coupled(*hub)) {
        DropPoinTrigger* drop = DropPoinTrigger::Active();
        return drop ? drop->gameObject() : nullptr;
    }
    const NewGameManager* jobs = NewGameManager::instance.get();
    const int city = jobs ? jobs->_currentCityNo : -1;
    // The -1 of a missing job manager ends here too, before the index is cast to an unsigned type.
    if (city < 0 || city >= static_cast<int>(hub->PlayerTrailer.size())) return nullptr;
    const TrailerManager* parked = hub->PlayerTrailer[static_cast<size_t>(city)].get();
    return parked && parked->gameObject()->activeInHierarchy() ? parked->gameObject() : nullptr;
}

std::string MapRoute::Caption(float metres, bool toDropPoint) {
    char distance[32];
    if (metres >= kReadoutKilometre)
        std::snprintf(distance, sizeof distance, "%.1f km", static_cast<double>(metres / kReadoutKilometre));
    else
        std::snprintf(distance, sizeof distance, "%d m", static_cast<int>(std::lround(metres * 0.25f)));
    return std::string(toDropPoint ? "DROP POINT " : "TRAILER ") + distance;
}

void MapRoute::Start() {
    StartRoutine(Loop());
}

// It lives beside the map, whose object the panel states switch off and on.
void MapRoute::OnEnable() {
    // The first enabling is left to Start, so that two loops do not run side by side.
    if (state().started) StartRoutine(Loop());
}

eng::Routine MapRoute::Loop() {
    for (;;) {
        Refresh();
        co_await TargetFrameRate::FastWait();
    }
}

void MapRoute::Clear() {
    // Once cleared, later passes outside a job skip the call to the map.
    if (target || !path_.empty()) {
        path_.clear();
        if (eng::MapView* map = eng::MapView::instance.get()) map->ClearRoute();
    }
    target = nullptr;
    distanceLeft = 0.0f;
}

void MapRoute::Search(const glm::vec3& from, const glm::vec3& to) {
    const RoadNetwork* roads = RoadNetwork::instance.get();
    path_ = roads ? roads->ShortestPath(from, to).points : std::vector<glm::vec3>{};
    // This also keeps `path_` from being empty, which front() and back() in Refresh need.
    if (path_.empty()) path_ = {from, to};  // no roads: straight there
    ++searches;
}

void MapRoute::Refresh() {
    eng::GameObject* goal = CurrentTarget();
    const PlayManager* hub = PlayManager::instance.get();
    if (!goal) {
        Clear();
        return;
    }
    const glm::vec3 truck = hub->playerIns->transform()->position();
    const glm::vec3 end = goal->transform()->position();
    if (goal != target.get() || path_.size() < 2) {
        target = goal;
        Search(truck, end);
    }
    // Where the truck is along the route: the nearest point of its nearest segment.
    auto nearest = [&](size_t& segment, glm::vec3& at) {
        // Returns the truck's distance from the route on the ground plane and sets `segment` to
        // the index of the nearest segment's end point. A path of fewer than two points leaves the
        // largest float, which counts as off the route.
        float best = std::numeric_limits<float>::max();
        for (size_t i = 1; i < path_.size(); ++i) {
            const glm::vec3 p = glm::mix(path_[i - 1], path_[i], Along(path_[i - 1], path_[i], truck));
            const float d = FlatDistance(p, truck);
            // At a corner shared by two segments the earlier one wins; its end point then adds a
            // length of 0 below.
            if (d < best) {
                best = d;
                segment = i;
                at = p;
            }
        }
        return best;
    };
    size_t segment = 1;
    glm::vec3 at = path_.front();
    if (nearest(segment, at) > offRouteDistance) {
        Search(truck, end);
        // `segment` and `at` still belong to the old path, so they are found again. The distance
        // is not tested a second time: a truck far from any road gets its route all the same, and
        // searches again in the next pass.
        nearest(segment, at);
    }
    // The route ends where the target stands now (a trailer may be nudged).
    path_.back() = end;
    // From the truck to the route, then on from the end of the nearest segment. With points (0,
    // 0), (100, 0), (100, 50) and the truck at (40, 3), `at` is (40, 0) and the distance is 3 + 60
    // + 50 = 113 m.
    std::vector<glm::vec2> line{Flat(truck), Flat(at)};
    distanceLeft = FlatDistance(truck, at);
    glm::vec3 previous = at;
    for (size_t i = segment; i < path_.size(); ++i) {
        line.push_back(Flat(path_[i]));
        distanceLeft += FlatDistance(previous, path_[i]);
        previous = path_[i];
    }
    if (eng::MapView* map = eng::MapView::instance.get())
        map->SetRoute(std::move(line), Caption(distanceLeft, Coupled(*hub)));
}

void MapRoute::Reflect(eng::TypeBuilder<MapRoute>& t) {
    t.Field("offRouteDistance", &MapRoute::offRouteDistance)
        .Field("target", &MapRoute::target)
        .Field("distanceLeft", &MapRoute::distanceLeft)
        .Field("searches", &MapRoute::searches)
        .Action("Refresh", &MapRoute::Refresh);
}

}  // namespace game
