/*
 * Runs the clock frame by frame: Update counts down, writes the clock's text and then, once
 * `levelComplete` is set, copies that text to the completion page of the scene being played.
 * ConvertSecondsToMinutes sets the clock and `startCounter` lets it run; the two are separate
 * steps for the caller. CountDown ends the run itself, through TimeOut at zero or when a "PlayOne"
 * scene has no active job.
 */
#include "game/jobs/TImerScript.h"

#include <cmath>

#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/UITween.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/PlayManager.h"
#include "game/jobs/NewDropPoint.h"
#include "game/offroad/OffroadManager.h"
#include "game/ui/NewUIManager.h"
#include "game/ui/TweenGroup.h"
#include "game/ui/UIAnimation.h"

namespace game {

eng::Ref<TImerScript> TImerScript::instance;

namespace {
constexpr const char* kClockCleared = "00 : 00";
}

void TImerScript::Awake() {
    instance = this;
}

void TImerScript::Start() {
    if (!InScene(kScenePlayOne)) return;
    if (!timerText) timerText = GetComponent<eng::Text>();
    _uimng = eng::FindObjectOfType<NewUIManager>();
}

void TImerScript::Update() {
    if (startCounter) CountDown();
    SetLabel(timerText, ClockText(minutes, seconds));
    if (levelComplete) CopyToCompletionPage();
}

void TImerScript::CountDown() {
    const float dt = eng::Time::deltaTime();
    if (seconds > 0.0f) {
        seconds -= dt;
        _thetimetaken += dt;
        // The whole seconds are dropped by the remainder: 1.25 s is 1250 ms, and 1250 % 1000
        // leaves 250.
        ms = static_cast<float>(static_cast<int>(seconds * 1000.0f) % 1000);
    } else if (minutes > 0.0f) {
        // The small negative rest of `seconds` is overwritten, not carried into the new minute.
        seconds = 60.0f;
        minutes -= 1.0f;
    } else if (minutes == 0.0f) {
        TimeOut();
    }
    PlayManager* hub = PlayManager::instance.get();
    // Tested after the count, so a job that ends by any route also stops its clock in "PlayOne"; a
    // missing hub counts as no job.
    if (InScene(kScenePlayOne) && !(hub && hub->MissionActive)) {
        startCounter = false;
        SetLabel(timerText, kClockCleared);
    }
}

void TImerScript::TimeOut() {
    // Cleared before the early returns below: minutes and seconds stay at zero, so a clock still
    // running would come back here each frame.
    startCounter = false;
    SetLabel(timerText, kClockCleared);
    UIAnimation* ui = UIAnimation::instance.get();
    if (!ui) return;
    if (InScene(kScenePlayOne)) {
        PlayManager* hub = PlayManager::instance.get();
        if (!hub || !hub->MissionActive) return;
        hub->PanelSettings(20);
        for (const eng::Ref<eng::UITween>& tween : ui->HomePage) {
            tween->Restart();
            tween->PlayBackwards();
        }
        ui->TimeOutPageOpen(true);
    } else if (InScene(kScenePlayTwo)) {
        ui->TimeOutPageOpen(true);
    }
}

void TImerScript::CopyToCompletionPage() {
    if (!timerText) return;
    if (InScene(kScenePlayTwo)) {
        if (OffroadManager* offroad = OffroadManager::instance.get()) SetLabel(offroad->TimerText3, timerText->text);
        return;
    }
    if (!InScene(kScenePlayOne)) return;
    if (NewDropPoint* drop = NewDropPoint::instance.get())
        SetLabel(drop->_timetakentextminutes, timerText->text);
}

std::string TImerScript::ClockText(float minutes, float seconds) {
    const std::string m = eng::NumberText(minutes);
    const std::string s = eng::WholeNumberText(seconds);
    // The order of the tests matters. Seconds between 9 and 10 pass both this test and the third,
    // and this one wins for minutes below 10. With 3 and 7.2 the first two fail and the third
    // gives "03 : 07"; 12 and 45 reach the last line as "12 : 45".
    if (minutes < 10.0f && seconds > 9.0f) return "0" + m + " : " + s;
    if (minutes > 9.0f && seconds < 10.0f) return m + " : 0" + s;
    if (minutes < 10.0f && seconds < 10.0f) return "0" + m + " : 0" + s;
    return m + " : " + s;
}

void TImerScript::ConvertSecondsToMinutes(float _totalSeconds) {
    // The fraction is cut off before the split: 125.8 becomes 125, which is 2 minutes and 5
    // seconds.
    const int total = static_cast<int>(_totalSeconds);
    seconds = static_cast<float>(total % 60);
    minutes = static_cast<float>(total / 60);
    _thetimetaken = 0.0f;
}

void TImerScript::ResetTImer() {
    SetLabel(timerText, kClockCleared);
    seconds = 0.0f;
    minutes = 0.0f;
}

void TImerScript::TimeIncreament() {
    // Splits the time as ConvertSecondsToMinutes does but leaves `_thetimetaken` as it is, so it
    // can be called again with the same result.
    const int taken = static_cast<int>(_thetimetaken);
    seconds = static_cast<float>(taken % 60);
    minutes = _thetimetaken < 60.0f ? 0.0f : static_cast<float>(taken / 60);
}

void TImerScript::Reflect(eng::TypeBuilder<TImerScript>& t) {
    t.Instance(&instance)
        .Field("timerText", &TImerScript::timerText)
        .Field("startCounter", &TImerScript::startCounter)
        .Field("goTimer", &TImerScript::goTimer)
        .Field("realSeconds", &TImerScript::realSeconds)
        .Field("seconds", &TImerScript::seconds)
        .Field("minutes", &TImerScript::minutes)
        .Field("once", &TImerScript::once)
        .Field("_uimng", &TImerScript::_uimng)
        .Field("_thetimetaken", &TImerScript::_thetimetaken)
        .Field("levelComplete", &TImerScript::levelComplete)
        .Field("ms", &TImerScript::ms)
        .Action("ConvertSecondsToMinutes", &TImerScript::ConvertSecondsToMinutes)
        .Action("ResetTImer", &TImerScript::ResetTImer)
        .Action("TimeIncreament", &TImerScript::TimeIncreament);
}

}  // namespace game
