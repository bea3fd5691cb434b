/*
 * Fetches the remote configuration and stores what it says about this build. Awake reads the
 * server address, Start launches the fetch, and the request runs as a routine that ends in one of
 * two handlers. The success handler leaves the parsing to ReadConfigurationAnswer, then writes the
 * identifiers to ServerDataManager and the ads switch to Datamanager.
 */
#include "game/ads/APIManager.h"

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/net/Reachability.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/ConfigurationAnswer.h"
#include "game/ads/Datamanager.h"
#include "game/ads/ServerDataManager.h"

namespace game {

namespace {

// Maps a field tag to the string it fills. The caller dereferences the result unchecked, so a new
// ConfigField needs its case here before the reader may return it.
std::string* FieldOf(ServerDataManager& ids, ConfigField field) {
    switch (field) {
        case ConfigField::GameName: return &ids.GameName;
        case ConfigField::TokenNum: return &ids.TokenNum;
        case ConfigField::AdmobIntId: return &ids.AdmobIntId;
        case ConfigField::AdmobVideoId: return &ids.AdmobVideoId;
        case ConfigField::NimboAppID: return &ids.NimboAppID;
        case ConfigField::NimboIntID: return &ids.NimboIntID;
        case ConfigField::NimboVideoID: return &ids.NimboVideoID;
    }
    return nullptr;
}

}  // namespace

void APIManager::Awake() {
    if (!ClaimInstance()) return;
    endPointUrl = eng::Settings::GetString("configServerUrl");
}

void APIManager::Start() {
    // A duplicate that failed to claim the instance in Awake must not fetch a second time.
    if (!IsInstance()) return;
    if (ServerDataManager* ids = ServerDataManager::Instance()) TokanNumber = ids->TokenNum;
    StartRoutine(FetchConfiguration());
}

eng::Routine APIManager::FetchConfiguration() {
    co_await eng::Until{[] { return eng::Reachability::IsReachable(); }};
    eng::HttpForm form;
    co_await eng::Seconds{2.0f};
    CallAPI(
        Method::Get, "gamedetailsdata", std::move(form),
        [this](const std::string& data) { GetSucssesResponse(data); },
        [this](const std::string& data) { GetFailResponse(data); });
}

// Returns at once; the callbacks run later, from the routine.
void APIManager::CallAPI(Method method, std::string function, eng::HttpForm formData,
                         Callback OnSuccess, Callback OnFailed) {
    StartRoutine(SendWebRequest(method, std::move(function), std::move(formData),
                                std::move(OnSuccess), std::move(OnFailed)));
}

// The parameters are taken by value because the coroutine keeps them across its suspension, long
// after the caller's own objects may be gone.
eng::Routine APIManager::SendWebRequest(Method method, std::string function,
                                        eng::HttpForm formData, Callback OnSuccess,
                                        Callback OnFailed) {
    const std::string url = endPointUrl + "/" + function;
    eng::HttpRequest request = method == Method::Get
                                   ? eng::Http::Get(url)
                                   : eng::Http::PostForm(url, std::move(formData));
    co_await eng::Until{[&] { return request.done(); }};
    // The result is read only once the request is done. The reference stays valid because the
    // request lives in the coroutine's frame.
    const eng::HttpResult& result = request.result();
    if (!result.answered) {
        if (OnFailed) OnFailed(result.error);
    } else if (OnSuccess) {
        OnSuccess(result.body);
    }
}

void APIManager::GetSucssesResponse(const std::string& data) {
    ServerDataManager* ids = ServerDataManager::Instance();
    const ConfigurationAnswer answer =
        ReadConfigurationAnswer(data, ids ? std::string_view(ids->TokenNum) : std::string_view());
    // A problem rejects the whole answer before anything is stored.
    if (!answer.problem.empty()) {
        eng::Log::Warning(eng::Str("APIManager: configuration ignored: ", answer.problem));
        return;
    }
    if (debugOn) eng::Log::Info(eng::Str("APIManager: ", data));
    for (const std::string& line : answer.log) eng::Log::Info(line);
    if (!ids) return;
    // The list may be shorter than the full set, since the reader stops at the first missing key;
    // fields that are not in it keep their old values.
    for (const auto& [field, value] : answer.values) *FieldOf(*ids, field) = value;
    // Without a start_ad value isads is unset, and the stored switch stays as it was.
    if (answer.isads) Datamanager::StoreIsads(*answer.isads);
}

// Ads simply stay off for the run; the line says why, for whoever reads the log.
void APIManager::GetFailResponse(const std::string& data) {
    eng::Log::Info(eng::Str("APIManager: no configuration this run: ", data));
}

void APIManager::Reflect(eng::TypeBuilder<APIManager>& t) {
    t.Instance(&instance_)
        .Field("TokanNumber", &APIManager::TokanNumber)
        .Field("debugOn", &APIManager::debugOn)
        .Action("GetSucssesResponse", &APIManager::GetSucssesResponse)
        .Action("GetFailResponse", &APIManager::GetFailResponse);
}

}  // namespace game
