#pragma once
// ServerDataManager: this build's identity (name, package, build token) and the ad networks'
// identifiers, scene values (else the settings) until the configuration server's answer
// overwrites them. It registers the install once: the first time it starts it posts the
// registration form and marks "FirstTime" at once, whether or not the post gets through.
//
// Kept for the whole run (Singleton), so the identifiers the server sent outlive scene
// changes; `Instance` is the live one.

#include <string>

#include "engine/net/Http.h"
#include "game/ads/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class ServerDataManager : public Singleton<ServerDataManager> {
    ENG_COMPONENT(ServerDataManager)

public:
    std::string GameName;
    std::string PkgName;
    std::string TokenNum;
    std::string AdmobAppId;
    std::string AdmobIntId;
    std::string AdmobVideoId;
    std::string AdmobBnrId;
    std::string AdmobNativeId;
    std::string AdmobOpenAppId;
    std::string NimboAppID;
    std::string NimboIntID;
    std::string NimboVideoID;

    void Awake() override;
    void Start() override;

    static void Reflect(eng::TypeBuilder<ServerDataManager>& t);

private:
    void FillFromSettings();
    eng::Routine Upload();
};

}  // namespace game
