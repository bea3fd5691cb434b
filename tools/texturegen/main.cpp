// texturegen: paints the game's textures and screen pictures (Textures.h lists them) as small
// PNG files under the content folder.
//
//   texturegen CONTENT_DIR            writes them
//   texturegen --check CONTENT_DIR    compares them with what is there; exit status 1 if any differs

#include "GeneratedFiles.h"
#include "Textures.h"
#include "engine/render/Screenshot.h"

int main(int argc, char** argv) {
    return tools::RunGenerator(argc, argv, "texturegen", "tools/texturegen", [](const std::filesystem::path&) {
        std::vector<texturegen::PictureFile> pictures = texturegen::WorldTextures();
        for (auto& p : texturegen::ScreenPictures()) pictures.push_back(std::move(p));
        tools::FileSet files;
        for (const texturegen::PictureFile& file : pictures) {
            const texturegen::Picture picture = file.paint();
            files[file.path] = eng::EncodePng(picture.width(), picture.height(), picture.Bytes(file.world));
        }
        return files;
    });
}
