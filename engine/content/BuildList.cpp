/*
 * Turns the "scenes" array of a JSON file into a vector of names in file order, stopping at the
 * first problem with a message that gives the file's label and, for a bad entry, its index.
 */
#include "engine/content/BuildList.h"

#include <algorithm>

#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"

namespace eng {

bool LoadBuildList(const std::filesystem::path& buildJson, std::vector<std::string>& names,
                   std::string& error) {
    const std::string label = buildJson.generic_string();
    nlohmann::json doc;
    if (!ReadJsonFile(buildJson, label, doc, error)) return false;
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        error = Str(label, ": expected {\"scenes\": [names...]}");
        return false;
    }
    std::vector<std::string> read;
    const nlohmann::json& scenes = doc["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        // The type test has to come first, because get<std::string>() throws on a value that is
        // not a string.
        if (!scenes[i].is_string() || scenes[i].get<std::string>().empty()) {
            error = Str(label, ": scenes[", i, "]: expected a scene name, got ", JsonExcerpt(scenes[i]));
            return false;
        }
        const std::string name = scenes[i].get<std::string>();
        // The comparison is exact, so "Home" and "home" count as two scenes.
        if (std::find(read.begin(), read.end(), name) != read.end()) {
            error = Str(label, ": scenes[", i, "]: '", name, "' is listed twice");
            return false;
        }
        read.push_back(name);
    }
    names = std::move(read);
    return true;
}

}  // namespace eng
