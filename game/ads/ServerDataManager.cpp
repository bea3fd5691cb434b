/*
 * Fills this build's identity and ad identifiers, then reports the install to the registration
 * address. Awake claims the shared instance and completes the fields, so the form sent by the
 * routine begun in Start carries the filled values. A saved mark keeps later runs from sending it
 * again, and the outcome of the post is only logged.
 */
#include "game/ads/ServerDataManager.h"

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"

namespace game {

namespace {
constexpr const char* kFirstTimeKey = "FirstTime";

void Default(std::string& field, const char* setting) {
    // A value set in the scene wins; the setting only fills a gap.
    if (field.empty()) field = eng::Settings::GetString(setting);
}
}  // namespace

void ServerDataManager::Awake() {
    if (!ClaimInstance()) return;
    FillFromSettings();
}

void ServerDataManager::FillFromSettings() {
    // The native, open-app and Nimbo identifiers get no default here and keep what the scene gave
    // them.
    Default(GameName, "gameName");
    Default(PkgName, "packageName");
    Default(TokenNum, "buildToken");
    Default(AdmobAppId, "adAppId");
    Default(AdmobIntId, "adInterstitialId");
    Default(AdmobVideoId, "adRewardedId");
    Default(AdmobBnrId, "adBannerId");
}

void ServerDataManager::Start() {
    // A later copy has asked for its own destruction in Awake, and must not register a second
    // time.
    if (!IsInstance()) return;
    if (eng::Prefs::GetInt(kFirstTimeKey) != 0) return;
    StartRoutine(Upload());
    // Marked at once: a registration that fails is not tried again.
    eng::Prefs::SetInt(kFirstTimeKey, 1);
}

eng::Routine ServerDataManager::Upload() {
    eng::HttpRequest request =
        eng::Http::PostForm(eng::Settings::GetString("registrationUrl"),
                            {{"name", GameName}, {"package_name", PkgName}, {"token_no", TokenNum}});
    // The request is a local of the coroutine and so outlives each suspension, which keeps the
    // captured reference valid while waiting.
    co_await eng::Until{[&] { return request.done(); }};
    const eng::HttpResult& result = request.result();
    // Three outcomes: no answer at all, an answer of 400 or above (a 404 logs its status and at
    // most 200 characters of the body), and anything lower, which counts as registered.
    if (!result.answered) {
        eng::Log::Info(eng::Str("registration: ", result.error));
    } else if (result.status >= 400) {
        eng::Log::Info(eng::Str("registration: HTTP ", result.status, " ", result.body.substr(0, 200)));
    } else {
        eng::Log::Info("Token Success!");
    }
}

void ServerDataManager::Reflect(eng::TypeBuilder<ServerDataManager>& t) {
    t.Instance(&instance_)
        .Field("GameName", &ServerDataManager::GameName)
        .Field("PkgName", &ServerDataManager::PkgName)
        .Field("TokenNum", &ServerDataManager::TokenNum)
        .Field("AdmobAppId", &ServerDataManager::AdmobAppId)
        .Field("AdmobIntId", &ServerDataManager::AdmobIntId)
        .Field("AdmobVideoId", &ServerDataManager::AdmobVideoId)
        .Field("AdmobBnrId", &ServerDataManager::AdmobBnrId)
        .Field("AdmobNativeId", &ServerDataManager::AdmobNativeId)
        .Field("AdmobOpenAppId", &ServerDataManager::AdmobOpenAppId)
        .Field("NimboAppID", &ServerDataManager::NimboAppID)
        .Field("NimboIntID", &ServerDataManager::NimboIntID)
        .Field("NimboVideoID", &ServerDataManager::NimboVideoID);
}

}  // namespace game
