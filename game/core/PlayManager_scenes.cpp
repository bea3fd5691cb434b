// PlayManager: scene changes, the loading-progress routine and the exit prompt.

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "engine/tween/UITween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayManager.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UIAnimation.h"

namespace game {

namespace {

// The background load stops at this progress until the scene may activate.
constexpr float kLoadHeldProgress = 0.9f;

}  // namespace

void PlayManager::SetRequestedScene(int index) {
    eng::Prefs::SetInt("ThisScene", index);
    ActiveScene = index;
}

void PlayManager::SetPreview(int preview) {
    ShowPreview = preview;
    eng::Prefs::SetInt("Preview", preview);
}

void PlayManager::LoadTarget(int buildIndex) {
    if (UseLoadProgress)
        LoadButton3(buildIndex);
    else
        eng::SceneManager::LoadScene(buildIndex);
}

void PlayManager::SceneOne() {
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    camera->clearFlags = eng::CameraClearFlags::SolidColor;
    camera->backgroundColor = eng::Color{0.0f, 0.0f, 0.0f, 1.0f};
}

void PlayManager::SceneTwo() {
    SetRequestedScene(1);
    SetShown(LoadingScreen, true);
    if (InMenuScene()) SetPreview(1);
    LoadTarget(1);
}

void PlayManager::Retry() {
    SceneTwo();
}

void PlayManager::SceneThree() {
    SetRequestedScene(2);
    if (InScene(kScenePlayOne)) MissionActive = false;
    SetShown(LoadingScreen, true);
    // Coming from the menus the city opens with the camera's intro show; a restart does not.
    SetPreview(InMenuScene() ? 1 : 0);
    LoadTarget(2);
}

void PlayManager::SceneFour() {
    SetRequestedScene(3);
    if (InScene(kScenePlayTwo)) MissionActive = false;
    SetShown(LoadingScreen, true);
    LoadTarget(3);
}

void PlayManager::HomeCall() {
    ActiveFreeMode(0);
    eng::Time::SetTimeScale(1.0f);
    PauseGame = false;
    SetRequestedScene(0);
    if (UIAnimation* ui = UIAnimation::instance.get(); ui && ui->FadePanel)
        ui->FadePanel->PlayBackwards();
    SetShown(LoadingScreen, true);
    if (UseLoadProgress)
        LoadButton3(0);
    else
        asyncOperation = eng::SceneManager::LoadSceneAsync(0);
}

void PlayManager::ActiveFreeMode(int num) {
    eng::Prefs::SetInt("IsFreeMode", num);
}

void PlayManager::LoadButton3(int num) {
    scenenum = num;
    if (UseLoadProgress)
        StartRoutine(LoadSceneM3());
    else
        asyncOperation = eng::SceneManager::LoadSceneAsync(num);
}

// Loads scenenum in the background with its activation held back, showing the progress
// (0% to 90%), then "99%" and a full bar as the new scene is let in.
eng::Routine PlayManager::LoadSceneM3() {
    co_await eng::NextFrame{};
    switch (scenenum) {
        case 0:
            asyncOperation = eng::SceneManager::LoadSceneAsync(0);
            break;
        case 1:
            asyncOperation = eng::SceneManager::LoadSceneAsync(kSceneHome);
            break;
        case 2:
            asyncOperation = eng::SceneManager::LoadSceneAsync(kScenePlayOne);
            break;
        case 3:
            asyncOperation = eng::SceneManager::LoadSceneAsync(kScenePlayTwo);
            break;
        default:
            break;  // carries on with the load already in asyncOperation
    }
    if (!asyncOperation) {
        eng::Log::Warning(eng::Str("PlayManager: no scene to load for scenenum ", scenenum));
        co_return;
    }
    asyncOperation->allowSceneActivation = false;
    if (debugOn) eng::Log::Info(eng::Str("Pro :", asyncOperation->progress));
    while (!asyncOperation->isDone) {
        ShowLoadProgress(asyncOperation->progress);
        co_await eng::NextFrame{};
    }
    if (asyncOperation->failed) {
        // The scene could not be read: stay here and take the loading screen away again.
        for (const std::string& error : asyncOperation->errors)
            eng::Log::Error(error);
        SetShown(LoadingScreen, false);
        co_return;
    }
    co_await eng::NextFrame{};
}

// A scene without the read-out still changes: the new scene is let in all the same.
void PlayManager::ShowLoadProgress(float progress) {
    UIAnimation* ui = UIAnimation::instance.get();
    eng::Text* label = ui ? ui->Progress_Text.get() : nullptr;
    eng::Image* fill = ui ? ui->LoadingFill.get() : nullptr;
    const bool held = progress < kLoadHeldProgress;
    if (label) label->text = held ? eng::WholeNumberText(progress * 100.0f) + "%" : "99%";
    if (fill) fill->SetFillAmount(held ? progress : 1.0f);
    if (!held) asyncOperation->allowSceneActivation = true;
}

// ---- Exit prompt

void PlayManager::ExitToGame() {
    SetShown(ExitPanel, false);
    UIAnimation& ui = *UIAnimation::instance;
    ui.DoReset();
    switch (ui.screenNum) {
        case kScreenStore:
            ui.GarageToStore();
            break;
        case kScreenCityMap:
            ui.GarageToCityMap();
            break;
        case kScreenJobOffer:
            ui.GameToJobPage();
            break;
        case kScreenJobComplete:
            ui.CompleteJob();
            break;
        case kScreenMain:
        case kScreenSettings:
            ui.StoreToGarage();
            break;
        default:
            break;
    }
    if (eng::UITween* dimmer = ui.FadeSettingPanel.get()) {
        SetObjectActive(*dimmer, false);
        dimmer->PlayBackwards();
    }
    PlayBackwards(ui.ExitMenu);
    if (InScene(kScenePlayOne) && eng::Prefs::GetInt("ControlsSet") == 1) SteeringGet = true;
    eng::Time::SetTimeScale(1.0f);
    PauseGame = false;
}

}  // namespace game
