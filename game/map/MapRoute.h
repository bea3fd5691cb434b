#pragma once
// MapRoute: while a job runs, the map's route (MapView::SetRoute) along the road network from
// the player's truck to the job's target: the city's parked trailer until it is coupled, then
// the drop point. A pass every Upfrequency keeps it up to date: the part behind the truck is
// dropped, and the way is found again when the target changes or the truck is more than
// `offRouteDistance` from it. The full-screen map's caption gives the distance left along it,
// in the units of the distance read-out (250 m read as 1 km). Outside a job there is no route.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class MapRoute : public eng::Behaviour {
    ENG_COMPONENT(MapRoute)

public:
    float offRouteDistance = 15.0f;  // m from the route before it is found again

    // From the last pass.
    eng::Ref<eng::GameObject> target;  // the trailer or the drop point; null outside a job
    float distanceLeft = 0.0f;         // m along the route
    int searches = 0;                  // how often the way was found afresh

    // The object the route leads to now, or null.
    static eng::GameObject* CurrentTarget();
    // The map's caption for a distance along the route (m) to `target`.
    static std::string Caption(float metres, bool toDropPoint);

    // A pass of the loop: the route brought up to date.
    void Refresh();
    const std::vector<glm::vec3>& path() const { return path_; }

    void Start() override;
    void OnEnable() override;

    static void Reflect(eng::TypeBuilder<MapRoute>& t);

private:
    eng::Routine Loop();
    void Search(const glm::vec3& from, const glm::vec3& to);
    void Clear();

    std::vector<glm::vec3> path_;  // the whole way as last found
};

}  // namespace game
