// offroadgen: writes the offroad courses of "PlayTwo" and the level page's pictures from their
// description.
//
//   offroadgen CONTENT_DIR          reads CONTENT_DIR/offroad/levels.json, writes
//                                   CONTENT_DIR/prefabs/offroad/Courses.json and
//                                   CONTENT_DIR/ui/menu/levels/level_N.png
//   offroadgen --check CONTENT_DIR  compares them with what is there; exit status 1 if any differs
//
// The prefab holds the far hills round the map, the fall zones round the map's edge and under
// it, the respawn marker, a road network with each level's route ("level N"), the
// OffroadManager's level table and, per level, two hidden objects: its ground (GroundN: the
// heightfield shaped by the level's description, its dirt track, ravines with their bridges,
// streams with their fords, mud and sand, trees, and a fall zone wherever the ground drops
// away) and its course (LevelN: marker posts, rocks, workers, checkpoints, the start). The
// ground's heights are computed here and checked in with the rest.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GeneratedFiles.h"
#include "engine/render/Screenshot.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr double kPi = 3.14159265358979;
constexpr double kPostSpacing = 14.0;  // m between marker posts along a side
constexpr double kSpawnDrop = 1.0;     // m above the ground the truck is let down from at a start
constexpr double kTrackRunOn = 10.0;   // m the track runs on past the route's ends

// A level's ground: a square grid round the map's centre.
constexpr double kGroundHalf = 120.0;  // m from the centre to an edge
constexpr double kGroundCell = 5.0;    // m between samples
constexpr int kGroundColumns = static_cast<int>(2 * kGroundHalf / kGroundCell) + 1;
constexpr double kRimStart = 98.0;     // m from the centre where the ground turns to the rim
constexpr double kRimHeight = 16.0;    // m, the ground's edge, where the far hills start

// The far hills: drawn only, out to the fog.
constexpr double kFarHalf = 1000.0;
constexpr double kFarCell = 40.0;
constexpr int kFarColumns = static_cast<int>(2 * kFarHalf / kFarCell) + 1;
constexpr double kFarHidden = -30.0;  // m, the far hills' grid under a level's ground

// Features (m).
constexpr double kDeckWidth = 5.0;       // a bridge deck
constexpr double kRavineDepth = 10.0;    // below the road at the bridge
constexpr double kRavineReach = 14.0;    // past the track's edge, full depth; it closes 6 m further
constexpr double kRidgeDrop = 12.0;      // a ridge's valleys below its road
constexpr double kFordDepth = 0.8;       // the ford's bed under the road's height
constexpr double kStreamDepth = 3.5;     // the stream beside the ford
constexpr double kWaterBelowRoad = 0.2;  // the water's surface under the road's height
constexpr double kStreamHalfWidth = 8.0; // along the road, the stream's banks
constexpr double kBridgeRunUp = 20.0;    // straight road before and after a deck, where it fits
constexpr double kBendWidening = 5.0;    // the flat ground's extra half width at a right-angle bend
constexpr double kBendReach = 20.0;      // from a right-angle bend's point, where the widening ends

// Grip of the soft ground, as the wheels read it from the collider's material.
constexpr const char* kMudMaterial = "DRVMudPhysics";
constexpr const char* kSandMaterial = "DRVSandPhysics";

// The level page's pictures.
constexpr int kPictureSize = 80;  // pixels a side

double Round(double v, double step = 0.01) {
    const double r = std::round(v / step) * step;
    const double tidy = std::round(r * 100.0) / 100.0;
    return tidy == 0.0 ? 0.0 : tidy;  // no "-0"
}

double Smooth(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

Json Vec3(double x, double y, double z) {
    return Json::array({Round(x), Round(y), Round(z)});
}

// An object's transform.
Json Place(double x, double y, double z, double yaw, double pitch = 0) {
    return {{"position", Vec3(x, y, z)}, {"euler", Vec3(pitch, yaw, 0)}};
}

// A level table pose.
Json Pose(double x, double y, double z, double yaw) {
    return {{"position", Vec3(x, y, z)}, {"rotation", {{"euler", Vec3(0, yaw, 0)}}}};
}

// Short parts on one line, so that the file stays readable and diffs well; long number lists
// (heights) are broken into rows.
bool Short(const Json& j) {
    if (!j.is_structured()) return true;
    if (j.size() > 12 && j.is_array()) return false;
    return std::all_of(j.begin(), j.end(), Short);
}

bool Flat(const Json& j) {
    return Short(j) && j.dump().size() <= 160;
}

bool Numbers(const Json& j) {
    return j.is_array() && std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); });
}

void Write(const Json& j, int indent, std::string& out) {
    if (Flat(j)) {
        out += j.dump();
        return;
    }
    const std::string pad(static_cast<size_t>(indent + 2), ' ');
    if (Numbers(j)) {
        constexpr size_t kRow = 25;
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            if (i % kRow == 0) out += pad;
            out += j[i].dump();
            out += i + 1 < j.size() ? (i % kRow == kRow - 1 ? ",\n" : ",") : "\n";
        }
        out += std::string(static_cast<size_t>(indent), ' ') + "]";
        return;
    }
    const bool object = j.is_object();
    out += object ? "{\n" : "[\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        out += pad;
        if (object) out += Json(it.key()).dump() + ": ";
        Write(*it, indent + 2, out);
        out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<size_t>(indent), ' ') + (object ? "}" : "]");
}

Json Renderer(const char* mesh, Json size, Json color, bool shadows = true) {
    Json r = {{"type", "MeshRenderer"}, {"mesh", mesh}, {"size", std::move(size)}, {"color", std::move(color)}};
    if (!shadows) r["castShadows"] = false;
    return r;
}

Json Trigger(Json size, Json center = nullptr) {
    Json t = {{"type", "BoxCollider"}, {"isTrigger", true}};
    if (!center.is_null()) t["center"] = std::move(center);
    t["size"] = std::move(size);
    return t;
}

// A renderer's texture, repeating every `metres`.
Json Textured(Json renderer, const char* texture, double metres) {
    renderer["texture"] = texture;
    renderer["textureScale"] = Json::array({metres, metres});
    return renderer;
}

// Draws the ground collider at `collider` (the grid is written once, in the collider).
Json Look(const std::string& collider) {
    return {{"type", "HeightfieldLook"}, {"ground", collider}};
}

Json FallZone() {
    return {{"type", "fallDown"}, {"FallDown", true}};
}

// An object with children.
Json Group(const std::string& name, Json children) {
    return {{"name", name}, {"children", std::move(children)}};
}

Json Object(const std::string& name, Json transform, Json components) {
    Json o;
    o["name"] = name;
    if (!transform.is_null()) o["transform"] = std::move(transform);
    if (!components.empty()) o["components"] = std::move(components);
    return o;
}

Json Hidden(Json object) {
    object["active"] = false;
    return object;
}

// A small deterministic noise: smooth value noise on an integer lattice, -1 ... 1.
double Hash(int x, int z, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<double>(h & 0xFFFFFF) / static_cast<double>(0xFFFFFF) * 2.0 - 1.0;
}

double Noise(double x, double z, double cell, int seed) {
    const double gx = x / cell, gz = z / cell;
    const int ix = static_cast<int>(std::floor(gx)), iz = static_cast<int>(std::floor(gz));
    const double fx = Smooth(0, 1, gx - ix), fz = Smooth(0, 1, gz - iz);
    return Lerp(Lerp(Hash(ix, iz, seed), Hash(ix + 1, iz, seed), fx),
                Lerp(Hash(ix, iz + 1, seed), Hash(ix + 1, iz + 1, seed), fx), fz);
}

struct Segment {
    double ax, az, bx, bz;
    double ha, hb;  // the road's height at each end
    double Length() const { return std::hypot(bx - ax, bz - az); }
    double Yaw() const { return std::atan2(bx - ax, bz - az) * 180.0 / kPi; }  // degrees, from +z
    double Pitch() const { return -std::atan2(hb - ha, Length()) * 180.0 / kPi; }
    double X(double f) const { return ax + (bx - ax) * f; }
    double Z(double f) const { return az + (bz - az) * f; }
    double H(double f) const { return ha + (hb - ha) * std::clamp(f, 0.0, 1.0); }
    // Unit right of the direction of travel (+x right of +z).
    double RightX() const { return (bz - az) / Length(); }
    double RightZ() const { return -(bx - ax) / Length(); }
    // Where (x, z) lies against the segment: the fraction along it (not clamped) and the
    // signed distance right of its line.
    double Along(double x, double z) const {
        return ((x - ax) * (bx - ax) + (z - az) * (bz - az)) / (Length() * Length());
    }
    double Across(double x, double z) const { return (x - ax) * RightX() + (z - az) * RightZ(); }
    double Distance(double x, double z) const {
        const double f = std::clamp(Along(x, z), 0.0, 1.0);
        return std::hypot(x - X(f), z - Z(f));
    }
};

// A trigger volume turned about the vertical axis, to check that no road runs through a fall
// zone.
struct Volume {
    double x, y, z, yaw, sx, sy, sz;
    bool Contains(double px, double py, double pz) const {
        const double r = yaw * kPi / 180.0, dx = px - x, dz = pz - z;
        const double lx = dx * std::cos(r) - dz * std::sin(r), lz = dx * std::sin(r) + dz * std::cos(r);
        return std::fabs(lx) <= sx / 2 && std::fabs(py - y) <= sy / 2 && std::fabs(lz) <= sz / 2;
    }
};

bool Listed(const Json& level, const char* key, size_t value) {
    if (!level.contains(key)) return false;
    for (const Json& v : level.at(key))
        if (v.get<size_t>() == value) return true;
    return false;
}

// One level's ground and everything placed on it.
class Level {
public:
    Level(const Json& description, size_t index) : d_(description), index_(index) {
        const Json& points = d_.at("route");
        const Json& heights = d_.at("heights");
        if (points.size() < 2) throw Error("a route needs two points");
        if (heights.size() != points.size()) throw Error("heights needs one height a route point");
        for (size_t i = 1; i < points.size(); ++i)
            route_.push_back({points[i - 1][0], points[i - 1][1], points[i][0], points[i][1], heights[i - 1], heights[i]});
        half_ = d_.at("width").get<double>() / 2;
        hills_ = d_.at("hills");
        for (size_t s = 0; s < route_.size(); ++s) {
            if (std::fabs(route_[s].hb - route_[s].ha) / route_[s].Length() > 0.2)
                throw Error("segment " + std::to_string(s) + " climbs more than 1 in 5");
        }
        grid_.resize(static_cast<size_t>(kGroundColumns * kGroundColumns));
        for (int r = 0; r < kGroundColumns; ++r)
            for (int c = 0; c < kGroundColumns; ++c)
                grid_[static_cast<size_t>(r * kGroundColumns + c)] =
                    Round(Shape(-kGroundHalf + c * kGroundCell, -kGroundHalf + r * kGroundCell), 0.1);
    }

    const std::vector<Segment>& Route() const { return route_; }
    double Half() const { return half_; }
    const Json& Description() const { return d_; }

    double RouteLength() const {
        double length = 0;
        for (const Segment& s : route_) length += s.Length();
        return length;
    }

    // The ground's height at (x, z), between the grid's samples.
    double At(double x, double z) const {
        const double gx = std::clamp((x + kGroundHalf) / kGroundCell, 0.0, kGroundColumns - 1.0);
        const double gz = std::clamp((z + kGroundHalf) / kGroundCell, 0.0, kGroundColumns - 1.0);
        const int ix = std::min(static_cast<int>(gx), kGroundColumns - 2), iz = std::min(static_cast<int>(gz), kGroundColumns - 2);
        const double fx = gx - ix, fz = gz - iz;
        auto h = [&](int cx, int cz) { return grid_[static_cast<size_t>(cz * kGroundColumns + cx)]; };
        return Lerp(Lerp(h(ix, iz), h(ix + 1, iz), fx), Lerp(h(ix, iz + 1), h(ix + 1, iz + 1), fx), fz);
    }

    // The road's height nearest (x, z) (blended where two segments are equally near) and the
    // distance to the route's centre line.
    void Road(double x, double z, double& height, double& distance) const {
        distance = 1e9;
        for (const Segment& s : route_) distance = std::min(distance, s.Distance(x, z));
        double sum = 0, weights = 0;
        for (const Segment& s : route_) {
            const double w = std::exp(-(s.Distance(x, z) - distance) / 1.5);
            sum += w * s.H(s.Along(x, z));
            weights += w;
        }
        height = sum / weights;
    }

    Json Ground() const {
        Json heights = Json::array();
        for (double h : grid_) heights.push_back(h);
        const double size = 2 * kGroundHalf;
        Json children = Json::array();
        children.push_back(Object("Collider", {{"position", Vec3(-kGroundHalf, 0, -kGroundHalf)}},
                                  Json::array({{{"type", "HeightfieldCollider"}, {"columns", kGroundColumns},
                                                {"rows", kGroundColumns}, {"cellSize", kGroundCell}, {"heights", heights}}})));
        const std::string name = "Ground" + std::to_string(index_);
        children.push_back(Object("Surface", nullptr,
                                  Json::array({Textured(Renderer("Heightfield", Vec3(size, 1, size), Colour(), false),
                                                        Sandy() ? "textures/sand.png" : "textures/grass.png", 8),
                                               Look("Offroad/" + name + "/Collider")})));
        children.push_back(Track());
        for (size_t s = 0; s < route_.size(); ++s) {
            const Segment& seg = route_[s];
            if (Listed(d_, "bridges", s)) children.push_back(Bridge(seg, s));
            if (Listed(d_, "fords", s)) children.push_back(Ford(seg, s));
            if (Listed(d_, "ridges", s)) children.push_back(Ridge(seg, s));
            if (Listed(d_, "mud", s))
                children.push_back(Patch(seg, "Mud" + std::to_string(s), kMudMaterial, "textures/mud.png", Vec3(0.8, 0.72, 0.62)));
            if (Listed(d_, "sand", s))
                children.push_back(Patch(seg, "Sand" + std::to_string(s), kSandMaterial, "textures/sand.png", Vec3(1, 0.95, 0.85)));
        }
        children.push_back(Trees());
        return Hidden(Group(name, children));
    }

    Json Course() const {
        Json children = Json::array();
        const Segment& first = route_.front();
        children.push_back(Object("Spawn", Place(first.ax, At(first.ax, first.az) + kSpawnDrop, first.az, first.Yaw()), Json::array()));
        int posts = 0, checkpoints = 0;
        for (size_t s = 0; s < route_.size(); ++s) {
            const Segment& seg = route_[s];
            const bool bridge = Listed(d_, "bridges", s);
            const int count = std::max(1, static_cast<int>(seg.Length() / kPostSpacing));
            for (int i = 0; i < count; ++i) {
                const double f = (i + 0.5) / count;
                if (bridge && std::fabs(f - 0.5) * seg.Length() < SpanOf(seg) / 2 + 3) continue;  // the deck has kerbs
                for (int side : {-1, 1}) {
                    const double x = seg.X(f) + side * half_ * seg.RightX(), z = seg.Z(f) + side * half_ * seg.RightZ();
                    children.push_back(Object("Post" + std::to_string(posts++), {{"position", Vec3(x, At(x, z) + 0.75, z)}},
                                              Json::array({Renderer("Cylinder", Vec3(0.35, 1.5, 0.35),
                                                                    side < 0 ? Vec3(0.95, 0.5, 0.1) : Vec3(0.95, 0.95, 0.95))})));
                }
            }
            if (Listed(d_, "checkpoints", s)) {
                const double x = seg.ax, z = seg.az;
                children.push_back(Object("CheckPoint" + std::to_string(checkpoints++), Place(x, At(x, z) + 2, z, seg.Yaw()),
                                          Json::array({Trigger(Vec3(half_ * 2, 6, 3)),
                                                       {{"type", "fallDown"}, {"CheckPosition", true}, {"LastPosition", "Offroad/LastPoint"}}})));
            }
        }
        if (d_.contains("rocks")) {
            int n = 0;
            for (const Json& r : d_.at("rocks")) {
                const double x = r[0], z = r[1], size = r[2];
                ++n;
                children.push_back(Object("Rock" + std::to_string(n), Place(x, At(x, z) + size * 0.3, z, 23.0 * n, 6),
                                          Json::array({{{"type", "BoxCollider"}, {"size", Vec3(size, size * 0.8, size)}},
                                                       Renderer("Box", Vec3(size, size * 0.8, size), Vec3(0.5, 0.48, 0.45))})));
            }
        }
        if (d_.contains("workers")) {
            int n = 0;
            for (const Json& w : d_.at("workers")) {
                const Segment& seg = route_.at(w[0].get<size_t>());
                const double f = w[1], side = w[2];
                const double x = seg.X(f) + side * (half_ + 1) * seg.RightX(), z = seg.Z(f) + side * (half_ + 1) * seg.RightZ();
                Json worker = Object("Worker" + std::to_string(n++), Place(x, At(x, z), z, seg.Yaw() + 90),
                                     Json::array({Trigger(Vec3(1, 2, 1), Vec3(0, 1, 0)),
                                                  {{"type", "SinglePlayer"}, {"UseOffroadCameraTransition", false}}}));
                worker["children"] = Json::array(
                    {Object("Body", {{"position", Vec3(0, 0.8, 0)}}, Json::array({Renderer("Cylinder", Vec3(0.5, 1.6, 0.5), Vec3(1, 0.55, 0.05))})),
                     Object("Head", {{"position", Vec3(0, 1.8, 0)}}, Json::array({Renderer("Box", Vec3(0.3, 0.3, 0.3), Vec3(0.95, 0.8, 0.2))}))});
                children.push_back(worker);
            }
        }
        Json course = Object("Level" + std::to_string(index_), nullptr, Json::array());
        course["active"] = false;
        course["children"] = children;
        return course;
    }

    // No road runs through a fall zone: a truck on the course never sets one off.
    void CheckFallZones() const {
        for (size_t s = 0; s < route_.size(); ++s) {
            const Segment& seg = route_[s];
            for (double along = 0; along <= seg.Length(); along += 1.0) {
                const double f = along / seg.Length();
                for (double across : {-half_ + 1.5, 0.0, half_ - 1.5}) {
                    const double x = seg.X(f) + across * seg.RightX(), z = seg.Z(f) + across * seg.RightZ();
                    for (const Volume& v : falls_)
                        if (v.Contains(x, seg.H(f) + 1.0, z))
                            throw Error("segment " + std::to_string(s) + " runs through a fall zone at (" +
                                        std::to_string(static_cast<int>(x)) + ", " + std::to_string(static_cast<int>(z)) + ")");
                }
            }
        }
    }

    // The level page's picture: the map from above (north up), shaded by the ground's
    // slope, with the water, the track, the start (green) and the drop point (yellow).
    std::vector<uint8_t> Picture() const {
        std::vector<uint8_t> rgba(static_cast<size_t>(kPictureSize * kPictureSize * 4));
        const double scale = 2 * kRimStart / kPictureSize;  // m a pixel
        auto put = [&](int px, int py, double r, double g, double b) {
            if (px < 0 || py < 0 || px >= kPictureSize || py >= kPictureSize) return;
            const size_t i = static_cast<size_t>((py * kPictureSize + px) * 4);
            for (int k = 0; k < 3; ++k)
                rgba[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::lround(std::clamp(k == 0 ? r : k == 1 ? g : b, 0.0, 1.0) * 255));
            rgba[i + 3] = 255;
        };
        const Json c = Colour();
        for (int py = 0; py < kPictureSize; ++py) {
            for (int px = 0; px < kPictureSize; ++px) {
                const double x = -kRimStart + (px + 0.5) * scale, z = kRimStart - (py + 0.5) * scale;
                const double h = At(x, z);
                const double light = std::clamp(0.9 + (At(x - 3, z + 3) - h) * 0.12 + (h - 5) * 0.01, 0.45, 1.25);
                double road = 0, distance = 0;
                Road(x, z, road, distance);
                if (InWater(x, z, h))
                    put(px, py, 0.2, 0.42, 0.62);
                else if (distance < half_ - 1)
                    put(px, py, 0.8, 0.68, 0.47);
                else
                    put(px, py, c[0].get<double>() * light, c[1].get<double>() * light, c[2].get<double>() * light);
            }
        }
        auto dot = [&](double x, double z, double r, double g, double b) {
            const int px = static_cast<int>(std::floor((x + kRimStart) / scale));
            const int py = static_cast<int>(std::floor((kRimStart - z) / scale));
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if (dx * dx + dy * dy <= 9) put(px + dx, py + dy, r, g, b);
        };
        dot(route_.front().ax, route_.front().az, 0.2, 0.8, 0.3);
        dot(route_.back().bx, route_.back().bz, 1.0, 0.84, 0.2);
        return rgba;
    }

private:
    std::runtime_error Error(const std::string& what) const {
        return std::runtime_error("level " + std::to_string(index_) + ": " + what);
    }

    bool Sandy() const { return d_.contains("sand"); }

    // The ground's colour (its texture's tint): sandier where the level has sand.
    Json Colour() const {
        return Sandy() ? Vec3(0.92, 0.86, 0.72) : Vec3(0.78, 0.86, 0.66);
    }

    // Half the flat ground's width at (x, z): the track's, widened round the bends, where a
    // truck and its trailer swing wide.
    // A hairpin gets the most room.
    double FlatHalf(double x, double z) const {
        double widening = 0;
        for (size_t s = 1; s < route_.size(); ++s) {
            const Segment &in = route_[s - 1], &out = route_[s];
            const double turn = std::acos(std::clamp(((in.bx - in.ax) * (out.bx - out.ax) + (in.bz - in.az) * (out.bz - out.az)) /
                                                         (in.Length() * out.Length()),
                                                     -1.0, 1.0)) / kPi;  // 0 straight on, 1 back
            const double reach = kBendReach * (0.6 + turn);
            widening = std::max(widening, kBendWidening * (0.4 + 1.6 * turn) * Smooth(reach, reach * 0.4, std::hypot(x - out.ax, z - out.az)));
        }
        return half_ + widening;
    }

    // The ground as the description shapes it, before it is sampled into the grid.
    double Shape(double x, double z) const {
        double road = 0, distance = 0;
        Road(x, z, road, distance);
        const double flat = FlatHalf(x, z);
        // Away from the road the ground follows the road's heights round about and rises into
        // hills; far from every road it keeps to the nearer roads' heights.
        double sum = 0, weights = 0;
        for (const Segment& s : route_) {
            const double w = 1.0 / std::pow(s.Distance(x, z) * s.Distance(x, z) + 36.0, 2.0);
            sum += w * s.H(s.Along(x, z));
            weights += w;
        }
        const double hills = hills_ * (0.35 + 0.45 * Noise(x, z, 38, 7 + static_cast<int>(index_)) +
                                       0.2 * Noise(x, z, 13, 31 + static_cast<int>(index_)));
        double h = sum / weights + hills * Smooth(flat + 3, flat + 30, distance);
        for (size_t s = 0; s < route_.size(); ++s)
            if (Listed(d_, "ridges", s)) h = CutRidge(route_[s], x, z, h);
        // The track itself is level across, at the road's height, with banks to the ground.
        h = Lerp(road, h, Smooth(flat + 0.5, flat + 7, distance));
        for (size_t s = 0; s < route_.size(); ++s) {
            if (Listed(d_, "bridges", s)) h = CutRavine(route_[s], x, z, h);
            if (Listed(d_, "fords", s)) h = CutStream(route_[s], x, z, h);
        }
        return Lerp(h, kRimHeight, Smooth(kRimStart, kGroundHalf, std::max(std::fabs(x), std::fabs(z))));
    }

    // Valleys both sides of a ridge's road, closing again further out.
    double CutRidge(const Segment& s, double x, double z, double h) const {
        const double f = s.Along(x, z), across = std::fabs(s.Across(x, z));
        const double there = Smooth(-0.05, 0.1, f) * Smooth(1.05, 0.9, f);
        const double valley = s.H(f) - kRidgeDrop * Smooth(half_ + 1, half_ + 10, across) + 60.0 * Smooth(half_ + 25, half_ + 45, across);
        return h - there * std::max(0.0, h - valley);
    }

    // A ravine's width along the road: the middle of the segment, leaving a straight run onto
    // the deck after the bend before it.
    double SpanOf(const Segment& s) const {
        return std::min(s.Length() * 0.6, std::max(s.Length() - 2 * kBridgeRunUp, s.Length() * 0.4));
    }

    // 1 away from the other segments' tracks, 0 on them: a ravine or a stream never cuts
    // another part of the road.
    double Clear(const Segment& own, double x, double z) const {
        double clear = 1;
        for (const Segment& other : route_)
            if (&other != &own) clear = std::min(clear, Smooth(half_ + 1, half_ + 9, other.Distance(x, z)));
        return clear;
    }

    // A ravine across the middle of a bridge's segment.
    double CutRavine(const Segment& s, double x, double z, double h) const {
        const double along = (s.Along(x, z) - 0.5) * s.Length(), across = std::fabs(s.Across(x, z));
        const double span = SpanOf(s);
        const double depth = Smooth(span / 2 + 0.5, span / 2 - 3, std::fabs(along)) *
                             Smooth(half_ + kRavineReach + 6, half_ + kRavineReach, across);
        const double floor = s.H(0.5) - kRavineDepth;
        return h - depth * Clear(s, x, z) * std::max(0.0, h - floor);
    }

    // A stream across the middle of a ford's segment: shallow on the road, deep beside it.
    double CutStream(const Segment& s, double x, double z, double h) const {
        const double along = (s.Along(x, z) - 0.5) * s.Length(), across = std::fabs(s.Across(x, z));
        const double bed = s.H(0.5) - Lerp(kFordDepth, kStreamDepth, Smooth(half_, half_ + 3, across));
        const double depth = Smooth(kStreamHalfWidth, kStreamHalfWidth - 5, std::fabs(along)) * Smooth(75, 65, across);
        return h - depth * Clear(s, x, z) * std::max(0.0, h - bed);
    }

    bool InWater(double x, double z, double h) const {
        for (size_t s = 0; s < route_.size(); ++s) {
            const Segment& seg = route_[s];
            const double along = (seg.Along(x, z) - 0.5) * seg.Length();
            if (Listed(d_, "fords", s) && std::fabs(along) < kStreamHalfWidth && h < seg.H(0.5) - kWaterBelowRoad) return true;
            if (Listed(d_, "bridges", s) && std::fabs(along) < SpanOf(seg) / 2 && h < seg.H(0.5) - kRavineDepth + 1.5) return true;
        }
        return false;
    }

    // A fall zone (and its record for the check).
    Json Fall(const std::string& name, const Segment& s, double along, double across, double y, Json size) const {
        const double f = 0.5 + along / s.Length();
        const double x = s.X(f) + across * s.RightX(), z = s.Z(f) + across * s.RightZ();
        falls_.push_back({x, y, z, s.Yaw(), size[0].get<double>(), size[1].get<double>(), size[2].get<double>()});
        return Object(name, Place(x, y, z, s.Yaw()), Json::array({Trigger(std::move(size)), FallZone()}));
    }

    // The dirt track along the route, broken where it crosses a ravine.
    Json Track() const {
        Json strips = Json::array();
        std::vector<Json> points;
        auto flush = [&]() {
            if (points.size() >= 2) {
                Json strip = {{"type", "MeshRenderer"}, {"mesh", "RoadStrip"}, {"width", Round(half_ * 2 - 2)},
                              {"points", points}, {"color", Vec3(0.72, 0.58, 0.42)}, {"texture", "textures/sand.png"},
                              {"castShadows", false}};
                strips.push_back(Object("Strip" + std::to_string(strips.size()), nullptr, Json::array({strip})));
            }
            points.clear();
        };
        // The track runs on a little past the start and the drop point, under the truck's
        // length, so it does not end at the truck's wheels.
        auto point = [&](const Segment& seg, double f) {
            const double x = seg.X(f), z = seg.Z(f);
            points.push_back(Vec3(x, At(x, z) + 0.06, z));
        };
        point(route_.front(), -kTrackRunOn / route_.front().Length());
        for (size_t s = 0; s < route_.size(); ++s) {
            const Segment& seg = route_[s];
            const bool bridge = Listed(d_, "bridges", s);
            const double span = SpanOf(seg);
            const int steps = std::max(1, static_cast<int>(seg.Length() / 4));
            for (int i = s == 0 ? 0 : 1; i <= steps; ++i) {
                const double f = static_cast<double>(i) / steps;
                const double along = (f - 0.5) * seg.Length();
                if (bridge && std::fabs(along) < span / 2 + 1) {
                    flush();
                    continue;
                }
                point(seg, f);
            }
        }
        point(route_.back(), 1 + kTrackRunOn / route_.back().Length());
        flush();
        return Group("Track", strips);
    }

    // A narrow deck over the ravine, with low kerbs and two piers, and the fall zone in the
    // ravine and its water.
    Json Bridge(const Segment& seg, size_t index) const {
        const double span = SpanOf(seg), deck = span + 6;
        const double x = seg.X(0.5), z = seg.Z(0.5), y = seg.H(0.5);
        const double reach = half_ + kRavineReach + 4;
        Json parts = Json::array();
        parts.push_back(Object("Deck", {{"position", Vec3(0, -0.2, 0)}},
                               Json::array({{{"type", "BoxCollider"}, {"size", Vec3(kDeckWidth, 0.4, deck)}},
                                            Renderer("Box", Vec3(kDeckWidth, 0.4, deck), Vec3(0.55, 0.38, 0.22))})));
        for (int side : {-1, 1}) {
            parts.push_back(Object(side < 0 ? "KerbLeft" : "KerbRight", {{"position", Vec3(side * (kDeckWidth / 2 - 0.15), 0.15, 0)}},
                                   Json::array({{{"type", "BoxCollider"}, {"size", Vec3(0.3, 0.3, deck)}},
                                                Renderer("Box", Vec3(0.3, 0.3, deck), Vec3(0.4, 0.27, 0.16))})));
        }
        for (int pier : {-1, 1}) {
            const double f = pier * span / 6;
            parts.push_back(Object(pier < 0 ? "PierNear" : "PierFar", {{"position", Vec3(0, -kRavineDepth / 2, f)}},
                                   Json::array({Renderer("Cylinder", Vec3(1.0, kRavineDepth, 1.0), Vec3(0.45, 0.42, 0.4))})));
        }
        Json bridge = Object("Bridge" + std::to_string(index), Place(x, y, z, seg.Yaw(), seg.Pitch()), Json::array());
        bridge["children"] = parts;
        const double floor = y - kRavineDepth;
        Json ravine = Group("Ravine" + std::to_string(index),
                            Json::array({bridge,
                                         Fall("Fall", seg, 0, 0, floor + 2, Vec3(2 * reach, 6, span - 2)),
                                         Object("Water", Place(x, floor + 1.2, z, seg.Yaw()),
                                                Json::array({Renderer("Plane", Vec3(2 * reach, 1, span + 4), Vec3(0.18, 0.38, 0.58), false)}))}));
        return ravine;
    }

    // The water over the stream, which slows a truck driving through it, and the deep water
    // either side of the ford, a fall zone.
    Json Ford(const Segment& seg, size_t index) const {
        const double x = seg.X(0.5), z = seg.Z(0.5), y = seg.H(0.5);
        const double surface = y - kWaterBelowRoad;
        const double deepFrom = half_ + 3, deepWidth = 62;
        Json parts = Json::array();
        parts.push_back(Object("Water", Place(x, surface, z, seg.Yaw()),
                               Json::array({Renderer("Plane", Vec3(140, 1, 2 * kStreamHalfWidth + 4), Vec3(0.2, 0.42, 0.62), false),
                                            Trigger(Vec3(2 * (half_ + 3), 2.5, 2 * kStreamHalfWidth - 4), Vec3(0, -0.25, 0)),
                                            {{"type", "WaterDrag"}}})));
        const double deepY = y - kStreamDepth + 0.9;
        for (int side : {-1, 1})
            parts.push_back(Fall(side < 0 ? "DeepLeft" : "DeepRight", seg, 0, side * (deepFrom + deepWidth / 2), deepY,
                                 Vec3(deepWidth, 1.8, 2 * kStreamHalfWidth - 6)));
        return Group("Ford" + std::to_string(index), parts);
    }

    // Fall zones along the valley floors either side of a ridge.
    Json Ridge(const Segment& seg, size_t index) const {
        const double low = std::min(seg.ha, seg.hb) - kRidgeDrop, high = std::max(seg.ha, seg.hb) - kRidgeDrop;
        const double from = half_ + 10, width = 32;
        const double y = (low - 1 + high + 2.5) / 2, height = high + 2.5 - (low - 1);
        Json parts = Json::array();
        for (int side : {-1, 1})
            parts.push_back(Fall(side < 0 ? "ValleyLeft" : "ValleyRight", seg, 0, side * (from + width / 2), y,
                                 Vec3(width, height, seg.Length() * 0.8)));
        return Group("Ridge" + std::to_string(index), parts);
    }

    // Soft ground over the middle of a segment: a thin sheet that follows the ground, whose
    // material the wheels read for their grip.
    Json Patch(const Segment& seg, const std::string& name, const char* material, const char* texture, Json colour) const {
        constexpr double kCell = 2.0;
        const int columns = std::max(2, static_cast<int>((half_ * 2 - 1) / kCell) + 1);
        const int rows = std::max(2, static_cast<int>(seg.Length() * 0.6 / kCell) + 1);
        const double width = (columns - 1) * kCell, length = (rows - 1) * kCell;
        const double f0 = 0.5 - length / 2 / seg.Length();
        const double ox = seg.X(f0) - width / 2 * seg.RightX(), oz = seg.Z(f0) - width / 2 * seg.RightZ();
        const double oy = At(ox, oz);
        const double fx = (seg.bx - seg.ax) / seg.Length(), fz = (seg.bz - seg.az) / seg.Length();
        Json heights = Json::array();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const double x = ox + c * kCell * seg.RightX() + r * kCell * fx, z = oz + c * kCell * seg.RightZ() + r * kCell * fz;
                heights.push_back(Round(At(x, z) + 0.05 - oy));
            }
        Json look = Textured(Renderer("Heightfield", Vec3(width, 1, length), std::move(colour), false), texture, 4);
        Json patch = Object(name, Place(ox, oy, oz, seg.Yaw()),
                            Json::array({{{"type", "HeightfieldCollider"}, {"columns", columns}, {"rows", rows}, {"cellSize", kCell},
                                          {"heights", heights}, {"sharedMaterial", {{"name", material}}}}}));
        patch["children"] = Json::array({Object("Look", {{"position", Vec3(width / 2, 0, length / 2)}}, Json::array({look, Look("Offroad/Ground" + std::to_string(index_) + "/" + name)}))});
        return patch;
    }

    // Trees on the ground beside the course, kept off the track, the water and the ravines.
    Json Trees() const {
        Json trees = Json::array();
        constexpr double kSpacing = 17.0;
        for (double gz = -kRimStart; gz <= kRimStart; gz += kSpacing) {
            for (double gx = -kRimStart; gx <= kRimStart; gx += kSpacing) {
                const int ix = static_cast<int>(std::lround(gx)), iz = static_cast<int>(std::lround(gz));
                if (Hash(ix, iz, 101 + static_cast<int>(index_)) < 0.2) continue;
                const double x = gx + 6 * Hash(ix, iz, 202), z = gz + 6 * Hash(ix, iz, 303);
                double road = 0, distance = 0;
                Road(x, z, road, distance);
                const double h = At(x, z);
                if (distance < half_ + 8 || h < road - 2.5 || std::fabs(x) > kRimStart || std::fabs(z) > kRimStart) continue;
                const double scale = 0.8 + 0.3 * Hash(ix, iz, 404);
                Json place = Place(x, h - 0.1, z, 90 * Hash(ix, iz, 505));
                place["scale"] = Vec3(scale, scale, scale);
                trees.push_back({{"name", "Tree" + std::to_string(trees.size())}, {"prefab", "prefabs/offroad/Tree.json"},
                                 {"transform", place}});
            }
        }
        return Group("Trees", trees);
    }

    const Json& d_;
    size_t index_;
    std::vector<Segment> route_;
    double half_ = 5, hills_ = 0;
    std::vector<double> grid_;
    mutable std::vector<Volume> falls_;
};

class Generator {
public:
    explicit Generator(const Json& description) : d_(description) {
        for (size_t i = 0; i < Levels().size(); ++i) levels_.emplace_back(Levels()[i], i);
    }

    std::string Text() const {
        Json root = Object("Offroad", nullptr, Json::array({Manager()}));
        root["children"] = Json::array({FarHills(), MapEdge(), Object("LastPoint", nullptr, Json::array()), Roads()});
        for (const Level& level : levels_) root["children"].push_back(level.Ground());
        for (const Level& level : levels_) root["children"].push_back(level.Course());
        for (const Level& level : levels_) level.CheckFallZones();
        std::string text = "// The offroad courses of PlayTwo: generated by tools/offroadgen from offroad/levels.json.\n";
        Write(Json{{"root", root}}, 0, text);
        return text + "\n";
    }

    size_t Count() const { return levels_.size(); }
    std::vector<uint8_t> Picture(size_t level) const { return levels_[level].Picture(); }

private:
    const Json& Levels() const { return d_.at("levels"); }

    // Hills round the map out to the fog, drawn only: their grid sinks under the levels'
    // ground and meets its rim at the map's edge.
    Json FarHills() const {
        Json heights = Json::array();
        for (int r = 0; r < kFarColumns; ++r) {
            for (int c = 0; c < kFarColumns; ++c) {
                const double x = -kFarHalf + c * kFarCell, z = -kFarHalf + r * kFarCell;
                const double out = std::max(std::fabs(x), std::fabs(z));
                double h = kFarHidden;
                if (out >= kGroundHalf) {
                    const double rise = (out - kGroundHalf) / (kFarHalf - kGroundHalf);
                    h = kRimHeight + rise * (90 + 70 * Noise(x, z, 160, 3)) + 12 * rise * Noise(x, z, 70, 5);
                }
                heights.push_back(Round(std::max(h, out >= kGroundHalf ? kRimHeight - 4 : kFarHidden), 0.1));
            }
        }
        Json look = Textured(Renderer("Heightfield", Vec3(2 * kFarHalf, 1, 2 * kFarHalf), Vec3(0.7, 0.8, 0.6), false),
                             "textures/grass.png", 40);
        look["columns"] = kFarColumns;
        look["heights"] = heights;
        return Object("FarHills", nullptr, Json::array({look}));
    }

    // Fall zones just past each edge of the ground and under it: no drive leaves the map
    // without a fall page.
    Json MapEdge() const {
        const double reach = 2 * kGroundHalf + 80, edge = kGroundHalf + 12;
        Json zones = Json::array();
        auto zone = [&](const std::string& name, double x, double y, double z, Json box) {
            zones.push_back(Object(name, {{"position", Vec3(x, y, z)}}, Json::array({Trigger(std::move(box)), FallZone()})));
        };
        zone("North", 0, 20, edge, Vec3(reach, 100, 20));
        zone("South", 0, 20, -edge, Vec3(reach, 100, 20));
        zone("East", edge, 20, 0, Vec3(20, 100, reach));
        zone("West", -edge, 20, 0, Vec3(20, 100, reach));
        zone("Below", 0, -40, 0, Vec3(reach, 20, reach));
        return Group("FallZones", zones);
    }

    Json Roads() const {
        Json nodes = Json::array(), edges = Json::array(), routes = Json::array();
        for (size_t level = 0; level < levels_.size(); ++level) {
            const std::vector<Segment>& route = levels_[level].Route();
            Json routeNodes = Json::array();
            for (size_t i = 0; i <= route.size(); ++i) {
                const int index = static_cast<int>(nodes.size());
                const double x = i < route.size() ? route[i].ax : route.back().bx;
                const double z = i < route.size() ? route[i].az : route.back().bz;
                nodes.push_back(Vec3(x, levels_[level].At(x, z), z));
                if (i > 0) {
                    edges.push_back(index - 1);
                    edges.push_back(index);
                }
                routeNodes.push_back(index);
            }
            routes.push_back({{"name", "level " + std::to_string(level)}, {"length", Round(levels_[level].RouteLength(), 0.1)},
                              {"nodes", routeNodes}});
        }
        // The courses' routes run along their centre lines.
        return Object("RoadNetwork", nullptr,
                      Json::array({{{"type", "RoadNetwork"}, {"width", 8}, {"laneOffset", 0}, {"nodes", nodes},
                                    {"edges", edges}, {"routes", routes}}}));
    }

    Json Manager() const {
        Json table = Json::array(), courses = Json::array(), grounds = Json::array(), spawns = Json::array();
        for (size_t i = 0; i < levels_.size(); ++i) {
            const Level& level = levels_[i];
            const Json& l = level.Description();
            const Segment& first = level.Route().front();
            const Segment& last = level.Route().back();
            char distance[32];
            std::snprintf(distance, sizeof distance, "%.1f km", level.RouteLength() / 1000.0);
            const int cash = 300 + 100 * static_cast<int>(i);
            table.push_back({{"PickPoint", Pose(first.ax, level.At(first.ax, first.az) + 0.03, first.az, first.Yaw())},
                             {"DropPoint", Pose(last.bx, level.At(last.bx, last.bz) + 0.03, last.bz, last.Yaw())},
                             {"Cash", cash},
                             {"Timer", l.at("timeLimit")},
                             {"TimeBonus", 0},
                             {"HealthBonus", d_.at("healthBonus")},
                             {"TrailerNumber", l.at("trailer")},
                             {"Distance", distance}});
            courses.push_back("Offroad/Level" + std::to_string(i));
            grounds.push_back("Offroad/Ground" + std::to_string(i));
            spawns.push_back("Offroad/Level" + std::to_string(i) + "/Spawn");
        }
        return {{"type", "OffroadManager"}, {"LDetail", table}, {"ActivateLevel", courses}, {"LevelGround", grounds},
                {"LevelSpawn", spawns}, {"LastPoint", "Offroad/LastPoint"}, {"HealthBonus", d_.at("healthBonus")}};
    }

    const Json& d_;
    std::vector<Level> levels_;
};

std::string PictureName(size_t level) {
    return "ui/menu/levels/level_" + std::to_string(level) + ".png";
}

}  // namespace

int main(int argc, char** argv) {
    return tools::RunGenerator(argc, argv, "offroadgen", "offroad/levels.json", [](const std::filesystem::path& content) {
        const Json description = Json::parse(tools::ReadAll(content / "offroad" / "levels.json"));
        const Generator generator(description);
        tools::FileSet files{{"prefabs/offroad/Courses.json", generator.Text()}};
        for (size_t i = 0; i < generator.Count(); ++i) {
            std::string png = eng::EncodePng(kPictureSize, kPictureSize, generator.Picture(i));
            if (png.empty()) throw std::runtime_error("cannot draw level " + std::to_string(i) + "'s picture");
            files[PictureName(i)] = std::move(png);
        }
        return files;
    });
}
