/*
 * Paints the map held by MapView into a UI panel and switches that panel between its corner layout
 * and full screen. Paint asks the map for a MapFrame, which turns world positions and headings
 * into screen ones, and hands it to the drawing helpers, back to front. Canvas-unit sizes are
 * multiplied by the paint scale, while road and route widths follow the frame's pixels per metre.
 * The full-screen flag lives on MapView, so LateUpdate compares it with the layout last applied.
 */
#include "engine/services/MapPanel.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/MapItem.h"
#include "engine/services/MapView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDrawing.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {

const Color kBlock{0.34f, 0.37f, 0.40f, 1.0f};
const Color kRoad{0.80f, 0.83f, 0.87f, 1.0f};
const Color kRoute{0.12f, 0.66f, 1.0f, 1.0f};
const Color kRouteEdge{0.02f, 0.16f, 0.30f, 1.0f};
const Color kTarget{0.95f, 0.63f, 0.03f, 1.0f};
const Color kOutline{0.07f, 0.09f, 0.12f, 1.0f};
const Color kCompass{0.85f, 0.22f, 0.2f, 1.0f};
const Color kCaptionBack{0.07f, 0.1f, 0.14f, 0.85f};

// These floors keep roads and the route visible when the map is zoomed far out.
constexpr float kMinRoadPixels = 2.0f;
constexpr float kMinRoutePixels = 3.0f;
constexpr float kTargetSize = 18.0f;   // canvas units, nose to tail (small map)
constexpr float kFullScreenTargetSize = 28.0f;
constexpr float kCompassSize = 17.0f;  // canvas units, radius
constexpr float kCaptionSize = 24.0f;  // canvas units, text height
constexpr float kEdgeMarker = 10.0f;   // canvas units: the route's end shown on the small map's edge
// The full-screen map keeps the plan clear of the panel's title and of the caption.
constexpr float kFullScreenTop = 40.0f;     // canvas units
constexpr float kFullScreenBottom = 60.0f;  // canvas units

ImVec2 Im(glm::vec2 v) {
    return {v.x, v.y};
}

// A quarter turn that keeps the length: (1, 0) becomes (0, 1), which is right to down on the
// screen.
glm::vec2 Perp(glm::vec2 v) {
    return {-v.y, v.x};
}

// An arrow at `at` pointing `dir` (screen, unit), `length` pixels nose to tail.
void Arrow(ImDrawList& list, glm::vec2 at, glm::vec2 dir, float length, ImU32 fill, ImU32 edge) {
    // With a length of 20 the nose is 12 ahead of `at`, the tail corners 8 behind and 8.4 to each
    // side, and the notch 3.6 behind. Listing the nose first lets the quad split along the line
    // from nose to notch, which suits its dented shape.
    const glm::vec2 side = Perp(dir) * (length * 0.42f);
    const glm::vec2 nose = at + dir * (length * 0.6f), tail = at - dir * (length * 0.4f);
    const glm::vec2 notch = at - dir * (length * 0.18f);
    list.AddQuadFilled(Im(nose), Im(tail + side), Im(notch), Im(tail - side), fill);
    list.AddQuad(Im(nose), Im(tail + side), Im(notch), Im(tail - side), edge, 2.0f);
}

// Compares the bounding box of a and b with r grown by slack. It can keep a diagonal that misses a
// corner of r, but does not drop one that crosses r.
bool Outside(glm::vec2 a, glm::vec2 b, const Rect& r, float slack) {
    return std::max(a.x, b.x) < r.x - slack || std::min(a.x, b.x) > r.x + r.width + slack ||
           std::max(a.y, b.y) < r.y - slack || std::min(a.y, b.y) > r.y + r.height + slack;
}

void DrawPlan(ImDrawList& list, const MapPlan& plan, const MapFrame& frame, const Rect& r,
              float alpha) {
    const ImU32 block = ToImColor(kBlock, alpha);
    for (const MapPlan::Block& b : plan.blocks) {
        // All four corners are converted, in order around the block, because the frame may turn
        // the plan and an upright rectangle would no longer fit.
        const glm::vec2 c[4] = {frame.ToScreen(b.min), frame.ToScreen({b.max.x, b.min.y}),
                                frame.ToScreen(b.max), frame.ToScreen({b.min.x, b.max.y})};
        // On a turned map two opposite corners do not bound the block, so the other diagonal's
        // extent serves as slack. A square of side 10 turned by 45 degrees can have c[0] and c[2]
        // at the same x, with the other two corners about 7 to each side; the slack of about 14
        // covers them.
        if (Outside(glm::min(c[0], c[2]), glm::max(c[0], c[2]), r, std::abs(c[1].x - c[3].x) +
                                                                       std::abs(c[1].y - c[3].y)))
            continue;
        list.AddQuadFilled(Im(c[0]), Im(c[1]), Im(c[2]), Im(c[3]), block);
    }
    // A road 8 m wide at 0.1 pixels per metre would be 0.8 pixels, so it is drawn at 2.
    const float width = std::max(kMinRoadPixels, plan.roadWidth * frame.pixelsPerMetre);
    const ImU32 road = ToImColor(kRoad, alpha);
    for (const MapPlan::Road& segment : plan.roads) {
        const glm::vec2 a = frame.ToScreen(segment.a), b = frame.ToScreen(segment.b);
        if (Outside(a, b, r, width)) continue;
        list.AddLine(Im(a), Im(b), road, width);
        // Round ends close the gaps where roads meet at an angle.
        list.AddCircleFilled(Im(a), width * 0.5f, road, 10);
        list.AddCircleFilled(Im(b), width * 0.5f, road, 10);
    }
}

void DrawRoute(ImDrawList& list, const std::vector<glm::vec2>& route, const MapFrame& frame,
               float roadWidth, float alpha) {
    if (route.size() < 2) return;
    std::vector<ImVec2> points;
    points.reserve(route.size());
    for (const glm::vec2& p : route)
        points.push_back(Im(frame.ToScreen(p)));
    // Narrower than the road, so the road shows on both sides: at 8 m and 2 pixels per metre the
    // road is 16 pixels and the route 9.6.
    const float width = std::max(kMinRoutePixels, roadWidth * 0.6f * frame.pixelsPerMetre);
    const auto count = static_cast<int>(points.size());
    // Drawn first and 2 pixels wider, so the route laid over it keeps a dark rim of 1 pixel on
    // each side.
    list.AddPolyline(points.data(), count, ToImColor(kRouteEdge, alpha), ImDrawFlags_None, width + 2.0f);
    list.AddPolyline(points.data(), count, ToImColor(kRoute, alpha), ImDrawFlags_None, width);
    list.AddCircleFilled(points.back(), width * 1.2f, ToImColor(kRoute, alpha), 16);
}

// Where the route ends, when that is off the small map: a marker on the map's edge on the way
// from the map's target towards it.
void DrawRouteEndAtEdge(ImDrawList& list, const std::vector<glm::vec2>& route, const MapFrame& frame,
                        glm::vec2 from, const Rect& r, float scale, float alpha) {
    if (route.size() < 2) return;
    const glm::vec2 end = frame.ToScreen(route.back());
    // An end inside the map already has the disc DrawRoute puts there.
    if (r.Contains(end)) return;
    // The marker's tip reaches 0.9 of the inset, so from a point on the inset rectangle it stays
    // within the map's edge.
    const float inset = kEdgeMarker * scale;
    const glm::vec2 lo = r.min() + glm::vec2(inset), hi = r.max() - glm::vec2(inset);
    const glm::vec2 d = end - from;
    // The largest step along d that stays inside the inset rectangle.
    float t = 1.0f;
    // Each axis limits the step to where it meets the inset edge. From x = 100 with the edge at
    // 190 and d.x = 300, t is at most 90 / 300 = 0.3. An axis with no movement is skipped, which
    // avoids dividing by zero.
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] > 0.0f) t = std::min(t, (hi[axis] - from[axis]) / d[axis]);
        if (d[axis] < 0.0f) t = std::min(t, (lo[axis] - from[axis]) / d[axis]);
    }
    // t turns negative when `from` is already past the inset edge it heads for; the marker then
    // stays at `from`.
    const glm::vec2 at = from + d * std::max(t, 0.0f);
    // Normalising a zero vector would give NaN, so that case points up the screen.
    const glm::vec2 dir = glm::length(d) > 0.0f ? glm::normalize(d) : glm::vec2(0, -1);
    const float size = inset * 0.9f;
    list.AddTriangleFilled(Im(at + dir * size), Im(at - dir * size * 0.5f + Perp(dir) * size * 0.7f),
                           Im(at - dir * size * 0.5f - Perp(dir) * size * 0.7f), ToImColor(kRoute, alpha));
}

void DrawItems(ImDrawList& list, ImFont& font, const MapFrame& frame, const Rect& r, float scale,
               float alpha) {
    for (const MapItem* item : MapItem::OnMap()) {
        if (!item->shown) continue;
        const glm::vec2 at = frame.ToScreen(item->position);
        const float size = item->size * scale;
        // Only the centre is tested: an icon across the edge is clipped, then vanishes once its
        // centre leaves the map.
        if (!r.Contains(at)) continue;
        const ImU32 fill = ToImColor(item->color, alpha), edge = ToImColor(kOutline, alpha);
        if (item->turnsWithObject) {
            Arrow(list, at, frame.ScreenDirection(item->heading), size, fill, edge);
            continue;
        }
        list.AddCircleFilled(Im(at), size * 0.5f, fill, 20);
        list.AddCircle(Im(at), size * 0.5f, edge, 20, 2.0f);
        const Rect box{at.x - size * 0.5f, at.y - size * 0.5f, size, size};
        DrawTextIn(list, font, item->label, size * 0.7f, box, TextAnchor::MiddleCenter,
                   ToImColor(Color::White(), alpha));
    }
}

// A disc in the top-left corner with an "N" on the side towards north, a red tick on the rim
// there and a pale tail opposite.
void DrawCompass(ImDrawList& list, ImFont& font, const MapFrame& frame, const Rect& r, float scale,
                 float alpha) {
    const float radius = kCompassSize * scale;
    // At 1.4 radii from each side, the disc keeps a gap of 0.4 radius to the corner's edges.
    const glm::vec2 centre{r.x + radius * 1.4f, r.y + radius * 1.4f};
    const glm::vec2 north = frame.ScreenDirection(0.0f);
    const glm::vec2 side = Perp(north) * (radius * 0.28f);
    list.AddCircleFilled(Im(centre), radius, ToImColor(kCaptionBack, alpha), 24);
    list.AddTriangleFilled(Im(centre + north * radius), Im(centre + north * (radius * 0.72f) + side),
                           Im(centre + north * (radius * 0.72f) - side), ToImColor(kCompass, alpha));
    list.AddTriangleFilled(Im(centre - north * (radius * 0.85f)), Im(centre - north * (radius * 0.3f) + side),
                           Im(centre - north * (radius * 0.3f) - side), ToImColor(kRoad, alpha));
    // Only the letter's place turns with north; its box stays level, so the "N" is always upright.
    const glm::vec2 mark = centre + north * (radius * 0.28f);
    const float text = radius * 0.85f;
    DrawTextIn(list, font, "N", text, {mark.x - text, mark.y - text * 0.5f, text * 2.0f, text},
               TextAnchor::MiddleCenter, ToImColor(Color::White(), alpha));
}

void DrawCaption(ImDrawList& list, ImFont& font, const std::string& caption, const Rect& r,
                 float scale, float alpha) {
    if (caption.empty()) return;
    const float pixels = kCaptionSize * scale;
    // The extra 1.4 text heights leave 0.7 as padding at each end.
    const float width = font.CalcTextSizeA(pixels, FLT_MAX, 0.0f, caption.c_str()).x + pixels * 1.4f;
    // At scale 1 the text is 24 high, so the box is 38.4 high, starts 52.8 above the panel's
    // bottom and leaves 14.4 below it. That fits in the 60 units of kFullScreenBottom.
    const Rect box{r.center().x - width * 0.5f, r.y + r.height - pixels * 2.2f, width, pixels * 1.6f};
    list.AddRectFilled(Im(box.min()), Im(box.max()), ToImColor(kCaptionBack, alpha), pixels * 0.3f);
    DrawTextIn(list, font, caption, pixels, box, TextAnchor::MiddleCenter,
               ToImColor(Color::White(), alpha));
}

}  // namespace

void MapPanel::Tap() {
    MapView::isFullScreen = !MapView::isFullScreen;
    // Laid out at once instead of waiting for LateUpdate, which handles changes of the flag made
    // elsewhere.
    LayOut();
}

// The screen can change size while the map fills it.
void MapPanel::LateUpdate() {
    if (MapView::isFullScreen != laidOutFull_ || MapView::isFullScreen) LayOut();
}

glm::vec2 MapPanel::CanvasSize() const {
    const UISystem* ui = UISystem::Current();
    const glm::vec2 screen = ui ? ui->screenSize() : glm::vec2(1280.0f, 720.0f);
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->ScaleFor(screen.y) : 1.0f;
    return screen / std::max(scale, 1e-6f);
}

void MapPanel::LayOut() {
    RectTransform* rect = panel.get();
    if (!rect) return;
    if (MapView::isFullScreen) {
        // The corner layout is saved only on the way into full screen. LateUpdate calls this every
        // frame while the map is full, and saving again would overwrite it with the full-screen
        // layout.
        if (!laidOutFull_) corner_ = {rect->pivot, rect->anchoredPosition, rect->sizeDelta};
        rect->pivot = glm::vec2(0.5f);
        rect->anchoredPosition = glm::vec2(0.0f);
        // The margin is taken off twice, once for each side.
        rect->sizeDelta = CanvasSize() - glm::vec2(2.0f * fullScreenMargin);
    } else if (laidOutFull_) {
        rect->pivot = corner_.pivot;
        rect->anchoredPosition = corner_.position;
        rect->sizeDelta = corner_.size;
    }
    laidOutFull_ = MapView::isFullScreen;
}

void MapPanel::Paint(const UIPaint& paint) {
    const MapView* map = MapView::instance.get();
    if (!map) return;
    const Rect& r = paint.screen;
    ImDrawList& list = paint.list;
    const bool full = MapView::isFullScreen;
    const float top = full ? kFullScreenTop * paint.scale : 0.0f;
    const float bottom = full ? kFullScreenBottom * paint.scale : 0.0f;
    // The height is kept at 1 or more because a low panel could go negative: 90 pixels less 40 and
    // 60 gives -10.
    const MapFrame frame =
        map->FrameFor({r.x, r.y + top, r.width, std::max(r.height - top - bottom, 1.0f)}, full);
    // Lines and icons may run past the panel, so everything is clipped to it, within any clip
    // already set. Each push needs the pop at the end, so do not return in between.
    list.PushClipRect(Im(r.min()), Im(r.max()), true);
    DrawPlan(list, map->plan(), frame, r, paint.alpha);
    DrawRoute(list, map->route(), frame, map->plan().roadWidth, paint.alpha);
    DrawItems(list, paint.font, frame, r, paint.scale, paint.alpha);
    if (!full) {
        DrawRouteEndAtEdge(list, map->route(), frame, frame.ToScreen(map->targetPosition), r,
                           paint.scale, paint.alpha);
    }
    // Drawn after the route and the items so that they cannot hide the target's arrow.
    if (map->hasTarget) {
        Arrow(list, frame.ToScreen(map->targetPosition), frame.ScreenDirection(map->targetHeading),
              (full ? kFullScreenTargetSize : kTargetSize) * paint.scale, ToImColor(kTarget, paint.alpha),
              ToImColor(kOutline, paint.alpha));
    }
    // The compass and caption come last, over the plan, as they are fixed to the panel and not to
    // a place in the world.
    DrawCompass(list, paint.font, frame, r, paint.scale, paint.alpha);
    if (full) DrawCaption(list, paint.font, map->caption(), r, paint.scale, paint.alpha);
    list.PopClipRect();
}

void MapPanel::Reflect(TypeBuilder<MapPanel>& t) {
    t.Field("panel", &MapPanel::panel)
        .Field("fullScreenMargin", &MapPanel::fullScreenMargin)
        .Action("Tap", &MapPanel::Tap);
}

}  // namespace eng
