#pragma once
// Reads scene and prefab files and checks them against the type registry.
// The file format is described at the top of ContentLoader.cpp and in content/README.md.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentFile.h"
#include "engine/core/ContainedPath.h"

namespace eng {

enum class ContentKind {
    Scene,   // { "objects": [ ... ] }
    Prefab,  // { "root": { ... } }
};

// Reads `relative` under `root` and checks it. On any error returns null and appends every
// error found, each naming the file, the object path and the field.
std::shared_ptr<const ContentFile> LoadContentFile(const std::filesystem::path& root,
                                                   const std::string& relative, ContentKind kind,
                                                   std::vector<std::string>& errors);

// The same for text already in memory; `label` names it in messages.
std::shared_ptr<const ContentFile> ParseContent(std::string_view text, const std::string& label,
                                                ContentKind kind, std::vector<std::string>& errors);

// How a file under the content root is named in messages: "content/scenes/Home.json".
std::string ContentLabel(const std::filesystem::path& root, const std::string& relative);

}  // namespace eng
