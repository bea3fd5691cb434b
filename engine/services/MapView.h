#pragma once
// The minimap package: an overhead map of the scene drawn into a UI panel.
//
//   MapView   the map (one a scene, `instance`): the object it follows (`m_Target`), the plan
//             it draws (roads and blocks, handed in by the game), a route to draw over it with
//             a caption, and the full-screen flag (`isFullScreen`) a tap on the map toggles.
//   MapItem   an icon drawn on the map at its object's place (MapItem.h).
//   MapPanel  the UI rectangle the map is drawn into, and the tap that toggles full screen
//             (MapPanel.h).
//
// The map does not draw the world: it draws a plan, which is clearer at this size and costs a
// few hundred lines a frame instead of a second view of the scene. World x runs east and z
// north; headings are degrees clockwise from north (+z).
//
// Pacing: the follow loop takes the target's place and heading, then waits the follow
// interval (frame by frame while there is no target); each item's loop takes its object's
// place and heading, then waits the icon interval. Both intervals are read afresh at every
// wait from `pacing` (the game points it at its own pacing source), else 0.1 s and 0.5 s.
//
// The small map is centred on the target and turns with its heading (a compass mark shows
// north); the full-screen map shows the whole plan with north up.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace eng {

template <class T>
class TypeBuilder;

// What the map draws under its icons, in world metres on the ground plane (x, z).
struct MapPlan {
    struct Road {
        glm::vec2 a{0.0f}, b{0.0f};
    };
    struct Block {
        glm::vec2 min{0.0f}, max{0.0f};
    };
    std::vector<Road> roads;
    std::vector<Block> blocks;
    float roadWidth = 10.0f;  // m

    // The smallest rectangle holding every road and block (min > max when empty).
    Block Bounds() const;
};

// Where the package reads its two intervals (s); null: the defaults.
struct MapPacing {
    float (*follow)() = nullptr;
    float (*icons)() = nullptr;
};

// How world points land in a screen rectangle for one drawing of the map.
struct MapFrame {
    glm::vec2 centre{0.0f};       // world (x, z) at the rectangle's centre
    float heading = 0.0f;         // degrees: the world direction drawn up
    float pixelsPerMetre = 1.0f;
    glm::vec2 screenCentre{0.0f};  // pixels, top-left origin

    glm::vec2 ToScreen(glm::vec2 world) const;
    // The screen direction (unit, y down) of a world heading.
    glm::vec2 ScreenDirection(float worldHeading) const;
};

// The heading (degrees clockwise from north) of a level direction.
float HeadingOf(const glm::vec3& direction);

class MapView : public Behaviour {
    ENG_COMPONENT(MapView)

public:
    static Ref<MapView> instance;
    static bool isFullScreen;  // the map fills the screen; a tap on it toggles this
    static MapPacing pacing;

    Ref<GameObject> m_Target;       // the object the map follows
    float viewSize = 320.0f;        // m across the small map's width
    bool turnWithTarget = true;     // the small map turns so the target's heading is up
    float aheadShare = 0.2f;        // of the small map's height the target sits below its centre
    float fullScreenPadding = 40.0f;  // m of plan kept beyond its bounds on the full-screen map

    // From the last follow pass.
    glm::vec2 targetPosition{0.0f};  // world (x, z)
    float targetHeading = 0.0f;      // degrees
    bool hasTarget = false;
    int followPasses = 0;

    bool fullScreen() const { return isFullScreen; }
    static float FollowInterval();
    static float IconInterval();

    void SetPlan(MapPlan plan) { plan_ = std::move(plan); }
    const MapPlan& plan() const { return plan_; }
    // A line over the roads (world x, z), and a caption the full-screen map shows under it.
    void SetRoute(std::vector<glm::vec2> line, std::string caption);
    void ClearRoute();
    const std::vector<glm::vec2>& route() const { return route_; }
    const std::string& caption() const { return caption_; }

    // The frame the map is drawn with into `screen`, small or full screen.
    MapFrame FrameFor(const Rect& screen, bool fullScreen) const;
    // Takes the target's place and heading now (the follow loop's pass).
    void FollowTarget();

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    static void Reflect(TypeBuilder<MapView>& t);

private:
    Routine Follow();

    MapPlan plan_;
    std::vector<glm::vec2> route_;
    std::string caption_;
};

}  // namespace eng
