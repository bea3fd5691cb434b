#pragma once
// The console's text forms of field values, both ways.
//
//   int 42   float 0.1 (shortest text that reads back the same)   bool true/false
//   string as it is (a double-quoted text when read: "two words")
//   vector (1, 2, 3)   quaternion (x, y, z, w)   colour (r, g, b, a)
//   enum by name (read by name or number)   reference by the object's path, or null
//   list [a, b]   record {field: value, ...}   custom values (asset handles) as their text

#include <string>
#include <string_view>

#include "engine/reflect/TypeDesc.h"

namespace eng {

// The text of a scalar value of `type` (the kinds ReadValue gives).
std::string FormatValue(const TypeDesc& type, const Value& value);
// The text of the value stored at `address`, lists and records included.
std::string FormatStored(const TypeDesc& type, const void* address);

// Reads `text` as a value of `type`. Returns false with an error saying what was expected.
bool ParseValue(const TypeDesc& type, std::string_view text, Value& out, std::string& error);

// The path of the object a reference names ("Canvas/PlayPanel"), or "null".
std::string ObjectText(ObjectId id);

// Removes the surrounding double quotes of a quoted text and its \" and \\ escapes; other
// texts come back as they are.
std::string Unquote(std::string_view text);

}  // namespace eng
