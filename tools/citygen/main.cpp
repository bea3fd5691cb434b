// citygen: writes the city's generated files from its description.
//
//   citygen CONTENT_DIR          reads CONTENT_DIR/city/city.json, writes the generated files
//   citygen --check CONTENT_DIR  compares them with what is there; exit status 1 if any differs
//
// The generated files are checked in; run citygen after changing the description.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CityDescription.h"
#include "CityWriter.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: citygen [--check] CONTENT_DIR\n");
        return 2;
    }
    const std::filesystem::path content = argv[argc - 1];
    try {
        const auto files = citygen::WriteCity(citygen::ReadDescription((content / "city" / "city.json").string()));
        int stale = 0;
        for (const auto& [relative, text] : files) {
            const std::filesystem::path path = content / relative;
            if (check) {
                if (!std::filesystem::exists(path) || ReadAll(path) != text) {
                    std::fprintf(stderr, "%s is not what city/city.json makes: run citygen %s\n", path.string().c_str(),
                                 content.string().c_str());
                    ++stale;
                }
                continue;
            }
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << text;
            std::printf("wrote %s (%zu bytes)\n", path.string().c_str(), text.size());
        }
        return stale ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "citygen: %s\n", e.what());
        return 1;
    }
}
