/*
 * Registers how a sprite is read from and written as text, refusing paths that are absolute or
 * contain a ".." step.
 */
#include "engine/ui/Sprite.h"

#include "engine/reflect/TypeRegistry.h"

namespace eng {

namespace {

// Pictures live inside the content folder: no absolute path and no step out of it.
bool IsContentRelative(const std::string& path) {
    if (!path.empty() && path.front() == '/') return false;
    size_t start = 0;
    // Compares whole pieces between slashes: "ui/../a.png" fails on its second piece, while
    // "a..b.png" passes. An empty path passes as well.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

void RegisterSpriteValue() {
    RegisterCustomValue<Sprite>(
        "Sprite",
        [](Sprite& sprite, const std::string& text, std::string& error) {
            // Checked before assignment, so a refused path leaves the sprite as it was.
            if (!IsContentRelative(text)) {
                error = "picture path '" + text + "' must be relative to the content folder";
                return false;
            }
            sprite.path = text;
            return true;
        },
        [](const Sprite& sprite) { return sprite.path; });
}

}  // namespace eng
