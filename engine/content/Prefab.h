#pragma once
// Prefab: a handle to a prefab file (an object tree made by Instantiate and by scenes),
// read and checked once and cached. In files and on the console it is written as its
// path relative to the content root: "prefabs/truck.json".

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct ContentFile;

struct Prefab {
    static constexpr bool kCustomValue = true;

    std::string path;                         // relative to the content root; empty: none
    std::shared_ptr<const ContentFile> file;  // the checked file; null until loaded

    bool IsSet() const { return !path.empty(); }
    friend bool operator==(const Prefab& a, const Prefab& b) { return a.path == b.path; }
};

// The folder scene and prefab paths are relative to. Changing it empties the prefab cache.
void SetContentRoot(std::filesystem::path root);
const std::filesystem::path& ContentRoot();

// The checked prefab file at `path` (relative to the content root), from the cache or read
// now. On failure returns null and appends every error found.
std::shared_ptr<const ContentFile> LoadPrefabFile(const std::string& path,
                                                  std::vector<std::string>& errors);

// The Prefab value's text form. A prefab named while it is itself being read (a prefab
// that spawns copies of itself) is loaded when first instantiated.
bool PrefabFromText(Prefab& prefab, const std::string& text, std::string& error);
std::string PrefabToText(const Prefab& prefab);

// Forgets every cached prefab file, so edited files are read again.
void ClearPrefabCache();

}  // namespace eng
