// The ad placements behind their gates, the consent prompt, the rewarded videos, the quiz link
// and the exit dialog's promotion, on a small scene with the ad services and a menu object.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/net/Reachability.h"
#include "engine/services/AdScreen.h"
#include "engine/services/PlaceholderAds.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AbMobObject.h"
#include "game/ads/AdmobManagerInt.h"
#include "game/ads/AdmobvideoReward.h"
#include "game/ads/ChartBoostOnE.h"
#include "game/ads/Datamanager.h"
#include "game/ads/NimboAdsExample.h"
#include "game/ads/NimboIntAds.h"
#include "game/ads/NimboVideoAds.h"
#include "game/ads/QurekaManager.h"
#include "game/ads/RandomSelect.h"
#include "game/ads/ServerDataManager.h"
#include "game/ads/adMobManager.h"
#include "game/core/Platform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RegisteredTypes.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Builds the ad services and a menu object into whichever scene is activated.
class AdSceneSource : public eng::SceneSource {
public:
    struct Prepared : eng::PreparedScene {};
    // There is nothing to read, so the prepared scene is empty and the errors stay untouched. All
    // the building happens in Activate, and the name is ignored: "garage" and "Home" hold the same
    // objects and differ only in the scene name the components see.
    std::unique_ptr<eng::PreparedScene> Prepare(const std::string&, std::vector<std::string>&) override {
        return std::make_unique<Prepared>();
    }
    void Activate(eng::PreparedScene&, eng::World& world) override {
        eng::World::ConstructionScope scope(world);
        eng::GameObject* services = eng::GameObject::Create("AdServices");
        services->AddComponent<Datamanager>();
        auto* ids = services->AddComponent<ServerDataManager>();
        // Each placement gets an identifier of its own, so the unit printed on the ad screen tells
        // which one was asked for.
        ids->NimboVideoID = "unit-video";
        auto* placements = services->AddComponent<adMobManager>();
        placements->interAndroidIDPlay = "unit-play";
        placements->interAndroidIDGameFinish = "unit-finish";
        placements->interAndroidIDGameExit = "unit-exit";
        eng::GameObject* prompt = eng::GameObject::Create("ConsentPrompt", services->transform());
        // Starts hidden, so finding it active later proves that the placement code switched it on.
        prompt->SetActive(false);
        placements->concentPromptObj = prompt;
        services->AddComponent<AdmobManagerInt>();
        services->AddComponent<AdmobvideoReward>();
        services->AddComponent<NimboIntAds>();
        services->AddComponent<NimboVideoAds>();

        eng::GameObject* menu = eng::GameObject::Create("Menu");
        menu->AddComponent<AbMobObject>();
        menu->AddComponent<ChartBoostOnE>();
        auto* quiz = menu->AddComponent<QurekaManager>();
        eng::GameObject* link = eng::GameObject::Create("QuizLink", menu->transform());
        link->SetActive(false);
        quiz->qurekaList = {link};
        // A reward button whose reward switches Granted on.
        eng::GameObject* button = eng::GameObject::Create("Continue", menu->transform());
        eng::GameObject* granted = eng::GameObject::Create("Granted", menu->transform());
        granted->SetActive(false);
        // The reward is wired as a UI action, so the tests see a granted reward as the Granted
        // object becoming active and need no callback of their own.
        button->AddComponent<NimboAdsExample>()->onRewarded = {
            eng::UIAction{granted, "GameObject", "SetActive", "true"}};
    }
};

class AdPlacementTest : public ::testing::Test {
protected:
    // The store, the settings, the network mode and the address opener are all in place before Run
    // builds the first world, because the scene's components start in Run's first frame and may
    // read them.
    AdPlacementTest() {
        test::RegisterEveryTypeOnce();
        eng::Prefs::Use(store.get());
        settings.Set("quizUrl", std::string("https://quiz.example/play"));
        eng::Settings::Use(&settings);
        eng::Reachability::SetMode(eng::ReachabilityMode::On);
        eng::PlaceholderAds::Reset();
        SetAddressOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
        Run("garage");
    }
    // The world goes first, while its components can still reach the store and the settings. The
    // globals are then cleared because they refer to members of this fixture, and the opener
    // captures `this`; left set, they would dangle into the next test.
    ~AdPlacementTest() override {
        world.reset();
        SetAddressOpener(nullptr);
        eng::Reachability::SetMode(eng::ReachabilityMode::Auto);
        eng::Settings::Use(nullptr);
        eng::Prefs::Use(nullptr);
    }

    // A fresh run of the game starting in `scene`, on the same saved progress.
    void Run(const char* scene) {
        // The old world is destroyed before the new one is made, so two never exist together. The
        // store and the settings are not touched, which is what makes this a restart and not a new
        // install. A failing ASSERT_TRUE leaves only this helper, and the calling test goes on.
        world.reset();
        world = std::make_unique<eng::World>();
        world->scenes().SetSource(&source);
        world->scenes().SetBuildList({"garage", "Home"});
        std::vector<std::string> errors;
        ASSERT_TRUE(world->scenes().LoadNow(scene, errors));
        world->Frame(kFrame);
    }
    void Seconds(float seconds) {
        // The half rounds to the nearest whole frame, so a quotient that lands just under an
        // integer does not lose one: 0.5 s gives 30 frames and 0.1 s gives 6.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world->Frame(kFrame);
    }
    // Call it after Run, not before: the services clear the stored switch when a run starts, so an
    // earlier value would be lost.
    void AdsOn() { Datamanager::StoreIsads(1); }
    eng::GameObject* Find(const char* path) { return eng::GameObject::Find(path); }
    // Reads the label from the ad screen's own objects and checks no pointer on the way, so it is
    // for use only once an ad has been shown.
    std::string ShownUnit() {
        return eng::GameObject::Find("AdScreen/Panel/Card/Unit")->GetComponent<eng::Text>()->text;
    }
    adMobManager& Placements() { return *Find("AdServices")->GetComponent<adMobManager>(); }
    AbMobObject& Trigger() { return *Find("Menu")->GetComponent<AbMobObject>(); }
    NimboAdsExample& RewardButton() { return *Find("Menu/Continue")->GetComponent<NimboAdsExample>(); }
    // Every operation that may show an ad or open the quiz page.
    void AskForEveryAd() {
        // Nothing is checked here; the caller looks at the ad screen and at `opened` afterwards.
        for (int num : {1, 2, 3}) Trigger().AdMobCall(num);
        AdmobManagerInt::Instance()->ShowAd();
        NimboIntAds::Instance()->ShowInterstitialAd();
        AdmobvideoReward::Instance()->ShowRewardAdd();
        NimboVideoAds::Instance()->ShowRewardedVideo();
        RewardButton().WatchAd();
        QurekaManager::Instance->ShowQurekaAds();
    }

    std::unique_ptr<eng::PrefsStore> store = eng::PrefsStore::InMemory();
    eng::SettingsTable settings;
    // Declared before the world, which is handed a pointer to it, so that it is destroyed after
    // the world.
    AdSceneSource source;
    std::unique_ptr<eng::World> world;
    // Addresses passed to the opener, in order; no browser is started.
    std::vector<std::string> opened;
};

TEST_F(AdPlacementTest, NothingShowsWhileAGateIsClosed) {
    struct Case {
        const char* what;
        eng::ReachabilityMode network;
        int isads;
    };
    // Each case closes one gate and leaves the other open, so neither can hide behind the other.
    const Case cases[] = {
        {"network, ads off by the server", eng::ReachabilityMode::On, 0},
        {"no network, ads on", eng::ReachabilityMode::Off, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Reachability::SetMode(c.network);
        Datamanager::StoreIsads(c.isads);
        AskForEveryAd();
        // Thirty frames, so that an ad shown with a delay would be caught as well.
        Seconds(0.5f);
        EXPECT_FALSE(eng::PlaceholderAds::IsShowing());
        EXPECT_EQ(opened.size(), 0u);
        // Stronger than no ad on screen: the ad network must not even have been set up.
        EXPECT_FALSE(eng::PlaceholderAds::initialized());
        // The link follows the stored switch, which is on in the second case, so its being hidden
        // is checked only with the switch off.
        if (c.isads == 0) {
            EXPECT_FALSE(Find("Menu/QuizLink")->activeSelf());
        }
    }
}

TEST_F(AdPlacementTest, EachPlacementShowsItsInterstitialOnceTheGatesOpen) {
    AdsOn();
    const std::pair<int, const char*> placements[] = {
        {1, "placement unit-play"}, {2, "placement unit-finish"}, {3, "placement unit-exit"}};
    for (const auto& [num, unit] : placements) {
        SCOPED_TRACE(num);
        Trigger().AdMobCall(num);
        ASSERT_TRUE(eng::PlaceholderAds::IsShowing());
        EXPECT_EQ(ShownUnit(), unit);
        EXPECT_FALSE(eng::PlaceholderAds::Screen()->rewarded);
        // The countdown has to run out before Close works. Without this wait the ad would stay up,
        // and the next placement's request would be ignored.
        Seconds(eng::PlaceholderAds::kInterstitialSeconds);
        eng::PlaceholderAds::Screen()->Close();
        EXPECT_FALSE(eng::PlaceholderAds::IsShowing());
    }
    Trigger().AdMobCall(4);
    Trigger().AdMobCall(0);
    EXPECT_FALSE(eng::PlaceholderAds::IsShowing()) << "other numbers do nothing";
}

TEST_F(AdPlacementTest, AnInterstitialClosesOnlyAfterItsCountdown) {
    AdsOn();
    Placements().ShowInterAdExit();
    eng::AdScreen& ad = *eng::PlaceholderAds::Screen();
    // Stops one second short, so this Close must be refused. The later one comes after exactly one
    // more second, which also shows that neither the refused Close nor the second request restarts
    // the countdown.
    Seconds(eng::PlaceholderAds::kInterstitialSeconds - 1.0f);
    ad.Close();
    EXPECT_TRUE(ad.showing);
    Placements().ShowInterAdPlay();  // one ad at a time
    EXPECT_EQ(ShownUnit(), "placement unit-exit");
    Seconds(1.0f);
    ad.Close();
    EXPECT_FALSE(ad.showing);
    EXPECT_EQ(ad.rewardsGranted, 0);
}

TEST_F(AdPlacementTest, ARewardedVideoGrantsOnlyWhenWatchedToTheEnd) {
    AdsOn();
    eng::GameObject* granted = Find("Menu/Granted");
    RewardButton().buttonIndexShow(3);
    RewardButton().ContinueLevel(true);
    EXPECT_EQ(eng::Prefs::GetInt("btnindex"), 3);
    EXPECT_TRUE(NimboAdsExample::iscontinueads);

    RewardButton().WatchAd();
    EXPECT_EQ(ShownUnit(), "placement unit-video");
    Seconds(eng::PlaceholderAds::kRewardedSeconds - 1.0f);
    // The two seconds that follow run past the moment the video would have ended, so a reward
    // still pending after the skip would show up as Granted switching on.
    eng::PlaceholderAds::Screen()->Close();  // skipped a second early
    Seconds(2.0f);
    EXPECT_FALSE(eng::PlaceholderAds::IsShowing());
    EXPECT_FALSE(granted->activeSelf());

    RewardButton().WatchAd();
    // Nobody calls Close this time. The extra tenth of a second is six frames of margin past the
    // end of the video.
    Seconds(eng::PlaceholderAds::kRewardedSeconds + 0.1f);
    EXPECT_FALSE(eng::PlaceholderAds::IsShowing()) << "a watched video closes itself";
    EXPECT_TRUE(granted->activeSelf());
    EXPECT_EQ(eng::PlaceholderAds::Screen()->rewardsGranted, 1);
}

TEST_F(AdPlacementTest, ConsentIsAskedUntilAnsweredOnce) {
    struct Case {
        int answer;
        int saved;
        const char* consent;
    };
    // Answers 0 and 1 are both saved as 1 and give consent "0". The others tried, 2, 5 and the
    // negative one, are saved as 2 and give "1".
    const Case cases[] = {{0, 1, "0"}, {1, 1, "0"}, {2, 2, "1"}, {5, 2, "1"}, {-1, 2, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Wiped for each case, since the answer saved by the case before would keep the prompt
        // hidden.
        eng::Prefs::DeleteAll();
        Run("garage");
        EXPECT_TRUE(Find("AdServices/ConsentPrompt")->activeSelf());
        Placements().SetGameConsent(c.answer);
        EXPECT_EQ(eng::Prefs::GetInt("myconcent"), c.saved);
        EXPECT_EQ(Placements().consent, c.consent);
        Run("Home");  // the next start of the game
        EXPECT_FALSE(Find("AdServices/ConsentPrompt")->activeSelf());
        EXPECT_EQ(Placements().consent, c.consent);
    }
}

TEST_F(AdPlacementTest, TheQuizLinkAppearsWithAdsAndOpensOnlyAWebAddress) {
    EXPECT_FALSE(Find("Menu/QuizLink")->activeSelf());
    AdsOn();
    // One frame is enough: the link picks up the changed switch while the scene runs, without a
    // reload.
    world->Frame(kFrame);
    EXPECT_TRUE(Find("Menu/QuizLink")->activeSelf());
    QurekaManager::Instance->ShowQurekaAds();
    eng::test::LogCapture log;
    // Replaces the address taken from the quizUrl setting. The list checked below still holds only
    // the first address, so this one never reached the opener.
    QurekaManager::Instance->url = "file:///etc/passwd";
    QurekaManager::Instance->ShowQurekaAds();
    EXPECT_EQ(opened, std::vector<std::string>{"https://quiz.example/play"});
}

TEST_F(AdPlacementTest, TheServicesLiveForTheRunAndClearTheSwitchOnce) {
    AdsOn();
    adMobManager* first = &Placements();
    std::vector<std::string> errors;
    // Loads into the same world, unlike Run, so the objects of the first scene meet a second set
    // of services. Six frames later one adMobManager is left, and it must be the first, since
    // other code may hold on to the instance.
    ASSERT_TRUE(world->scenes().LoadNow("Home", errors));  // brings its own copy
    Seconds(0.1f);
    EXPECT_EQ(Datamanager::StoredIsads(), 1) << "the new scene's copy leaves the switch alone";
    EXPECT_EQ(eng::FindObjectsOfType<adMobManager>().size(), 1u);
    EXPECT_EQ(adMobManager::myAdmobInstance.get(), first);
    EXPECT_TRUE(eng::PlaceholderAds::initialized()) << "the loaders set the network up";
}

TEST_F(AdPlacementTest, ChartBoostKeys) {
    struct Case {
        const char* scene;
        int before;  // -1: absent
        int after;
    };
    // Only the garage scene changes the key: absent or 1 becomes 0, while another value such as 5
    // is kept. In Home it stays as it was, absent included.
    const Case cases[] = {{"garage", -1, 0}, {"garage", 1, 0}, {"garage", 5, 5}, {"Home", -1, -1},
                          {"Home", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " " << c.before);
        eng::Prefs::DeleteAll();
        if (c.before >= 0) eng::Prefs::SetInt("ChartBoostOn", c.before);
        Run(c.scene);
        // HasKey keeps an absent key apart from a stored 0, which the first case depends on.
        EXPECT_EQ(eng::Prefs::HasKey("ChartBoostOn") ? eng::Prefs::GetInt("ChartBoostOn") : -1, c.after);
    }
    // Fetched after the loop, because each Run destroys the world and its components with it. The
    // last case also wiped the store, so the alternation starts from a missing CB2ndcall and its
    // first value is 0.
    ChartBoostOnE& retry = *Find("Menu")->GetComponent<ChartBoostOnE>();
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        retry.RetryChartBoost();
        seen.push_back(eng::Prefs::GetInt("CB2ndcall"));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0, 1}));
}

TEST(RandomSelectTest, NeverPicksTheLastPictureAndShowsTheLogoOfTheThird) {
    eng::World world;
    eng::GameObject* dialog = eng::GameObject::Create("Exit");
    // Inactive before the component is added, so that each SetActive(true) below is a fresh
    // opening of the dialog with a pick of its own.
    dialog->SetActive(false);
    auto* select = dialog->AddComponent<RandomSelect>();
    select->ExitAdImage = {{"a.png"}, {"b.png"}, {"c.png"}, {"d.png"}};
    select->ExitAd = eng::GameObject::Create("Picture")->AddComponent<eng::Image>();
    select->Logo1 = eng::GameObject::Create("Logo1");
    select->Logo2 = eng::GameObject::Create("Logo2");
    std::set<int> picked;
    // With three possible picks, 200 openings make it practically impossible to miss one by
    // chance, so the exact set can be compared. Index 3, the last picture, must be absent from it.
    for (int i = 0; i < 200; ++i) {
        dialog->SetActive(true);
        picked.insert(select->num);
        EXPECT_EQ(select->ExitAd->sprite, select->ExitAdImage[select->num]);
        EXPECT_EQ(select->Logo1->activeSelf(), select->num == 2);
        EXPECT_EQ(select->Logo2->activeSelf(), select->num != 2);
        dialog->SetActive(false);
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));

    select->ExitAdImage.clear();  // no pictures: the logos still switch, nothing breaks
    // The loop left the dialog inactive, so this opens it again and picks from an empty list; the
    // number must fall back to 0 rather than index into nothing.
    dialog->SetActive(true);
    EXPECT_EQ(select->num, 0);
}

}  // namespace
}  // namespace game
