/*
 * Looks for a locking group from the object upwards; disabled groups are passed over, and finding
 * none allows interaction.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace eng {

bool GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parentObject()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (group && group->enabled() && !group->interactable) return false;
    }
    return true;
}

}  // namespace eng
