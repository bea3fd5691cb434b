#pragma once
// A fresh folder under the system's temporary folder, removed (quietly) with everything in it
// when the object goes. Its name is made unique by mkdtemp: CTest runs tests side by side, and
// other builds of the same tests (the sanitized one, other checkouts) may run at the same time.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace eng::test {

struct TempFolder {
    explicit TempFolder(const std::string& name) : path(Make(name)) {}
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string operator/(const char* file) const { return (path / file).string(); }

    const std::filesystem::path path;

private:
    static std::filesystem::path Make(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) std::abort();  // nothing to test without a folder
        return pattern;
    }
};

}  // namespace eng::test
