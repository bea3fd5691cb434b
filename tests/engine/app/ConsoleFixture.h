#pragma once
// A world with a tiny registered component, an in-memory store and a console writing to a
// string, for the console's tests.
//
// The scene "Yard" (build index 0) is made in code:
//   Spare (Probe gold 3: the first Probe, but not the static instance)
//   Root (Probe gold 42: the static instance)
//     Panel (inactive, tagged Finish)
//     Other (Probe gold 7)
//   Sleeper (inactive, Marker value 1)
//   Awake (Marker value 2)
//   Tower (Beacon, a Marker: value 5, range 30)

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Console.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"

namespace eng::testing_console {

enum class Gear { Reverse, Neutral, Drive };

struct Mission {
    int reward = 0;
    std::vector<float> timers;
};

struct Level {
    std::string name;
    std::vector<Mission> missions;
};

class Probe : public Behaviour {
    ENG_COMPONENT(Probe)
public:
    static inline Ref<Probe> instance;
    int gold = 42;
    float speed = 0.1f;
    bool flag = true;
    std::string label = "two words";
    glm::vec3 offset{1.0f, 2.5f, -3.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Color tint{1.0f, 0.5f, 0.0f, 1.0f};
    Gear gear = Gear::Drive;
    Ref<GameObject> panel;
    Ref<Probe> other;
    std::vector<Level> levels;
    bool started = false;
    int updates = 0;
    std::string said;
    bool publishes = true;  // Awake makes this one the static instance

    void Awake() override {
        if (publishes) instance = this;
    }
    void Start() override { started = true; }
    void Update() override { ++updates; }
    void AddGold(int n) { gold += n; }
    void Say(std::string text) { said = std::move(text); }
    void Break() {
        Ref<GameObject> none;
        none->SetActive(false);  // throws MissingReference
        gold = -1;
    }

    static void Reflect(TypeBuilder<Probe>& t) {
        t.Instance(&instance)
            .Field("gold", &Probe::gold)
            .Field("speed", &Probe::speed)
            .Field("flag", &Probe::flag)
            .Field("label", &Probe::label)
            .Field("offset", &Probe::offset)
            .Field("turn", &Probe::turn)
            .Field("tint", &Probe::tint)
            .Field("gear", &Probe::gear)
            .Field("panel", &Probe::panel)
            .Field("other", &Probe::other)
            .Field("levels", &Probe::levels)
            .Field("started", &Probe::started)
            .Field("updates", &Probe::updates)
            .Field("said", &Probe::said)
            .Action("AddGold", &Probe::AddGold)
            .Action("Say", &Probe::Say)
            .Action("Break", &Probe::Break);
    }
};

// A type without a static instance: the console takes the first active one.
class Marker : public Component {
    ENG_COMPONENT(Marker)
public:
    int value = 0;
    static void Reflect(TypeBuilder<Marker>& t) { t.Field("value", &Marker::value); }
};

// A type derived from a registered one; it registers only its own field.
class Beacon : public Marker {
    ENG_COMPONENT(Beacon)
public:
    float range = 30.0f;
    static void Reflect(TypeBuilder<Beacon>& t) { t.Field("range", &Beacon::range); }
};

class YardSource : public SceneSource {
public:
    std::unique_ptr<PreparedScene> Prepare(const std::string&, std::vector<std::string>&) override {
        return std::make_unique<PreparedScene>();
    }
    void Activate(PreparedScene&, World& world) override {
        World::ConstructionScope scope(world);
        Probe* spare = GameObject::Create("Spare")->AddComponent<Probe>();
        spare->gold = 3;
        spare->publishes = false;
        GameObject* root = GameObject::Create("Root");
        Probe* probe = root->AddComponent<Probe>();
        GameObject* panel = GameObject::Create("Panel", root->transform());
        panel->SetTag("Finish");
        panel->SetActive(false);
        GameObject* other = GameObject::Create("Other", root->transform());
        Probe* second = other->AddComponent<Probe>();
        second->gold = 7;
        second->publishes = false;
        probe->panel = panel;
        probe->other = second;
        probe->levels = {{"first", {{100, {}}, {250, {1.5f, 2.0f}}}}};
        GameObject* sleeper = GameObject::Create("Sleeper");
        sleeper->AddComponent<Marker>()->value = 1;
        sleeper->SetActive(false);
        GameObject::Create("Awake")->AddComponent<Marker>()->value = 2;
        GameObject::Create("Tower")->AddComponent<Beacon>()->value = 5;
    }
};

class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest() {
        RegisterEnum<Gear>("Gear", {{"Reverse", 0}, {"Neutral", 1}, {"Drive", 2}});
        RegisterRecord<Mission>("Mission", [](RecordBuilder<Mission>& r) {
            r.Field("reward", &Mission::reward).Field("timers", &Mission::timers);
        });
        RegisterRecord<Level>("Level", [](RecordBuilder<Level>& r) {
            r.Field("name", &Level::name).Field("missions", &Level::missions);
        });
        TypeRegistry& registry = TypeRegistry::Get();
        RegisterCoreTypes(registry);
        registry.Add<Probe>();
        registry.Add<Marker>();
        registry.Add<Beacon>();
        world.scenes().SetSource(&source);
        world.scenes().SetBuildList({"Yard"});
        Prefs::Use(store.get());
    }
    ~ConsoleTest() override { Prefs::Use(nullptr); }

    // Runs lines; returns what they printed.
    std::string Run(const std::string& lines) {
        out.str("");
        std::istringstream in(lines);
        std::ostringstream err;
        status = console.RunScript(in, "test.script", err);
        error = err.str();
        return out.str();
    }
    // Runs one line that prints one value; returns it without the line break.
    std::string Get(const std::string& expression) {
        out.str("");
        console.RunLine("get " + expression);
        std::string text = out.str();
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    void LoadYard() { console.RunLine("scene Yard"); }

    World world;
    YardSource source;
    std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
    std::ostringstream out;
    Console console{world, 1.0f / 60.0f, out};
    int status = -1;
    std::string error;
};

}  // namespace eng::testing_console
