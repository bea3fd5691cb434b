// offroadgen: writes the offroad courses of "PlayTwo" from their description.
//
//   offroadgen CONTENT_DIR          reads CONTENT_DIR/offroad/levels.json, writes
//                                   CONTENT_DIR/prefabs/offroad/Courses.json
//   offroadgen --check CONTENT_DIR  compares it with what is there; exit status 1 if it differs
//
// The prefab holds the ground, the fall zones round the map's edge, one course a level (marker
// posts, ravines with their bridge decks, rocks, mud, workers, checkpoints, hidden until the
// level is played), the respawn marker, a road network with each level's route ("level N") and
// the OffroadManager's level table. The generated file is checked in.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GeneratedFiles.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr double kPi = 3.14159265358979;
constexpr double kPostSpacing = 14.0;   // m between marker posts along a side
constexpr double kDeckWidth = 5.0;      // m, a bridge deck
constexpr double kRavineWidth = 10.0;   // m each side of a deck
constexpr double kSlack = 30.0;         // s added to a careful drive's time
constexpr double kSpawnDrop = 1.0;      // m above the ground the truck is let down from at a start
constexpr double kMapEdgeRise = 40.0;   // m, the height of the fall zones round the map

struct Terrain {
    int columns = 0;
    double cell = 0, cornerX = 0, cornerZ = 0;
    std::vector<double> heights;

    // Height of the ground at (x, z), between the grid's points.
    double At(double x, double z) const {
        const double gx = std::clamp((x - cornerX) / cell, 0.0, columns - 1.0);
        const double gz = std::clamp((z - cornerZ) / cell, 0.0, columns - 1.0);
        const int ix = std::min(static_cast<int>(gx), columns - 2), iz = std::min(static_cast<int>(gz), columns - 2);
        const double fx = gx - ix, fz = gz - iz;
        auto h = [&](int cx, int cz) { return heights[static_cast<size_t>(cz * columns + cx)]; };
        return (h(ix, iz) * (1 - fx) + h(ix + 1, iz) * fx) * (1 - fz) + (h(ix, iz + 1) * (1 - fx) + h(ix + 1, iz + 1) * fx) * fz;
    }
    double Size() const { return cell * (columns - 1); }
};

double Round(double v, double step = 0.01) {
    const double r = std::round(v / step) / (1.0 / step);
    return r == 0.0 ? 0.0 : r;  // no "-0"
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

// Short parts on one line, so that the file stays readable and diffs well.
bool Flat(const Json& j) {
    if (!j.is_structured()) return true;
    if (j.size() > 12 && j.is_array()) return false;
    for (const Json& v : j)
        if (v.is_object() || (v.is_array() && !Flat(v))) return false;
    return true;
}

void Write(const Json& j, int indent, std::string& out) {
    if (Flat(j)) {
        out += j.dump();
        return;
    }
    const std::string pad(static_cast<size_t>(indent + 2), ' ');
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

Json Renderer(const char* mesh, Json size, Json color) {
    return {{"type", "MeshRenderer"}, {"mesh", mesh}, {"size", std::move(size)}, {"color", std::move(color)}};
}

Json Trigger(Json size) {
    return {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", std::move(size)}};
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

struct Segment {
    double ax, az, bx, bz;
    double Length() const { return std::hypot(bx - ax, bz - az); }
    double Yaw() const { return std::atan2(bx - ax, bz - az) * 180.0 / kPi; }  // degrees, from +z
    double X(double f) const { return ax + (bx - ax) * f; }
    double Z(double f) const { return az + (bz - az) * f; }
    // Unit right of the direction of travel (+x right of +z).
    double RightX() const { return (bz - az) / Length(); }
    double RightZ() const { return -(bx - ax) / Length(); }
};

class Generator {
public:
    explicit Generator(const Json& description) : d_(description) {
        const Json& t = d_.at("terrain");
        terrain_.columns = t.at("columns");
        terrain_.cell = t.at("cellSize");
        terrain_.cornerX = t.at("corner")[0];
        terrain_.cornerZ = t.at("corner")[1];
        terrain_.heights = t.at("heights").get<std::vector<double>>();
        if (terrain_.columns < 2 || terrain_.heights.size() != static_cast<size_t>(terrain_.columns * terrain_.columns))
            throw std::runtime_error("terrain: heights must be columns x columns");
    }

    std::string Text() {
        Json root = Object("Offroad", nullptr, Json::array({Manager()}));
        root["children"] = Json::array({Ground(), MapEdge(), Object("LastPoint", nullptr, Json::array()), Roads()});
        for (size_t i = 0; i < Levels().size(); ++i) root["children"].push_back(Course(i));
        std::string text = "// The offroad courses of PlayTwo: generated by tools/offroadgen from offroad/levels.json.\n";
        Write(Json{{"root", root}}, 0, text);
        return text + "\n";
    }

private:
    const Json& Levels() const { return d_.at("levels"); }

    std::vector<Segment> Route(size_t level) const {
        const Json& points = Levels()[level].at("route");
        if (points.size() < 2) throw std::runtime_error("level " + std::to_string(level) + ": a route needs two points");
        std::vector<Segment> route;
        for (size_t i = 1; i < points.size(); ++i)
            route.push_back({points[i - 1][0], points[i - 1][1], points[i][0], points[i][1]});
        return route;
    }

    double RouteLength(size_t level) const {
        double length = 0;
        for (const Segment& s : Route(level)) length += s.Length();
        return length;
    }

    Json Ground() const {
        Json heights = Json::array();
        for (double h : terrain_.heights) heights.push_back(Round(h));
        const double size = terrain_.Size();
        Json ground = Object("Ground", {{"position", Vec3(terrain_.cornerX, 0, terrain_.cornerZ)}},
                             Json::array({{{"type", "HeightfieldCollider"}, {"columns", terrain_.columns},
                                           {"rows", terrain_.columns}, {"cellSize", terrain_.cell}, {"heights", heights}}}));
        Json surface = Object("Surface", {{"position", Vec3(terrain_.cornerX + size / 2, 0, terrain_.cornerZ + size / 2)}},
                              Json::array({{{"type", "MeshRenderer"}, {"mesh", "Heightfield"}, {"columns", terrain_.columns},
                                            {"size", Vec3(size, 1, size)}, {"color", Vec3(0.52, 0.45, 0.3)},
                                            {"heights", heights}}}));
        return Group("Terrain", Json::array({ground, surface}));
    }

    // Fall zones just past each edge of the ground and under it: no drive leaves the map
    // without a fall page.
    Json MapEdge() const {
        const double size = terrain_.Size(), cx = terrain_.cornerX + size / 2, cz = terrain_.cornerZ + size / 2;
        const double reach = size + 80;
        Json zones = Json::array();
        auto zone = [&](const std::string& name, double x, double y, double z, Json box) {
            zones.push_back(Object(name, {{"position", Vec3(x, y, z)}},
                                   Json::array({Trigger(std::move(box)), {{"type", "fallDown"}, {"FallDown", true}}})));
        };
        zone("North", cx, 0, cz + size / 2 + 12, Vec3(reach, kMapEdgeRise, 20));
        zone("South", cx, 0, cz - size / 2 - 12, Vec3(reach, kMapEdgeRise, 20));
        zone("East", cx + size / 2 + 12, 0, cz, Vec3(20, kMapEdgeRise, reach));
        zone("West", cx - size / 2 - 12, 0, cz, Vec3(20, kMapEdgeRise, reach));
        zone("Below", cx, -30, cz, Vec3(reach, 20, reach));
        return Group("FallZones", zones);
    }

    Json Roads() const {
        Json nodes = Json::array(), edges = Json::array(), routes = Json::array();
        for (size_t level = 0; level < Levels().size(); ++level) {
            const Json& points = Levels()[level].at("route");
            Json routeNodes = Json::array();
            for (size_t i = 0; i < points.size(); ++i) {
                const int index = static_cast<int>(nodes.size());
                nodes.push_back(Vec3(points[i][0], 0, points[i][1]));
                if (i > 0) {
                    edges.push_back(index - 1);
                    edges.push_back(index);
                }
                routeNodes.push_back(index);
            }
            routes.push_back({{"name", "level " + std::to_string(level)}, {"length", Round(RouteLength(level), 1)},
                              {"nodes", routeNodes}});
        }
        // The courses' routes run along their centre lines.
        return Object("RoadNetwork", nullptr,
                      Json::array({{{"type", "RoadNetwork"}, {"width", 8}, {"laneOffset", 0}, {"nodes", nodes},
                                    {"edges", edges}, {"routes", routes}}}));
    }

    double TimeLimit(size_t level) const {
        const double speed = Levels()[level].at("speed");
        return std::ceil((RouteLength(level) / speed + kSlack) / 10.0) * 10.0;
    }

    Json Manager() const {
        Json table = Json::array(), courses = Json::array(), spawns = Json::array();
        for (size_t level = 0; level < Levels().size(); ++level) {
            const Json& l = Levels()[level];
            const std::vector<Segment> route = Route(level);
            const Segment& first = route.front();
            const Segment& last = route.back();
            const double length = RouteLength(level);
            char distance[32];
            std::snprintf(distance, sizeof distance, "%.1f km", length / 1000.0);
            const int cash = 300 + 100 * static_cast<int>(level);
            table.push_back({{"PickPoint", Pose(first.ax, terrain_.At(first.ax, first.az) + 0.03, first.az, first.Yaw())},
                             {"DropPoint", Pose(last.bx, terrain_.At(last.bx, last.bz) + 0.03, last.bz, last.Yaw())},
                             {"Cash", cash},
                             {"Timer", TimeLimit(level)},
                             {"TimeBonus", 0},
                             {"HealthBonus", d_.at("healthBonus")},
                             {"TrailerNumber", l.at("trailer")},
                             {"Distance", distance}});
            const std::string course = "Offroad/Level" + std::to_string(level);
            courses.push_back(course);
            spawns.push_back(course + "/Spawn");
        }
        return {{"type", "OffroadManager"}, {"LDetail", table}, {"ActivateLevel", courses}, {"LevelSpawn", spawns},
                {"LastPoint", "Offroad/LastPoint"}, {"HealthBonus", d_.at("healthBonus")}};
    }

    bool Listed(const Json& level, const char* key, size_t value) const {
        if (!level.contains(key)) return false;
        for (const Json& v : level.at(key))
            if (v.get<size_t>() == value) return true;
        return false;
    }

    Json Course(size_t level) const {
        const Json& l = Levels()[level];
        const std::vector<Segment> route = Route(level);
        const double half = l.at("width").get<double>() / 2;
        Json children = Json::array();
        const Segment& first = route.front();
        children.push_back(Object("Spawn", Place(first.ax, terrain_.At(first.ax, first.az) + kSpawnDrop, first.az, first.Yaw()),
                                  Json::array()));
        int posts = 0, checkpoints = 0;
        for (size_t s = 0; s < route.size(); ++s) {
            const Segment& seg = route[s];
            const bool bridge = Listed(l, "bridges", s);
            const int count = std::max(1, static_cast<int>(seg.Length() / kPostSpacing));
            for (int i = 0; i < count; ++i) {
                const double f = (i + 0.5) / count;
                for (int side : {-1, 1}) {
                    const double x = seg.X(f) + side * half * seg.RightX(), z = seg.Z(f) + side * half * seg.RightZ();
                    children.push_back(Object("Post" + std::to_string(posts++), {{"position", Vec3(x, terrain_.At(x, z) + 0.75, z)}},
                                              Json::array({Renderer("Cylinder", Vec3(0.35, 1.5, 0.35),
                                                                    side < 0 ? Vec3(0.95, 0.5, 0.1) : Vec3(0.95, 0.95, 0.95))})));
                }
            }
            if (bridge) children.push_back(Bridge(seg, s));
            if (Listed(l, "mud", s)) {
                const double x = seg.X(0.5), z = seg.Z(0.5);
                children.push_back(Object("Mud" + std::to_string(s), Place(x, terrain_.At(x, z) + 0.04, z, seg.Yaw()),
                                          Json::array({Renderer("Box", Vec3(half * 2 - 1, 0.04, seg.Length() * 0.6),
                                                                Vec3(0.33, 0.25, 0.16))})));
            }
            if (Listed(l, "checkpoints", s)) {
                const double x = seg.ax, z = seg.az;
                children.push_back(Object("CheckPoint" + std::to_string(checkpoints++),
                                          Place(x, terrain_.At(x, z) + 2, z, seg.Yaw()),
                                          Json::array({Trigger(Vec3(half * 2, 6, 3)),
                                                       {{"type", "fallDown"}, {"CheckPosition", true}, {"LastPosition", "Offroad/LastPoint"}}})));
            }
        }
        if (l.contains("rocks")) {
            int n = 0;
            for (const Json& r : l.at("rocks")) {
                const double x = r[0], z = r[1], size = r[2];
                ++n;
                children.push_back(Object("Rock" + std::to_string(n), Place(x, terrain_.At(x, z) + size * 0.35, z, 23.0 * n, 6),
                                          Json::array({{{"type", "BoxCollider"}, {"size", Vec3(size, size * 0.8, size)}},
                                                       Renderer("Box", Vec3(size, size * 0.8, size), Vec3(0.5, 0.48, 0.45))})));
            }
        }
        if (l.contains("workers")) {
            int n = 0;
            for (const Json& w : l.at("workers")) {
                const Segment& seg = route.at(w[0].get<size_t>());
                const double f = w[1], side = w[2];
                const double x = seg.X(f) + side * (half - 1.2) * seg.RightX(), z = seg.Z(f) + side * (half - 1.2) * seg.RightZ();
                Json worker = Object("Worker" + std::to_string(n++), Place(x, terrain_.At(x, z), z, seg.Yaw() + 90),
                                     Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", Vec3(0, 1, 0)},
                                                   {"size", Vec3(1, 2, 1)}},
                                                  {{"type", "SinglePlayer"}, {"UseOffroadCameraTransition", false}}}));
                worker["children"] = Json::array(
                    {Object("Body", {{"position", Vec3(0, 0.8, 0)}}, Json::array({Renderer("Cylinder", Vec3(0.5, 1.6, 0.5), Vec3(1, 0.55, 0.05))})),
                     Object("Head", {{"position", Vec3(0, 1.8, 0)}}, Json::array({Renderer("Box", Vec3(0.3, 0.3, 0.3), Vec3(0.95, 0.8, 0.2))}))});
                children.push_back(worker);
            }
        }
        Json course = Object("Level" + std::to_string(level), nullptr, Json::array());
        course["active"] = false;
        course["children"] = children;
        return course;
    }

    // A ravine across the middle of the segment (a fall zone each side of the deck, water in
    // it) and a narrow deck over it.
    Json Bridge(const Segment& seg, size_t index) const {
        const double x = seg.X(0.5), z = seg.Z(0.5), span = seg.Length() * 0.6;
        const double ya = terrain_.At(seg.X(0.2), seg.Z(0.2)), yb = terrain_.At(seg.X(0.8), seg.Z(0.8));
        const double pitch = -std::atan2(yb - ya, span) * 180.0 / kPi;
        const double y = (ya + yb) / 2;
        Json parts = Json::array();
        parts.push_back(Object("Deck", {{"position", Vec3(0, 0.1, 0)}},
                               Json::array({{{"type", "BoxCollider"}, {"size", Vec3(kDeckWidth, 0.3, span)}},
                                            Renderer("Box", Vec3(kDeckWidth, 0.3, span), Vec3(0.55, 0.38, 0.22))})));
        for (int side : {-1, 1}) {
            const double offset = side * (kDeckWidth / 2 + 1 + kRavineWidth / 2);
            const std::string name = side < 0 ? "RavineLeft" : "RavineRight";
            Json ravine = Object(name, {{"position", Vec3(offset, 0, 0)}},
                                 Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", Vec3(0, 1, 0)},
                                               {"size", Vec3(kRavineWidth, 6, span)}},
                                              {{"type", "fallDown"}, {"FallDown", true}},
                                              Renderer("Box", Vec3(kRavineWidth + 2, 0.05, span), Vec3(0.16, 0.32, 0.5))}));
            parts.push_back(ravine);
        }
        Json bridge = Object("Bridge" + std::to_string(index), Place(x, y, z, seg.Yaw(), pitch), Json::array());
        bridge["children"] = parts;
        return bridge;
    }

    const Json& d_;
    Terrain terrain_;
};

}  // namespace

int main(int argc, char** argv) {
    return tools::RunGenerator(argc, argv, "offroadgen", "offroad/levels.json", [](const std::filesystem::path& content) {
        const Json description = Json::parse(tools::ReadAll(content / "offroad" / "levels.json"));
        return tools::FileSet{{"prefabs/offroad/Courses.json", Generator(description).Text()}};
    });
}
