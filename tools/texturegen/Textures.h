#pragma once
// The game's pictures made in code: the world's surfaces (ground, roads, façades, sky) and the
// pictures its screens show. Each has its file (relative to the content folder) and the metres
// one repeat of it covers where the world's content lays it (README of texturegen: main.cpp).

#include <functional>
#include <string>
#include <vector>

#include "Picture.h"

namespace texturegen {

struct PictureFile {
    std::string path;       // relative to the content folder
    bool world;             // a world texture: stored bottom row first (see Picture::Bytes)
    std::function<Picture()> paint;
};

// The world's textures: textures/*.png.
std::vector<PictureFile> WorldTextures();
// The screens' pictures: the logo and the achievement badges.
std::vector<PictureFile> ScreenPictures();

}  // namespace texturegen
