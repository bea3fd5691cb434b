#pragma once
// CanvasGroup: fades and locks a whole UI subtree. Alphas of nested groups multiply; a group
// that is not interactable makes every button, slider and hold control below it ignore
// presses; one that does not block raycasts lets touches fall through its subtree.

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

class CanvasGroup : public Component {
    ENG_COMPONENT(CanvasGroup)

public:
    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;

    static void Reflect(TypeBuilder<CanvasGroup>& t) {
        t.Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }
};

// False when an enabled CanvasGroup on the object or one of its parents is not interactable.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace eng
