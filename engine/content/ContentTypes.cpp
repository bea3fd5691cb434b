#include "engine/content/ContentTypes.h"

#include "engine/content/Prefab.h"

namespace eng {

// The module adds no component types; Prefab is a value type, registered by name.
void RegisterContentTypes(TypeRegistry&) {
    RegisterCustomValue<Prefab>("Prefab", &PrefabFromText, &PrefabToText);
}

}  // namespace eng
