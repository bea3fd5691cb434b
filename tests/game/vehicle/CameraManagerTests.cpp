// The camera manager on the hub's city: the view cycle with and without the truck's markers
// and the orbit view, the dashboard and driver model per view, the intro show's length and
// shots by city, and when "Preview" plays the show.
#include <cmath>
#include <optional>
#include <vector>

#include "../core/HubFixture.h"
#include "engine/render/Camera.h"
#include "game/vehicle/CamRotation.h"
#include "game/vehicle/DRVCamManager.h"
#include "game/vehicle/DRVCameraSettings.h"
#include "game/vehicle/DRVCockpitCamera.h"
#include "game/vehicle/DRVWheelCamera.h"
#include "game/vehicle/LookAtObject.h"
#include "game/vehicle/OrbitCamera.h"

namespace game::test {
namespace {

struct Markers {
    bool cockpit = false;
    bool wheel = false;
    bool orbit = false;
};

class CameraManagerTest : public HubTest {
protected:
    // Opens the city with a camera rig, a truck fitted as `markers` says and `viewpoints`
    // points for each city, and runs its first frame; the show plays when "Preview" asks for
    // it (absent: std::nullopt), over the points of `city`.
    PlayManager& OpenCity(const Markers& markers, std::optional<int> preview = 0,
                          int viewpoints = 3, int city = 0) {
        if (preview) eng::Prefs::SetInt("Preview", *preview);
        PlayManager& pm = Open("PlayOne");
        NewGameManager::instance->_currentCityNo = city;
        eng::GameObject* truck = pm.playerTruck[0].get();
        ManagerOnTruck& cab = *truck->GetComponent<ManagerOnTruck>();
        cab.InView = Part(truck, "InView", {-0.5f, 2.5f, 3.0f});
        cab.MirrorObject = Part(truck, "Mirrors", {});
        cab.MirrorObject->SetActive(false);
        cab.Driver = Part(truck, "Driver", {});
        if (markers.cockpit) Part(truck, "Cockpit", {0.0f, 3.4f, 3.3f})->AddComponent<DRVCockpitCamera>();
        if (markers.wheel) Part(truck, "Wheel", {-1.7f, 1.0f, 1.2f})->AddComponent<DRVWheelCamera>();
        truck->AddComponent<DRVCameraSettings>()->distance = 14.0f;

        eng::GameObject* canvas = pm.PlayPanel->transform()->parent()->gameObject();
        const PanelField meters[] = {&PlayManager::Meter1, &PlayManager::Meter2, &PlayManager::Meter3,
                                     &PlayManager::Meter4, &PlayManager::Meter5};
        for (PanelField meter : meters)
            pm.*meter = eng::GameObject::Create("Meter", canvas->transform());

        rig = eng::GameObject::Create("MainCamera");
        rig->AddComponent<eng::Camera>()->fieldOfView = 50.0f;
        chase = rig->AddComponent<ChaseCamera>();
        chase->playerCar = truck->transform();
        cameras = rig->AddComponent<DRVCamManager>();
        cameras->useOrbitCamera = markers.orbit;
        pm.CarSelect = chase;
        for (auto* list : {&pm.T1, &pm.T2, &pm.T3, &pm.T4})
            for (int i = 0; i < viewpoints; ++i)
                list->push_back(Viewpoint(static_cast<int>(list - &pm.T1), i));
        Frame();
        return pm;
    }
    static eng::GameObject* Part(eng::GameObject* truck, const char* name, glm::vec3 at) {
        eng::GameObject* part = eng::GameObject::Create(name, truck->transform());
        part->transform()->SetLocalPosition(at);
        return part;
    }
    // Viewpoint i of city c stands at (100 c, 50, 10 i).
    static eng::Transform* Viewpoint(int city, int i) {
        eng::GameObject* point = eng::GameObject::Create("Viewpoint");
        point->transform()->SetPosition({100.0f * city, 50.0f, 10.0f * i});
        return point->transform();
    }
    // The views the camera button gives, starting from the hand-over (count 7).
    std::vector<int> Cycle(int presses) {
        cameras->cameraChangeCount = 7;
        std::vector<int> views;
        for (int i = 0; i < presses; ++i) {
            cameras->ChangeCamera();
            views.push_back(cameras->cameraChangeCount);
        }
        return views;
    }
    void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i)
            Frame();
    }

    eng::GameObject* rig = nullptr;
    ChaseCamera* chase = nullptr;
    DRVCamManager* cameras = nullptr;
};

TEST_F(CameraManagerTest, TheButtonCyclesTheViewsTheTruckAndSceneOffer) {
    const struct {
        Markers markers;
        std::vector<int> views;
    } cases[] = {
        {{}, {0, 1, 0, 1}},                                 // neither marker nor orbit
        {{.cockpit = true}, {0, 1, 3, 0}},                  // cockpit only
        {{.wheel = true, .orbit = true}, {0, 1, 4, 6, 0}},  // no cockpit marker
        {{true, true, true}, {0, 1, 3, 4, 6, 0, 1}},        // every view
    };
    for (const auto& c : cases) {
        OpenCity(c.markers);
        EXPECT_EQ(Cycle(static_cast<int>(c.views.size())), c.views)
            << c.markers.cockpit << c.markers.wheel << c.markers.orbit;
    }
}

TEST_F(CameraManagerTest, EachViewSetsWhereTheCameraIsAndWhichFollowerRuns) {
    PlayManager& pm = OpenCity({true, true, true});
    const eng::Transform* truck = pm.playerIns->transform();
    auto* orbit = rig->GetComponent<OrbitCamera>();
    ASSERT_NE(orbit, nullptr) << "added at start";
    auto* camera = rig->GetComponent<eng::Camera>();
    const struct {
        int view;
        bool onTruck, chaseOn, orbitOn;
        glm::vec3 local;  // on the truck: the camera's place there
    } cases[] = {
        {0, false, true, false, {}},
        {1, true, false, false, {-0.5f, 2.5f, 3.0f}},
        {3, true, false, false, {0.0f, 3.4f, 3.3f}},
        {4, true, false, false, {-1.7f, 1.0f, 1.2f}},
        {6, false, false, true, {}},
    };
    cameras->cameraChangeCount = 7;
    for (const auto& c : cases) {
        cameras->ChangeCamera();
        SCOPED_TRACE(c.view);
        ASSERT_EQ(cameras->cameraChangeCount, c.view);
        EXPECT_EQ(rig->transform()->parent() == truck, c.onTruck);
        EXPECT_EQ(chase->enabled(), c.chaseOn);
        EXPECT_EQ(orbit->enabled(), c.orbitOn);
        if (c.onTruck) {
            EXPECT_LT(glm::length(rig->transform()->localPosition() - c.local), 1e-4f);
            EXPECT_EQ(camera->fieldOfView, 60.0f);
        }
    }
    EXPECT_EQ(orbit->target.get(), truck);
    EXPECT_EQ(orbit->distance, 14.0f) << "the truck's own distance";
    EXPECT_EQ(chase->distance, 14.0f);
}

TEST_F(CameraManagerTest, InsideTheCabTheDashboardAndDriverGoAndTheMirrorsCome) {
    PlayManager& pm = OpenCity({});
    const ManagerOnTruck& cab = *pm.PlayerManager;
    auto dashboardShown = [&] {
        return pm.Meter1->activeSelf() && pm.Meter2->activeSelf() && pm.Meter3->activeSelf() &&
               pm.Meter4->activeSelf() && pm.Meter5->activeSelf();
    };
    Cycle(1);  // chase
    EXPECT_TRUE(dashboardShown());
    cameras->ChangeCamera();  // inside
    EXPECT_EQ(pm.CameraCount, 6);
    EXPECT_FALSE(pm.Meter1->activeSelf() || pm.Meter2->activeSelf() || pm.Meter3->activeSelf() ||
                 pm.Meter4->activeSelf() || pm.Meter5->activeSelf());
    EXPECT_FALSE(cab.Driver->activeSelf());
    EXPECT_TRUE(cab.MirrorObject->activeSelf());
    Frame();  // the per-frame check keeps them so
    EXPECT_FALSE(pm.Meter1->activeSelf());

    // Paused outside, nothing changes until the game runs again.
    cameras->ChangeCamera();  // chase
    EXPECT_TRUE(dashboardShown());
    EXPECT_TRUE(cab.Driver->activeSelf());
    EXPECT_FALSE(cab.MirrorObject->activeSelf());
    pm.Meter2->SetActive(false);
    pm.PauseGame = true;
    pm.CheckCamView();
    EXPECT_FALSE(pm.Meter2->activeSelf());
    pm.PauseGame = false;
    pm.CheckCamView();
    EXPECT_TRUE(pm.Meter2->activeSelf());
}

TEST_F(CameraManagerTest, TheShowTakesHalfASecondAndThreeAndAHalfPerShot) {
    const struct {
        int city;
        int viewpoints;
        float seconds;
    } cases[] = {
        {2, 3, 11.0f},  // the first point of T1, then points 1 and 2 of T3
        {0, 1, 4.0f},   // one viewpoint: the opening shot only
        {7, 3, 4.0f},   // no such city: no extra shots
        {-1, 3, 4.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        const float started = eng::Time::time();
        PlayManager& pm = OpenCity({}, 1, c.viewpoints, c.city);
        ASSERT_EQ(pm.CameraCount, 1) << "the show is on";
        while (pm.CameraCount == 1 && eng::Time::time() - started < 20.0f)
            Frame();
        EXPECT_NEAR(eng::Time::time() - started, c.seconds, 2.0f * kFrame);
        EXPECT_EQ(cameras->cameraChangeCount, 0) << "driving goes on in the chase view";
        EXPECT_EQ(rig->transform()->parent(), nullptr);
    }
}

TEST_F(CameraManagerTest, TheShowCutsFromTheFirstCityPointToTheCurrentCitysPoints) {
    PlayManager& pm = OpenCity({}, 1, 3, 2);
    auto cameraAt = [&] { return rig->transform()->position(); };
    RunSeconds(1.0f);
    EXPECT_EQ(cameraAt(), glm::vec3(0.0f, 50.0f, 0.0f)) << "T1's first point";
    EXPECT_EQ(pm.CameraCount, 1);
    EXPECT_FALSE(pm.PlayPanel->activeSelf()) << "every panel hidden";
    RunSeconds(3.5f);
    EXPECT_EQ(cameraAt(), glm::vec3(200.0f, 50.0f, 10.0f)) << "T3's second point";
    EXPECT_FALSE(pm.T1[0]->gameObject()->activeSelf()) << "T1's points are put away";
    RunSeconds(3.5f);
    EXPECT_EQ(cameraAt(), glm::vec3(200.0f, 50.0f, 20.0f));
    RunSeconds(3.5f);
    EXPECT_TRUE(pm.PlayPanel->activeSelf());
    EXPECT_EQ(chase->playerCar.get(), pm.playerIns->transform());
    EXPECT_TRUE(chase->enabled());
}

TEST_F(CameraManagerTest, PreviewDecidesWhetherTheShowPlays) {
    const struct {
        std::optional<int> preview;
        bool show;
        int storedAfter;
    } cases[] = {
        {std::nullopt, true, 0},  // the first drive in the city
        {1, true, 1},             // entered from the menus
        {0, false, 0},            // restarted from inside the city
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preview.value_or(-1));
        store = eng::PrefsStore::InMemory();
        eng::Prefs::Use(store.get());
        PlayManager& pm = OpenCity({}, c.preview);
        EXPECT_EQ(pm.CameraCount == 1, c.show);
        EXPECT_EQ(eng::Prefs::GetInt("Preview", -1), c.storedAfter);
        EXPECT_EQ(pm.ShowPreview, c.storedAfter);
        if (!c.show) {
            // Without the show the player gets the truck 2 s after the start, framed by the
            // truck's own settings from the first frame on.
            EXPECT_EQ(chase->distance, 14.0f);
            EXPECT_TRUE(DRVCarChange::instance->selectScreen);
            RunSeconds(2.1f);
            EXPECT_FALSE(DRVCarChange::instance->selectScreen);
            EXPECT_EQ(cameras->cameraChangeCount, 0);
        }
    }
}

TEST_F(CameraManagerTest, AHandOverBeforeItsStartStillFramesTheTruck) {
    // The offroad scene takes its truck into use before the camera manager has started.
    PlayManager& pm = Open("PlayTwo");
    eng::GameObject* rigObject = eng::GameObject::Create("MainCamera");
    rigObject->AddComponent<eng::Camera>();
    auto* chaseCamera = rigObject->AddComponent<ChaseCamera>();
    auto* manager = rigObject->AddComponent<DRVCamManager>();
    eng::GameObject* truck = pm.playerTruck[0].get();
    truck->AddComponent<DRVCameraSettings>()->distance = 17.0f;
    pm.playerIns = truck;
    manager->target = truck->transform();
    manager->cameraChangeCount = 7;
    manager->ChangeCamera();
    EXPECT_EQ(chaseCamera->distance, 17.0f);
    EXPECT_TRUE(chaseCamera->enabled());
    EXPECT_NE(rigObject->GetComponent<OrbitCamera>(), nullptr);
}

TEST_F(CameraManagerTest, ViewpointPropsCircleTheTruckAndFaceTheirTarget) {
    PlayManager& pm = OpenCity({});
    pm.playerIns->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    eng::GameObject* circling = eng::GameObject::Create("Circling");
    circling->transform()->SetPosition({0.0f, 3.0f, 10.0f});
    circling->AddComponent<CamRotation>();
    eng::GameObject* sign = eng::GameObject::Create("Sign");
    sign->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    sign->AddComponent<LookAtObject>()->Target = circling->transform();
    RunSeconds(9.0f);
    // -10 degrees a second about up for 9 s: from +Z a quarter turn anticlockwise seen from
    // above, to -X, at the same distance and height.
    const glm::vec3 at = circling->transform()->position();
    EXPECT_NEAR(at.x, -10.0f, 0.05f);
    EXPECT_NEAR(at.z, 0.0f, 0.2f);
    EXPECT_NEAR(at.y, 3.0f, 1e-4f);
    const glm::vec3 facing = sign->transform()->forward();
    EXPECT_GT(glm::dot(facing, glm::normalize(at - sign->transform()->position())), 0.999f);
}

TEST_F(CameraManagerTest, WithoutATruckTheButtonDoesNothing) {
    OpenCity({});
    cameras->target = nullptr;
    cameras->cameraChangeCount = 3;
    cameras->ChangeCamera();
    EXPECT_EQ(cameras->cameraChangeCount, 3);
}

}  // namespace
}  // namespace game::test
