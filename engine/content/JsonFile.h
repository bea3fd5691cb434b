#pragma once
// Reading JSON content files with messages that name the file and the place of a syntax
// error. Content files may carry // and /* */ comments.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Parses text; on a syntax error returns false with "label: bad JSON at line L, column C: ...".
bool ParseJsonText(std::string_view text, const std::string& label, nlohmann::json& out,
                   std::string& error);
// Reads and parses a file; a missing or unreadable file is an error naming it.
bool ReadJsonFile(const std::filesystem::path& file, const std::string& label, nlohmann::json& out,
                  std::string& error);

// The JSON kind of a value as messages name it: "bool", "int", "float", "string", "array"...
const char* JsonKindName(const nlohmann::json& value);

}  // namespace eng
