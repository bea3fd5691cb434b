/*
 * Follows one object in a coroutine and works out how world metres land on the screen.
 * FollowTarget copies the object's place and heading into public fields; FrameFor combines these,
 * or the plan's bounds on the full-screen map, with a screen rectangle into a MapFrame, whose
 * methods convert points and headings. Between passes the small map's centre stands still.
 */
#include "engine/services/MapView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

Ref<MapView> MapView::instance;
bool MapView::isFullScreen = false;
MapPacing MapView::pacing;

namespace {
constexpr float kDefaultFollowInterval = 0.1f;  // s
constexpr float kDefaultIconInterval = 0.5f;    // s

// The small map's view when the target is not known yet, and the full-screen one without a plan.
constexpr float kFullScreenWithoutPlan = 3.0f;  // times viewSize

// Turns counter-clockwise with x right and y up: (0, 1) by 90 degrees gives (-1, 0).
glm::vec2 Rotated(glm::vec2 v, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

MapPlan::Block MapPlan::Bounds() const {
    // Starts inside out so that the first point sets both corners; with no roads or blocks it
    // stays so, which FrameFor tests for.
    Block box{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (const Road& road : roads) {
        box.min = glm::min(box.min, glm::min(road.a, road.b));
        box.max = glm::max(box.max, glm::max(road.a, road.b));
    }
    for (const Block& block : blocks) {
        box.min = glm::min(box.min, block.min);
        box.max = glm::max(box.max, block.max);
    }
    return box;
}

// The map turns counter-clockwise by the heading, so that heading points up.
glm::vec2 MapFrame::ToScreen(glm::vec2 world) const {
    // With heading 90, a point 10 m east of the centre becomes (0, 10) here; y is negated below
    // because screen y runs down, so the point lands above the centre.
    const glm::vec2 turned = Rotated(world - centre, heading);
    return screenCentre + glm::vec2(turned.x, -turned.y) * pixelsPerMetre;
}

glm::vec2 MapFrame::ScreenDirection(float worldHeading) const {
    const float r = glm::radians(worldHeading - heading);
    // A heading equal to the frame's gives (0, -1), straight up.
    return {std::sin(r), -std::cos(r)};
}

float HeadingOf(const glm::vec3& direction) {
    // x comes first so that +z is 0 and +x is 90; the result lies between -180 and 180, and height
    // is ignored.
    return glm::degrees(std::atan2(direction.x, direction.z));
}

float MapView::FollowInterval() {
    return pacing.follow ? pacing.follow() : kDefaultFollowInterval;
}

float MapView::IconInterval() {
    return pacing.icons ? pacing.icons() : kDefaultIconInterval;
}

void MapView::Awake() {
    instance = this;
    // Each scene's map opens small, whatever the last scene's was.
    isFullScreen = false;
}

void MapView::Start() {
    StartRoutine(Follow());
}

// The driving screen's panel states switch the map's object off and on: it follows again.
void MapView::OnEnable() {
    // An enable before Start leaves the launch to Start; without the check both would start a
    // loop.
    if (state().started) StartRoutine(Follow());
}

Routine MapView::Follow() {
    for (;;) {
        // Looks again each frame, so a target set late is picked up without waiting out the
        // interval.
        if (!m_Target) {
            hasTarget = false;
            co_await NextFrame{};
            continue;
        }
        FollowTarget();
        co_await Seconds{FollowInterval()};
    }
}

void MapView::FollowTarget() {
    GameObject* target = m_Target.get();
    hasTarget = target != nullptr;
    // The last position and heading stay in place when there is no target.
    if (!target) return;
    const Transform& t = *target->transform();
    const glm::vec3 p = t.position();
    targetPosition = {p.x, p.z};
    targetHeading = HeadingOf(t.forward());
    ++followPasses;
}

void MapView::SetRoute(std::vector<glm::vec2> line, std::string caption) {
    route_ = std::move(line);
    caption_ = std::move(caption);
}

void MapView::ClearRoute() {
    route_.clear();
    caption_.clear();
}

MapFrame MapView::FrameFor(const Rect& screen, bool fullScreen) const {
    MapFrame frame;
    frame.screenCentre = screen.center();
    // At least one pixel, so a collapsed rectangle still gives a scale above zero.
    const float width = std::max(screen.width, 1.0f), height = std::max(screen.height, 1.0f);
    if (!fullScreen) {
        frame.centre = targetPosition;
        frame.heading = turnWithTarget ? targetHeading : 0.0f;
        frame.pixelsPerMetre = width / std::max(viewSize, 1.0f);
        // More of the road ahead than behind.
        if (turnWithTarget) frame.screenCentre.y += height * aheadShare;
        return frame;
    }
    const MapPlan::Block box = plan_.Bounds();
    // Still inside out means an empty plan: show the target's surroundings instead, north up.
    if (box.min.x > box.max.x) {
        frame.centre = targetPosition;
        frame.pixelsPerMetre = width / std::max(viewSize * kFullScreenWithoutPlan, 1.0f);
        return frame;
    }
    const glm::vec2 span = box.max - box.min + glm::vec2(2.0f * fullScreenPadding);
    frame.centre = (box.min + box.max) * 0.5f;
    // The smaller scale fits both axes: a padded span of 1080 x 580 m on 1080 x 1160 px gives
    // min(1, 2) = 1.
    frame.pixelsPerMetre = std::min(width / std::max(span.x, 1.0f), height / std::max(span.y, 1.0f));
    return frame;
}

void MapView::Reflect(TypeBuilder<MapView>& t) {
    t.Instance(&instance)
        .Field("m_Target", &MapView::m_Target)
        .Field("viewSize", &MapView::viewSize)
        .Field("turnWithTarget", &MapView::turnWithTarget)
        .Field("aheadShare", &MapView::aheadShare)
        .Field("fullScreenPadding", &MapView::fullScreenPadding)
        .Field("targetPosition", &MapView::targetPosition)
        .Field("targetHeading", &MapView::targetHeading)
        .Field("hasTarget", &MapView::hasTarget)
        .Field("followPasses", &MapView::followPasses)
        .Property<bool>("isFullScreen", &MapView::fullScreen,
                        static_cast<void (MapView::*)(bool)>(nullptr));
}

}  // namespace eng
