// citygen: writes the city's generated files from its description.
//
//   citygen CONTENT_DIR          reads CONTENT_DIR/city/city.json, writes the generated files
//   citygen --check CONTENT_DIR  compares them with what is there; exit status 1 if any differs
//
// The generated files are checked in; run citygen after changing the description.

#include "CityDescription.h"
#include "CityWriter.h"
#include "GeneratedFiles.h"

int main(int argc, char** argv) {
    return tools::RunGenerator(argc, argv, "citygen", "city/city.json", [](const std::filesystem::path& content) {
        return citygen::WriteCity(citygen::ReadDescription((content / "city" / "city.json").string()));
    });
}
