/*
 * Judges a path by its text alone, without looking at the disk.
 */
#include "engine/core/ContainedPath.h"

#include <filesystem>

namespace eng {

bool IsContainedPath(const std::string& relative) {
    const std::filesystem::path path(relative);
    if (relative.empty() || path.is_absolute() || path.has_root_name()) return false;
    // "a/../b" normalises to "b" and passes; "a/../../b" becomes "../b" and is refused.
    for (const auto& part : path.lexically_normal())
        if (part == "..") return false;
    return true;
}

}  // namespace eng
