/*
 * Drives PlayManager in tests without scene files or a disk. The test fixture points the
 * process-wide store, log and achievements service at objects of its own, then hands the world a
 * scene source that builds the same hub whatever the scene name. Opening a scene builds the hub
 * and fills PlayManager's references; the first frame after that runs its start-up, and each later
 * frame advances the world by one fixed step. Tests then read the panels, the reports made to a
 * fake achievements service and the log lines sorted by level. What is process-wide is put back
 * when the fixture ends, so tests can follow one another in one program.
 */
#pragma once
// The smallest world PlayManager runs in: a scene source that builds, for any scene name, a
// hub with every panel, label, slider, two trucks, three start markers and the managers it
// calls, over an in-memory saved-progress store. Log lines are captured.
//
// Panels start active so a test sees what each layout switches off as well as on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/LocalAchievements.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/tween/UITween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/core/AchievementsService.h"
#include "game/core/PlayManager.h"
#include "game/jobs/NewGameManager.h"
#include "game/jobs/TImerScript.h"
#include "engine/services/MapView.h"
#include "game/offroad/OffroadManager.h"
#include "game/rules/ManagerOnTruck.h"
#include "game/ui/DRVCarChange.h"
#include "game/ui/UIAnimation.h"
#include "game/vehicle/ChaseCamera.h"
#include "game/vehicle/DRVCarControllerV2.h"
#include "game/vehicle/LightManager.h"
#include "game/vehicle/TrailerManager.h"

namespace game::test {

// HubTest::Frame advances the world by this much, so 60 calls make about one second at time scale
// 1.
constexpr float kFrame = 1.0f / 60.0f;

using PanelField = eng::Ref<eng::GameObject> PlayManager::*;

// The panels PanelSettings switches as a set, in the order of its reset.
inline const std::vector<std::pair<const char*, PanelField>>& ManagedPanels() {
    // One table serves both sides: Build creates an object for each entry and ActivePanels reads
    // the same entries back. A panel added here is therefore built and reported together. The
    // order matters to tests that compare whole lists of names.
    static const std::vector<std::pair<const char*, PanelField>> panels{
        {"PlayPanel", &PlayManager::PlayPanel},
        {"TimerPanel", &PlayManager::TimerPanel},
        {"MiniMap", &PlayManager::MiniMap},
        {"GoodsPanel", &PlayManager::GoodsPanel},
        {"TimeOutPanel", &PlayManager::TimeOutPanel},
        {"PausePanel", &PlayManager::PausePanel},
        {"SettingPanel", &PlayManager::SettingPanel},
        {"InfoPanel", &PlayManager::InfoPanel},
        {"StorePanel", &PlayManager::StorePanel},
        {"CompletePanel", &PlayManager::CompletePanel},
        {"HomeGarage", &PlayManager::HomeGarage},
        {"GarageMiddlePanel", &PlayManager::GarageMiddlePanel},
        {"JobPanel", &PlayManager::JobPanel},
        {"ProfileTopPanel", &PlayManager::ProfileTopPanel},
        {"ProfileBottomPanel", &PlayManager::ProfileBottomPanel},
        {"FinePanel", &PlayManager::FinePanel},
        {"GoodsInfoPanel", &PlayManager::GoodsInfoPanel},
        {"CityMapPanel", &PlayManager::CityMapPanel},
        {"LoadingScreen", &PlayManager::LoadingScreen},
        {"MinMapObj", &PlayManager::MinMapObj},
        {"SettingBack", &PlayManager::SettingBack},
        {"TruckPanel", &PlayManager::TruckPanel},
        {"TrailerPanel", &PlayManager::TrailerPanel},
    };
    return panels;
}

// Builds the hub into whatever scene is being activated.
class HubSource : public eng::SceneSource {
public:
    // Empty, because nothing is loaded ahead: the whole hub is made in Activate.
    struct Prepared : eng::PreparedScene {};
    // The scene name and the error list are ignored, so preparing cannot fail and every scene gets
    // the same hub.
    std::unique_ptr<eng::PreparedScene> Prepare(const std::string&,
                                                std::vector<std::string>&) override {
        return std::make_unique<Prepared>();
    }
    void Activate(eng::PreparedScene&, eng::World& world) override {
        // GameObject::Create takes no world, so the scope has to be open before Build and last
        // until it returns.
        eng::World::ConstructionScope scope(world);
        Build();
    }

private:
    static eng::GameObject* Child(const char* name, eng::GameObject* parent) {
        return eng::GameObject::Create(name, parent->transform());
    }
    // Returns the component, while WithImage and WithButton return the object. Callers that need
    // the image itself fetch it with GetComponent.
    static eng::Text* Label(const char* name, eng::GameObject* parent) {
        return Child(name, parent)->AddComponent<eng::Text>();
    }
    static eng::GameObject* WithImage(const char* name, eng::GameObject* parent) {
        eng::GameObject* object = Child(name, parent);
        object->AddComponent<eng::Image>();
        return object;
    }
    static eng::GameObject* WithButton(const char* name, eng::GameObject* parent) {
        eng::GameObject* object = Child(name, parent);
        object->AddComponent<eng::Button>();
        return object;
    }
    static eng::GameObject* Truck(const std::string& name) {
        eng::GameObject* truck = eng::GameObject::Create(name);
        // Only its fields are read here: its own frame work stays off.
        truck->AddComponent<DRVCarControllerV2>()->SetEnabled(false);
        truck->AddComponent<ManagerOnTruck>();
        truck->AddComponent<LightManager>();
        auto* trailers = truck->AddComponent<TrailerManager>();
        trailers->Trailer = Child("Trailer", truck);
        // Unlike the panels, a truck starts inactive, so one found active was switched on by the
        // code under test.
        truck->SetActive(false);
        return truck;
    }

    void Build() {
        eng::GameObject* hub = eng::GameObject::Create("PlayManager");
        // The component exists before its references do. They are filled in below, and all must be
        // set by the first frame, when start-up reads them.
        PlayManager& pm = *hub->AddComponent<PlayManager>();
        eng::GameObject* canvas = eng::GameObject::Create("Canvas");
        for (const auto& [name, field] : ManagedPanels())
            pm.*field = Child(name, canvas);
        // Objects outside the managed set. ActivePanels does not report them, so a test checks
        // them one at a time with Active.
        const std::pair<const char*, PanelField> others[] = {
            {"QualityPanel", &PlayManager::QualityPanel},
            {"ExitPanel", &PlayManager::ExitPanel},
            {"SteerOn", &PlayManager::SteerOn},
            {"TouchOn", &PlayManager::TouchOn},
            {"AccelerometerOn", &PlayManager::AccelerometerOn},
            {"TutorialPanel", &PlayManager::TutorialPanel},
            {"StartTut", &PlayManager::StartTut},
            {"AcceleratorTut", &PlayManager::AcceleratorTut},
            {"TrailerTut", &PlayManager::TrailerTut},
            {"MapTut", &PlayManager::MapTut},
            {"NewTut", &PlayManager::NewTut},
            {"GFI", &PlayManager::GFI},
            {"GBI", &PlayManager::GBI},
            {"BuyInGarage", &PlayManager::BuyInGarage},
            {"PriceTextButton", &PlayManager::PriceTextButton},
            {"NoCoinPromptPanel", &PlayManager::NoCoinPromptPanel}};
        for (const auto& [name, field] : others)
            pm.*field = Child(name, canvas);
        pm.GBI->SetActive(false);  // driving forward
        // An exception to the panels that start active: a test can see the prompt come up.
        pm.NoCoinPromptPanel->SetActive(false);
        pm.LeftIn = WithImage("LeftIn", canvas);
        pm.RightIn = WithImage("RightIn", canvas);
        pm.HeadLight_On_UI = WithImage("HeadLight_On_UI", canvas);
        pm.EngineStart_UI = WithImage("EngineStart_UI", canvas);
        pm.HandBrake_UI = WithImage("HandBrake_UI", canvas);
        pm.HandBrake_UI->SetActive(false);
        // A separate table because these fields refer to a Text component, which PanelField, a
        // pointer to a GameObject reference, cannot name.
        const std::pair<const char*, eng::Ref<eng::Text> PlayManager::*> labels[] = {
            {"GoldText", &PlayManager::GoldText},
            {"PlayerNameText", &PlayManager::PlayerNameText},
            {"VersionText", &PlayManager::VersionText},
            {"SteerText", &PlayManager::SteerText},
            {"TouchText", &PlayManager::TouchText},
            {"AccelerometerText", &PlayManager::AccelerometerText},
            {"NameText", &PlayManager::NameText},  // the garage's truck panel
            {"PriceText", &PlayManager::PriceText}};
        for (const auto& [name, field] : labels)
            pm.*field = Label(name, canvas);
        pm.ControlColor = eng::Color{1.0f, 0.5f, 0.0f, 1.0f};
        pm.FuelSlider = Child("FuelSlider", canvas)->AddComponent<eng::Slider>();
        // Fuel and goods damage run up to 100, so a value of 50 stands at the middle of a slider
        // that starts at 0. The effect and music sliders below keep the component's default
        // maximum.
        pm.FuelSlider->maxValue = 100.0f;
        pm.GoodsDamageSlider = Child("GoodsDamageSlider", canvas)->AddComponent<eng::Slider>();
        pm.GoodsDamageSlider->maxValue = 100.0f;
        pm.EffectSlider = Child("EffectSlider", canvas)->AddComponent<eng::Slider>();
        pm.MusicSlider = Child("MusicSlider", canvas)->AddComponent<eng::Slider>();
        pm.DriveButton = WithButton("DriveButton", canvas);

        for (int i = 0; i < 2; ++i)
            pm.playerTruck.push_back(Truck("Truck" + std::to_string(i)));
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* marker = eng::GameObject::Create("Spawn" + std::to_string(i));
            // Marker i stands at x = 10 * (i + 1), that is 10, 20 and 30. None is at the origin,
            // so a truck's position tells which marker it was put at, or that it was not moved.
            marker->transform()->SetPosition({10.0f * static_cast<float>(i + 1), 0.0f, 0.0f});
            pm.SpawnPoints.push_back(marker);
        }
        eng::GameObject* levelStart = eng::GameObject::Create("LevelStart");
        // Differs from the three markers on every axis, so a level start cannot be mistaken for
        // one of them.
        levelStart->transform()->SetPosition({-5.0f, 1.0f, 7.0f});
        pm.SpawnPoint = levelStart;
        pm.FreeModeObject = {eng::GameObject::Create("FreeA"), eng::GameObject::Create("FreeB")};
        pm.CarSelect = eng::GameObject::Create("ChaseCamera")->AddComponent<ChaseCamera>();

        BuildUIAnimation(canvas);
        // No field of pm is set to these managers, so PlayManager reaches them by other means than
        // the references filled in above.
        eng::GameObject* managers = eng::GameObject::Create("Managers");
        Child("Map", managers)->AddComponent<eng::MapView>();
        Child("Offroad", managers)->AddComponent<OffroadManager>();
        Child("CarChange", managers)->AddComponent<DRVCarChange>();
        Child("Jobs", managers)->AddComponent<NewGameManager>();
        Child("Timer", managers)->AddComponent<TImerScript>();
    }

    static void BuildUIAnimation(eng::GameObject* canvas) {
        // The transitions' own start-up and after-frame step stay off: only what PlayManager
        // calls on it is exercised.
        auto* ui = Child("UIAnimation", canvas)->AddComponent<UIAnimation>();
        ui->SetEnabled(false);
        // Set by hand here, and again each time a hub is built, so it refers to the newest hub's
        // object.
        UIAnimation::instance = ui;
        ui->Progress_Text = Label("Progress_Text", canvas);
        ui->LoadingFill = WithImage("LoadingFill", canvas)->GetComponent<eng::Image>();
        ui->FadePanel = Child("FadePanel", canvas)->AddComponent<eng::UITween>();
        ui->FadeSettingPanel = Child("FadeSettingPanel", canvas)->AddComponent<eng::UITween>();
        ui->PowerBar = WithImage("PowerBar", canvas)->GetComponent<eng::Image>();
        ui->TorqueBar = WithImage("TorqueBar", canvas)->GetComponent<eng::Image>();
        ui->GripBar = WithImage("GripBar", canvas)->GetComponent<eng::Image>();
        ui->SuspensionBar = WithImage("SuspensionBar", canvas)->GetComponent<eng::Image>();
        ui->PowerBarText = Label("PowerBarText", canvas);
        ui->TorqueBarText = Label("TorqueBarText", canvas);
        ui->GripBarText = Label("GripBarText", canvas);
        ui->SuspensionBarText = Label("SuspensionBarText", canvas);
        ui->Next = WithButton("Next", canvas);
        ui->Prev = WithButton("Prev", canvas);
    }
};

// An achievements service the test drives: a signed-in player, or a sign-in that succeeds,
// and the achievements reported (each report completes at once).
class FakeAchievements : public AchievementsService {
public:
    // Read by IsSignedIn and passed on as the result of each report. HubTest does not install this
    // service; a test that wants it does so itself.
    bool signedIn = false;
    bool signInSucceeds = false;
    std::vector<std::string> reports;
    bool IsSignedIn() const override { return signedIn; }
    std::string UserName() const override { return "Ada"; }
    void SignIn(std::function<void(bool)> done) override {
        // The outcome replaces the current state: with signInSucceeds false, even a player who was
        // signed in ends signed out. The callback runs before SignIn returns.
        signedIn = signInSucceeds;
        done(signedIn);
    }
    void ReportProgress(const std::string& achievement, double percent,
                        std::function<void(bool)> done) override {
        EXPECT_EQ(percent, 100.0) << achievement;
        // Recorded even when signed out, though the callback then gets false. Repeats are kept, so
        // a test can tell one report from two.
        reports.push_back(achievement);
        done(signedIn);
    }
    int screensShown = 0;
    void ShowAchievementsUI() override { ++screensShown; }
};

class HubTest : public ::testing::Test {
protected:
    HubTest() {
        // Registered so a missing reference names its field and Instantiate copies components.
        static const bool registered = [] {
            // The static's initializer runs once per process, so later tests do not register the
            // types again.
            eng::RegisterEngineTypes(eng::TypeRegistry::Get());
            RegisterGameTypes(eng::TypeRegistry::Get());
            return true;
        }();
        (void)registered;
        // Prefs gets a plain pointer and the fixture keeps ownership. This comes before any scene
        // is opened, so the hub's start-up already reads this store.
        eng::Prefs::Use(store.get());
        // The local achievements service keeps the player signed out unless a test says.
        eng::LocalAchievements::Reset();
        eng::LocalAchievements::Configure({.signedOut = true});
        world.scenes().SetBuildList({"garage", "Home", "PlayOne", "PlayTwo", "Elsewhere"});
        world.scenes().SetSource(&source);
        // The sink captures this fixture, so it must not outlive it; the sink it replaces is kept
        // for the destructor. Every level other than Info counts as a problem, and each line is
        // copied, since a string_view does not own its text.
        previousSink = eng::Log::SetSink([this](eng::LogLevel level, std::string_view line) {
            if (level != eng::LogLevel::Info)
                problems.emplace_back(line);
            else
                infos.emplace_back(line);
        });
    }
    ~HubTest() override {
        // This body runs before the members are destroyed, and problems and infos go before world
        // does. With the old sink back first, a line logged while the world is torn down cannot
        // reach vectors that are gone.
        eng::Log::SetSink(std::move(previousSink));
        eng::Prefs::Use(nullptr);
        // The time scale is shared by the whole process: a test that ends paused would otherwise
        // stop time for the next one.
        eng::Time::SetTimeScale(1.0f);
    }

    // Replaces the world with a fresh hub in scene `name`; its start-up runs on the first frame.
    PlayManager& Open(const std::string& name) {
        std::vector<std::string> errors;
        // A failed load is recorded but does not end the test here, because gtest's ASSERT macros
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(world.scenes().LoadNow(name, errors)) << name;
        return *PlayManager::instance;
    }
    // Opens `name` and runs the first frame.
    PlayManager& Start(const std::string& name) {
        // To change saved values or fields before start-up sees them, call Open, make the changes,
        // then call Frame.
        PlayManager& pm = Open(name);
        Frame();
        return pm;
    }
    // A frame as the app runs it: the achievements service answers first.
    void Frame() {
        // A request made during world.Frame gets its answer from this call no sooner than the next
        // Frame, so a test waiting for one needs another frame.
        eng::LocalAchievements::DeliverCompletions();
        world.Frame(kFrame);
    }

    static bool Active(const eng::Ref<eng::GameObject>& object) { return object->activeSelf(); }
    // The names of the managed panels that are active, in reset order.
    static std::vector<std::string> ActivePanels(const PlayManager& pm) {
        // Build leaves all 23 active; with only MiniMap and PlayPanel on, the result is PlayPanel,
        // MiniMap, whichever was switched on first.
        std::vector<std::string> names;
        for (const auto& [name, field] : ManagedPanels())
            if ((pm.*field)->activeSelf()) names.emplace_back(name);
        return names;
    }

    // Members are destroyed in reverse order, so the world goes while the store and the source it
    // was given still exist. Keep both declared above it.
    std::unique_ptr<eng::PrefsStore> store = eng::PrefsStore::InMemory();
    HubSource source;
    eng::World world;
    std::vector<std::string> problems;  // warnings and errors logged
    std::vector<std::string> infos;
    eng::Log::Sink previousSink;
};

}  // namespace game::test
