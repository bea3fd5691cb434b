#pragma once
// Settings: the game's configuration from content/settings.json (server addresses, ad
// identifiers, names, window size, save folder, debug flags), each overridable from the
// command line with --set key=value.
//
// The file is one JSON object of key -> bool, integer, number or text ("//" comments allowed).
// Only keys the file holds exist: an override of another key is an error, so a typo on the
// command line is caught at start. The game reads them through the static facade:
//
//   eng::Settings::GetString("configServerUrl")

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

using SettingValue = std::variant<bool, int, float, std::string>;

class SettingsTable {
public:
    // Reads a settings file. On failure returns false with a message naming the file and key.
    bool Load(const std::filesystem::path& file, std::string& error);
    // Parses the text of a settings file; `label` names it in messages.
    bool Parse(std::string_view text, const std::string& label, std::string& error);

    // "key=value": the value is read as the key's type (a float key takes an integer too).
    bool Override(std::string_view assignment, std::string& error);

    void Set(std::string key, SettingValue value) { values_[std::move(key)] = std::move(value); }
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    const SettingValue* Find(std::string_view key) const;
    const std::map<std::string, SettingValue, std::less<>>& values() const { return values_; }

private:
    std::map<std::string, SettingValue, std::less<>> values_;
};

class Settings {
public:
    // Installs the table the calls read (the app's, or a test's); nullptr: an empty one.
    static void Use(const SettingsTable* table);
    static const SettingsTable& Current();

    // An absent key, or one of another type, reads `def` (an int setting reads as a float too).
    static std::string GetString(std::string_view key, std::string_view def = "");
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static bool GetBool(std::string_view key, bool def = false);
};

}  // namespace eng
