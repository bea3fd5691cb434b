// The generators' shared main: a generator makes a set of files from a description under the
// content folder; run plainly it writes them, with --check it compares them with what is checked in.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace tools {

// Generated text by path relative to the content folder.
using FileSet = std::map<std::string, std::string>;

// The whole file as bytes; empty when it cannot be read.
std::string ReadAll(const std::filesystem::path& path);

// Parses "[--check] CONTENT_DIR" and runs `make` on the content folder. Writing prints each file
// written; checking names each file that differs. Exit status: 0 done (or all up to date),
// 1 a file differs or `make` threw, 2 bad arguments. `description` is the source file's path
// relative to the content folder, for the messages.
int RunGenerator(int argc, char** argv, const std::string& name, const std::string& description,
                 const std::function<FileSet(const std::filesystem::path& content)>& make);

}  // namespace tools
