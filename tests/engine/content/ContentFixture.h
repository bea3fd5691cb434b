/*
 * Gives the content tests two component types that refer to each other, an enum and a record, and
 * a fixture that registers them and points the content root at the test data. Hauler has fields of
 * many kinds, and its Awake notes what it saw, so a test can tell whether values and references
 * were in place by then.
 */
#pragma once
// Component types and a world for the content tests; fixture files are under
// tests/data/content (scenes/, prefabs/).

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/Prefab.h"
#include "tests/support/LogCapture.h"
#include "engine/core/World.h"

namespace eng::test {

enum class Drive { Front, Rear, All };

// Hauler and Body hold a Ref to each other, so one has to be declared ahead.
struct Body;

struct Stop {
    std::string title;
    float fee = 0.0f;
    Ref<GameObject> place;
};

struct Hauler : Behaviour {
    ENG_COMPONENT(Hauler)
public:
    int gold = 0;
    float speed = 0.0f;
    bool loud = false;
    std::string label;
    std::string picture;  // a file under the content folder
    Drive drive = Drive::Rear;
    Color paint;
    glm::vec3 offset{0.0f};
    glm::quat turn{1, 0, 0, 0};
    Ref<GameObject> target;
    Ref<Body> body;
    Ref<Transform> pivot;
    std::vector<Stop> stops;
    Prefab trailer;

    // What Awake saw, to show that every field and reference is set before it runs.
    int goldInAwake = -1;
    // The -1 stays if Awake does not run, or if body is null when it does.
    float bodyMassInAwake = -1.0f;
    bool started = false;

    void Awake() override;
    void Start() override { started = true; }

    // The names are the keys used in JSON. ContentPath applies to the field just before it,
    // picture. The fields Awake and Start write are left out, so files and copies do not set them.
    static void Reflect(TypeBuilder<Hauler>& t) {
        t.Field("gold", &Hauler::gold)
            .Field("speed", &Hauler::speed)
            .Field("loud", &Hauler::loud)
            .Field("label", &Hauler::label)
            .Field("picture", &Hauler::picture)
            .ContentPath()
            .Field("drive", &Hauler::drive)
            .Field("paint", &Hauler::paint)
            .Field("offset", &Hauler::offset)
            .Field("turn", &Hauler::turn)
            .Field("target", &Hauler::target)
            .Field("body", &Hauler::body)
            .Field("pivot", &Hauler::pivot)
            .Field("stops", &Hauler::stops)
            .Field("trailer", &Hauler::trailer);
    }
};

struct Body : Component {
    ENG_COMPONENT(Body)
public:
    float mass = 1.0f;  // kg
    Ref<Hauler> owner;
    static void Reflect(TypeBuilder<Body>& t) {
        t.Field("mass", &Body::mass).Field("owner", &Body::owner);
    }
};

// Defined here because it reads mass, which needs the whole of Body.
inline void Hauler::Awake() {
    goldInAwake = gold;
    if (Body* b = body.get()) bodyMassInAwake = b->mass;
}

inline const std::string kFixtures = std::string(CARGOHAUL_TEST_DATA_DIR) + "/content";

class ContentTest : public ::testing::Test {
protected:
    ContentTest() {
        TypeRegistry& registry = TypeRegistry::Get();
        RegisterCoreTypes(registry);
        RegisterContentTypes(registry);
        // Drive and Stop are registered before Hauler, which has fields of those types.
        RegisterEnum<Drive>("Drive", {{"Front", 0}, {"Rear", 1}, {"All", 2}});
        RegisterRecord<Stop>("Stop", [](RecordBuilder<Stop>& r) {
            r.Field("title", &Stop::title).Field("fee", &Stop::fee).Field("place", &Stop::place);
        });
        registry.Add<Hauler>();
        registry.Add<Body>();
        SetContentRoot(kFixtures);
    }

    // Checks a scene written inline; fails the test if it has errors.
    std::shared_ptr<const ContentFile> Scene(std::string_view text) {
        std::vector<std::string> errors;
        auto file = ParseContent(text, "inline.json", ContentKind::Scene, errors);
        // ADD_FAILURE does not stop the test, so all the errors are shown and the caller still
        // gets the parse result.
        for (const std::string& e : errors)
            ADD_FAILURE() << e;
        return file;
    }

    World world;
};

}  // namespace eng::test
