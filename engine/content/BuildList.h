#pragma once
// The build list: content/build.json, {"scenes": ["garage", "Home", "PlayOne", "PlayTwo"]},
// the scenes by build index.

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// Reads the scene names in build order. On failure returns false with a message naming the
// file and what is wrong; `names` is then left unchanged.
bool LoadBuildList(const std::filesystem::path& buildJson, std::vector<std::string>& names,
                   std::string& error);

}  // namespace eng
