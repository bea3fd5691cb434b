/*
 * Turns JSON scene and prefab text into game objects through the content loader, then checks the
 * objects or the error messages. Named scenes from the fixture folder go through the world's scene
 * manager and are looked up with GameObject::Find, while inline text goes through ParseContent or
 * Scene, followed by BuildContent where objects are needed. A refused input gives a null or false
 * result and adds lines to the caller's list of errors, which the tests compare. A quaternion of
 * length zero is treated differently: it loads, with a logged warning.
 */
#include <algorithm>

#include <glm/gtc/epsilon.hpp>

#include "ContentFixture.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentSceneSource.h"
#include "engine/core/Log.h"

namespace eng::test {
namespace {

// Compares component by component with an absolute tolerance of 0.0001. Angles that pass through a
// quaternion come back rounded, so 90 may read as 89.99999 and exact equality would fail.
bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// GoogleTest constructs a new fixture for each test, so the build list and the source are set up
// afresh each time.
class LoadTest : public ContentTest {
protected:
    // Members are initialised before this body runs, so source is already constructed when its
    // address is handed over. The scene manager gets a pointer, so source must stay alive while
    // scenes are loaded. Broken is in the build list too: the errors expected from it are about
    // its content, not about an unknown scene name.
    LoadTest() {
        world.scenes().SetBuildList({"Yard", "Broken", "Small"});
        world.scenes().SetSource(&source);
    }
    // ASSERT_TRUE returns from this helper alone, which is why the helper is void; the calling
    // test carries on after a failed load. A load that succeeds but still reports an error also
    // counts as a failure.
    void Load(std::string_view scene) {
        std::vector<std::string> errors;
        ASSERT_TRUE(world.scenes().LoadNow(scene, errors));
        EXPECT_TRUE(errors.empty());
    }
    // Gives null both when the path finds no object and when the object lacks the component, so a
    // null result does not tell which of the two is missing.
    template <class T>
    T* Get(std::string_view path) {
        GameObject* object = GameObject::Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    ContentSceneSource source{kFixtures};
};

TEST_F(LoadTest, SceneMakesItsTreeFieldsAndReferences) {
    Load("Yard");
    GameObject* depot = GameObject::Find("Depot");
    ASSERT_NE(depot, nullptr);
    EXPECT_EQ(depot->tag(), "Respawn");
    EXPECT_EQ(depot->layer(), 5);
    EXPECT_TRUE(Near(depot->transform()->localPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(depot->transform()->localEulerAngles(), {0, 90, 0}));
    EXPECT_TRUE(Near(depot->transform()->localScale(), {2, 2, 2}));
    GameObject* gate = GameObject::Find("Depot/Gate");
    GameObject* arm = GameObject::Find("Depot/Gate/Arm");
    // The path to Arm runs through Gate, so this one assertion covers both pointers. Both objects
    // are inactive in the hierarchy, and the look-up has to find them all the same.
    ASSERT_NE(arm, nullptr);
    EXPECT_FALSE(gate->activeSelf());
    EXPECT_FALSE(arm->activeInHierarchy()) << "a child of an inactive object is inactive";

    const Hauler* h = depot->GetComponent<Hauler>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->gold, 500);
    EXPECT_FLOAT_EQ(h->speed, 3.0f) << "an int literal fills a float";
    EXPECT_TRUE(h->loud);
    EXPECT_EQ(h->label, "main");
    EXPECT_EQ(h->drive, Drive::All);
    // Exact comparison works because the expected alpha is the same division a byte channel needs:
    // 128 / 255 is about 0.502, not 0.5.
    EXPECT_EQ(h->paint, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(h->offset, glm::vec3(1, 2, 3));
    // The field holds a quaternion, so it is turned back into degrees and compared with a
    // tolerance.
    EXPECT_TRUE(Near(EulerFromQuat(h->turn), {0, 0, 90}));
    // Asserted rather than expected, because the lines below index both elements.
    ASSERT_EQ(h->stops.size(), 2u);
    EXPECT_EQ(h->stops[0].title, "Milk");
    EXPECT_FLOAT_EQ(h->stops[1].fee, 7.5f);
    EXPECT_EQ(h->stops[0].place.get(), gate) << "a reference by id inside a record list";
    // The second stop has no place, so a record in a list may leave its reference null while its
    // neighbour has one.
    EXPECT_EQ(h->stops[1].place.get(), nullptr);
    EXPECT_EQ(h->target.get(), arm) << "a reference by path";
    EXPECT_EQ(h->pivot.get(), gate->transform())
        << "a reference to a Transform takes the object's transform";
    EXPECT_EQ(h->body.get(), Get<Body>("Rig/Chassis")) << "a reference into a prefab instance";
    // A prefab field holds the path as written and also the loaded file, so both halves are
    // checked.
    EXPECT_EQ(h->trailer.path, "prefabs/trailer.json");
    EXPECT_NE(h->trailer.file, nullptr);
}

TEST_F(LoadTest, PrefabInstanceTakesTheSceneOverridesOnTop) {
    Load("Yard");
    GameObject* rig = GameObject::Find("Rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->tag(), "Player") << "from the prefab";
    EXPECT_TRUE(Near(rig->transform()->position(), {10, 0, 0}));
    // Collecting into a list shows whether the override was merged or appended: an appended one
    // would give two Haulers, and a single GetComponent call could not tell the difference.
    std::vector<Hauler*> haulers;
    rig->GetComponents(haulers);
    ASSERT_EQ(haulers.size(), 1u) << "a component of a type the prefab has overrides it";
    EXPECT_EQ(haulers[0]->gold, 99);

    // The prefab's own references point inside this instance.
    Body* chassis = Get<Body>("Rig/Chassis");
    ASSERT_NE(chassis, nullptr);
    EXPECT_EQ(haulers[0]->body.get(), chassis);
    EXPECT_EQ(haulers[0]->pivot.get(), GameObject::Find("Rig/Wheel")->transform());
    // Hauler and Body point at each other, so neither reference could be filled in before both
    // components exist.
    EXPECT_EQ(chassis->owner.get(), haulers[0]);
    EXPECT_FLOAT_EQ(chassis->mass, 900.0f) << "a child named like a prefab child overrides it";

    // A Chassis added beside the prefab's own, instead of merged into it, would make this 4.
    EXPECT_EQ(rig->transform()->childCount(), 3)
        << "Chassis and Wheel from the prefab, Light added";
    Body* light = Get<Body>("Rig/Light");
    ASSERT_NE(light, nullptr);
    // The object is found and has its Body, but the component itself is switched off in the
    // content.
    EXPECT_FALSE(light->enabled());
}

// The Hauler stores what it sees during Awake in goldInAwake and bodyMassInAwake. Comparing those
// copies shows that the fields were filled before Awake ran, which the final field values alone
// could not show.
TEST_F(LoadTest, AwakeSeesEveryFieldAndReferenceSet) {
    Load("Yard");
    const Hauler* depot = Get<Hauler>("Depot");
    const Hauler* rig = Get<Hauler>("Rig");
    EXPECT_EQ(depot->goldInAwake, 500);
    // The Depot is made before the Rig, yet its Awake reads the Rig's overridden body.
    EXPECT_FLOAT_EQ(depot->bodyMassInAwake, 900.0f);
    EXPECT_EQ(rig->goldInAwake, 99);
    // Loading runs Awake but not Start; Start waits for the first frame.
    EXPECT_FALSE(depot->started);
    world.Frame(0.01f);
    EXPECT_TRUE(depot->started);
}

TEST_F(LoadTest, BrokenSceneReportsEveryErrorMakesNothingAndTheSceneStays) {
    // A valid scene is loaded first so that there is something to keep when the next load fails.
    Load("Small");
    std::vector<std::string> errors;
    EXPECT_FALSE(world.scenes().LoadNow("Broken", errors));
    const std::string f = "content/scenes/Broken.json: ";
    // The order matters, since the whole list is compared. Wrong values come first, in tree order
    // from Canvas to PlayPanel to Stray. The three reference errors come last, and two of them
    // belong to Canvas: references are looked up after the whole tree has been read. The line for
    // missing.json lacks the scene prefix because it names the prefab file itself, and the next
    // line then names the object that asked for it.
    const std::vector<std::string> expected = {
        f + "Canvas: Hauler.drive: expected a Drive (one of Front, Rear, All), got \"Sideways\"",
        f + "Canvas: Hauler.gold: expected a int, got string",
        f + "Canvas: Hauler.stops[0].fee: expected a float, got string",
        f + "Canvas: Hauler.stops[1].tittle: unknown field of Stop (did you mean 'title'?)",
        f + "Canvas: components[1]: unknown component type 'Spaceship'",
        f + "Canvas/PlayPanel: Hauler.gol: unknown field (did you mean 'gold'?)",
        "content/prefabs/missing.json: no such file",
        f + "Stray: prefab 'prefabs/missing.json' did not load",
        f + "Stray: layer: expected an int from 0 to 31, got 40",
        f + "Canvas: Hauler.pivot: no object with id 'missing' in this file",
        f + "Canvas: Hauler.target: no object at 'Canvas/Nowhere' in this file",
        f + "Canvas/PlayPanel: Hauler.body: the object at 'Canvas' has no Body",
    };
    EXPECT_EQ(errors, expected);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Small");
    EXPECT_NE(GameObject::Find("Marker"), nullptr) << "the current scene's objects stay";
    EXPECT_EQ(GameObject::Find("Canvas"), nullptr);
    // Marker is the one object left, so no part of the broken scene was created before its errors
    // were found.
    EXPECT_EQ(world.objects().size(), 1u);
}

// The three calls add to one list, so the messages also come in call order. The second is refused
// as a scene name and quotes that name, while the first and third name a file path.
TEST_F(LoadTest, UnreadableFilesAreNamed) {
    std::vector<std::string> errors;
    EXPECT_EQ(source.Prepare("Nowhere", errors), nullptr);
    EXPECT_EQ(source.Prepare("../secrets", errors), nullptr);
    EXPECT_EQ(LoadContentFile(kFixtures, "../scenes/Yard.json", ContentKind::Scene, errors),
              nullptr);
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "content/scenes/Nowhere.json: no such file",
                  "'../secrets' is not a scene name",
                  "content/../scenes/Yard.json: the path must stay inside the content folder",
              }));
}

TEST_F(LoadTest, BadJsonIsReportedWithItsPosition) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The position is where the parser gave up. In the first row the third line has four spaces,
    // the brace at column 5, the comma at 18 and the closing brace at 20, where a key was due. In
    // the second row the text has 14 characters, so column 15 is just past its end; empty text
    // gives column 1 in the same way. The number that is out of range has no line and column in
    // its message.
    const Case cases[] = {
        // a stray comma before the closing brace, on the third line
        {"{\n  \"objects\": [\n    { \"name\": \"A\", }\n  ]\n}",
         "inline.json: bad JSON at line 3, column 20: syntax error while parsing object key"},
        // the file ends inside the list
        {"{ \"objects\": [",
         "inline.json: bad JSON at line 1, column 15: syntax error while parsing value"},
        {"", "inline.json: bad JSON at line 1, column 1: syntax error while parsing value"},
        // a number past the double range is refused, not thrown at the loader
        {"{ \"objects\": [1e999] }", "inline.json: bad JSON at [json.exception.out_of_range.406]"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_EQ(ParseContent(c.text, "inline.json", ContentKind::Scene, errors), nullptr);
        // Parsing stops at the first syntax error, so there is a single message; the assertion
        // also protects the index below.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The rest of the message is left open.
        EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << errors[0];
    }
}

// One component value or object key a row, with the message it must give.
TEST_F(LoadTest, EveryKindOfWrongValueIsNamed) {
    struct Case {
        const char* object;  // the rest of an object named "A"
        const char* expected;
    };
    // Each fragment completes object A and breaks one rule. 3000000000 is a valid JSON integer but
    // exceeds 2147483647, the largest 32-bit int. An object without a usable name appears in the
    // path as "(object)". For a repeated id the message names the second user, A/B. The trailer
    // row expects one message holding a line break, with the reason on its second line. The last
    // row names the prefab file, not A.
    const Case cases[] = {
        {R"("components": [{"type": "Hauler", "gold": 2.5}])",
         "A: Hauler.gold: expected a int, got float"},
        {R"("components": [{"type": "Hauler", "gold": 3000000000}])",
         "A: Hauler.gold: 3000000000 is out of the int range"},
        {R"("components": [{"type": "Hauler", "loud": 1}])",
         "A: Hauler.loud: expected a bool, got int"},
        {R"("components": [{"type": "Hauler", "offset": [1, 2]}])",
         "A: Hauler.offset: expected a vector3 (3 numbers), got [1,2]"},
        {R"("components": [{"type": "Hauler", "turn": [0, 0, 1]}])",
         "A: Hauler.turn: expected a quaternion [x, y, z, w] or {\"euler\": [x, y, z]}, got "
         "[0,0,1]"},
        {R"("components": [{"type": "Hauler", "paint": "#12345"}])",
         "A: Hauler.paint: expected a colour [r, g, b(, a)] or \"#RRGGBB(AA)\", got \"#12345\""},
        {R"("components": [{"type": "Hauler", "drive": 7}])",
         "A: Hauler.drive: expected a Drive (one of Front, Rear, All), got 7"},
        {R"("components": [{"type": "Hauler", "stops": {"title": "x"}}])",
         "A: Hauler.stops: expected a list of Stop, got object"},
        {R"("components": [{"type": "Hauler", "target": 5}])",
         "A: Hauler.target: expected a reference to a GameObject (a path, \"#id\" or null), got "
         "int"},
        {R"("components": [{"type": "Hauler", "body": "A/B"}], "children": [{"name": "B"}])",
         "A: Hauler.body: the object at 'A/B' has no Body"},
        {R"("components": [{"type": "Hauler", "trailer": "prefabs/none.json"}])",
         "A: Hauler.trailer: prefab 'prefabs/none.json' did not load\n  content/prefabs/none.json: "
         "no such file"},
        {R"("components": [{"type": "Hauler", "picture": "../../etc/passwd"}])",
         "A: Hauler.picture: '../../etc/passwd': the path must stay inside the content folder"},
        {R"("components": [{"type": "Hauler", "picture": "/etc/passwd"}])",
         "A: Hauler.picture: '/etc/passwd': the path must stay inside the content folder"},
        {R"("components": [{"type": "Hauler", "enabled": "yes"}])",
         "A: Hauler.enabled: expected a bool, got string"},
        {R"("components": [{"type": "Haulr"}])",
         "A: components[0]: unknown component type 'Haulr' (did you mean 'Hauler'?)"},
        {R"("components": [{"gold": 1}])",
         "A: components[0]: expected an object with a \"type\" string"},
        {R"("transform": {"position": [1, 2, "3"]})",
         "A: transform.position: expected 3 numbers, got [1,2,\"3\"]"},
        {R"("transform": {"euler": [0, 0, 0], "rotation": [0, 0, 0, 1]})",
         "A: transform: give \"euler\" or \"rotation\", not both"},
        {R"("transform": {"size": [1, 1, 1]})", "A: transform: unknown key 'size'"},
        {R"("activ": false)", "A: unknown key 'activ'"},
        {R"("tag": 3)", "A: tag: expected a string, got int"},
        {R"("id": "x", "children": [{"name": "B", "id": "x"}])", "A/B: id 'x' is used twice"},
        {R"("children": [{"id": "b"}])", "A/(object): an object needs a \"name\""},
        {R"("children": [{"name": "C/D"}])",
         "A/(object): name: expected a non-empty string without '/', got \"C/D\""},
        {R"("prefab": "prefabs/loop.json")",
         "content/prefabs/loop.json: the prefab contains itself"},
    };
    for (const Case& c : cases) {
        // The name comes first and ends with a comma, so a fragment must supply at least one more
        // key and no outer braces.
        const std::string text = Str(R"({"objects": [{"name": "A", )", c.object, "}]}");
        std::vector<std::string> errors;
        EXPECT_EQ(ParseContent(text, "inline.json", ContentKind::Scene, errors), nullptr) << text;
        const std::string expected = c.expected;
        // Accepts the message with the inline file's prefix or bare. The bare form is for an error
        // that starts with another file's path, as in the loop.json row. One match is enough, so a
        // row may cause further errors without failing.
        const bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e == "inline.json: " + expected || e == expected;
        });
        EXPECT_TRUE(found) << "expected: " << expected << "\ngot:\n"
                           << testing::PrintToString(errors);
    }
}

// Accepted spellings decode to the same values.
TEST_F(LoadTest, ValuesAcceptTheirAlternativeForms) {
    // Three colour numbers leave alpha out, and the quaternion [0, 0, 0, 2] has length 2, so
    // normalising divides w down to 1.
    auto file = Scene(R"({"objects": [{"name": "A", "components": [{"type": "Hauler",
        "drive": 0, "paint": [0.5, 0.25, 0], "turn": [0, 0, 0, 2], "target": null, "trailer": null,
        "picture": "textures/./road.png"}]}]})");
    ASSERT_NE(file, nullptr);
    // While the scope is open Awake is held back, so the checks below see the values as the loader
    // left them.
    World::ConstructionScope scope(world);
    const Hauler* h = BuildContent(*file, world)[0]->GetComponent<Hauler>();
    EXPECT_EQ(h->drive, Drive::Front) << "an enum by its int";
    EXPECT_EQ(h->paint, (Color{0.5f, 0.25f, 0.0f, 1.0f})) << "alpha defaults to 1";
    EXPECT_FLOAT_EQ(h->turn.w, 1.0f) << "quaternions are normalised";
    EXPECT_EQ(h->target.get(), nullptr);
    EXPECT_FALSE(h->trailer.IsSet());
    // The text is stored as written: the "./" part passes the path check and is not tidied away.
    EXPECT_EQ(h->picture, "textures/./road.png") << "a path inside the content folder";
}

// A quaternion of length zero has no direction to normalise to: the object loads unturned, and
// a warning names the file, the object and the field.
TEST_F(LoadTest, AZeroQuaternionIsTheIdentityWithAWarning) {
    struct Case {
        const char* object;  // the rest of an object named "A"
        const char* warning;
    };
    const Case cases[] = {
        {R"("transform": {"rotation": [0, 0, 0, 0]})", "inline.json: A: transform.rotation"},
        {R"("components": [{"type": "Hauler", "turn": [0, 0, 0, 0]}])", "inline.json: A: Hauler.turn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // Starts before the text is parsed and lasts until the object is built, so a warning from
        // either step is caught. A new capture for each row keeps the count below at one.
        LogCapture log;
        auto file = Scene(Str(R"({"objects": [{"name": "A", )", c.object, "}]}"));
        ASSERT_NE(file, nullptr);
        World::ConstructionScope scope(world);
        GameObject* a = BuildContent(*file, world)[0];
        // The first row has no Hauler, so its rotation is read from the transform; the second row
        // has one, and its field is read.
        const glm::quat turn = a->GetComponent<Hauler>() ? a->GetComponent<Hauler>()->turn
                                                         : a->transform()->localRotation();
        // The glm constructor takes w first, so this is the identity. The JSON order is x, y, z,
        // w.
        EXPECT_EQ(turn, glm::quat(1, 0, 0, 0));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.lines[0].starts_with(c.warning)) << log.lines[0];
        EXPECT_NE(log.lines[0].find("identity"), std::string::npos) << log.lines[0];
    }
}

// The 5000 levels are closed properly, so the text is valid JSON and the refusal comes from the
// limit on object depth, not from the syntax. A single error shows that the levels below the limit
// add no messages of their own.
TEST_F(LoadTest, RunawayNestingIsAnErrorNotACrash) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < 5000; ++i)
        text += R"({"name": "n", "children": [)";
    for (int i = 0; i < 5000; ++i)
        text += "]}";
    text += "]}";
    std::vector<std::string> errors;
    EXPECT_EQ(ParseContent(text, "deep.json", ContentKind::Scene, errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("objects are nested more than 64 deep"), std::string::npos)
        << errors[0];
}

// A value nested far deeper than any real field is refused with the file, object and field,
// and its message shows only a short excerpt: printing it whole used to recurse off the stack.
TEST_F(LoadTest, DeeplyNestedValuesAreRefusedNamingTheField) {
    // 100000 balanced brackets around a 0 are valid JSON, so the text gets past the parser and the
    // check on values has to stop it.
    const std::string deep = std::string(100000, '[') + "0" + std::string(100000, ']');
    // The fragment is a std::string here because it is joined with the long value at run time; a
    // const char* would point into a temporary that is gone after the initialiser.
    struct Case {
        std::string object;  // the rest of an object named "A"
        const char* where;
    };
    // The transform is refused as a whole, so its row expects "transform" and not
    // "transform.position". A component is refused by field. The depth is reported even where the
    // type is wrong as well, as for gold, which wants an int.
    const Case cases[] = {
        {R"("layer": )" + deep, "layer"},
        {R"("transform": {"position": )" + deep + "}", "transform"},
        {R"("components": [{"type": "Hauler", "stops": )" + deep + "}]", "Hauler.stops"},
        {R"("components": [{"type": "Hauler", "gold": )" + deep + "}]", "Hauler.gold"},
    };
    for (const Case& c : cases) {
        const std::string text = Str(R"({"objects": [{"name": "A", )", c.object, "}]}");
        std::vector<std::string> errors;
        EXPECT_EQ(ParseContent(text, "deep.json", ContentKind::Scene, errors), nullptr);
        ASSERT_EQ(errors.size(), 1u) << c.where;
        EXPECT_EQ(
            errors[0].rfind(Str("deep.json: A: ", c.where, ": the value is nested more than 32 deep: "),
                            0),
            0u)
            << errors[0];
        EXPECT_TRUE(errors[0].ends_with("[[[[...")) << "an excerpt, not the value: " << errors[0];
    }
}

// JSON has no infinity, but a float cannot hold 1e39: the loader used to make it infinite.
TEST_F(LoadTest, NumbersPastTheFloatRangeAreErrors) {
    struct Case {
        const char* object;
        const char* expected;
    };
    // The largest float is about 3.4028e38, so 4e38 is just past it. The numbers here all fit a
    // double, so the parser accepts them and the loader has to notice when it narrows them. The
    // -1e300 row shows that the limit holds for negative numbers too.
    const Case cases[] = {
        {R"("transform": {"scale": [1e39, 1, 1]})",
         "A: transform.scale: 1e+39 is out of the float range"},
        {R"("transform": {"rotation": [0, 0, -1e300, 1]})",
         "A: transform.rotation: -1e+300 is out of the float range"},
        {R"("components": [{"type": "Hauler", "speed": 4e38}])",
         "A: Hauler.speed: 4e+38 is out of the float range"},
        {R"("components": [{"type": "Hauler", "offset": [0, 1e40, 0]}])",
         "A: Hauler.offset: 1e+40 is out of the float range"},
        {R"("components": [{"type": "Hauler", "turn": {"euler": [0, 0, 1e39]}}])",
         "A: Hauler.turn: 1e+39 is out of the float range"},
        {R"("components": [{"type": "Hauler", "paint": [1, 1, 1e39]}])",
         "A: Hauler.paint: 1e+39 is out of the float range"},
        {R"("components": [{"type": "Hauler", "stops": [{"fee": 1e39}]}])",
         "A: Hauler.stops[0].fee: 1e+39 is out of the float range"},
    };
    for (const Case& c : cases) {
        const std::string text = Str(R"({"objects": [{"name": "A", )", c.object, "}]}");
        std::vector<std::string> errors;
        EXPECT_EQ(ParseContent(text, "inline.json", ContentKind::Scene, errors), nullptr) << text;
        // Compares the whole list, so one bad number must give exactly one message.
        EXPECT_EQ(errors, std::vector<std::string>{Str("inline.json: ", c.expected)});
    }
    // The largest float still loads.
    auto file = Scene(R"({"objects": [{"name": "A", "transform": {"scale": [3.4e38, 1, 1]}}]})");
    EXPECT_NE(file, nullptr);
}

// The same parser is told to expect a prefab, and the scene's top-level key is then unknown. Both
// faults are reported from one call, because an unknown key does not end the check.
TEST_F(LoadTest, PrefabFileIsCheckedLikeAScene) {
    std::vector<std::string> errors;
    EXPECT_EQ(ParseContent(R"({"objects": []})", "p.json", ContentKind::Prefab, errors), nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "p.json: unknown key 'objects' (a prefab file has \"root\")",
                          "p.json: missing \"root\""}));
}

}  // namespace
}  // namespace eng::test
