/*
 * Turns the JSON text of a city description into a Description, or throws and returns nothing.
 * ReadDescription parses the text, then walks its sections in order, while a Reader checks values
 * and words the errors. The order matters: cities come before places and places before jobs, since
 * later checks index the lists already filled. Cities, places, drops and jobs refer to each other
 * by position. Corner, junction and place names are kept as plain text here and are looked up when
 * CityWriter builds its road graph.
 */
#include "CityDescription.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace citygen {
namespace {

using nlohmann::json;

// Holds only the file's name for messages. Callers pass `where`, the path of the object being
// read, and the getters add the key: a text in place of the road width fails with the file, then
// "road.width: expected a number".
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Being noreturn, it lets a check stand as a plain statement: the code after it can rely on
    // what was checked.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw std::runtime_error(file_ + ": " + where + ": " + what);
    }
    // Gives a reference into the parsed document, not a copy, so `root` must outlive what is read
    // through it.
    const json& Get(const json& o, const char* key, const std::string& where) const {
        if (!o.is_object() || !o.contains(key)) Fail(where, std::string("missing \"") + key + "\"");
        return o.at(key);
    }
    double Number(const json& o, const char* key, const std::string& where) const {
        const json& v = Get(o, key, where);
        if (!v.is_number()) Fail(where + "." + key, "expected a number");
        return v.get<double>();
    }
    // A number written with a fraction or exponent is stored as floating point, so 3.0 is refused
    // where 3 is accepted.
    int Int(const json& o, const char* key, const std::string& where) const {
        const json& v = Get(o, key, where);
        if (!v.is_number_integer()) Fail(where + "." + key, "expected a whole number");
        return v.get<int>();
    }
    std::string Text(const json& o, const char* key, const std::string& where) const {
        const json& v = Get(o, key, where);
        if (!v.is_string()) Fail(where + "." + key, "expected a text");
        return v.get<std::string>();
    }
    Point2 Point(const json& v, const std::string& where) const {
        // The size test must stay ahead of the element tests: indexing a const array past its end
        // is undefined in nlohmann::json.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            Fail(where, "expected [x, z]");
        return {v[0].get<double>(), v[1].get<double>()};
    }
    RoadPlace Place(const json& v, const std::string& where) const {
        if (!v.is_array() || v.size() != 3 || !v[0].is_string() || !v[1].is_string() || !v[2].is_number())
            Fail(where, "expected [\"from corner\", \"to corner\", fraction]");
        const RoadPlace p{v[0].get<std::string>(), v[1].get<std::string>(), v[2].get<double>()};
        // At 0 or 1 the place would fall on a corner instead of on the road between the two.
        if (p.at <= 0.0 || p.at >= 1.0) Fail(where, "the fraction must lie strictly between 0 and 1");
        return p;
    }

    // {"house": 3, "shop": 1}: the kinds a town builds, each with its weight (a whole number).
    std::vector<std::pair<BuildingKind, int>> Buildings(const json& v, const std::string& where) const {
        static const std::pair<const char*, BuildingKind> kKinds[] = {
            {"house", BuildingKind::House}, {"shop", BuildingKind::Shop}, {"office", BuildingKind::Office},
            {"tower", BuildingKind::Tower}, {"warehouse", BuildingKind::Warehouse}};
        // CityWriter's PickKind draws from 1 to the sum of the weights, so it needs at least one
        // kind, each weighing 1 or more.
        if (!v.is_object() || v.empty()) Fail(where, "expected {\"kind\": weight, ...}");
        std::vector<std::pair<BuildingKind, int>> mix;
        // items() goes through the keys in alphabetical order, whatever order the file has. With
        // house 3 and shop 1, draws 1 to 3 give a house and 4 a shop; reordering the list would
        // change which buildings a seed produces.
        for (const auto& [name, weight] : v.items()) {
            const auto* kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const auto& k) { return name == k.first; });
            if (kind == std::end(kKinds)) Fail(where + "." + name, "not a building kind (house, shop, office, tower, warehouse)");
            if (!weight.is_number_integer() || weight.get<int>() < 1) Fail(where + "." + name, "expected a whole number above 0");
            mix.emplace_back(kind->second, weight.get<int>());
        }
        return mix;
    }

private:
    std::string file_;
};

}  // namespace

// The road graph names its corners with this text and the description refers to them by it, so a
// new format would need every such reference rewritten.
std::string CornerName(int city, int column, int row) {
    return std::to_string(city) + ":" + std::to_string(column) + "," + std::to_string(row);
}

Description ReadDescription(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    const Reader r(path);
    json root;
    try {
        root = json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        // The parser's message tells the position but not which file, so the path goes in front.
        throw std::runtime_error(path + ": " + e.what());
    }

    Description d;
    d.seed = static_cast<uint64_t>(r.Int(root, "seed", "root"));
    const json& land = r.Get(root, "land", "root");
    d.landMin = r.Point(r.Get(land, "min", "land"), "land.min");
    d.landMax = r.Point(r.Get(land, "max", "land"), "land.max");
    const json& road = r.Get(root, "road", "root");
    d.roadWidth = r.Number(road, "width", "road");
    d.lane = r.Number(road, "lane", "road");
    d.pavement = r.Number(road, "pavement", "road");
    // These three set each job's limit and shown distance. At speed 40, margin 0.4 and 250 units a
    // km, a drive of 1100 units takes 82.5 s, 115.5 s with the margin, so the limit is 116 s and
    // the board shows 4.4 km.
    const json& pace = r.Get(root, "timing", "root");
    d.averageSpeed = r.Number(pace, "averageSpeed", "timing");
    d.timeMargin = r.Number(pace, "margin", "timing");
    d.unitsPerKm = r.Number(pace, "unitsPerKm", "timing");

    const json& cities = r.Get(root, "cities", "root");
    for (size_t i = 0; i < cities.size(); ++i) {
        const std::string where = "cities[" + std::to_string(i) + "]";
        const json& c = cities[i];
        City city;
        city.name = r.Text(c, "name", where);
        city.centre = r.Point(r.Get(c, "centre", where), where + ".centre");
        const json& streets = r.Get(c, "streets", where);
        if (!streets.is_array() || streets.size() != 2) r.Fail(where + ".streets", "expected [columns, rows]");
        city.columns = streets[0].get<int>();
        city.rows = streets[1].get<int>();
        // Buildings stand between neighbouring streets, so a single column or row would leave no
        // block. 2 x 2 streets make one block of four lots, 3 x 4 make six.
        if (city.columns < 2 || city.rows < 2) r.Fail(where + ".streets", "at least 2 x 2 streets");
        city.spacing = r.Number(c, "spacing", where);
        const json& storeys = r.Get(c, "storeys", where);
        city.minStoreys = storeys.at(0).get<int>();
        city.maxStoreys = storeys.at(1).get<int>();
        for (const json& colour : r.Get(c, "palette", where)) city.palette.push_back(colour.get<std::string>());
        // A colour is drawn by index from 0 to size - 1; with none, the draw would take a
        // remainder by zero.
        if (city.palette.empty()) r.Fail(where + ".palette", "needs a colour");
        city.buildings = r.Buildings(r.Get(c, "buildings", where), where + ".buildings");
        d.cities.push_back(city);
    }

    for (const auto& [name, at] : r.Get(root, "junctions", "root").items())
        d.junctions.emplace_back(name, r.Point(at, "junctions." + name));
    const json& highways = r.Get(root, "highways", "root");
    for (size_t h = 0; h < highways.size(); ++h) {
        std::vector<HighwayPoint> line;
        for (size_t p = 0; p < highways[h].size(); ++p) {
            const json& point = highways[h][p];
            // A text names an existing corner or junction, so roads can meet there; a pair of
            // coordinates becomes a new node of this highway alone.
            if (point.is_string()) line.emplace_back(point.get<std::string>());
            else line.emplace_back(r.Point(point, "highways[" + std::to_string(h) + "][" + std::to_string(p) + "]"));
        }
        // One point makes no road, and the speed signs read the second and the last but one point
        // to find their direction.
        if (line.size() < 2) r.Fail("highways[" + std::to_string(h) + "]", "needs two points or more");
        d.highways.push_back(line);
    }

    const json& places = r.Get(root, "places", "root");
    // Entry i belongs to city i. Equal lengths also make it valid to index the places by a checked
    // city number, as the job checks do.
    if (places.size() != d.cities.size()) r.Fail("places", "one entry a city");
    for (size_t i = 0; i < places.size(); ++i) {
        const std::string where = "places[" + std::to_string(i) + "]";
        CityPlaces p;
        p.spawn = r.Place(r.Get(places[i], "spawn", where), where + ".spawn");
        p.job = r.Place(r.Get(places[i], "job", where), where + ".job");
        p.pickUp = r.Place(r.Get(places[i], "pickUp", where), where + ".pickUp");
        p.gate = r.Place(r.Get(places[i], "gate", where), where + ".gate");
        const json& drops = r.Get(places[i], "drops", where);
        for (size_t k = 0; k < drops.size(); ++k)
            p.drops.push_back(r.Place(drops[k], where + ".drops[" + std::to_string(k) + "]"));
        d.places.push_back(p);
    }

    const json& jobs = r.Get(root, "jobs", "root");
    for (size_t i = 0; i < jobs.size(); ++i) {
        const std::string where = "jobs[" + std::to_string(i) + "]";
        const json& j = jobs[i];
        Job job;
        job.city = r.Int(j, "city", where);
        job.title = r.Text(j, "title", where);
        job.company = r.Text(j, "company", where);
        job.cargo = r.Text(j, "cargo", where);
        job.to = r.Int(j, "to", where);
        job.drop = r.Int(j, "drop", where);
        job.fee = r.Number(j, "fee", where);
        job.xp = r.Number(j, "xp", where);
        job.trailer = r.Int(j, "trailer", where);
        job.key = r.Int(j, "key", where);
        // The test for a negative number comes before the cast, which would turn -1 into a huge
        // index.
        if (job.city < 0 || static_cast<size_t>(job.city) >= d.cities.size()) r.Fail(where + ".city", "no such city");
        if (job.to < 0 || static_cast<size_t>(job.to) >= d.cities.size()) r.Fail(where + ".to", "no such city");
        // Relies on the check of `to` just above, since it indexes the places with it.
        if (job.drop < 0 || static_cast<size_t>(job.drop) >= d.places[static_cast<size_t>(job.to)].drops.size())
            r.Fail(where + ".drop", "the destination city has no such drop place");
        d.jobs.push_back(job);
    }
    for (size_t c = 0; c < d.cities.size(); ++c) {
        int count = 0;
        for (const Job& job : d.jobs) count += job.city == static_cast<int>(c);
        // Routes are numbered 5 x city + job within the city: a sixth job of city 0 would get
        // number 5, which is the first job of city 1.
        if (count != 5) r.Fail("jobs", "city " + std::to_string(c) + " has " + std::to_string(count) + " jobs, not 5");
    }

    // From here on the sections are optional, and one left out keeps the defaults of Description.
    // The contains test is needed because [] on this non-const document would insert a null for a
    // missing key.
    if (root.contains("patches"))
        for (size_t i = 0; i < root["patches"].size(); ++i) {
            const std::string where = "patches[" + std::to_string(i) + "]";
            const json& p = root["patches"][i];
            // The values follow the order of Patch's members; swapping two texts would still
            // compile.
            d.patches.push_back({r.Text(p, "material", where), r.Text(p, "color", where),
                                 p.contains("texture") ? r.Text(p, "texture", where) : "",
                                 r.Point(r.Get(p, "min", where), where + ".min"),
                                 r.Point(r.Get(p, "max", where), where + ".max")});
        }
    if (root.contains("speedSigns")) {
        d.speedSignOffset = r.Number(root["speedSigns"], "offset", "speedSigns");
        // 0 stands for no signs, which is asked for by leaving the whole section out.
        if (d.speedSignOffset <= 0) r.Fail("speedSigns.offset", "must be above 0");
    }
    if (root.contains("traffic")) {
        const json& t = root["traffic"];
        d.waypointSpacing = r.Number(t, "spacing", "traffic");
        d.junctionSpeed = r.Number(t, "junctionSpeed", "traffic");
        // The writer divides each stretch by this spacing and rounds: 100 m at 15 gives 7 steps,
        // so 6 waypoints between its ends.
        if (d.waypointSpacing < 2) r.Fail("traffic.spacing", "at least 2 m");
        if (t.contains("bendRadius")) d.bendRadius = r.Number(t, "bendRadius", "traffic");
        if (d.bendRadius < 0) r.Fail("traffic.bendRadius", "must not be below 0");
        const json& routes = r.Get(t, "routes", "traffic");
        for (size_t i = 0; i < routes.size(); ++i) {
            const std::string where = "traffic.routes[" + std::to_string(i) + "]";
            TrafficRoute route;
            for (const json& n : r.Get(routes[i], "through", where)) route.through.push_back(n.get<std::string>());
            for (const json& c : r.Get(routes[i], "cars", where)) route.cars.push_back(c.get<std::string>());
            // The drive returns from the last point to the first, so a single point would have
            // nowhere to go.
            if (route.through.size() < 2) r.Fail(where + ".through", "needs two points or more");
            d.traffic.push_back(route);
        }
    }
    if (root.contains("loading")) d.loadingCrates = r.Int(root["loading"], "crates", "loading");
    return d;
}

}  // namespace citygen
