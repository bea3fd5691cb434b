#pragma once
// ControlsHelp: the card of the driving screen that lists the controls: the keys, the pad and
// the on-screen controls. It opens by itself the first time a player's driving screen is up
// (the saved key "ControlsHelpSeen" remembers it), leaving the controls around it usable so
// the player can try them while reading, and closes once the truck is being driven. From the
// pause menu (Show) it opens over a veil. Its own button closes it either way.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class ControlsHelp : public eng::Behaviour {
    ENG_COMPONENT(ControlsHelp)

public:
    eng::Ref<eng::GameObject> Panel;  // the card and the veil
    eng::Ref<eng::GameObject> Veil;   // under the card when opened from the pause menu
    float closeAtSpeed = 20.0f;  // the truck driven this fast (km/h) closes the card

    void Show();
    void Hide();

    void Update() override;

    static void Reflect(eng::TypeBuilder<ControlsHelp>& t);

private:
    bool firstShowChecked_ = false;
};

}  // namespace game
