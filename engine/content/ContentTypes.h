#pragma once
// The content module's registered types: the Prefab value (written as its path).

#include "engine/reflect/TypeRegistry.h"

namespace eng {

void RegisterContentTypes(TypeRegistry& registry);

}  // namespace eng
