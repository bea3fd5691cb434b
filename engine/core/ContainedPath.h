#pragma once
// Paths written in content (a prefab, a texture) name files under the content folder; one that
// is absolute or climbs out with ".." could make the game read any file, so it is refused.

#include <string>

namespace eng {

// True for a relative path that stays inside the folder it is relative to.
bool IsContainedPath(const std::string& relative);

}  // namespace eng
