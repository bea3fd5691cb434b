/*
 * Opens the quiz link on a press and keeps its buttons waiting for the ads switch. A routine begun
 * in Start shows the buttons, while the press itself is gated anew.
 */
#include "game/ads/QurekaManager.h"

#include "engine/app/Settings.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/Datamanager.h"
#include "game/core/Platform.h"

namespace game {

eng::Ref<QurekaManager> QurekaManager::Instance;

void QurekaManager::Awake() {
    Instance = this;
    if (url.empty()) url = eng::Settings::GetString("quizUrl");
}

void QurekaManager::Start() {
    StartRoutine(ShowLinksWhenAdsOn());
}

eng::Routine QurekaManager::ShowLinksWhenAdsOn() {
    // Waits for the switch alone, so the links can appear without a network connection; the press
    // checks that too.
    co_await eng::Until{[] { return Datamanager::StoredIsads() == 1; }};
    for (const eng::Ref<eng::GameObject>& link : qurekaList)
        if (link) link->SetActive(true);
}

void QurekaManager::ShowQurekaAds() {
    if (Datamanager::AdsEnabled()) OpenAddress(url);
}

void QurekaManager::Reflect(eng::TypeBuilder<QurekaManager>& t) {
    t.Instance(&Instance)
        .Field("url", &QurekaManager::url)
        .Field("qurekaList", &QurekaManager::qurekaList)
        .Action("ShowQurekaAds", &QurekaManager::ShowQurekaAds);
}

}  // namespace game
