/*
 * Gates a button's actions behind its interactable state, which Click tests afresh on each call.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

bool Button::IsInteractable() const {
    // All three conditions must hold; the group test comes last because it walks up the parents.
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction(*gameObject());
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    RunActions(onClick, *this, "onClick");
    return true;
}

void Button::Start() {
    CheckActions(onClick, *this, "onClick");
}

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Action("Click", &Button::Click);
}

}  // namespace eng
