/*
 * Turns the text of a JSON object into a map of typed values, replaces single entries from
 * key=value text and answers typed lookups. Load reads the whole file and hands it to Parse, which
 * swaps in a complete new map, so overrides have to be applied after loading or they are lost.
 * Override keeps the type the file gave a key. The static getters read whichever table was last
 * passed to Settings::Use and fall back to the caller's default.
 */
#include "engine/app/Settings.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// Not owned: an installed table has to outlive its use here, or be replaced through Use before it
// is destroyed.
const SettingsTable* installed = nullptr;

const char* TypeName(const SettingValue& value) {
    // The order follows the alternatives of SettingValue, because index() picks the entry. A new
    // alternative needs a name at the same position and a case in ParseLike.
    static const char* names[] = {"true or false", "an integer", "a number", "a text"};
    return names[value.index()];
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // check is what rejects "12px", or "3.5" read as an int.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// An integer setting is an int: a larger one would be read as another number.
bool FitsInt(const nlohmann::json& value) {
    // Unsigned values are compared as unsigned: one above the int64_t range would turn negative in
    // the conversion below and could pass as a small number.
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    const int64_t i = value.get<int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

// A settings file's value as a setting; nothing for a value of no setting type (null, a list,
// an object) or a number out of range (an int past 32 bits, a float past the float range).
std::optional<SettingValue> SettingFromJson(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Tested before is_number(), which is true for integers as well. So 3 becomes an int setting
    // and 3.0 a float one.
    if (value.is_number_integer()) {
        if (!FitsInt(value)) return std::nullopt;
        return value.get<int>();
    }
    if (value.is_number()) {
        // A number such as 1e39 is a valid double but becomes infinite as a float, which the next
        // check refuses.
        const float f = value.get<float>();
        if (!std::isfinite(f)) return std::nullopt;
        return f;
    }
    if (value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

// Reads `text` as a value of the same type as `current`.
bool ParseLike(const SettingValue& current, std::string_view text, SettingValue& out) {
    // The cases are variant indices: 0 bool, 1 int, 2 float, otherwise text. For a float setting
    // "5" is stored as 5.0f; for an int setting "5.0" is refused.
    switch (current.index()) {
        case 0:
            if (text != "true" && text != "false") return false;
            out = text == "true";
            return true;
        case 1: {
            int i = 0;
            if (!ParseNumber(text, i)) return false;
            out = i;
            return true;
        }
        case 2: {
            float f = 0;
            if (!ParseNumber(text, f) || !std::isfinite(f)) return false;  // "inf", "nan"
            out = f;
            return true;
        }
        default:
            out = std::string(text);
            return true;
    }
}

}  // namespace

bool SettingsTable::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = Str(file.generic_string(), ": cannot be read");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.generic_string(), error);
}

bool SettingsTable::Parse(std::string_view text, const std::string& label, std::string& error) {
    nlohmann::json doc;
    if (!ParseJsonText(text, label, doc, error)) return false;
    if (!doc.is_object()) {
        error = Str(label, ": expected an object of settings");
        return false;
    }
    // Entries are collected apart from values_, so an error at any key leaves the table as it was.
    std::map<std::string, SettingValue, std::less<>> read;
    for (const auto& [key, value] : doc.items()) {
        if (std::optional<SettingValue> setting = SettingFromJson(value)) {
            read[key] = std::move(*setting);
        } else if (value.is_number()) {
            error = Str(label, ": ", key, ": ", JsonExcerpt(value), " is out of range");
            return false;
        } else {
            error = Str(label, ": ", key, ": expected true/false, a number or a text, got ",
                        JsonExcerpt(value));
            return false;
        }
    }
    values_ = std::move(read);
    return true;
}

bool SettingsTable::Override(std::string_view assignment, std::string& error) {
    // Only the first '=' splits, so a text may hold more of them: "url=a?b=c" gives the key "url"
    // and the text "a?b=c". An empty text passes on to ParseLike, where only a text setting
    // accepts it.
    const size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        error = Str("--set ", assignment, ": expected key=value");
        return false;
    }
    const std::string_view key = assignment.substr(0, equals);
    const std::string_view text = assignment.substr(equals + 1);
    auto it = values_.find(key);
    if (it == values_.end()) {
        error = Str("--set ", assignment, ": no setting '", key, "' in settings.json");
        return false;
    }
    SettingValue value;
    if (!ParseLike(it->second, text, value)) {
        error = Str("--set ", assignment, ": '", key, "' takes ", TypeName(it->second));
        return false;
    }
    it->second = std::move(value);
    return true;
}

// The pointer leads into the map itself, so it must not be kept across a Parse or Load that
// replaces the entries.
const SettingValue* SettingsTable::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void Settings::Use(const SettingsTable* table) {
    installed = table;
}

const SettingsTable& Settings::Current() {
    // Stands in when no table is installed, so the getters work before Use and simply return their
    // defaults.
    static const SettingsTable empty;
    return installed ? *installed : empty;
}

std::string Settings::GetString(std::string_view key, std::string_view def) {
    const SettingValue* v = Current().Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(def);
}

int Settings::GetInt(std::string_view key, int def) {
    const SettingValue* v = Current().Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : def;
}

float Settings::GetFloat(std::string_view key, float def) {
    const SettingValue* v = Current().Find(key);
    if (!v) return def;
    if (const float* f = std::get_if<float>(v)) return *f;
    // A whole number in the file loads as an int even where the game wants a float. Past 24 bits
    // the conversion rounds: 16777217 reads as 16777216.
    if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
    return def;
}

bool Settings::GetBool(std::string_view key, bool def) {
    const SettingValue* v = Current().Find(key);
    const bool* b = v ? std::get_if<bool>(v) : nullptr;
    return b ? *b : def;
}

}  // namespace eng
