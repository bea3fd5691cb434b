/*
 * Keeps one process-wide store of checked prefab files, keyed by normalised path, in front of
 * LoadContentFile. PrefabFromText turns a written path into a handle through LoadPrefabFile, which
 * answers from the store or reads the file, marking its key as loading meanwhile. Both functions
 * test that mark, so a prefab that names itself is not read without end.
 */
#include "engine/content/Prefab.h"

#include <map>
#include <set>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

struct PrefabLibrary {
    std::filesystem::path root = ".";
    std::map<std::string, std::shared_ptr<const ContentFile>> files;  // checked files only
    std::set<std::string> loading;                                    // being read now
};

PrefabLibrary& Library() {
    static PrefabLibrary library;
    return library;
}

// "prefabs/./truck.json" and "prefabs/old/../truck.json" both become "prefabs/truck.json", so
// different spellings share one entry.
std::string CacheKey(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

}  // namespace

void SetContentRoot(std::filesystem::path root) {
    Library().root = std::move(root);
    // Keys leave out the root, so entries read under the old one would answer for the new.
    ClearPrefabCache();
}

const std::filesystem::path& ContentRoot() {
    return Library().root;
}

void ClearPrefabCache() {
    // Handles already given out share ownership of their files and keep them.
    Library().files.clear();
}

std::shared_ptr<const ContentFile> LoadPrefabFile(const std::string& path,
                                                  std::vector<std::string>& errors) {
    PrefabLibrary& library = Library();
    const std::string key = CacheKey(path);
    if (auto it = library.files.find(key); it != library.files.end()) return it->second;
    if (library.loading.count(key)) {
        errors.push_back(Str(ContentLabel(library.root, path), ": the prefab contains itself"));
        return nullptr;
    }
    library.loading.insert(key);
    std::shared_ptr<const ContentFile> file =
        LoadContentFile(library.root, path, ContentKind::Prefab, errors);
    library.loading.erase(key);
    // Only good files are kept: a broken one is read again once it has been fixed.
    if (file) library.files[key] = file;
    return file;
}

bool PrefabFromText(Prefab& prefab, const std::string& text, std::string& error) {
    prefab = Prefab{};
    if (text.empty()) return true;
    prefab.path = text;
    // Succeeds with the path set and file null; calling LoadPrefabFile here would report that the
    // prefab contains itself.
    if (Library().loading.count(CacheKey(text))) return true;
    std::vector<std::string> errors;
    prefab.file = LoadPrefabFile(text, errors);
    if (prefab.file) return true;
    error = Str("prefab '", text, "' did not load");
    for (const std::string& e : errors)
        error += "\n  " + e;
    return false;
}

std::string PrefabToText(const Prefab& prefab) {
    return prefab.path;
}

}  // namespace eng
