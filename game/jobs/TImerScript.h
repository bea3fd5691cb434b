#pragma once
// TImerScript: the job's count-down. The scene's one instance is reached through `instance`;
// the timer module fills in the count-down.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
class Text;
}  // namespace eng

namespace game {

class TImerScript : public eng::Behaviour {
    ENG_COMPONENT(TImerScript)

public:
    static eng::Ref<TImerScript> instance;

    float minutes = 0.0f;           // minutes left
    float seconds = 0.0f;           // seconds left within the minute
    eng::Ref<eng::Text> timerText;  // the clock display

    void Awake() override;

    // Clears the clock: "00 : 00".
    void ResetTImer();

    static void Reflect(eng::TypeBuilder<TImerScript>& t);
};

}  // namespace game
