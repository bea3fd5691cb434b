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

// A value as compact JSON for a message, cut to about `limit` characters ("[[[[[..."). Unlike
// json::dump it never recurses deeper than the text it writes, so any value is safe to show.
std::string JsonExcerpt(const nlohmann::json& value, size_t limit = 60);

// Whether arrays and objects nest more than `limit` levels inside `value` (a scalar is 0, [1]
// is 1). Walks without recursion and stops at the first path past the limit.
bool JsonNestsDeeperThan(const nlohmann::json& value, int limit);

}  // namespace eng
