/*
 * Paints two round dials from a vehicle controller's needle angles and shows or hides them with a
 * gauge object. LateUpdate copies the gauge's visibility to the child objects, while PaintDial,
 * called per face, picks the controller, turns its needle angle into a dial angle and hands both
 * to DrawDial. Nothing is cached between calls, so a change of car or range shows at the next
 * paint.
 */
#include "game/vehicle/DRVDashboard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/GUI.h"
#include "game/core/PlayManager.h"
#include "game/vehicle/DRVCarControllerV2.h"

namespace game {

namespace {

constexpr int kScaleSteps = 5;                            // numbered marks: 0, 1/5, ... 1
constexpr int kTicksPerStep = 2;                          // marks between two numbers, plus one
const eng::Color kTickColour{0.85f, 0.88f, 0.92f, 1.0f};  // the scale
const eng::Color kNeedleColour{0.95f, 0.45f, 0.1f, 1.0f};
const eng::Color kRedLineColour{0.85f, 0.2f, 0.2f, 1.0f};  // the rev counter's last fifth

eng::Color Faded(eng::Color colour, float alpha) {
    colour.a *= alpha;
    return colour;
}

// Draws a radial bar on a dial: from `inner` to `outer` of its radius, `width` wide.
void RadialBar(const eng::Rect& dial, float degrees, float inner, float outer, float width,
               const eng::Color& colour) {
    // Laid out pointing straight up from the centre, then turned about it; a negative `inner`
    // starts the bar beyond the centre, as the needle's tail does.
    const glm::vec2 centre = dial.center();
    const float radius = std::min(dial.width, dial.height) * 0.5f;
    const eng::Rect bar{centre.x - width * 0.5f, centre.y - radius * outer, width,
                        radius * (outer - inner)};
    eng::GUI::DrawTextureRotated(bar, eng::Sprite{}, degrees, centre, colour);
}

// The scale, its numbers and the needle of one dial.
void DrawDial(const eng::Rect& dial, float needle, float top, float numberScale, bool redLine,
              float alpha) {
    if (dial.width <= 0.0f || dial.height <= 0.0f) return;
    const float radius = std::min(dial.width, dial.height) * 0.5f;
    const float start = -DRVDashboard::kDialSweep * 0.5f;
    const int ticks = kScaleSteps * kTicksPerStep;
    for (int i = 0; i <= ticks; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(ticks);
        const float degrees = start + DRVDashboard::kDialSweep * share;
        const bool numbered = i % kTicksPerStep == 0;
        // Marks lie at tenths, so 0.79 takes in 0.8, 0.9 and 1.0 without depending on how 0.8
        // rounds.
        const eng::Color colour = Faded(redLine && share > 0.79f ? kRedLineColour : kTickColour, alpha);
        RadialBar(dial, degrees, numbered ? 0.72f : 0.8f, 0.92f, numbered ? 3.0f : 2.0f, colour);
        if (!numbered) continue;
        const float a = glm::radians(degrees);
        // Screen y grows downwards, hence the minus: 0 degrees lands above the centre, 90 to its
        // right.
        const glm::vec2 at = dial.center() + glm::vec2(std::sin(a), -std::cos(a)) * radius * 0.55f;
        const int value = static_cast<int>(std::lround(top * share / numberScale));
        eng::GUI::LabelCentred(at, std::to_string(value), std::max(10.0f, radius * 0.2f),
                               Faded(kTickColour, alpha));
    }
    RadialBar(dial, needle, -0.12f, 0.86f, 4.0f, Faded(kNeedleColour, alpha));
}

}  // namespace

float DRVDashboard::DialAngle(float needleAngle, float minimum, float maximum) {
    // An empty or reversed range gives 0, which avoids dividing by zero and rests the needle at
    // the start. With a range of 20 to 200, an angle of 65 is a share of 0.25, so -120 + 60 = -60
    // degrees.
    const float share =
        maximum > minimum ? std::clamp((needleAngle - minimum) / (maximum - minimum), 0.0f, 1.0f) : 0.0f;
    return -kDialSweep * 0.5f + kDialSweep * share;
}

// A bound car wins over the play manager's; null when neither exists, which PaintDial checks.
DRVCarControllerV2* DRVDashboard::Car() const {
    if (car) return car.get();
    const PlayManager* hub = PlayManager::instance.get();
    return hub ? hub->Controls.get() : nullptr;
}

// With no gauge bound the dials count as shown; a gauge under an inactive parent counts as hidden.
bool DRVDashboard::shown() const {
    const eng::GameObject* gauge = shownWith.get();
    return !gauge || gauge->activeInHierarchy();
}

// Switches the children and not this object, which must stay active to keep getting updates and
// show them again.
void DRVDashboard::LateUpdate() {
    const bool show = shown();
    for (eng::Transform* child : transform()->children())
        if (child->gameObject()->activeSelf() != show) child->gameObject()->SetActive(show);
}

void DRVDashboard::PaintDial(const eng::GameObject& face, const eng::Rect& screen, float alpha) const {
    const DRVCarControllerV2* truck = Car();
    if (!truck || !truck->dashBoard || !shown()) return;
    // Faces are matched by identity, so any other object paints nothing.
    if (&face == speedDial.get())
        DrawDial(screen,
                 DialAngle(truck->kmhNeedleAngle, truck->minimumKMHNeedleAngle, truck->maximumKMHNeedleAngle),
                 truck->maxspeed, 1.0f, false, alpha);
    else if (&face == rpmDial.get())
        DrawDial(screen,
                 DialAngle(truck->rpmNeedleAngle, truck->minimumRPMNeedleAngle, truck->maximumRPMNeedleAngle),
                 truck->maxEngineRPM, 1000.0f, true, alpha);
}

void DRVDashboard::Reflect(eng::TypeBuilder<DRVDashboard>& t) {
    t.Field("speedDial", &DRVDashboard::speedDial)
        .Field("rpmDial", &DRVDashboard::rpmDial)
        .Field("shownWith", &DRVDashboard::shownWith)
        .Field("car", &DRVDashboard::car);
}

}  // namespace game
