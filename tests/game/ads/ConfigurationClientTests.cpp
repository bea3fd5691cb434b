// The configuration client and the registration, against servers on loopback: the
// development configuration server serving each answer from a file, a refused port, a socket
// that answers garbage and one that never answers.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/app/Settings.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/net/NetSystem.h"
#include "engine/net/Reachability.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/ads/APIManager.h"
#include "game/ads/Datamanager.h"
#include "game/ads/ServerDataManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServers.h"
#include "tests/support/WaitFor.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A record for the build token "tok-7" with every key; `startAd` is JSON text.
std::string Record(const std::string& token, const std::string& name, const std::string& startAd) {
    // The token is pasted in as JSON text too, so the caller supplies the quotes: R"("tok-7")"
    // makes a string and 7 makes a number. The name is quoted here and must need no escaping.
    return R"({"token_no": )" + token + R"(, "name": ")" + name +
           R"(", "admob_init": "int-1", "admob_rewarded": "vid-1", "nimbo_appid": "app-2",)"
           R"( "nimbo_init": "int-2", "nimbo_reward": "vid-2", "start_ad": )" + startAd + "}";
}
std::string Answer(const std::string& records, const std::string& status = "200") {
    // Both parts are pasted in unquoted. Several records are joined with commas by the caller, an
    // empty string gives an empty list, and a status of R"("200")" gives text instead of a number.
    return R"({"status": )" + status + R"(, "data": [)" + records + "]}";
}

class ConfigurationClientTest : public ::testing::Test {
protected:
    ConfigurationClientTest() {
        // The members are built before this body runs, so the server already has its paths when
        // its answer is first written; no request goes out until a test runs frames.
        Serve(Answer(Record(R"("tok-7")", "Cargo Haul", "true")));
        eng::Prefs::Use(store.get());
        settings.Set("configServerUrl", server.url("/game"));
        settings.Set("registrationUrl", server.url("/game/adddetails"));
        settings.Set("buildToken", std::string("tok-7"));
        settings.Set("gameName", std::string("Cargo Haul"));
        settings.Set("packageName", std::string("org.cargohaul.game"));
        eng::Settings::Use(&settings);
        eng::Reachability::SetMode(eng::ReachabilityMode::On);
    }
    ~ConfigurationClientTest() override {
        // Destroyed while the settings, the store and the network system are still there for its
        // components. The globals are cleared next, as they point at members about to go.
        world.reset();
        eng::Reachability::SetMode(eng::ReachabilityMode::Auto);
        eng::Settings::Use(nullptr);
        eng::Prefs::Use(nullptr);
    }

    // Replaces the whole file, so the next fetch gets the new answer. The temporary stream closes
    // at the end of the statement, which puts the text on disk before any request can be made.
    void Serve(const std::string& answer) { std::ofstream(dir / "config.json") << answer; }
    std::string Registrations() const {
        // If the server has recorded nothing and there is no file, the stream fails to open and
        // the result is an empty string, which the failed registration test relies on.
        std::ifstream in(dir / "record.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A fresh run of the game: a new world whose first object is the services object.
    ServerDataManager& Boot() {
        // The store is kept, so a second Boot is the same install started again. No frame is run
        // here: the caller decides when the components begin. The returned reference is good until
        // the next Boot or until the world is reset.
        world.reset();
        world = std::make_unique<eng::World>();
        world->AddSystem(&net);
        eng::GameObject* services = eng::GameObject::Create("AdServices");
        services->AddComponent<Datamanager>();
        ServerDataManager* ids = services->AddComponent<ServerDataManager>();
        services->AddComponent<APIManager>();
        return *ids;
    }
    // Frames of a quarter second of game time until the fetch (2 s after the first frame) and
    // the registration have been delivered; real sleeps only while a request is out.
    void RunPastTheFetch() {
        // Twelve quarter seconds are 3 s, enough for the first frame and the 2 s delay. After
        // that, frames go on only while a request is pending, because its answer is delivered by
        // running the world. A server that never answers would keep this waiting, so tests with
        // one run their own frames.
        for (int i = 0; i < 12; ++i) world->Frame(0.25f);
        eng::test::WaitFor([&] {
            if (eng::Http::PendingCount() == 0) return true;
            world->Frame(0.25f);
            return false;
        });
    }

    // The order of these members matters: the server works on files in the folder, and the world
    // is given a pointer to `net`, so each is declared after what it uses and destroyed before it.
    eng::test::TempFolder dir{"cargohaul-config"};
    eng::test::DevServer server{dir / "config.json", dir / "record.jsonl"};
    std::unique_ptr<eng::PrefsStore> store = eng::PrefsStore::InMemory();
    eng::SettingsTable settings;
    eng::NetSystem net;
    std::unique_ptr<eng::World> world;
};

TEST_F(ConfigurationClientTest, TakesThisBuildsIdentifiersAndTurnsAdsOn) {
    ASSERT_TRUE(server.running());
    eng::test::LogCapture log;
    ServerDataManager& ids = Boot();
    world->Frame(0.25f);
    EXPECT_EQ(Datamanager::StoredIsads(), 0) << "cleared at start";
    RunPastTheFetch();
    EXPECT_EQ(Datamanager::StoredIsads(), 1);
    EXPECT_EQ(ids.AdmobIntId, "int-1");
    EXPECT_EQ(ids.AdmobVideoId, "vid-1");
    EXPECT_EQ(ids.NimboAppID, "app-2");
    EXPECT_EQ(ids.NimboIntID, "int-2");
    EXPECT_EQ(ids.NimboVideoID, "vid-2");
    EXPECT_EQ(APIManager::Instance()->TokanNumber, "tok-7");
    EXPECT_TRUE(log.Contains("name==>Cargo Haul"));
    EXPECT_TRUE(log.Contains("1111111111111"));
}

TEST_F(ConfigurationClientTest, AnswersThatChangeNothingOrOnlySomeThings) {
    ASSERT_TRUE(server.running());
    // The expected values are what the components hold once the fetch is over; an empty nimboIntId
    // means that the identifiers were not taken.
    struct Case {
        const char* what;
        std::string answer;
        std::string token;  // the build token setting
        int isads;
        std::string gameName, tokenNum, nimboIntId;
        bool refused = false;  // a body the reader refuses, with a warning
    };
    // Well-formed JSON, 5000 arrays deep, so only the depth can be the reason to refuse it.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // Where no record is accepted, the name and token from the settings stay. The first matching
    // record wins, so "First" with ads off beats "Second". Only the JSON value false keeps ads
    // off; the text "false" turns them on. The record without nimbo_init gives its name, but
    // reading ends at the gap, so its start_ad of true has no effect.
    const Case cases[] = {
        {"a quoted status", Answer(Record(R"("tok-7")", "A", "true"), R"("200")"), "tok-7", 0,
         "Cargo Haul", "tok-7", ""},
        {"another status", Answer(Record(R"("tok-7")", "A", "true"), "201"), "tok-7", 0,
         "Cargo Haul", "tok-7", ""},
        {"start_ad the text false", Answer(Record(R"("tok-7")", "A", R"("false")")), "tok-7", 1,
         "A", "tok-7", "int-2"},
        {"start_ad false", Answer(Record(R"("tok-7")", "A", "false")), "tok-7", 0, "A", "tok-7",
         "int-2"},
        {"two records with our token",
         Answer(Record(R"("tok-7")", "First", "false") + "," + Record(R"("tok-7")", "Second", "true")),
         "tok-7", 0, "First", "tok-7", "int-2"},
        {"a numeric token", Answer(Record("7", "Numbered", "true")), "7", 1, "Numbered", "7",
         "int-2"},
        {"no record with our token", Answer(Record(R"("tok-8")", "B", "true")), "tok-7", 0,
         "Cargo Haul", "tok-7", ""},
        {"an empty list", Answer(""), "tok-7", 0, "Cargo Haul", "tok-7", ""},
        {"a record that stops before nimbo_init",
         R"({"status": 200, "data": [{"token_no": "tok-7", "name": "Short", "admob_init": "i",)"
         R"( "admob_rewarded": "v", "nimbo_appid": "a", "start_ad": true}]})",
         "tok-7", 0, "Short", "tok-7", ""},
        {"not JSON", "<html>502 Bad Gateway</html>", "tok-7", 0, "Cargo Haul", "tok-7", "", true},
        {"nested too deeply", deep, "tok-7", 0, "Cargo Haul", "tok-7", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::test::LogCapture log;
        Serve(c.answer);
        settings.Set("buildToken", c.token);
        // All cases share one store. The start of each run clears the ads switch, so a 1 left by
        // the case before cannot pass for this one's result.
        ServerDataManager& ids = Boot();
        RunPastTheFetch();
        EXPECT_EQ(Datamanager::StoredIsads(), c.isads);
        EXPECT_EQ(ids.GameName, c.gameName);
        EXPECT_EQ(ids.TokenNum, c.tokenNum);
        EXPECT_EQ(ids.NimboIntID, c.nimboIntId);
        // Checked both ways: a readable answer that merely changes nothing must not be reported as
        // ignored.
        EXPECT_EQ(log.Contains("configuration ignored"), c.refused);
    }
}

TEST_F(ConfigurationClientTest, NoNetworkNoFetch) {
    eng::Reachability::SetMode(eng::ReachabilityMode::Off);
    ServerDataManager& ids = Boot();
    RunPastTheFetch();
    // Five more seconds on top of the three above, so a fetch that was only late would have gone
    // out by now.
    for (int i = 0; i < 20; ++i) world->Frame(0.25f);
    EXPECT_EQ(Datamanager::StoredIsads(), 0);
    EXPECT_EQ(ids.NimboIntID, "");
    eng::Reachability::SetMode(eng::ReachabilityMode::On);  // the connection comes: 2 s later
    RunPastTheFetch();
    EXPECT_EQ(Datamanager::StoredIsads(), 1);
}

// Servers that fail: the run goes on with ads off, nothing is shown or thrown.
TEST_F(ConfigurationClientTest, RefusedAndGarbageAnswersLeaveAdsOff) {
    // Neither the status line nor the body is well formed: the version and status are nonsense and
    // the JSON is cut off.
    eng::test::RawServer garbage("HTTP/9 banana\r\n\r\n{\"status\": 200");
    const std::string refused = "http://127.0.0.1:" + std::to_string(eng::test::ClosedPort());
    for (const std::string& base : {refused, garbage.url("/game")}) {
        SCOPED_TRACE(base);
        settings.Set("configServerUrl", base + "/game");
        ServerDataManager& ids = Boot();
        RunPastTheFetch();
        EXPECT_EQ(Datamanager::StoredIsads(), 0);
        EXPECT_EQ(ids.NimboAppID, "");
    }
}

TEST_F(ConfigurationClientTest, TheFetchGoesTwoSecondsOfGameTimeAfterTheConnectionIsSeen) {
    // Accepts connections and sends nothing. Only the configuration address points here, so
    // accepted() counts fetches and not the registration.
    eng::test::RawServer silent("");
    settings.Set("configServerUrl", silent.url("/game"));
    eng::Reachability::SetMode(eng::ReachabilityMode::Off);
    Boot();
    // Ten seconds offline, far more than the delay. They must not count towards it, or the fetch
    // would leave as soon as the connection is seen.
    for (int i = 0; i < 40; ++i) world->Frame(0.25f);
    eng::Reachability::SetMode(eng::ReachabilityMode::On);
    world->Frame(0.25f);  // the connection is seen
    for (int i = 0; i < 7; ++i) world->Frame(0.25f);
    // The request travels in real time, not game time, so one sent too early needs a moment to
    // reach the socket before the count means anything. Seven frames of 0.25 s make 1.75 s, and
    // the eighth makes exactly 2 s, with no rounding.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(silent.accepted(), 0) << "1.75 s after the connection";
    world->Frame(0.25f);
    eng::test::WaitFor([&] { return silent.accepted() > 0; });
    EXPECT_EQ(silent.accepted(), 1) << "2 s after the connection";
}

TEST_F(ConfigurationClientTest, AServerThatNeverAnswersHoldsNothing) {
    eng::test::RawServer silent("");
    settings.Set("configServerUrl", silent.url("/game"));
    Boot();
    for (int i = 0; i < 12; ++i) world->Frame(0.25f);
    // Waits for the connection and not for an empty queue as RunPastTheFetch does, since this
    // request never completes.
    eng::test::WaitFor([&] {
        if (silent.accepted() > 0) return true;
        world->Frame(0.25f);
        return false;
    });
    ASSERT_EQ(silent.accepted(), 1) << "the fetch was sent";
    // A second of ordinary frames with the request still out: the world must keep running and the
    // ads must stay off.
    for (int i = 0; i < 60; ++i) world->Frame(1.0f / 60.0f);
    EXPECT_EQ(Datamanager::StoredIsads(), 0);
    world.reset();  // quitting with the request out: returns at once, nothing to wait for
}

TEST_F(ConfigurationClientTest, RegistersOncePerInstallInItsFieldOrder) {
    ASSERT_TRUE(server.running());
    Boot();
    RunPastTheFetch();
    EXPECT_EQ(eng::Prefs::GetInt("FirstTime"), 1);
    // Compared as exact text, so a change in the order of the fields fails as well as a wrong
    // value.
    const std::string once =
        R"({"name":"Cargo Haul","package_name":"org.cargohaul.game","token_no":"tok-7"})" "\n";
    EXPECT_EQ(Registrations(), once);
    // FirstTime is in the store that both runs share, so the record must still hold a single line.
    Boot();  // the next run of the same install
    RunPastTheFetch();
    EXPECT_EQ(Registrations(), once);
}

TEST_F(ConfigurationClientTest, AFailedRegistrationIsNeverSentAgain) {
    ASSERT_TRUE(server.running());
    eng::test::LogCapture log;
    settings.Set("registrationUrl",
                 "http://127.0.0.1:" + std::to_string(eng::test::ClosedPort()) + "/game/adddetails");
    Boot();
    // The first frame already sends the registration and sets the flag, before any answer could
    // have been delivered.
    world->Frame(0.25f);
    EXPECT_EQ(eng::Prefs::GetInt("FirstTime"), 1) << "marked when sent, not when answered";
    RunPastTheFetch();
    EXPECT_FALSE(log.Contains("Token Success!"));
    // The address works again, so only the saved flag can be what stops the second run from
    // registering.
    settings.Set("registrationUrl", server.url("/game/adddetails"));
    Boot();
    RunPastTheFetch();
    EXPECT_EQ(Registrations(), "");
}

}  // namespace
}  // namespace game
