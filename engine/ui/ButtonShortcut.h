#pragma once
// ButtonShortcut: a key and a gamepad button that click the Button on the same object, so the
// keyboard and a pad work a screen's controls through the very actions a touch runs. The
// shortcut works exactly when a tap on the button's centre would: the button is interactable
// and nothing else that takes touches lies over it. Either control may be None.
//   { "type": "ButtonShortcut", "key": "H", "padButton": "West" }

#include "engine/core/Behaviour.h"
#include "engine/input/Keys.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

class ButtonShortcut : public Behaviour {
    ENG_COMPONENT(ButtonShortcut)

public:
    Key key = Key::None;
    PadButton padButton = PadButton::None;

    void Update() override;

    static void Reflect(TypeBuilder<ButtonShortcut>& t);
};

// Registers the Key and PadButton enums by their names ("Space", "H", "South").
void RegisterInputEnums();

}  // namespace eng
