#pragma once
// SpleshPrompt: the splash prompt of the first scene, up once per run of the app. `startup`
// is shared by every instance for the whole run, so a later visit to the first scene keeps
// the splash hidden. The panel is hidden again at the prompt's first frame.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class SpleshPrompt : public eng::Behaviour {
    ENG_COMPONENT(SpleshPrompt)

public:
    // The splash has been dismissed in this run.
    static inline bool startup = false;

    eng::Ref<eng::GameObject> splashScreen;
    float timer = 10.0f;  // time left before the splash closes by itself (s)

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The prompt's two buttons.
    void Nothanks();
    void Yes_sure();

    static void Reflect(eng::TypeBuilder<SpleshPrompt>& t);

private:
    void Dismiss();
};

}  // namespace game
