#include "CityWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

#include "JsonText.h"
#include "RoadGraph.h"

namespace citygen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// splitmix64: the same numbers on every machine, so the files only change with the description.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
    bool Chance(double p) { return Uniform(0, 1) < p; }

private:
    uint64_t state_;
};

// Colours as "#RRGGBB", scaled (a darker roof, a paler line).
std::string Shade(const std::string& hex, double factor) {
    unsigned r = 0, g = 0, b = 0;
    if (std::sscanf(hex.c_str(), "#%02x%02x%02x", &r, &g, &b) != 3) throw std::runtime_error("bad colour " + hex);
    auto scale = [&](unsigned c) { return static_cast<unsigned>(std::clamp(std::lround(c * factor), 0L, 255L)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", scale(r), scale(g), scale(b));
    return text;
}

const char* const kGround = "#5E7A4A";
// Textured surfaces take their colour from the picture, tinted white (or a little darker).
const char* const kPlain = "#FFFFFF";
const char* const kPadColour = "#F2B705";
const char* const kPickUpColour = "#3389F0";
// m, a side of the cells the scenery is merged by: a town fits in one, and the camera's far
// plane (750 m) still drops the far cells.
constexpr double kBatchCell = 500;
constexpr double kCouplerReach = 6.25;  // m from a parked trailer to the middle of its coupling volume

std::string Box(double sx, double sy, double sz, const std::string& colour) {
    return Fields().Text("type", "MeshRenderer").Text("mesh", "Box").Add("size", Vec({sx, sy, sz})).Text("color", colour).Object();
}
// Flat on the ground: drawn, but left out of the sun's shadow map, which it would fill
// without casting any shadow worth seeing.
std::string Flat(double sx, double sy, double sz, const std::string& colour) {
    return Fields()
        .Text("type", "MeshRenderer")
        .Text("mesh", "Box")
        .Add("size", Vec({sx, sy, sz}))
        .Text("color", colour)
        .Add("castShadows", "false")
        .Object();
}
// A box with a picture laid over it, one repeat every `across` x `up` metres (textures/,
// painted by tools/texturegen); flat ones cast no shadow.
std::string Textured(double sx, double sy, double sz, const std::string& colour, const std::string& texture, double across, double up,
                     bool flat = false) {
    Fields f;
    f.Text("type", "MeshRenderer").Text("mesh", "Box").Add("size", Vec({sx, sy, sz})).Text("color", colour);
    f.Text("texture", texture).Add("textureScale", Vec({across, up}));
    if (flat) f.Add("castShadows", "false");
    return f.Object();
}
// An art-kit model (content/models/), scaled evenly.
std::string Model(const std::string& file, double scale) {
    return Fields().Text("type", "MeshRenderer").Text("mesh", "Model").Text("model", file).Add("size", Vec({scale, scale, scale})).Object();
}
// An art-kit model stretched to a size and tinted (a unit gable made a house's roof).
std::string Model(const std::string& file, double sx, double sy, double sz, const std::string& colour) {
    return Fields()
        .Text("type", "MeshRenderer")
        .Text("mesh", "Model")
        .Text("model", file)
        .Add("size", Vec({sx, sy, sz}))
        .Text("color", colour)
        .Object();
}
std::string FlatCylinder(double across, double high, const std::string& colour, int segments, const std::string& texture = "") {
    Fields f;
    f.Text("type", "MeshRenderer").Text("mesh", "Cylinder").Add("size", Vec({across, high, across})).Text("color", colour);
    f.Add("segments", std::to_string(segments)).Add("castShadows", "false");
    if (!texture.empty()) f.Text("texture", texture).Add("textureScale", Vec({8, 8}));
    return f.Object();
}
std::string Collider(double sx, double sy, double sz) {
    return Fields().Text("type", "BoxCollider").Add("size", Vec({sx, sy, sz})).Object();
}
// The place's icon on the minimap.
std::string MapIcon(const char* label, const char* colour) {
    return Fields().Text("type", "MapItem").Text("label", label).Text("color", colour).Object();
}
std::string Batch(double cell) {
    return Fields().Text("type", "StaticBatch").Add("cellSize", Num(cell)).Object();
}

struct Rect {
    double x0, z0, x1, z1;
    bool Contains(double x, double z, double margin) const {
        return x > x0 - margin && x < x1 + margin && z > z0 - margin && z < z1 + margin;
    }
};

class Writer {
public:
    // The buildings' details draw from a stream of their own, so the rest of the city (trees,
    // cliffs) stays where the main stream puts it.
    explicit Writer(const Description& d) : d_(d), random_(d.seed), detail_(d.seed ^ 0xB01D1265ull) {}

    std::map<std::string, std::string> Files() {
        BuildGraph();
        SceneObject city;
        city.name = "City";
        city.children.push_back(Ground());
        city.children.push_back(Cliffs());
        city.children.push_back(Roads());
        city.children.push_back(Blocks());
        city.children.push_back(Scenery());
        city.children.push_back(Patches());
        if (d_.speedSignOffset > 0) city.children.push_back(SpeedSigns());
        city.children.push_back(Places());
        city.children.push_back(Network());
        const std::string source = "tools/citygen from city/city.json";
        std::map<std::string, std::string> files;
        files["prefabs/city/World.json"] =
            "// The city's world: generated by " + source + ". Do not edit: change the description and run\n"
            "// citygen (the test citygen.files_up_to_date fails while the two disagree).\n{ \"root\":\n" +
            Write(city, 2) + "\n}\n";
        if (!d_.traffic.empty())
            files["prefabs/city/Traffic.json"] =
                "// The city's AI traffic: generated by " + source + ". Its routes' waypoints, the cars on them\n"
                "// (prefabs/traffic/) and the brake zones at junctions and bends. Do not edit.\n{ \"root\":\n" +
                Write(Traffic(), 2) + "\n}\n";
        files["prefabs/city/Jobs.json"] =
            "// The job catalogue of the four cities: generated by " + source + ", with each job's\n"
            "// time limit from the length of its drive (the road network's route \"job N\", N = 5 x city + job).\n{ \"root\":\n" +
            Write(Catalogue(), 2) + "\n}\n";
        return files;
    }

private:
    // ---- The road graph: every city's street grid, the highways, then the places.
    void BuildGraph() {
        for (size_t c = 0; c < d_.cities.size(); ++c) {
            const City& city = d_.cities[c];
            const int ci = static_cast<int>(c);
            for (int i = 0; i < city.columns; ++i)
                for (int j = 0; j < city.rows; ++j) graph_.AddNode(CornerName(ci, i, j), CornerX(city, i), CornerZ(city, j));
            for (int i = 0; i < city.columns; ++i)
                for (int j = 0; j < city.rows; ++j) {
                    const int here = graph_.Find(CornerName(ci, i, j));
                    if (i + 1 < city.columns) graph_.AddEdge(here, graph_.Find(CornerName(ci, i + 1, j)), false);
                    if (j + 1 < city.rows) graph_.AddEdge(here, graph_.Find(CornerName(ci, i, j + 1)), false);
                }
            const double hx = (city.columns - 1) * city.spacing / 2, hz = (city.rows - 1) * city.spacing / 2;
            cityRects_.push_back({city.centre.x - hx, city.centre.z - hz, city.centre.x + hx, city.centre.z + hz});
        }
        for (const auto& [name, at] : d_.junctions) graph_.AddNode(name, at.x, at.z);
        for (size_t h = 0; h < d_.highways.size(); ++h) {
            int previous = -1;
            for (size_t p = 0; p < d_.highways[h].size(); ++p) {
                const HighwayPoint& point = d_.highways[h][p];
                int node;
                if (const auto* corner = std::get_if<std::string>(&point)) {
                    node = graph_.Find(*corner);
                    if (node < 0) throw std::runtime_error("highway " + std::to_string(h) + ": no corner or junction " + *corner);
                } else {
                    const Point2& at = std::get<Point2>(point);
                    node = graph_.AddNode("h" + std::to_string(h) + "." + std::to_string(p), at.x, at.z);
                }
                if (previous >= 0) graph_.AddEdge(previous, node, true);
                previous = node;
            }
        }
        for (size_t c = 0; c < d_.places.size(); ++c) {
            const CityPlaces& p = d_.places[c];
            const std::string prefix = "c" + std::to_string(c);
            CityMarks marks;
            marks.spawn = graph_.Mark(p.spawn, prefix + ".spawn");
            marks.job = graph_.Mark(p.job, prefix + ".job");
            marks.pickUp = graph_.Mark(p.pickUp, prefix + ".pickUp");
            marks.gate = graph_.Mark(p.gate, prefix + ".gate");
            for (size_t k = 0; k < p.drops.size(); ++k) marks.drops.push_back(graph_.Mark(p.drops[k], prefix + ".drop" + std::to_string(k)));
            marks_.push_back(marks);
        }
        graph_.Resolve();
    }
    static double CornerX(const City& c, int i) { return c.centre.x + (i - (c.columns - 1) / 2.0) * c.spacing; }
    static double CornerZ(const City& c, int j) { return c.centre.z + (j - (c.rows - 1) / 2.0) * c.spacing; }

    // ---- The ground: one flat slab under the land and well past the cliffs.
    SceneObject Ground() const {
        const double margin = 300;
        const double sx = d_.landMax.x - d_.landMin.x + 2 * margin, sz = d_.landMax.z - d_.landMin.z + 2 * margin;
        SceneObject ground;
        ground.name = "Ground";
        ground.At((d_.landMin.x + d_.landMax.x) / 2, -0.5, (d_.landMin.z + d_.landMax.z) / 2);
        // Plain: the ground fills half of every view, and a texture look-up on each of its
        // pixels would cost a software renderer dear; the lawns and fields are textured.
        ground.components = {Collider(sx, 1, sz), Flat(sx, 1, sz, kGround)};
        return ground;
    }

    // ---- The edge of the world: rock cliffs all round, and walls behind them that nothing crosses.
    SceneObject Cliffs() {
        SceneObject edge;
        edge.name = "Edge";
        const Rect land{d_.landMin.x, d_.landMin.z, d_.landMax.x, d_.landMax.z};
        const double wallHigh = 60, wallThick = 20;
        const double cx = (land.x0 + land.x1) / 2, cz = (land.z0 + land.z1) / 2;
        const double sx = land.x1 - land.x0, sz = land.z1 - land.z0;
        SceneObject& walls = edge.Child("Walls");
        walls.Child("North").At(cx, wallHigh / 2, land.z1 + 30).components = {Collider(sx + 200, wallHigh, wallThick)};
        walls.Child("South").At(cx, wallHigh / 2, land.z0 - 30).components = {Collider(sx + 200, wallHigh, wallThick)};
        walls.Child("East").At(land.x1 + 30, wallHigh / 2, cz).components = {Collider(wallThick, wallHigh, sz + 200)};
        walls.Child("West").At(land.x0 - 30, wallHigh / 2, cz).components = {Collider(wallThick, wallHigh, sz + 200)};

        SceneObject& rocks = edge.Child("Cliffs");
        rocks.components = {Batch(kBatchCell)};
        const char* rock[] = {"#7A6F63", "#6E665E", "#857A6B", "#5F5952"};
        int n = 0;
        auto side = [&](double x0, double z0, double x1, double z1, double outX, double outZ) {
            const double length = std::hypot(x1 - x0, z1 - z0);
            const int count = static_cast<int>(std::ceil(length / 70));
            for (int i = 0; i <= count; ++i) {
                const double t = static_cast<double>(i) / count;
                const double high = random_.Uniform(25, 70), deep = random_.Uniform(50, 90), wide = random_.Uniform(80, 120);
                const double out = 10 + deep / 2 + random_.Uniform(0, 15);
                const double yaw = YawDegrees(x1 - x0, z1 - z0) + random_.Uniform(-8, 8);
                SceneObject& r = rocks.Child("Rock" + std::to_string(n++));
                r.At(x0 + (x1 - x0) * t + outX * out, high / 2 - 2, z0 + (z1 - z0) * t + outZ * out, yaw);
                r.components = {Box(deep, high, wide, rock[random_.Range(0, 3)])};
            }
        };
        side(land.x0, land.z1, land.x1, land.z1, 0, 1);
        side(land.x0, land.z0, land.x1, land.z0, 0, -1);
        side(land.x1, land.z0, land.x1, land.z1, 1, 0);
        side(land.x0, land.z0, land.x0, land.z1, -1, 0);
        return edge;
    }

    // ---- Roads: a strip a road, a disc at each node to close the corners, the centre line,
    // pavements along the city streets.
    SceneObject Roads() const {
        SceneObject roads;
        roads.name = "Roads";
        roads.components = {Batch(kBatchCell)};
        const auto& nodes = graph_.nodes();
        const double w = d_.roadWidth;
        for (const GraphEdge& e : graph_.edges()) {
            const GraphNode &a = nodes[static_cast<size_t>(e.a)], &b = nodes[static_cast<size_t>(e.b)];
            const double length = std::hypot(b.x - a.x, b.z - a.z);
            const double yaw = YawDegrees(b.x - a.x, b.z - a.z);
            const double mx = (a.x + b.x) / 2, mz = (a.z + b.z) / 2;
            SceneObject& road = roads.Child(a.name + " - " + b.name);
            road.At(mx, 0.02, mz, yaw);
            // The markings are in the picture, laid once across the road and 8 m along it.
            road.components = {Textured(w, 0.04, length, kPlain, e.highway ? "textures/road_highway.png" : "textures/road_street.png", w, 8, true)};
            const double lineLength = length - w;
            // Where two streets' pavements overlap at a corner, the east-west one is 5 mm
            // higher, so the two tops do not fight in the depth buffer.
            const double kerb = std::abs(b.x - a.x) > std::abs(b.z - a.z) ? 0.13 : 0.12;
            if (!e.highway && lineLength > 1)
                for (int s : {-1, 1})
                    road.Child(s < 0 ? "Left" : "Right").At(s * (w / 2 + d_.pavement / 2), 0.04, 0).components = {
                        Textured(d_.pavement, kerb, lineLength, kPlain, "textures/pavement.png", 2, 2, true)};
            // A street lamp half way along, on the right-hand pavement, its arm over the road.
            if (!e.highway && lineLength > 30) {
                road.Child("Lamp").At(w / 2 + d_.pavement - 0.4, 0.08, 0, 180).components = {
                    Model("models/StreetLamp.json", 1), Collider(0.2, 12, 0.2)};
                // A bench facing the road a quarter of the way along, a bin beside it. Street
                // furniture has no collider: the AI cars and a trailer cutting a corner would
                // catch on it and hold up the traffic behind.
                const double kerbside = w / 2 + d_.pavement * 0.6;
                road.Child("Bench").At(kerbside + 0.3, 0.1, -length / 4, 90).components = {Model("models/Bench.json", 1)};
                road.Child("Bin").At(kerbside, 0.1, -length / 4 + 1.8).components = {Model("models/Bin.json", 1)};
            }
            for (int end : {0, 1})
                if (!e.highway && lineLength > 30 && graph_.Neighbours(end ? e.b : e.a).size() >= 3) TrafficLight(road, end, length);
        }
        for (size_t i = 0; i < nodes.size(); ++i) {
            const std::vector<int> next = graph_.Neighbours(static_cast<int>(i));
            if (next.size() == 2 && Straight(static_cast<int>(i), next[0], next[1])) continue;
            roads.Child(nodes[i].name).At(nodes[i].x, 0.0201, nodes[i].z).components = {
                FlatCylinder(w, 0.04, kPlain, 16, "textures/asphalt.png")};
        }
        return roads;
    }
    // A traffic light for the traffic that drives this street towards its end (0: the first
    // node, 1: the second), on the right-hand pavement before the junction.
    void TrafficLight(SceneObject& road, int end, double length) const {
        const double w = d_.roadWidth;
        // In the road's space the street runs along +z from its first node to its second; the
        // traffic towards the first drives along -z, its right-hand side at -x.
        const double side = end ? 1 : -1;
        SceneObject& light = road.Child(end ? "LightAtEnd" : "LightAtStart");
        // At the back of the pavement and well before the corner, which a trailer cuts.
        light.At(side * (w / 2 + d_.pavement - 0.3), 0.1, side * (length / 2 - w / 2 - 8), end ? 0 : 180);
        light.components = {Model("models/TrafficLight.json", 1)};
    }
    bool Straight(int at, int a, int b) const {
        const auto& n = graph_.nodes();
        const GraphNode &p = n[static_cast<size_t>(at)], &pa = n[static_cast<size_t>(a)], &pb = n[static_cast<size_t>(b)];
        const double ax = p.x - pa.x, az = p.z - pa.z, bx = pb.x - p.x, bz = pb.z - p.z;
        return std::abs(ax * bz - az * bx) < 1e-6 * std::hypot(ax, az) * std::hypot(bx, bz) && ax * bx + az * bz > 0;
    }

    // ---- Buildings: four lots a block; a few lots are small parks.
    SceneObject Blocks() {
        SceneObject blocks;
        blocks.name = "Blocks";
        blocks.components = {Batch(kBatchCell)};
        for (size_t c = 0; c < d_.cities.size(); ++c) {
            const City& city = d_.cities[c];
            SceneObject& district = blocks.Child(CityObjectName(city.name));
            const double inset = d_.roadWidth / 2 + d_.pavement + 2;
            int lotNumber = 0;
            for (int i = 0; i + 1 < city.columns; ++i)
                for (int j = 0; j + 1 < city.rows; ++j) {
                    const double x0 = CornerX(city, i) + inset, x1 = CornerX(city, i + 1) - inset;
                    const double z0 = CornerZ(city, j) + inset, z1 = CornerZ(city, j + 1) - inset;
                    for (int lx = 0; lx < 2; ++lx)
                        for (int lz = 0; lz < 2; ++lz) {
                            const double gap = 3;
                            const double ax = x0 + (x1 - x0) * lx / 2 + (lx ? gap / 2 : 0), bx = x0 + (x1 - x0) * (lx + 1) / 2 - (lx ? 0 : gap / 2);
                            const double az = z0 + (z1 - z0) * lz / 2 + (lz ? gap / 2 : 0), bz = z0 + (z1 - z0) * (lz + 1) / 2 - (lz ? 0 : gap / 2);
                            Lot(district, city, "Lot" + std::to_string(lotNumber++), ax, az, bx, bz);
                        }
                }
        }
        return blocks;
    }
    void Lot(SceneObject& district, const City& city, const std::string& name, double x0, double z0, double x1, double z1) {
        const double cx = (x0 + x1) / 2, cz = (z0 + z1) / 2, sx = x1 - x0, sz = z1 - z0;
        SceneObject& lot = district.Child(name);
        lot.At(cx, 0, cz);
        if (random_.Chance(0.12)) {  // a park: lawn and trees
            lot.Child("Lawn").At(0, 0.03, 0).components = {Textured(sx, 0.06, sz, "#D8E4C0", "textures/grass.png", 8, 8, true)};
            for (int t = 0; t < 4; ++t) Tree(lot, "Tree" + std::to_string(t), random_.Uniform(-sx / 3, sx / 3), random_.Uniform(-sz / 3, sz / 3));
            return;
        }
        // The main stream's draws, as before the kinds: the same lots stay parks and keep their sizes.
        const int storeys = random_.Range(city.minStoreys, city.maxStoreys);
        const double bx = sx * random_.Uniform(0.7, 0.95), bz = sz * random_.Uniform(0.7, 0.95);
        const std::string colour = city.palette[static_cast<size_t>(random_.Range(0, static_cast<int>(city.palette.size()) - 1))];
        switch (PickKind(city)) {
            case BuildingKind::House:
                Houses(lot, city, sx, sz);
                break;
            case BuildingKind::Shop:
                Shop(lot, std::clamp(storeys, 1, 3), Snapped(bx, 4), Snapped(bz, 4), colour);
                break;
            case BuildingKind::Office:
                Office(lot, std::max(storeys, 3), Snapped(bx, 4), Snapped(bz, 4), colour);
                break;
            case BuildingKind::Tower:
                Tower(lot, storeys + detail_.Range(4, 8), Snapped(bx, 4), Snapped(bz, 4), colour);
                break;
            case BuildingKind::Warehouse:
                Warehouse(lot, Snapped(bx, 8), Snapped(bz, 8), colour);
                break;
        }
    }

    // ---- The kinds of building. Façade pictures repeat every few metres (tools/texturegen), so
    // walls are whole bays wide and whole storeys high: no window is cut at a corner.
    static constexpr double kStorey = 3.2;  // m
    static double Snapped(double length, double bay) { return std::max(bay, std::floor(length / bay) * bay); }
    BuildingKind PickKind(const City& city) {
        int total = 0;
        for (const auto& [kind, weight] : city.buildings) total += weight;
        int pick = detail_.Range(1, total);
        for (const auto& [kind, weight] : city.buildings)
            if ((pick -= weight) <= 0) return kind;
        return city.buildings.back().first;
    }
    // A walled block `high` metres tall standing on the lot, its collider the same size.
    SceneObject& Walls(SceneObject& lot, const std::string& name, double x, double z, double bx, double high, double bz,
                       const std::string& colour, const std::string& facade, double across, double up) {
        SceneObject& body = lot.Child(name);
        body.At(x, high / 2, z);
        body.components = {Textured(bx, high, bz, colour, facade, across, up), Collider(bx, high, bz)};
        return body;
    }
    // A flat roof (a gravel slab over the walls' top with a lip round it) and a darker plinth at
    // the foot give a block its outline.
    void FlatRoof(SceneObject& body, double bx, double high, double bz, const std::string& colour) {
        body.Child("Roof").At(0, high / 2 + 0.2, 0).components = {Textured(bx + 0.5, 0.4, bz + 0.5, Shade(colour, 0.9), "textures/roof_flat.png", 8, 8)};
    }
    void Plinth(SceneObject& body, double bx, double high, double bz, const std::string& colour) {
        body.Child("Plinth").At(0, 0.3 - high / 2, 0).components = {Box(bx + 0.12, 0.6, bz + 0.12, Shade(colour, 0.7))};
    }
    void FlatRoofAndPlinth(SceneObject& body, double bx, double high, double bz, const std::string& colour) {
        FlatRoof(body, bx, high, bz, colour);
        Plinth(body, bx, high, bz, colour);
    }
    // Houses: two by two on the lot, each with a pitched roof, its ridge along the longer side.
    void Houses(SceneObject& lot, const City& city, double sx, double sz) {
        static const char* const kRoofs[] = {"#8E3B2E", "#5A5F66", "#7A4B3A", "#9A5A3C"};
        for (int i = 0; i < 4; ++i) {
            const double cx = (i % 2 ? 0.25 : -0.25) * sx, cz = (i / 2 ? 0.25 : -0.25) * sz;
            const double w = Snapped(sx / 2 * detail_.Uniform(0.5, 0.75), 4), d = Snapped(sz / 2 * detail_.Uniform(0.5, 0.75), 4);
            const double high = kStorey * detail_.Range(1, 2);
            const std::string colour = city.palette[static_cast<size_t>(detail_.Range(0, static_cast<int>(city.palette.size()) - 1))];
            SceneObject& house = Walls(lot, "House" + std::to_string(i), cx, cz, w, high, d, colour, "textures/facade_house.png", 8, 6.4);
            Plinth(house, w, high, d, colour);
            // The gable model is a unit prism with its ridge along z: turned when the house is wider than deep.
            const bool turned = w > d;
            const double span = turned ? d : w, length = turned ? w : d;
            SceneObject& roof = house.Child("Roof");
            roof.At(0, high / 2, 0, turned ? 90 : 0);
            roof.components = {Model("models/Gable.json", span + 0.6, span * 0.4, length + 0.6, kRoofs[detail_.Range(0, 3)])};
            house.Child("Chimney").At(w * 0.25, high / 2 + span * 0.3, d * 0.2).components = {Box(0.7, 1.6, 0.7, Shade(colour, 0.6))};
        }
    }
    // A shop: a lit shop front round the ground floor under an awning, flats above.
    void Shop(SceneObject& lot, int storeys, double bx, double bz, const std::string& colour) {
        static const char* const kAwnings[] = {"#C8463C", "#2F7F6F", "#2E5E9E", "#D99A2B"};
        SceneObject& front = Walls(lot, "Shop", 0, 0, bx, kStorey, bz, kPlain, "textures/facade_shop.png", 6, kStorey);
        front.Child("Awning").At(0, kStorey / 2 - 0.35, 0).components = {Box(bx + 2.4, 0.14, bz + 2.4, kAwnings[detail_.Range(0, 3)])};
        const double high = kStorey * storeys;
        if (storeys > 1) {
            SceneObject& flats = Walls(lot, "Flats", 0, 0, bx, high - kStorey, bz, colour, "textures/facade_house.png", 8, 6.4);
            flats.At(0, kStorey + (high - kStorey) / 2, 0);
            FlatRoof(flats, bx, high - kStorey, bz, colour);
        } else {
            FlatRoof(front, bx, kStorey, bz, colour);
        }
    }
    // An office block: ribbon windows, plant on the roof.
    void Office(SceneObject& lot, int storeys, double bx, double bz, const std::string& colour) {
        const double high = kStorey * storeys;
        SceneObject& office = Walls(lot, "Office", 0, 0, bx, high, bz, colour, "textures/facade_office.png", 12, 4 * kStorey);
        FlatRoofAndPlinth(office, bx, high, bz, colour);
        office.Child("Plant").At(bx * 0.15, high / 2 + 1.4, -bz * 0.1).components = {Box(bx * 0.35, 2, bz * 0.3, "#A5A8AA")};
    }
    // A tower of glass, stepped in near the top, with a mast.
    void Tower(SceneObject& lot, int storeys, double bx, double bz, const std::string& colour) {
        const double high = kStorey * storeys;
        const std::string frame = Shade(colour, 1.1);
        SceneObject& tower = Walls(lot, "Tower", 0, 0, bx, high, bz, frame, "textures/facade_tower.png", 8, 4 * kStorey);
        FlatRoofAndPlinth(tower, bx, high, bz, colour);
        const double cx = Snapped(bx * 0.6, 2), cz = Snapped(bz * 0.6, 2), crown = 2 * kStorey;
        SceneObject& top = tower.Child("Crown");
        top.At(0, high / 2 + 0.4 + crown / 2, 0);
        top.components = {Textured(cx, crown, cz, frame, "textures/facade_tower.png", 8, 4 * kStorey)};
        top.Child("Roof").At(0, crown / 2 + 0.15, 0).components = {Textured(cx + 0.3, 0.3, cz + 0.3, Shade(colour, 0.9), "textures/roof_flat.png", 8, 8)};
        top.Child("Mast").At(0, crown / 2 + 4, 0).components = {
            Fields().Text("type", "MeshRenderer").Text("mesh", "Cylinder").Add("size", Vec({0.3, 8, 0.3})).Text("color", "#B9BEC2").Add("segments", "6").Object()};
    }
    // A warehouse: corrugated walls two storeys high, a low roof, a loading door each end.
    void Warehouse(SceneObject& lot, double bx, double bz, const std::string& colour) {
        const double high = 2 * kStorey;
        SceneObject& shed = Walls(lot, "Warehouse", 0, 0, bx, high, bz, Shade(colour, 1.05), "textures/facade_warehouse.png", 8, 2 * kStorey);
        const bool turned = bx > bz;
        const double span = turned ? bz : bx, length = turned ? bx : bz;
        SceneObject& roof = shed.Child("Roof");
        roof.At(0, high / 2, 0, turned ? 90 : 0);
        roof.components = {Model("models/Gable.json", span + 0.8, 1.8, length + 0.8, "#7D8388")};
        for (int end : {-1, 1}) {
            SceneObject& door = shed.Child(end < 0 ? "DoorSouth" : "DoorNorth");
            door.At(0, 2.3 - high / 2, end * (bz / 2 + 0.06));
            door.components = {Box(std::min(5.0, bx * 0.4), 4.6, 0.12, "#5E6A75")};
        }
    }
    void Tree(SceneObject& parent, const std::string& name, double x, double z) {
        SceneObject& tree = parent.Child(name);
        // 7.8 to 10.8 m high, turned any of three ways (the model is 6 m high).
        const double high = 3 + random_.Uniform(4, 6.5) * 1.2;
        tree.At(x, 0, z, 120.0 * random_.Range(0, 2));
        tree.components = {Model("models/Tree.json", high / 6)};
    }

    // ---- Trees along the highways, clear of the cities and of every road.
    SceneObject Scenery() {
        SceneObject scenery;
        scenery.name = "Scenery";
        scenery.components = {Batch(kBatchCell)};
        const auto& nodes = graph_.nodes();
        int n = 0;
        for (const GraphEdge& e : graph_.edges()) {
            if (!e.highway) continue;
            const GraphNode &a = nodes[static_cast<size_t>(e.a)], &b = nodes[static_cast<size_t>(e.b)];
            const double length = std::hypot(b.x - a.x, b.z - a.z);
            const double dx = (b.x - a.x) / length, dz = (b.z - a.z) / length;
            for (double s = 20; s < length - 20; s += 38) {
                const int side = (static_cast<int>(s / 38) % 2) ? 1 : -1;
                const double off = d_.roadWidth / 2 + random_.Uniform(7, 14);
                const double x = a.x + dx * s + dz * off * side, z = a.z + dz * s - dx * off * side;
                if (NearCity(x, z, 40) || NearRoad(x, z, d_.roadWidth / 2 + 5)) continue;
                Tree(scenery, "Tree" + std::to_string(n++), x, z);
            }
        }
        return scenery;
    }
    bool NearCity(double x, double z, double margin) const {
        for (const Rect& r : cityRects_)
            if (r.Contains(x, z, margin)) return true;
        return false;
    }
    bool NearRoad(double x, double z, double distance) const {
        const auto& nodes = graph_.nodes();
        for (const GraphEdge& e : graph_.edges()) {
            const GraphNode &a = nodes[static_cast<size_t>(e.a)], &b = nodes[static_cast<size_t>(e.b)];
            const double abx = b.x - a.x, abz = b.z - a.z, span = abx * abx + abz * abz;
            const double t = span > 0 ? std::clamp(((x - a.x) * abx + (z - a.z) * abz) / span, 0.0, 1.0) : 0;
            if (std::hypot(x - (a.x + abx * t), z - (a.z + abz * t)) < distance) return true;
        }
        return false;
    }

    // ---- Ground patches with their own physical material (grass, sand).
    SceneObject Patches() const {
        SceneObject patches;
        patches.name = "Patches";
        patches.components = {Batch(kBatchCell)};
        for (size_t i = 0; i < d_.patches.size(); ++i) {
            const Patch& p = d_.patches[i];
            const double sx = p.max.x - p.min.x, sz = p.max.z - p.min.z;
            SceneObject& patch = patches.Child(p.material + std::to_string(i));
            // Its top 3 cm above the ground: enough to keep the two apart in the depth buffer.
            patch.At((p.min.x + p.max.x) / 2, -0.02, (p.min.z + p.max.z) / 2);
            patch.components = {
                Fields().Text("type", "BoxCollider").Add("size", Vec({sx, 0.1, sz})).Add("sharedMaterial", Fields().Text("name", p.material).Object()).Object(),
                p.texture.empty() ? Box(sx, 0.1, sz, p.color) : Textured(sx, 0.1, sz, p.color, p.texture, 8, 8, true)};
        }
        return patches;
    }

    // ---- Speed-limit signs: near both ends of every highway, on the right-hand verge, each
    // facing the traffic that enters the highway there.
    SceneObject SpeedSigns() const {
        SceneObject signs;
        signs.name = "SpeedSigns";
        for (size_t h = 0; h < d_.highways.size(); ++h) {
            const size_t last = d_.highways[h].size() - 1;
            const std::string name = "Highway" + std::to_string(h);
            SpeedSign(signs.Child(name + "Start"), HighwayNode(h, 0), HighwayNode(h, 1));
            SpeedSign(signs.Child(name + "End"), HighwayNode(h, last), HighwayNode(h, last - 1));
        }
        return signs;
    }
    const GraphNode& HighwayNode(size_t h, size_t p) const {
        const HighwayPoint& point = d_.highways[h][p];
        const auto* corner = std::get_if<std::string>(&point);
        const int node = graph_.Find(corner ? *corner : "h" + std::to_string(h) + "." + std::to_string(p));
        return graph_.nodes()[static_cast<size_t>(node)];
    }
    // The sign for traffic going from `from` towards `towards`, offset metres along.
    void SpeedSign(SceneObject& sign, const GraphNode& from, const GraphNode& towards) const {
        const double length = std::hypot(towards.x - from.x, towards.z - from.z);
        const double dx = (towards.x - from.x) / length, dz = (towards.z - from.z) / length;
        const double along = std::min(d_.speedSignOffset, length / 2), side = d_.roadWidth / 2 + 1.5;
        sign.At(from.x + dx * along + dz * side, 0, from.z + dz * along - dx * side, std::atan2(dx, dz) * 180 / kPi);
        sign.prefab = "prefabs/signs/SpeedLimitSign.json";
    }

    // ---- The places the game's managers point at.
    SceneObject Places() const {
        SceneObject places;
        places.name = "Places";
        SceneObject& spawns = places.Child("SpawnPoints");
        SceneObject& jobs = places.Child("JobPoints");
        SceneObject& pickUps = places.Child("PickUps");
        SceneObject& drops = places.Child("DropPlaces");
        SceneObject& views = places.Child("Views");
        SceneObject& gates = places.Child("Gates");
        SceneObject& trailers = places.Child("Trailers");
        SceneObject* loadingList = d_.loadingCrates > 0 ? &places.Child("LoadingZones") : nullptr;
        SceneObject& loading = loadingList ? *loadingList : places;
        for (size_t c = 0; c < d_.cities.size(); ++c) {
            const std::string city = "City" + std::to_string(c);
            const CityMarks& m = marks_[c];
            InLane(spawns.Child(city), graph_.Place(m.spawn), 0.05);
            SceneObject& pad = jobs.Child(city);
            AtPlace(pad, graph_.Place(m.job), 0.03);
            const double padLength = 14;
            pad.components = {Fields().Text("type", "MissionSelectTrigger").Add("_currentCityIndex", std::to_string(c)).Object(),
                              Fields().Text("type", "BoxCollider").Add("isTrigger", "true").Add("size", Vec({d_.roadWidth - 1, 4, padLength})).Add("center", Vec({0, 2, 0})).Object(),
                              Box(d_.roadWidth - 1, 0.02, padLength, kPadColour), MapIcon("J", kPadColour)};
            // The pick-up place: a blue pad in the lane where the job's trailer stands, behind a
            // sliding yard gate that opens for the truck.
            SceneObject& pickUp = pickUps.Child(city);
            InLane(pickUp, graph_.Place(m.pickUp), 0.03);
            pickUp.components = {Box(6, 0.02, 14, kPickUpColour), MapIcon("P", kPickUpColour)};
            // The job's trailer, hidden until a job is taken: it faces the truck coming along the
            // lane, its coupling volume (6.25 m in front of it) over the pad.
            SceneObject& trailer = trailers.Child("Trailer" + std::to_string(c));
            InLane(trailer, graph_.Place(m.pickUp), 0);
            const double heading = graph_.Place(m.pickUp).yaw * kPi / 180;
            trailer.x += std::sin(heading) * kCouplerReach;
            trailer.z += std::cos(heading) * kCouplerReach;
            trailer.yaw = std::fmod(graph_.Place(m.pickUp).yaw + 360, 360) - 180;
            trailer.prefab = "prefabs/trailer/ParkedTrailer.json";
            trailer.active = false;
            SceneObject& gate = gates.Child(city);
            AtPlace(gate, graph_.Place(m.gate), 0);
            gate.prefab = "prefabs/gates/SlidingGate.json";
            for (size_t k = 0; k < m.drops.size(); ++k) InLane(drops.Child(city + "Drop" + std::to_string(k)), graph_.Place(m.drops[k]), 0.03);
            if (d_.loadingCrates > 0) LoadingZone(loading.Child(city), graph_.Place(m.pickUp), "City/Places/LoadingZones/" + city);
            Viewpoints(views.Child("T" + std::to_string(c + 1)), c);
        }
        return places;
    }
    // A loading zone over the pick-up pad: when the truck drives on, crates appear one by one on
    // the kerb beside the parked trailer, then go one by one (loaded).
    void LoadingZone(SceneObject& zone, const PlaceNode& p, const std::string& path) const {
        InLane(zone, p, 0);
        zone.components = {Fields().Text("type", "LoadUnLoad").Text("GetList", path + "/Crates").Add("Load", "true").Add("UnLoad", "true").Add("SpawnTime", "0.6").Object(),
                           Fields().Text("type", "BoxCollider").Add("isTrigger", "true").Add("size", Vec({6, 4, 14})).Add("center", Vec({0, 2, 0})).Object()};
        SceneObject& crates = zone.Child("Crates");
        const double side = d_.roadWidth / 2 - d_.lane + d_.pavement + 1.5;
        for (int i = 0; i < d_.loadingCrates; ++i) {
            SceneObject& crate = crates.Child("Crate" + std::to_string(i));
            crate.At(side + (i % 2) * 1.3, 0.6 + (i / 2 % 2) * 1.2, kCouplerReach + 1.5 - (i / 4) * 1.4);
            crate.components = {Box(1.2, 1.2, 1.2, i % 3 ? "#B07A3C" : "#8C5E2E")};
            crate.active = false;
        }
    }

    // ---- AI traffic: each route's waypoints in the right-hand lane, its cars along it, and a
    // brake zone at every junction and sharp bend the routes pass.
    SceneObject Traffic() const {
        SceneObject traffic;
        traffic.name = "Traffic";
        traffic.components = {Fields().Text("type", "TrafficSwitch").Object()};
        SceneObject& routes = traffic.Child("Routes");
        SceneObject& cars = traffic.Child("Cars");
        SceneObject& zones = traffic.Child("BrakeZones");
        std::set<int> slow;
        int carCount = 0;
        // Each kind's paints, taken in turn by the cars of that kind; the paintwork model
        // ("Look/Body") is white, so its renderer's colour is the car's.
        const std::map<std::string, std::vector<const char*>> paints = {
            {"Car", {"#2F6DB5", "#B33A3A", "#E0E0DA", "#2E2E30", "#5C8A3A", "#C9A227", "#7A7F87"}},
            {"Van", {"#E8E6DF", "#C8442E", "#2F6DB5", "#F2C14E"}},
            {"Bus", {"#E0A526", "#C8442E", "#3C8C4E"}},
            {"Lorry", {"#3C8C4E", "#2F6DB5", "#B33A3A", "#E8E6DF"}}};
        std::map<std::string, size_t> painted;
        for (size_t r = 0; r < d_.traffic.size(); ++r) {
            const TrafficRoute& route = d_.traffic[r];
            const std::string where = "traffic route " + std::to_string(r);
            const std::vector<int> loop = Loop(route, where);
            const std::vector<std::pair<double, double>> points = Waypoints(loop);
            const std::string name = "Route" + std::to_string(r);
            SceneObject& container = routes.Child(name);
            container.components = {Fields().Text("type", "DRVAIWaypointsContainer").Object()};
            for (size_t k = 0; k < points.size(); ++k) container.Child("W" + std::to_string(k)).At(points[k].first, 0.5, points[k].second);
            for (size_t c = 0; c < route.cars.size(); ++c) {
                const size_t at = c * points.size() / route.cars.size();
                const size_t next = (at + 1) % points.size();
                const auto [x, z] = points[at];
                SceneObject& car = cars.Child(route.cars[c] + std::to_string(carCount));
                car.prefab = "prefabs/traffic/" + route.cars[c] + ".json";
                car.At(x, 0.3, z, YawDegrees(points[next].first - x, points[next].second - z));
                car.components = {Fields().Text("type", "DRVAICarController").Text("MywaypointsContainer", "Traffic/Routes/" + name)
                                      .Add("StartWaypoint", std::to_string(next)).Object()};
                if (const auto kind = paints.find(route.cars[c]); kind != paints.end()) {
                    const std::string paint = kind->second[painted[kind->first]++ % kind->second.size()];
                    car.Child("Look").Child("Body").components = {
                        Fields().Text("type", "MeshRenderer").Text("color", paint).Object()};
                }
                ++carCount;
            }
            for (size_t i = 0; i < loop.size(); ++i) {
                const int node = loop[i];
                if (graph_.Neighbours(node).size() >= 3 || TurnDegrees(loop, i) > 30) slow.insert(node);
            }
        }
        for (int node : slow) {
            const GraphNode& n = graph_.nodes()[static_cast<size_t>(node)];
            SceneObject& zone = zones.Child(n.name);
            zone.At(n.x, 0, n.z);
            const double across = d_.roadWidth + 50;  // from 30 m before the junction: time to brake
            zone.components = {Fields().Text("type", "BoxCollider").Add("isTrigger", "true").Add("size", Vec({across, 4, across})).Add("center", Vec({0, 2, 0})).Object(),
                               Fields().Text("type", "DRVAIBrakeZone").Add("targetSpeed", Num(d_.junctionSpeed)).Object()};
        }
        return traffic;
    }
    // The route's nodes in driving order, once round (the last leads back to the first).
    std::vector<int> Loop(const TrafficRoute& route, const std::string& where) const {
        std::vector<int> stops;
        for (const std::string& name : route.through) {
            const int node = graph_.Find(name);
            if (node < 0) throw std::runtime_error(where + ": no corner, junction or place " + name);
            stops.push_back(node);
        }
        std::vector<int> loop{stops[0]};
        for (size_t i = 0; i < stops.size(); ++i) {
            const int behind = loop.size() >= 2 ? loop[loop.size() - 2] : -1;
            const std::vector<int> leg = graph_.Way(stops[i], behind, stops[(i + 1) % stops.size()]);
            loop.insert(loop.end(), leg.begin() + 1, leg.end());
        }
        loop.pop_back();  // back at the first
        const size_t n = loop.size();
        for (size_t i = 0; i < n; ++i) {
            const std::string& name = graph_.nodes()[static_cast<size_t>(loop[i])].name;
            if (name.find(".gate") != std::string::npos) throw std::runtime_error(where + " drives through a yard gate (" + name + ")");
            if (loop[(i + n - 1) % n] == loop[(i + 1) % n]) throw std::runtime_error(where + " turns round at " + name);
        }
        return loop;
    }
    // The loop's line in the right-hand lane, a waypoint every `waypointSpacing` metres or so,
    // each bend rounded on an arc (Bend) so that long vehicles turn in time and keep off the
    // inner kerb.
    std::vector<std::pair<double, double>> Waypoints(const std::vector<int>& loop) const {
        const size_t n = loop.size();
        std::vector<std::vector<std::pair<double, double>>> bends;
        for (size_t i = 0; i < n; ++i) bends.push_back(Bend(loop, i));
        std::vector<std::pair<double, double>> points;
        for (size_t i = 0; i < n; ++i) {
            points.insert(points.end(), bends[i].begin(), bends[i].end());
            const auto [x0, z0] = bends[i].back();
            const auto [x1, z1] = bends[(i + 1) % n].front();
            const double length = std::hypot(x1 - x0, z1 - z0);
            const int steps = std::max(1, static_cast<int>(std::round(length / d_.waypointSpacing)));
            for (int k = 1; k < steps; ++k) {
                const double t = static_cast<double>(k) / steps;
                points.push_back({x0 + (x1 - x0) * t, z0 + (z1 - z0) * t});
            }
        }
        return points;
    }
    // The waypoints of the loop's bend at node i: where the two right-hand lanes meet, or an arc
    // tangent to both, of up to `bendRadius`, sampled every 3 m. The arc leaves the lanes' corner
    // towards the inside of the bend by no more than the room there: the lane offset and a
    // little on a right-hand bend (the kerb), the whole road on a left-hand one.
    std::vector<std::pair<double, double>> Bend(const std::vector<int>& loop, size_t i) const {
        const size_t n = loop.size();
        auto node = [&](size_t k) -> const GraphNode& { return graph_.nodes()[static_cast<size_t>(loop[k % n])]; };
        const GraphNode &before = node(i + n - 1), &here = node(i), &after = node(i + 1);
        double ix = here.x - before.x, iz = here.z - before.z, ox = after.x - here.x, oz = after.z - here.z;
        const double li = std::hypot(ix, iz), lo = std::hypot(ox, oz);
        ix /= li, iz /= li, ox /= lo, oz /= lo;
        // Right of a heading (dx, dz) is (dz, -dx); the mitre is their mean, stretched.
        double rx = (iz + oz) / 2, rz = (-ix - ox) / 2;
        const double l = std::hypot(rx, rz);
        const double stretch = l > 0.3 ? 1 / l : 1 / 0.3;
        rx /= std::max(l, 1e-9), rz /= std::max(l, 1e-9);
        const double cx = here.x + rx * d_.lane * stretch, cz = here.z + rz * d_.lane * stretch;
        const double cross = ix * oz - iz * ox;  // < 0 turning right
        const double turn = std::acos(std::clamp(ix * ox + iz * oz, -1.0, 1.0));
        if (d_.bendRadius <= 0 || turn < 0.1) return {{cx, cz}};
        const double room = cross < 0 ? d_.lane + 0.5 : d_.roadWidth / 2 + d_.lane;
        const double bulge = 1 / std::cos(turn / 2) - 1;  // the arc's middle from the corner, per metre of radius
        double radius = std::min(d_.bendRadius, room / bulge);
        radius = std::min(radius, std::min(li, lo) / 3 / std::tan(turn / 2));
        const double tangent = radius * std::tan(turn / 2);
        const double side = cross < 0 ? 1 : -1;  // the arc's centre: right of the heading, or left
        const double sx = cx - ix * tangent, sz = cz - iz * tangent;
        const double ox0 = sx + side * iz * radius, oz0 = sz - side * ix * radius;
        const int steps = std::max(1, static_cast<int>(std::round(radius * turn / 3)));
        std::vector<std::pair<double, double>> arc;
        for (int k = 0; k <= steps; ++k) {
            const double a = -side * turn * k / steps;  // radians turned, positive to the left
            const double px = sx - ox0, pz = sz - oz0;
            arc.push_back({ox0 + px * std::cos(a) - pz * std::sin(a), oz0 + px * std::sin(a) + pz * std::cos(a)});
        }
        return arc;
    }
    double TurnDegrees(const std::vector<int>& loop, size_t i) const {
        const size_t n = loop.size();
        const GraphNode &a = graph_.nodes()[static_cast<size_t>(loop[(i + n - 1) % n])], &b = graph_.nodes()[static_cast<size_t>(loop[i])],
                        &c = graph_.nodes()[static_cast<size_t>(loop[(i + 1) % n])];
        const double in = std::atan2(b.x - a.x, b.z - a.z), out = std::atan2(c.x - b.x, c.z - b.z);
        double turn = std::fabs(out - in) * 180 / kPi;
        return turn > 180 ? 360 - turn : turn;
    }

    void AtPlace(SceneObject& o, const PlaceNode& p, double y) const {
        const GraphNode& n = graph_.nodes()[static_cast<size_t>(p.node)];
        o.At(n.x, y, n.z, p.yaw);
    }
    // In the right-hand lane, facing ahead.
    void InLane(SceneObject& o, const PlaceNode& p, double y) const {
        const GraphNode& n = graph_.nodes()[static_cast<size_t>(p.node)];
        const double yaw = p.yaw * kPi / 180;
        const double dx = std::sin(yaw), dz = std::cos(yaw);
        o.At(n.x + dz * d_.lane, y, n.z - dx * d_.lane, p.yaw);
    }
    // Three shots of the city for the intro show: from the south-west and south-east, high,
    // then along the job point's street.
    void Viewpoints(SceneObject& list, size_t c) const {
        const Rect& r = cityRects_[c];
        const double cx = (r.x0 + r.x1) / 2, cz = (r.z0 + r.z1) / 2, reach = (r.x1 - r.x0) * 0.75;
        const GraphNode& job = graph_.nodes()[static_cast<size_t>(graph_.Place(marks_[c].job).node)];
        struct Shot {
            double x, y, z, lookX, lookY, lookZ;
        };
        const double yaw = graph_.Place(marks_[c].job).yaw * kPi / 180;
        const Shot shots[] = {
            {cx - reach, 90, cz - reach, cx, 0, cz},
            {cx + reach, 60, cz - reach * 0.6, cx, 10, cz},
            {job.x - std::sin(yaw) * 45, 12, job.z - std::cos(yaw) * 45, job.x, 0, job.z},
        };
        for (size_t i = 0; i < 3; ++i) {
            const Shot& s = shots[i];
            const double dx = s.lookX - s.x, dy = s.lookY - s.y, dz = s.lookZ - s.z;
            const double pitch = -std::atan2(dy, std::hypot(dx, dz)) * 180 / kPi;
            list.Child("Shot" + std::to_string(i)).At(s.x, s.y, s.z, YawDegrees(dx, dz), pitch);
        }
    }

    // ---- The road network: the graph and every drive the game and its tests follow.
    SceneObject Network() {
        const auto& nodes = graph_.nodes();
        std::vector<std::string> points, edges, routes;
        for (const GraphNode& n : nodes) points.push_back(Vec({n.x, 0, n.z}));
        for (const GraphEdge& e : graph_.edges()) edges.push_back(std::to_string(e.a) + ", " + std::to_string(e.b));
        for (size_t c = 0; c < d_.cities.size(); ++c) {
            const PlaceNode &spawn = graph_.Place(marks_[c].spawn), &job = graph_.Place(marks_[c].job);
            routes.push_back(Route("start " + std::to_string(c), graph_.Drive(spawn.node, spawn.behind, job.node, job.behind)));
        }
        jobRoutes_.assign(d_.jobs.size(), {});
        std::vector<int> jobOfCity(d_.cities.size(), 0);
        for (size_t j = 0; j < d_.jobs.size(); ++j) {
            const Job& job = d_.jobs[j];
            const CityMarks& from = marks_[static_cast<size_t>(job.city)];
            const PlaceNode &point = graph_.Place(from.job), &pickUp = graph_.Place(from.pickUp);
            const PlaceNode& drop = graph_.Place(marks_[static_cast<size_t>(job.to)].drops[static_cast<size_t>(job.drop)]);
            std::vector<int> drive = graph_.Drive(point.node, point.behind, pickUp.node, pickUp.behind);
            const std::vector<int> haul = graph_.Drive(pickUp.node, pickUp.behind, drop.node, drop.behind);
            drive.insert(drive.end(), haul.begin() + 1, haul.end());
            const int index = 5 * job.city + jobOfCity[static_cast<size_t>(job.city)]++;
            jobRoutes_[j] = drive;
            routes.push_back(Route("job " + std::to_string(index), drive));
        }
        // The blocks between each town's streets, out to the pavements' edge: the minimap draws
        // them, and no road crosses one.
        std::vector<std::string> blocks;
        const double kerb = d_.roadWidth / 2 + d_.pavement;
        for (const City& city : d_.cities)
            for (int i = 0; i + 1 < city.columns; ++i)
                for (int j = 0; j + 1 < city.rows; ++j)
                    blocks.push_back(Fields()
                                         .Add("min", Vec({CornerX(city, i) + kerb, CornerZ(city, j) + kerb}))
                                         .Add("max", Vec({CornerX(city, i + 1) - kerb, CornerZ(city, j + 1) - kerb}))
                                         .Object());
        std::string edgeList = "[";
        for (size_t i = 0; i < edges.size(); ++i) edgeList += (i ? ",\n        " : "\n        ") + edges[i];
        edgeList += "\n      ]";
        SceneObject network;
        network.name = "RoadNetwork";
        network.components = {"{ \"type\": \"RoadNetwork\", \"width\": " + Num(d_.roadWidth) + ", \"laneOffset\": " + Num(d_.lane) +
                              ",\n      \"nodes\": " + Wrapped(points, 6) + ",\n      \"edges\": " + edgeList +
                              ",\n      \"routes\": " + Wrapped(routes, 6, 1) +
                              ",\n      \"blocks\": " + Wrapped(blocks, 6, 3) + " }"};
        return network;
    }
    std::string Route(const std::string& name, const std::vector<int>& path) const {
        std::vector<std::string> ids;
        for (int n : path) ids.push_back(std::to_string(n));
        return Fields().Text("name", name).Add("length", Num(graph_.Length(path), 1)).Add("nodes", List(ids)).Object();
    }
    // A list several items a line (`perLine`), indented.
    static std::string Wrapped(const std::vector<std::string>& items, int indent, size_t perLine = 6) {
        std::string out = "[";
        for (size_t i = 0; i < items.size(); ++i) {
            out += i % perLine == 0 ? "\n" + std::string(static_cast<size_t>(indent + 2), ' ') : " ";
            out += items[i];
            if (i + 1 < items.size()) out += ",";
        }
        return out + "\n" + std::string(static_cast<size_t>(indent), ' ') + "]";
    }

    // ---- The catalogue: five jobs a city, each with its limit from its drive.
    SceneObject Catalogue() const {
        std::vector<std::string> cities;
        for (size_t c = 0; c < d_.cities.size(); ++c) {
            std::vector<std::string> missions;
            for (size_t j = 0; j < d_.jobs.size(); ++j) {
                const Job& job = d_.jobs[j];
                if (job.city != static_cast<int>(c)) continue;
                const double length = graph_.Length(jobRoutes_[j]);
                const std::string from = DisplayName(d_.cities[c].name), to = DisplayName(d_.cities[static_cast<size_t>(job.to)].name);
                const std::string distance = Num(length / d_.unitsPerKm, 1) + " km";
                const double limit = TimeLimit(length);
                const std::string time = TimeText(limit), clock = ClockText(limit);
                const CityMarks& there = marks_[static_cast<size_t>(job.to)];
                missions.push_back(Fields()
                                       .Text("_shipMentTitle", job.title)
                                       .Add("_timers", Num(limit, 0))
                                       .Add("_trailerIndex", std::to_string(job.trailer))
                                       .Add("_keyIndex", std::to_string(job.key))
                                       .Add("_expPoints", Num(job.xp))
                                       .Add("_cashPoints", Num(job.fee))
                                       .Add("_cityNo", std::to_string(job.city))
                                       .Add("_pickUpPoint", PlaceValue(graph_.Place(marks_[c].pickUp)))
                                       .Add("_dropPoint", PlaceValue(graph_.Place(there.drops[static_cast<size_t>(job.drop)])))
                                       .Text("CouriorCompany", job.company)
                                       .Text("CityName", from)
                                       .Text("CouriorType", job.cargo)
                                       .Text("CouriorCity", to)
                                       .Text("ShowDistance", distance)
                                       .Text("ShowTime", clock)
                                       .Text("_destination", to)
                                       .Text("_product", job.cargo)
                                       .Text("_distance", distance)
                                       .Text("_time", time)
                                       .Object());
            }
            cities.push_back("{ \"_cityNo\": " + std::to_string(c) + ", \"_missions\": " + Wrapped(missions, 10, 1) + " }");
        }
        SceneObject catalogue;
        catalogue.name = "JobCatalogue";
        catalogue.components = {"{ \"type\": \"NewGameManager\",\n      \"_gmMissionsLevels\": " + Wrapped(cities, 6, 1) + " }"};
        return catalogue;
    }
    // The drive at the average pace of the speed read-out (body speed x 3), plus the margin,
    // in whole seconds.
    double TimeLimit(double length) const {
        return std::ceil(length / (d_.averageSpeed / 3.0) * (1.0 + d_.timeMargin));
    }

    // A place as the catalogue keeps it: in the right-hand lane, facing ahead.
    std::string PlaceValue(const PlaceNode& p) const {
        const GraphNode& n = graph_.nodes()[static_cast<size_t>(p.node)];
        const double yaw = p.yaw * kPi / 180;
        return Fields()
            .Add("position", Vec({n.x + std::cos(yaw) * d_.lane, 0.03, n.z - std::sin(yaw) * d_.lane}))
            .Add("rotation", Fields().Add("euler", Vec({0, p.yaw, 0})).Object())
            .Object();
    }
    // "3 min 20 s", "4 min".
    static std::string TimeText(double seconds) {
        const int whole = static_cast<int>(seconds);
        const std::string minutes = std::to_string(whole / 60) + " min";
        return whole % 60 ? minutes + " " + std::to_string(whole % 60) + " s" : minutes;
    }
    // "2:59": the board's narrow column.
    static std::string ClockText(double seconds) {
        const int whole = static_cast<int>(seconds);
        char text[16];
        std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
        return text;
    }
    // "PORT ALDER" -> "Port Alder", as the board and the goods info show a city.
    static std::string DisplayName(const std::string& name) {
        std::string out;
        bool first = true;
        for (char c : name) {
            out += first ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            first = c == ' ';
        }
        return out;
    }
    static std::string CityObjectName(const std::string& name) {
        std::string out;
        bool upper = true;
        for (char c : name) {
            if (c == ' ') {
                upper = true;
                continue;
            }
            out += upper ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            upper = false;
        }
        return out;
    }

    struct CityMarks {
        int spawn = -1, job = -1, pickUp = -1, gate = -1;
        std::vector<int> drops;
    };

    const Description& d_;
    Random random_;
    Random detail_;
    RoadGraph graph_;
    std::vector<CityMarks> marks_;
    std::vector<Rect> cityRects_;
    std::vector<std::vector<int>> jobRoutes_;
};

}  // namespace

std::map<std::string, std::string> WriteCity(const Description& description) {
    return Writer(description).Files();
}

}  // namespace citygen
