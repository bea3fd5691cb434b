#pragma once
// The saved-progress store: everything the game remembers between launches, as a key-value table.
//
// Keys are case-sensitive strings; a key holds one value of one type (32-bit int, 32-bit float or
// UTF-8 string). Writing a key with another type replaces it with the new type; reading it as
// another type gives the reader's default, and the first such read of a key is logged with the
// type the key holds (a saved "MyMoney" of "lots" reads as 0, but not without a word).
//
// Reads and writes touch only the in-memory table. Every change is also queued, and Flush() (the
// engine calls it once at the end of each frame) writes the queue to SQLite in one transaction.
// A crash or a kill therefore loses at most the changes made since the last flush, and never
// leaves a half-written file. The store belongs to the main thread: it has no locks.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace eng {

class PrefsDatabase;

using PrefValue = std::variant<int, float, std::string>;

// Where the save folder is when the command line does not say: $XDG_DATA_HOME/cargohaul, else
// ~/.local/share/cargohaul. Reads the environment only; creates nothing. Empty when neither
// XDG_DATA_HOME nor a home folder is known.
std::filesystem::path DefaultSaveDir();

class PrefsStore {
public:
    struct OpenResult {
        std::unique_ptr<PrefsStore> store;  // null when error is set
        std::string error;                  // empty on success
        std::vector<std::string> notices;   // things the player should hear of, e.g. a moved file
    };

    // Opens (or creates) <dir>/prefs.db, creating dir if missing. An unusable folder is an error;
    // a damaged store file is moved aside (named in a notice) and a fresh store is started.
    static OpenResult Open(const std::filesystem::path& dir);
    // A store with no file: for tests and for headless runs that must not touch the disk.
    static std::unique_ptr<PrefsStore> InMemory();

    // Pending changes are not written on destruction: the owner calls Flush() first.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
    int GetInt(std::string_view key, int def = 0) const { return Read<int>(key, def); }
    float GetFloat(std::string_view key, float def = 0.0f) const { return Read<float>(key, def); }
    std::string GetString(std::string_view key, std::string_view def = "") const;
    // The stored value whatever its type, for the script console; nullopt when absent.
    std::optional<PrefValue> Get(std::string_view key) const;

    // Every key and its value, sorted by key (the table's own order is the hash's).
    std::vector<std::pair<std::string, PrefValue>> Snapshot() const;

    void SetInt(std::string_view key, int v) { Write(key, PrefValue(v)); }
    void SetFloat(std::string_view key, float v) { Write(key, PrefValue(v)); }
    void SetString(std::string_view key, std::string_view v);
    void DeleteAll();

    // Writes every change since the last successful flush in one transaction. On failure the
    // changes stay queued for the next call and *error (if given) says what went wrong.
    bool Flush(std::string* error = nullptr);
    // Keys changed since the last successful flush, plus one for a DeleteAll not yet written.
    size_t PendingCount() const { return pending_.size() + (deleteAllPending_ ? 1 : 0); }
    // The store file; empty for an in-memory store.
    std::filesystem::path File() const;

private:
    // Lets the table be searched with a string_view without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    struct Entry {
        PrefValue value;
        bool pending = false;  // already in pending_
    };
    using Table = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    explicit PrefsStore(std::unique_ptr<PrefsDatabase> db);

    const PrefValue* Find(std::string_view key) const;
    template <class T>
    T Read(std::string_view key, T def) const {
        const PrefValue* v = Find(key);
        const T* typed = v ? std::get_if<T>(v) : nullptr;
        if (v && !typed) ReportOtherType(key, *v, PrefValue(def));
        return typed ? *typed : def;
    }
    // Logs, once a key, that it holds another type than the reader's.
    void ReportOtherType(std::string_view key, const PrefValue& held, const PrefValue& def) const;
    void Write(std::string_view key, PrefValue value);
    bool WritePending(std::string* error);

    Table table_;
    // Entries changed since the last successful flush, in the order first changed. Node pointers
    // of an unordered_map survive rehashing, and DeleteAll clears both together.
    std::vector<Table::value_type*> pending_;
    bool deleteAllPending_ = false;      // delete every row before writing pending_
    // Keys read as another type than they hold, reported already.
    mutable std::unordered_set<std::string, KeyHash, std::equal_to<>> reportedTypes_;
    std::unique_ptr<PrefsDatabase> db_;  // null for an in-memory store
};

}  // namespace eng
