/*
 * Turns the road network's nodes, edges and blocks into the flat plan the map draws. Start and
 * ShowRoute both go through PlanOf and do nothing to the map while it or the network is missing.
 */
#include "game/map/MiniMapManager.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/MapView.h"
#include "game/world/RoadNetwork.h"

namespace game {

void MiniMapManager::Start() {
    _mapCamera = eng::GameObject::FindWithTag("miniMapCamera");
    eng::MapView* map = eng::MapView::instance.get();
    const RoadNetwork* roads = RoadNetwork::instance.get();
    if (map && roads) map->SetPlan(PlanOf(*roads, route));
}

void MiniMapManager::ShowRoute(const std::string& name) {
    // Kept before the test below, so that a name given too early is still used by Start.
    route = name;
    eng::MapView* map = eng::MapView::instance.get();
    const RoadNetwork* roads = RoadNetwork::instance.get();
    if (map && roads) map->SetPlan(PlanOf(*roads, route));
}

eng::MapPlan MiniMapManager::PlanOf(const RoadNetwork& roads, const std::string& route) {
    const RoadRoute* only = route.empty() ? nullptr : roads.FindRoute(route);
    if (!only) return PlanOf(roads);
    eng::MapPlan plan;
    plan.roadWidth = roads.width;
    const auto count = static_cast<int>(roads.nodes.size());
    // Each pair of neighbouring nodes is one road: nodes 4, 7, 9 give 4-7 and 7-9. The plan's
    // blocks stay empty.
    for (size_t i = 1; i < only->nodes.size(); ++i) {
        const int a = only->nodes[i - 1], b = only->nodes[i];
        // Bad indices lose only their own road; negatives must go before the casts to size_t.
        if (a < 0 || b < 0 || a >= count || b >= count) continue;
        const glm::vec3 &pa = roads.nodes[static_cast<size_t>(a)], &pb = roads.nodes[static_cast<size_t>(b)];
        plan.roads.push_back({{pa.x, pa.z}, {pb.x, pb.z}});
    }
    return plan;
}

eng::MapPlan MiniMapManager::PlanOf(const RoadNetwork& roads) {
    eng::MapPlan plan;
    plan.roadWidth = roads.width;
    const auto count = static_cast<int>(roads.nodes.size());
    // Edges are a flat list of index pairs: 0, 1, 1, 2 means 0-1 and 1-2. An odd last entry is
    // ignored, and e + 1 < size also holds for an empty list, where size - 1 would wrap.
    for (size_t e = 0; e + 1 < roads.edges.size(); e += 2) {
        const int a = roads.edges[e], b = roads.edges[e + 1];
        if (a < 0 || b < 0 || a >= count || b >= count) continue;
        const glm::vec3 &pa = roads.nodes[static_cast<size_t>(a)], &pb = roads.nodes[static_cast<size_t>(b)];
        plan.roads.push_back({{pa.x, pa.z}, {pb.x, pb.z}});
    }
    for (const RoadBlock& block : roads.blocks)
        plan.blocks.push_back({block.min, block.max});
    return plan;
}

void MiniMapManager::SetCameraChild() {
    // The truck is looked up at each call, the camera only in Start, so Start must have run first.
    _mainTruck = eng::GameObject::FindWithTag("mainTruck");
    eng::GameObject* camera = _mapCamera.get();
    eng::GameObject* truck = _mainTruck.get();
    if (camera && truck) camera->transform()->SetParent(truck->transform(), true);
}

void MiniMapManager::Reflect(eng::TypeBuilder<MiniMapManager>& t) {
    t.Field("_mapCamera", &MiniMapManager::_mapCamera)
        .Field("_mainTruck", &MiniMapManager::_mainTruck)
        .Field("route", &MiniMapManager::route)
        .Action("SetCameraChild", &MiniMapManager::SetCameraChild)
        .Action("ShowRoute", &MiniMapManager::ShowRoute);
}

}  // namespace game
