/*
 * Makes objects with Instantiate from prefabs and from live objects, and checks where they stand,
 * when they wake and what their references point to. The rule under test is that a reference
 * inside the source tree leads to the same place inside the new tree, while one that leads out of
 * it is kept. Hauler's fields hold the evidence: body, pivot and target for references, and the
 * InAwake values for what was set before Awake. Failures give null and log lines, which are
 * compared in full.
 */
#include <glm/gtc/epsilon.hpp>

#include "ContentFixture.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/Instantiate.h"

namespace eng::test {
namespace {

bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// A component type the registry does not know: a copy leaves it out.
struct Unlisted : Component {
    ENG_COMPONENT(Unlisted)
};

class InstantiateTest : public ContentTest {
protected:
    // EXPECT is used because ASSERT returns without a value and so fits only void functions; on
    // failure the test goes on with the prefab as it is.
    Prefab Load(const std::string& path) {
        Prefab prefab;
        std::string error;
        EXPECT_TRUE(PrefabFromText(prefab, path, error)) << error;
        return prefab;
    }
};

TEST_F(InstantiateTest, PrefabInstancesAreWholeSeparateAndAwake) {
    const Prefab truck = Load("prefabs/truck.json");
    GameObject* yard = GameObject::Create("Yard");
    // Moved away from the origin so that world and local positions differ: {1, 2, 3} taken as
    // local would end up at {101, 2, 3}.
    yard->transform()->SetPosition({100, 0, 0});
    const glm::quat facingRight = QuatFromEuler({0, 90, 0});

    GameObject* a = Instantiate(truck, {1, 2, 3}, facingRight, yard->transform());
    GameObject* b = Instantiate(truck, {-5, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name(), "Truck");
    EXPECT_EQ(a->parentObject(), yard);
    EXPECT_TRUE(Near(a->transform()->position(), {1, 2, 3})) << "the position is in world space";
    EXPECT_TRUE(Near(a->transform()->forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(b->transform()->position(), {-5, 0, 0}));

    const Hauler* ha = a->GetComponent<Hauler>();
    const Hauler* hb = b->GetComponent<Hauler>();
    // Transform::Find starts at the instance, so each Hauler is compared with the Chassis of its
    // own tree.
    EXPECT_EQ(ha->body.get(), a->transform()->Find("Chassis")->gameObject()->GetComponent<Body>());
    EXPECT_EQ(hb->body.get(), b->transform()->Find("Chassis")->gameObject()->GetComponent<Body>());
    EXPECT_NE(ha->body.get(), hb->body.get());
    EXPECT_EQ(ha->body->owner.get(), ha);

    // Woken at once with every field set; Start waits for the next frame.
    EXPECT_EQ(ha->goldInAwake, 10);
    EXPECT_FLOAT_EQ(ha->bodyMassInAwake, 1200.0f);
    EXPECT_FALSE(ha->started);
    world.Frame(0.01f);
    EXPECT_TRUE(ha->started);
}

// Prefabs inside prefabs: each level's references stay inside its own instance.
TEST_F(InstantiateTest, NestedPrefabsKeepEachInstanceToItself) {
    GameObject* convoy = Instantiate(Load("prefabs/convoy.json"), {}, {1, 0, 0, 0});
    ASSERT_NE(convoy, nullptr);
    Transform* lead = convoy->transform()->Find("Lead");
    Transform* tail = convoy->transform()->Find("Tail");
    ASSERT_NE(lead, nullptr);
    ASSERT_NE(tail, nullptr);
    // Lead and Tail have children of the same names, so a reference resolved by name alone could
    // land in the wrong one.
    const Body* leadBody = lead->Find("Chassis")->gameObject()->GetComponent<Body>();
    const Body* tailBody = tail->Find("Chassis")->gameObject()->GetComponent<Body>();
    EXPECT_FLOAT_EQ(leadBody->mass, 5000.0f) << "overridden by the convoy";
    EXPECT_FLOAT_EQ(tailBody->mass, 1200.0f);
    EXPECT_TRUE(Near(tail->position(), {0, 0, -8}));

    const Hauler* leadHauler = lead->gameObject()->GetComponent<Hauler>();
    const Hauler* tailHauler = tail->gameObject()->GetComponent<Hauler>();
    EXPECT_EQ(leadHauler->body.get(), leadBody);
    EXPECT_EQ(tailHauler->body.get(), tailBody);
    EXPECT_EQ(tailHauler->pivot.get(), tail->Find("Wheel"));
    EXPECT_EQ(tailBody->owner.get(), tailHauler);

    // The convoy's own Hauler points down into both nested prefabs. It saw 5000 in Awake, so the
    // override is in place before its Awake runs.
    const Hauler* top = convoy->GetComponent<Hauler>();
    EXPECT_EQ(top->target.get(), tail->Find("Wheel")->gameObject());
    EXPECT_EQ(top->body.get(), leadBody);
    EXPECT_FLOAT_EQ(top->bodyMassInAwake, 5000.0f);
}

TEST_F(InstantiateTest, UnsetOrBrokenPrefabMakesNothing) {
    LogCapture log;
    EXPECT_EQ(Instantiate(Prefab{}, {}, {1, 0, 0, 0}), nullptr);
    // A path with no loaded content is not an error by itself: the load is tried here, fails and
    // logs a line, and then Instantiate adds its own.
    EXPECT_EQ(Instantiate(Prefab{"prefabs/none.json", nullptr}, {}, {1, 0, 0, 0}), nullptr);
    EXPECT_TRUE(world.objects().empty());
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Instantiate: the prefab is not set",
                                        "content/prefabs/none.json: no such file",
                                        "Instantiate: prefab 'prefabs/none.json' did not load"}));
}

TEST_F(InstantiateTest, PrefabNamingItselfLoadsWhenFirstUsed) {
    const Prefab spawner = Load("prefabs/spawner.json");
    GameObject* first = Instantiate(spawner, {}, {1, 0, 0, 0});
    ASSERT_NE(first, nullptr);
    // The inner prefab names the very file it came from. Loading it along with the outer one,
    // level after level, would never end, so it is loaded when Instantiate first uses it.
    const Prefab& inner = first->GetComponent<Hauler>()->trailer;
    EXPECT_EQ(inner.path, "prefabs/spawner.json");
    GameObject* second = Instantiate(inner, {0, 0, 5}, {1, 0, 0, 0});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "Spawner");
}

// Builds a live tree to copy. Truck refers to its own children and to Yard outside it, both
// directly and within stops, so a copy shows both rules.
class CopyTest : public InstantiateTest {
protected:
    CopyTest() {
        auto file = Scene(R"({"objects": [
            {"name": "Yard"},
            {"name": "Truck", "tag": "Player", "layer": 3, "components": [{"type": "Hauler", "gold": 42, "drive": "All",
                "body": "Truck/Chassis", "target": "Yard", "pivot": "Truck/Wheel",
                "stops": [{"title": "in", "place": "Truck/Wheel"}, {"title": "out", "place": "Yard"}],
                "trailer": "prefabs/trailer.json"}],
             "children": [
                {"name": "Chassis", "transform": {"position": [0, 1, 0]}, "components": [{"type": "Body", "mass": 800, "owner": "Truck"}]},
                {"name": "Wheel"},
                {"name": "Spare", "active": false}]}]})");
        // The objects wake when the scope closes, at the end of the constructor, so each test
        // starts with a tree that is awake.
        World::ConstructionScope scope(world);
        std::vector<GameObject*> objects = BuildContent(*file, world);
        yard = objects[file->roots[0]];
        original = objects[file->roots[1]];
    }
    GameObject* yard = nullptr;
    GameObject* original = nullptr;
};

TEST_F(CopyTest, CopyPointsInnerReferencesAtItselfAndKeepsOuterOnes) {
    original->GetComponent<Hauler>()->gold = 77;  // the copy takes live values, not the file's
    GameObject* copy = Instantiate(original, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->name(), "Truck");
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->layer(), 3);
    EXPECT_EQ(copy->parentObject(), nullptr);
    EXPECT_TRUE(Near(copy->transform()->position(), {5, 0, 0}));
    GameObject* chassis = copy->transform()->Find("Chassis")->gameObject();
    GameObject* wheel = copy->transform()->Find("Wheel")->gameObject();
    // Chassis keeps its local {0, 1, 0}, so it stands at {5, 0, 0} + {0, 1, 0}.
    EXPECT_TRUE(Near(chassis->transform()->position(), {5, 1, 0}));
    // Find reaches inactive children too, and the copy keeps Spare switched off.
    EXPECT_FALSE(copy->transform()->Find("Spare")->gameObject()->activeSelf());

    const Hauler* h = copy->GetComponent<Hauler>();
    const Body* body = chassis->GetComponent<Body>();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(h->gold, 77);
    EXPECT_EQ(h->drive, Drive::All);
    EXPECT_EQ(h->trailer.path, "prefabs/trailer.json");
    EXPECT_FLOAT_EQ(body->mass, 800.0f);
    // Inside the original tree: remapped to the copy (components, transforms, in records).
    EXPECT_EQ(h->body.get(), body);
    EXPECT_EQ(body->owner.get(), h);
    EXPECT_EQ(h->pivot.get(), wheel->transform());
    ASSERT_EQ(h->stops.size(), 2u);
    // stops has one place inside the tree and one outside, so the two entries of one list are
    // treated differently.
    EXPECT_EQ(h->stops[0].place.get(), wheel);
    // Outside it: kept.
    EXPECT_EQ(h->target.get(), yard);
    EXPECT_EQ(h->stops[1].place.get(), yard);
    // The original is untouched.
    EXPECT_EQ(original->GetComponent<Hauler>()->body.get(),
              GameObject::Find("Truck/Chassis")->GetComponent<Body>());

    // goldInAwake is not a registered field, so 77 comes from the copy's own Awake, not from the
    // original, which woke with 42.
    EXPECT_EQ(h->goldInAwake, 77) << "Awake runs at once, after every field is copied";
    EXPECT_FLOAT_EQ(h->bodyMassInAwake, 800.0f);
}

TEST_F(CopyTest, UnregisteredComponentsAndDeadOriginalsAreReported) {
    LogCapture log;
    original->AddComponent<Unlisted>();
    GameObject* copy = Instantiate(original, {}, {1, 0, 0, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
    EXPECT_NE(copy->GetComponent<Hauler>(), nullptr) << "the registered ones are still copied";
    world.DestroyNow(original);
    EXPECT_EQ(Instantiate(original, {}, {1, 0, 0, 0}), nullptr);
    EXPECT_EQ(Instantiate(nullptr, {}, {1, 0, 0, 0}), nullptr);
    // The whole log is compared: one line for the type left out, and one for each call that was
    // refused.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "Instantiate: 'Truck': Unlisted is not a registered type; the copy has none",
                  "Instantiate: the original object is null or destroyed",
                  "Instantiate: the original object is null or destroyed"}));
}

}  // namespace
}  // namespace eng::test
