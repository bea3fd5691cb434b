#pragma once
// TImerScript: the count-down clock of a running job ("PlayOne") or offroad level
// ("PlayTwo"), reached through `instance`. It is set from the time limit, counts down each
// frame while `startCounter` is set, keeps the time taken, opens the time-out page at zero,
// and after a delivery shows the time taken, copied onto the completion page.
//
// The clock is `minutes` and `seconds`. A minute is borrowed in the first frame in which
// `seconds` is no longer positive; that frame neither counts down nor adds to the time
// taken, so each clock minute lasts one frame longer than 60 s. The display rules keep their
// odd texts ("01 : 60" just after a borrow, "04 : 9" for 9.4 s, "12 : 010" for 9.7 s).
//
// What a scene file binds: timerText (in "PlayOne" found on its own object when unset).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
class Text;
}  // namespace eng

namespace game {

class NewUIManager;

class TImerScript : public eng::Behaviour {
    ENG_COMPONENT(TImerScript)

public:
    static eng::Ref<TImerScript> instance;

    eng::Ref<eng::Text> timerText;  // the clock display
    bool startCounter = false;      // the clock runs
    float goTimer = 0.0f;
    int realSeconds = 0;
    float seconds = 0.0f;  // seconds part of the clock
    float minutes = 0.0f;  // minutes part of the clock
    bool once = true;
    eng::Ref<NewUIManager> _uimng;
    float _thetimetaken = 0.0f;  // time run since the clock was last set (s)
    bool levelComplete = false;  // after a delivery: the clock text goes onto the completion page
    float ms = 0.0f;             // milliseconds part of `seconds`

    void Awake() override;
    void Start() override;
    void Update() override;

    // Sets the clock to a number of whole seconds and clears the time taken.
    void ConvertSecondsToMinutes(float _totalSeconds);
    // Clears the clock: "00 : 00".
    void ResetTImer();
    // Shows the time taken on the clock.
    void TimeIncreament();

    // The clock's text for a minutes and seconds value, by the display rules above.
    static std::string ClockText(float minutes, float seconds);

    static void Reflect(eng::TypeBuilder<TImerScript>& t);

private:
    void CountDown();
    void TimeOut();
    void CopyToCompletionPage();
};

}  // namespace game
