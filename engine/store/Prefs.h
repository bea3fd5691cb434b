#pragma once
// Prefs: the game's static view of the current saved-progress store, so game code reads
// Prefs::GetInt("MyMoney") wherever it is. The app opens a PrefsStore, installs it with Use(), and
// calls its Flush() at the end of every frame; see PrefsStore.h for the semantics.
//
// With no store installed the calls go to a store of the facade's own that lives in memory only,
// so code run outside the app (a test, a tool) works and saves nothing. Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "engine/store/PrefsStore.h"

namespace eng {

class Prefs {
public:
    // Installs the store the calls go to; nullptr goes back to the in-memory one. The store must
    // outlive its use: uninstall it before destroying it.
    static void Use(PrefsStore* store);
    // The store the calls go to now: the installed one, else the in-memory one. Never null.
    static PrefsStore* Current();

    static bool HasKey(std::string_view key) { return Current()->HasKey(key); }
    static int GetInt(std::string_view key, int def = 0) { return Current()->GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0.0f) {
        return Current()->GetFloat(key, def);
    }
    static std::string GetString(std::string_view key, std::string_view def = "") {
        return Current()->GetString(key, def);
    }
    static std::optional<PrefValue> Get(std::string_view key) { return Current()->Get(key); }

    static void SetInt(std::string_view key, int v) { Current()->SetInt(key, v); }
    static void SetFloat(std::string_view key, float v) { Current()->SetFloat(key, v); }
    static void SetString(std::string_view key, std::string_view v) {
        Current()->SetString(key, v);
    }
    static void DeleteAll() { Current()->DeleteAll(); }
};

}  // namespace eng
