#pragma once
// The city's description, content/city/city.json, read and checked. The file's own comments
// say what each part means.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace citygen {

struct Point2 {
    double x = 0, z = 0;
};

// What a lot of a town may hold (CityWriter builds each kind).
enum class BuildingKind { House, Shop, Office, Tower, Warehouse };

struct City {
    std::string name;
    Point2 centre;
    int columns = 2, rows = 2;  // streets running north-south / east-west
    double spacing = 100;       // m between neighbouring streets
    int minStoreys = 1, maxStoreys = 4;
    std::vector<std::string> palette;  // "#RRGGBB" building colours
    std::vector<std::pair<BuildingKind, int>> buildings;  // kinds and their weights, by kind name
};

// A place on a road: `at` (0..1) of the way from corner `from` to the neighbouring corner
// `to`; a truck there faces from `from` towards `to`.
struct RoadPlace {
    std::string from, to;
    double at = 0.5;
};

struct CityPlaces {
    RoadPlace spawn, job, pickUp, gate;
    std::vector<RoadPlace> drops;
};

struct Job {
    int city = 0;
    std::string title, company, cargo;
    int to = 0;    // destination city
    int drop = 0;  // drop place of the destination city
    double fee = 0, xp = 0;
    int trailer = 0, key = 0;
};

struct Patch {
    std::string material;  // physical material of the ground there
    std::string color;
    std::string texture;  // picture laid over it ("" none), relative to the content folder
    Point2 min, max;
};

// An AI traffic loop: the drive through these corners, junctions or places in turn and back to
// the first, with these cars (prefabs/traffic/<kind>.json) spread along it.
struct TrafficRoute {
    std::vector<std::string> through;
    std::vector<std::string> cars;
};

// A road through corners ("city:column,row") and points.
using HighwayPoint = std::variant<std::string, Point2>;

struct Description {
    uint64_t seed = 1;
    Point2 landMin, landMax;  // the drivable land, inside the cliffs
    double roadWidth = 10, lane = 2.5, pavement = 3;
    double averageSpeed = 40;  // on the speed read-out (body speed x 3): the time limits' pace
    double timeMargin = 0.4;   // the limits' spare time, a fraction of the drive
    double unitsPerKm = 250;   // world units the distance read-out shows as 1 km
    std::vector<City> cities;
    std::vector<std::pair<std::string, Point2>> junctions;  // named highway points several roads share
    std::vector<std::vector<HighwayPoint>> highways;
    std::vector<CityPlaces> places;  // one per city
    std::vector<Job> jobs;
    std::vector<Patch> patches;
    double speedSignOffset = 0;  // m into each highway from its ends; 0: no speed-limit signs
    std::vector<TrafficRoute> traffic;
    double waypointSpacing = 15;  // m between a traffic route's waypoints
    double junctionSpeed = 25;    // speed units AI cars slow to at junctions and bends
    double bendRadius = 0;        // m: a route rounds its bends on arcs of up to this radius
    int loadingCrates = 0;        // crates each pick-up place's loading zone shows and takes
};

// Reads and checks the file; throws std::runtime_error naming the file and the field.
Description ReadDescription(const std::string& path);

// The corner's name: "0:1,3".
std::string CornerName(int city, int column, int row);

}  // namespace citygen
