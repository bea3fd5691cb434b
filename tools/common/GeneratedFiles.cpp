/*
 * Builds a generator's whole file set in memory, then walks it once, either writing each text or
 * comparing it byte for byte with the file on disk.
 */
#include "GeneratedFiles.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>

namespace tools {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int RunGenerator(int argc, char** argv, const std::string& name, const std::string& description,
                 const std::function<FileSet(const std::filesystem::path& content)>& make) {
    // A lone "--check" gives argc 2, so it is taken as the content folder.
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s [--check] CONTENT_DIR\n", name.c_str());
        return 2;
    }
    const std::filesystem::path content = argv[argc - 1];
    try {
        int stale = 0;
        // The map is complete before the first pass, so when `make` throws no file has been
        // written.
        for (const auto& [relative, text] : make(content)) {
            const std::filesystem::path path = content / relative;
            if (check) {
                // A missing file reads as empty text, which would match an empty generated one,
                // hence the separate existence test.
                if (!std::filesystem::exists(path) || ReadAll(path) != text) {
                    std::fprintf(stderr, "%s is not what %s makes: run %s %s\n", path.string().c_str(),
                                 description.c_str(), name.c_str(), content.string().c_str());
                    ++stale;
                }
                continue;
            }
            std::filesystem::create_directories(path.parent_path());
            // Binary mode keeps newlines untranslated, as ReadAll reads them.
            std::ofstream(path, std::ios::binary) << text;
            std::printf("wrote %s (%zu bytes)\n", path.string().c_str(), text.size());
        }
        return stale ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
        return 1;
    }
}

}  // namespace tools
