// Loading zones: pieces shown and hidden one after another as the player's truck comes and
// goes, copies made of templates, and "Finish" bodies removed.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/jobs/LoadUnLoad.h"
#include "game/jobs/LoadUnloadClass.h"

namespace game {
namespace {

// Loading zones are driven here through real physics steps and frames, not by calling their
// handlers directly. ZoneWorld builds the world, the zone and its hidden pieces; a test then moves
// a kinematic body into or out of the volume, advances 1/60 s frames and reads the result from the
// pieces' active flags, from Copies or from a Ref. For an entry, the body first stands outside for
// a frame or more, so that the move itself makes the contact. The last test builds its own world,
// because its spawn component takes its templates from the zone object's children.
constexpr float kFrame = 1.0f / 60.0f;
// The zone volumes reach 5 m from the origin along x and z, so z = 50 is well clear of them.
const glm::vec3 kOutside{0, 1, 50};

// Top-level objects of that name: the copies a spawn made.
std::vector<eng::GameObject*> Copies(std::string_view name) {
    std::vector<eng::GameObject*> found;
    // Templates have a parent and share the copies' name, so the parent test is what keeps them
    // out of the count.
    for (eng::Transform* t : eng::FindObjectsOfType<eng::Transform>())
        if (!t->parent() && t->gameObject()->name() == name) found.push_back(t->gameObject());
    return found;
}

// A 10 m zone at the origin with five hidden pieces under "Pieces", and a kinematic box body
// standing outside it.
class ZoneWorld {
public:
    // Members are built in this order: the world exists before the physics world made from it and
    // before the objects created below.
    eng::World world;
    std::unique_ptr<eng::PhysicsWorld> physics = eng::PhysicsWorld::Create(world);
    eng::GameObject* zoneObject = eng::GameObject::Create("Zone");
    eng::GameObject* pieces = eng::GameObject::Create("Pieces");
    LoadUnLoad* zone = nullptr;

    // GetList is assigned after the component has been added, so GetObjectList is called by hand;
    // the five pieces must already hang under "Pieces" by then.
    explicit ZoneWorld(TriggerType kind, bool load, bool unload) {
        world.AddSystem(physics.get());
        for (int i = 0; i < 5; ++i)
            eng::GameObject::Create("Piece", pieces->transform())->SetActive(false);
        auto* volume = zoneObject->AddComponent<eng::BoxCollider>();
        volume->isTrigger = true;
        volume->size = {10, 4, 10};
        zone = zoneObject->AddComponent<LoadUnLoad>();
        zone->GetList = pieces;
        zone->GetObjectList();
        zone->ActiveTrigger = kind;
        zone->Load = load;
        zone->UnLoad = unload;
    }
    // The physics world was made from the world, so it is released first, while the world still
    // exists.
    ~ZoneWorld() { physics.reset(); }

    // The tag doubles as the object's name, which lets a test look the body up with Find. Being
    // kinematic, the body stays where SetPosition puts it and does not fall.
    eng::GameObject* Body(const char* tag) {
        eng::GameObject* o = eng::GameObject::Create(tag);
        o->SetTag(tag);
        o->transform()->SetPosition(kOutside);
        auto* body = o->AddComponent<eng::Rigidbody>();
        body->SetIsKinematic(true);
        o->AddComponent<eng::BoxCollider>()->size = {2, 2, 2};
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame(kFrame);
    }
    // Rounding to the nearest frame keeps float error from losing one: 0.15 s gives 9 frames and
    // 1.1 s gives 66.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
    int Shown() const {
        int n = 0;
        for (eng::Transform* p : pieces->transform()->children())
            n += p->gameObject()->activeSelf();
        return n;
    }
    // Runs until the count of shown pieces changes; the game time then.
    float NextChange(float limit = 5) {
        // If the limit runs out first, the time is returned just the same, so callers check
        // Shown() themselves to learn whether anything changed.
        const int before = Shown();
        for (int i = 0, n = static_cast<int>(limit / kFrame); i < n && Shown() == before; ++i)
            world.Frame(kFrame);
        return static_cast<float>(eng::Time::time());
    }
};

TEST(LoadingZone, EnterKindShowsThePiecesOneBySomeFifthOfASecondApart) {
    ZoneWorld w(TriggerType::Enter, true, false);
    eng::GameObject* truck = w.Body("mainTruck");
    w.Frames(2);
    ASSERT_EQ(w.zone->LoadList.size(), 5u);
    truck->transform()->SetPosition({0, 1, 0});
    // The contact is seen at the first physics step after the move.
    w.Frames(1);
    const float entered = static_cast<float>(eng::Time::time());
    for (int i = 1; i <= 5; ++i) {
        // Piece 3, for example, is due 0.6 s after the entry and accepted from 0.56 to 0.64; the
        // tolerance is a little over two frames.
        EXPECT_NEAR(w.NextChange() - entered, 0.2f * static_cast<float>(i), 0.04f) << "piece " << i;
        EXPECT_EQ(w.Shown(), i);
    }
}

TEST(LoadingZone, LoadAndUnloadTogetherShowAllThenHideAll) {
    ZoneWorld w(TriggerType::Enter, true, true);
    eng::GameObject* truck = w.Body("mainTruck");
    w.Frames(2);
    truck->transform()->SetPosition({0, 1, 0});
    // Five pieces a fifth of a second apart are complete at 1.0 s, so 1.1 s falls just after the
    // last one and before the hiding starts.
    w.Seconds(1.1f);
    EXPECT_EQ(w.Shown(), 5);
    // Some 1.6 s after the move, part of the pieces must be gone and part still there, which shows
    // that hiding also goes piece by piece.
    w.Seconds(0.5f);
    EXPECT_GT(w.Shown(), 0);
    EXPECT_LT(w.Shown(), 5);
    w.Seconds(0.6f);
    EXPECT_EQ(w.Shown(), 0);
}

TEST(LoadingZone, ExitKindShowsEveryPieceInTheFrameTheTruckLeaves) {
    ZoneWorld w(TriggerType::Exit, true, false);
    eng::GameObject* truck = w.Body("mainTruck");
    truck->transform()->SetPosition({0, 1, 0});
    // One second inside would be enough for a whole timed sequence, so a count of 0 shows that
    // neither entering nor staying starts this kind.
    w.Seconds(1);
    EXPECT_EQ(w.Shown(), 0);
    truck->transform()->SetPosition(kOutside);
    // NextChange stops at the first frame with a different count; finding 5 there means all pieces
    // came in that one frame.
    w.NextChange();
    EXPECT_EQ(w.Shown(), 5);
}

TEST(LoadingZone, StayKindStartsASequenceEveryStepAndStillShowsThePiecesInOrder) {
    ZoneWorld w(TriggerType::Stay, true, false);
    eng::GameObject* truck = w.Body("mainTruck");
    w.Frames(2);
    truck->transform()->SetPosition({0, 1, 0});
    w.Frames(1);
    const float entered = static_cast<float>(eng::Time::time());
    EXPECT_NEAR(w.NextChange() - entered, 0.2f, 0.04f);
    // Every piece comes in turn: the first shown is the first piece.
    EXPECT_TRUE(w.pieces->transform()->GetChild(0)->gameObject()->activeSelf());
    // About 1.4 s have passed since the entry, beyond the 1.0 s one sequence needs, so the
    // overlapping sequences must leave all five shown.
    w.Seconds(1.2f);
    EXPECT_EQ(w.Shown(), 5);
}

TEST(LoadingZone, OtherBodiesDoNotLoad) {
    ZoneWorld w(TriggerType::Enter, true, false);
    eng::GameObject* car = w.Body("Untagged");
    w.Frames(2);
    car->transform()->SetPosition({0, 1, 0});
    w.Seconds(2);
    EXPECT_EQ(w.Shown(), 0);
}

TEST(LoadingZone, ARemovingZoneTakesFinishBodiesAFifthOfASecondLaterAndNeverTheTruck) {
    ZoneWorld w(TriggerType::Enter, false, false);
    w.zone->DestroyActive = true;
    eng::GameObject* finish = w.Body("Finish");
    eng::GameObject* truck = w.Body("mainTruck");
    // The Ref turns false once the object is destroyed, while the raw pointer could no longer be
    // used to ask.
    const eng::Ref<eng::GameObject> finishRef = finish;
    w.Frames(2);
    finish->transform()->SetPosition({0, 1, 0});
    // Both boxes are 2 m wide, so they span -1 to 1 and 2 to 4 along z: inside the zone together,
    // yet not touching.
    truck->transform()->SetPosition({0, 1, 3});
    w.Frames(1);
    // Nine frames after the contact the body must still exist; six more bring the time to 0.25 s,
    // past the fifth of a second.
    w.Seconds(0.15f);
    EXPECT_TRUE(finishRef);
    w.Seconds(0.1f);
    EXPECT_FALSE(finishRef);
    w.Seconds(1);
    EXPECT_TRUE(truck->activeSelf());
    EXPECT_EQ(eng::GameObject::Find("mainTruck"), truck);
}

TEST(LoadingZone, ASpawnRunCopiesEachTemplateWhereItStands) {
    ZoneWorld w(TriggerType::Enter, false, false);
    w.zone->SpawnActive = true;
    for (eng::Transform* p : w.pieces->transform()->children())
        p->gameObject()->SetActive(true);
    // One template is moved away from the others, so exactly one copy may turn up at (7, 0, 7).
    w.pieces->transform()->GetChild(2)->SetPosition({7, 0, 7});
    eng::GameObject* truck = w.Body("mainTruck");
    w.Frames(2);
    truck->transform()->SetPosition({0, 1, 0});
    w.Seconds(1.2f);
    EXPECT_TRUE(w.zone->SpawnContinue);
    int copies = 0, atSeven = 0;
    for (eng::GameObject* o : Copies("Piece")) {
        ++copies;
        atSeven += glm::length(o->transform()->position() - glm::vec3(7, 0, 7)) < 1e-3f;
    }
    EXPECT_EQ(copies, 5);
    EXPECT_EQ(atSeven, 1);
}

TEST(SpawnZone, TheTruckEnteringMakesACopyOfEachChildAboutAThirdOfASecondApart) {
    eng::World world;
    std::unique_ptr<eng::PhysicsWorld> physics = eng::PhysicsWorld::Create(world);
    world.AddSystem(physics.get());
    eng::GameObject* zoneObject = eng::GameObject::Create("Zone");
    auto* volume = zoneObject->AddComponent<eng::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {10, 4, 10};
    for (int i = 0; i < 3; ++i)
        eng::GameObject::Create("Car", zoneObject->transform());
    // The component is added after the children because LoadList is expected to hold all three as
    // soon as AddComponent returns.
    auto* zone = zoneObject->AddComponent<LoadUnloadClass>();
    EXPECT_EQ(zone->LoadList.size(), 3u);
    eng::GameObject* truck = eng::GameObject::Create("Truck");
    truck->SetTag("mainTruck");
    truck->transform()->SetPosition(kOutside);
    truck->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
    truck->AddComponent<eng::BoxCollider>();
    world.Frame(kFrame);
    truck->transform()->SetPosition({0, 1, 0});
    auto tops = [] { return Copies("Car").size(); };
    // With copies about a third of a second apart, two are due by 0.75 s and the third near 1.0 s.
    for (int i = 0; i < 45; ++i)
        world.Frame(kFrame);  // 0.75 s
    EXPECT_EQ(tops(), 2u);
    // At 1.75 s there has been time for further copies, so a count of 3 also shows that the run
    // ends after one copy of each child.
    for (int i = 0; i < 60; ++i)
        world.Frame(kFrame);
    EXPECT_EQ(tops(), 3u);
    physics.reset();
}

}  // namespace
}  // namespace game
