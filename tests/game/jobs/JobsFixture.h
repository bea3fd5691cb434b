#pragma once
// The hub of HubFixture.h with the city job flow around it: a catalogue of two cities of
// five jobs, the job board's texts and pictures, five job buttons in the job list panel
// (its children 4 to 8), the details area, the accept button, the clock with its text, the
// six completion figures, the settlement (NewDropPoint) and the mission screens' manager.
// The drop point prefab is the game's own.
//
// Catalogue: job k of city c has limit 300 s, fee 1000 + 100 k, experience 150, trailer
// variant k % 4 and key 10 c + k + 1 ("1".."5" for city 0, "11".."15" for city 1).

#include <string>
#include <vector>

#include "HubFixture.h"
#include "engine/content/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/jobs/DistanceBonus.h"
#include "game/jobs/ExperiencePts.h"
#include "game/jobs/GoodDamageCharges.h"
#include "game/jobs/JobMoneyBonus.h"
#include "game/jobs/MissionButtonScript.h"
#include "game/jobs/MissionSelectTrigger.h"
#include "game/jobs/NewAcceptButtonScript.h"
#include "game/jobs/NewDropPoint.h"
#include "game/jobs/TotalRevenueBonus.h"
#include "game/jobs/TotalTImeBonus.h"
#include "game/jobs/TrafficViolationCharges.h"
#include "game/ui/NewUIManager.h"
#include "game/ui/TweenGroup.h"

namespace game::test {

constexpr int kFixtureCities = 2;

inline Missions FixtureJob(int city, int job) {
    Missions m;
    m._timers = 300.0f;
    m._cashPoints = 1000.0f + 100.0f * static_cast<float>(job);
    m._expPoints = 150.0f;
    m._trailerIndex = job % 4;
    m._keyIndex = 10 * city + job + 1;
    m._dropPoint.position = {50.0f, 0.0f, 10.0f * static_cast<float>(job)};
    const std::string n = std::to_string(city) + "." + std::to_string(job);
    m._shipMentTitle = "Title " + n;
    m.CouriorCompany = "Company " + n;
    m.CityName = "City " + std::to_string(city);
    m.CouriorType = "Cargo " + n;
    m.CouriorCity = "To " + n;
    m.ShowDistance = n + " km";
    m.ShowTime = n + " min";
    m._destination = "Destination " + n;
    m._product = "Product " + n;
    m._distance = "Distance " + n;
    m._time = "Time " + n;
    return m;
}

class JobsSource : public HubSource {
public:
    void Activate(eng::PreparedScene& prepared, eng::World& world) override {
        HubSource::Activate(prepared, world);
        eng::World::ConstructionScope scope(world);
        Build(*PlayManager::instance);
    }

private:
    static eng::GameObject* Make(const std::string& name, eng::GameObject* parent = nullptr) {
        return eng::GameObject::Create(name, parent ? parent->transform() : nullptr);
    }
    static eng::Text* Label(const std::string& name, eng::GameObject* parent = nullptr) {
        return Make(name, parent)->AddComponent<eng::Text>();
    }
    template <class Figure>
    static Figure* MakeFigure(const char* name) {
        eng::GameObject* object = Make(name);
        object->AddComponent<eng::Text>();
        return object->AddComponent<Figure>();
    }

    static void Build(PlayManager& pm) {
        NewGameManager& jobs = *NewGameManager::instance;
        for (int c = 0; c < kFixtureCities; ++c) {
            GameLevels city;
            for (int k = 0; k < 5; ++k)
                city._missions.push_back(FixtureJob(c, k));
            jobs._gmMissionsLevels.push_back(city);
        }
        eng::SetContentRoot(CARGOHAUL_CONTENT_DIR);
        jobs._dropPoint.path = "prefabs/DropPoint.json";
        TImerScript::instance->timerText = Label("Clock");

        pm.CurCityName = {"Alpha", "Beta"};
        pm.CityNameText = Label("CityName");
        pm.GoodsInfoText = Label("GoodsInfoText");
        pm.TrailerSprite = {{"t0.png"}, {"t1.png"}, {"t2.png"}, {"t3.png"}};
        for (int i = 0; i < 5; ++i) {
            for (auto* column : {&pm.CourierCompany, &pm.CourierName, &pm.CourierType,
                                 &pm.TypeName, &pm.CourierDest, &pm.CourierTime, &pm.CostText})
                column->push_back(Label("Cell"));
            pm.TrailerImage.push_back(Make("Picture")->AddComponent<eng::Image>());
        }
        for (int c = 0; c < 4; ++c)
            pm.PickPoints.push_back(Make("PickPoint" + std::to_string(c)));
        for (int i = 0; i < 5 * kFixtureCities; ++i)
            pm.Mission.push_back(Make("Mission" + std::to_string(i)));
        for (int c = 0; c < kFixtureCities; ++c) {
            eng::GameObject* trailer = Make("ParkedTrailer" + std::to_string(c));
            pm.PlayerTrailer.push_back(trailer->AddComponent<TrailerManager>());
            trailer->SetActive(false);
        }
        for (const eng::Ref<eng::GameObject>& truck : pm.playerTruck)
            truck->AddComponent<eng::Rigidbody>();
        for (const char* tag : {"Destination", "Product", "distance", "timetex"})
            Label(tag)->gameObject()->SetTag(tag);
        BuildJobList(pm);

        eng::GameObject* accept = Make("Accept");
        accept->AddComponent<eng::Button>();
        accept->AddComponent<NewAcceptButtonScript>();

        auto* ui = Make("Screens")->AddComponent<NewUIManager>();
        ui->_lvlSelectPropmt = pm.JobPanel;
        auto* drop = Make("Settlement")->AddComponent<NewDropPoint>();
        drop->_uimng = ui;
        drop->_gmngInst = &jobs;
        drop->_tmInst = TImerScript::instance;
        drop->_toytymBonus = MakeFigure<TotalTImeBonus>("TimeBonus");
        drop->_dstb = MakeFigure<DistanceBonus>("DistanceBonus");
        drop->_jbInst = MakeFigure<JobMoneyBonus>("JobFee");
        drop->_gdch = MakeFigure<GoodDamageCharges>("GoodsDamage");
        drop->_traffcVic = MakeFigure<TrafficViolationCharges>("Traffic");
        drop->_totalrvnInst = MakeFigure<TotalRevenueBonus>("Total");
        drop->_experInts = Make("Experience")->AddComponent<ExperiencePts>();
        drop->_levelText = Label("Level");
        drop->_exPointsTextRty = Label("Xp");
        drop->_timetakentextminutes = Label("TimeTaken");
        drop->_distancetakentext = Label("Distance");
    }

    // The job list panel: four other children, then one row a job, each row's job button
    // with its title, the fee under the title, the chosen marker and the lock overlay.
    static void BuildJobList(PlayManager& pm) {
        eng::GameObject* list = pm.JobPanel.get();
        for (int i = 0; i < 4; ++i)
            Make("Other", list);
        for (int k = 0; k < 5; ++k) {
            eng::GameObject* button = Make("Job", Make("Row" + std::to_string(k), list));
            button->AddComponent<eng::Button>();
            eng::Text* title = Label("Title", button);
            eng::Text* fee = Label("Fee", title->gameObject());
            Make("Chosen", button)->SetActive(false);
            Make("Lock", button);
            auto* script = button->AddComponent<MissionButtonScript>();
            script->_missionIndex = k;
            script->_shipmentTitles = title;
            script->_costs = fee;
            script->LockImage = Make("LockImage", button)->AddComponent<eng::Image>();
            script->Lock = {"lock.png"};
            script->UnLock = {"open.png"};
        }
    }
};

class JobsTest : public HubTest {
protected:
    JobsTest() {
        world.scenes().SetSource(&jobsSource);
        AchievementsService::Use(&service);
    }
    ~JobsTest() override { AchievementsService::Use(nullptr); }

    // "PlayOne" with the job flow, after its first frame.
    PlayManager& City() { return Start("PlayOne"); }
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
            Frame();
    }

    static MissionButtonScript& JobButton(int job) {
        eng::Transform& list = *PlayManager::instance->JobPanel->transform();
        return *list.GetChild(4 + job)->GetChild(0)->gameObject()->GetComponent<MissionButtonScript>();
    }
    static eng::GameObject& ChildOf(eng::Component& component, int index) {
        return *component.transform()->GetChild(index)->gameObject();
    }

    // A collider on an object of its own with `tag`, standing for a body in the zone.
    static eng::Collider* Body(const char* tag) {
        eng::GameObject* object = eng::GameObject::Create(tag);
        object->SetTag(tag);
        return object->AddComponent<eng::BoxCollider>();
    }
    // City `city`'s job point, with `wheels` tagged wheels inside.
    static MissionSelectTrigger& JobPoint(int city, int wheels) {
        auto* point = eng::GameObject::Create("JobPoint")->AddComponent<MissionSelectTrigger>();
        point->_currentCityIndex = city;
        for (int i = 0; i < wheels; ++i)
            point->OnTriggerEnter(Body("WheelObj"));
        return *point;
    }
    // The truck's body stays in the point for a physics step at `speed`.
    static void TruckStays(MissionSelectTrigger& point, float speed) {
        PlayManager::instance->speed = speed;
        point.OnTriggerStay(Body("mainTruck"));
    }
    // The truck stops on city `city`'s job point with all four wheels inside.
    void ArriveAt(int city) {
        TruckStays(JobPoint(city, 4), 0.0f);
        Frame();
    }

    JobsSource jobsSource;
    FakeAchievements service;  // nobody signed in unless a test signs in
};

}  // namespace game::test
