/*
 * Answers a component's questions about name, tag and transform from its game object, which must
 * be attached by then, and passes enabling on to the world.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // With no owner there is no world to tell, so only the flag changes.
    if (!gameObject_) {
        enabled_ = enabled;
        return;
    }
    gameObject_->world()->SetEnabled(this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !state_.destroyed;
}


void ThrowMissingReference(const char* field, const char* targetType) {
    std::string message = "missing reference";
    // Field "target" with type "Transform" gives "missing reference: field 'target' (Transform) is
    // null or destroyed"; a null field drops the middle part.
    if (field) message += Str(": field '", field, "'");
    message += Str(" (", targetType, ") is null or destroyed");
    throw MissingReference(message);
}

}  // namespace eng
