#pragma once
// Button: runs its bound actions (onClick) when clicked: a touch or mouse press and release
// on it, or the console's `press PATH`. A click is ignored unless the button is interactable:
// its own flag, enabled, on an active object, and no CanvasGroup above it locked. An Image on
// the same object is tinted while pressed and greyed while not interactable.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIAction.h"

namespace eng {

class Button : public Behaviour {
    ENG_COMPONENT(Button)

public:
    bool interactable = true;
    std::vector<UIAction> onClick;

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    // Runs onClick when interactable; returns false (nothing run) otherwise.
    bool Click();

    void Start() override;
    void OnDisable() override { pressed_ = false; }

    void SetPressed(bool pressed) { pressed_ = pressed; }  // the UI system's pointer state

    static void Reflect(TypeBuilder<Button>& t);

private:
    bool pressed_ = false;
};

}  // namespace eng
