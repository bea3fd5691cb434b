#pragma once
// Picture: a PNG read back for pixel checks in the window tests (empty when unreadable).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace eng::test {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    glm::ivec3 At(int x, int y) const {  // y from the top
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

inline Picture ReadPng(const std::string& path) {
    std::string error;
    const std::shared_ptr<Texture> texture = Texture::Load(path, error);
    if (!texture) return {};
    return {texture->width(), texture->height(), texture->pixels()};
}

}  // namespace eng::test
