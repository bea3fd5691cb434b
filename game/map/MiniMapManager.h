#pragma once
// MiniMapManager: the game's side of the overhead map in a driving scene. It finds the map's
// rig (tagged "miniMapCamera") and, on request, hangs it under the player's truck; at start
// it hands the map (MapView) the plan of the scene's road network: its roads and the blocks
// between them, or only the roads of one route (an offroad level's course, ShowRoute).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
struct MapPlan;
}  // namespace eng

namespace game {

class RoadNetwork;

class MiniMapManager : public eng::Behaviour {
    ENG_COMPONENT(MiniMapManager)

public:
    eng::Ref<eng::GameObject> _mapCamera;  // tagged "miniMapCamera"
    eng::Ref<eng::GameObject> _mainTruck;  // tagged "mainTruck"
    std::string route;                     // the one route drawn; empty: the whole network

    void Start() override;
    // Hangs the map's camera under the player's truck, keeping where it is now.
    void SetCameraChild();
    // Draws only the route named (from now, or from the start when it has not come yet).
    void ShowRoute(const std::string& name);

    // The map's plan of a road network.
    static eng::MapPlan PlanOf(const RoadNetwork& roads);
    // The plan of one route's roads; the whole network's when it has no such route.
    static eng::MapPlan PlanOf(const RoadNetwork& roads, const std::string& route);

    static void Reflect(eng::TypeBuilder<MiniMapManager>& t);
};

}  // namespace game
