/*
 * Keeps saved values in an in-memory hash table, filled once at opening from a database object and
 * written back on request. The setters go through Write, which updates the table and queues a
 * pointer to the changed entry. Flush sends the queue through one transaction and clears it only
 * after the commit succeeds. An entry's pending flag mirrors its place in the queue, so the two
 * must change together.
 */
#include "engine/store/PrefsStore.h"

#include <algorithm>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/PrefsDatabase.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// True when writing b over a would change nothing. Floats compare by bits, so that -0.0 over 0.0
// or a NaN over a NaN is judged as what is stored, not as arithmetic judges it.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    // This also guarantees that the std::get<float>(b) below finds a float instead of throwing.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

fs::path DefaultSaveDir() {
    // XDG asks that a relative XDG_DATA_HOME be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "cargohaul";
    // An empty HOME counts as unset; otherwise the result would be a relative path under the
    // working directory.
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "cargohaul";
    return {};
}

PrefsStore::PrefsStore(std::unique_ptr<PrefsDatabase> db) : db_(std::move(db)) {}
// Defined here because unique_ptr needs the complete PrefsDatabase type to delete it, and the
// header only forward-declares it.
PrefsStore::~PrefsStore() = default;

PrefsStore::OpenResult PrefsStore::Open(const fs::path& dir) {
    PrefsDatabase::OpenResult opened = PrefsDatabase::Open(dir);
    OpenResult result{nullptr, std::move(opened.error), std::move(opened.notices)};
    if (!opened.db) return result;
    result.store.reset(new PrefsStore(std::move(opened.db)));
    // Rows bypass Write so that loaded entries start with pending false and the first Flush does
    // not write them all back.
    for (PrefsDatabase::Row& row : opened.rows)
        result.store->table_.emplace(std::move(row.key), Entry{std::move(row.value)});
    return result;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(nullptr));
}

// The pointer refers to the live entry: a later Write to the key changes what it shows, and
// DeleteAll leaves it dangling.
const PrefValue* PrefsStore::Find(std::string_view key) const {
    const auto it = table_.find(key);
    return it == table_.end() ? nullptr : &it->second.value;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
    const PrefValue* v = Find(key);
    const std::string* text = v ? std::get_if<std::string>(v) : nullptr;
    if (v && !text) ReportOtherType(key, *v, PrefValue(std::string(def)));
    return text ? *text : std::string(def);
}

void PrefsStore::ReportOtherType(std::string_view key, const PrefValue& held,
                                 const PrefValue& def) const {
    // The set outlives DeleteAll and later writes, so a key reported once stays quiet for the life
    // of the store.
    if (reportedTypes_.find(key) != reportedTypes_.end()) return;  // no allocation once told
    reportedTypes_.emplace(key);
    auto kind = [](const PrefValue& v) {
        return std::holds_alternative<int>(v)     ? "an int"
               : std::holds_alternative<float>(v) ? "a float"
                                                  : "a string";
    };
    auto text = [](const PrefValue& v) {
        if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
        if (const float* f = std::get_if<float>(&v)) return Str(*f);
        const std::string& s = std::get<std::string>(v);
        return Str('"', s.substr(0, 40), s.size() > 40 ? "...\"" : "\"");
    };
    Log::Warning(Str("saved value '", key, "' is ", kind(held), " (", text(held), "), read as ",
                     kind(def), ": the reader gets ", text(def), " (logged once a key)"));
}

std::optional<PrefValue> PrefsStore::Get(std::string_view key) const {
    const PrefValue* v = Find(key);
    return v ? std::optional<PrefValue>(*v) : std::nullopt;
}

void PrefsStore::SetString(std::string_view key, std::string_view v) {
    // The string is built in place because std::string's constructor from a string_view is
    // explicit, so PrefValue(v) would not compile.
    Write(key, PrefValue(std::in_place_type<std::string>, v));
}

void PrefsStore::Write(std::string_view key, PrefValue value) {
    auto it = table_.find(key);
    if (it == table_.end()) {
        it = table_.emplace(std::string(key), Entry{std::move(value)}).first;
    } else if (SameValue(it->second.value, value)) {
        return;  // some callers write the same value every frame; keep that off the disk
    } else {
        it->second.value = std::move(value);
    }
    // Setting a key to 5, 6 and then 7 between flushes queues it once, and the flush writes 7,
    // because the queue points at the entry and not at a copy.
    if (!it->second.pending) {
        it->second.pending = true;
        pending_.push_back(&*it);
    }
}

std::vector<std::pair<std::string, PrefValue>> PrefsStore::Snapshot() const {
    std::vector<std::pair<std::string, PrefValue>> all;
    all.reserve(table_.size());
    for (const auto& [key, entry] : table_)
        all.emplace_back(key, entry.value);
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

// Values set after this call are queued as new entries and written after the delete, in the same
// transaction.
void PrefsStore::DeleteAll() {
    table_.clear();
    pending_.clear();
    deleteAllPending_ = true;
}

bool PrefsStore::Flush(std::string* error) {
    if (PendingCount() == 0) return true;
    if (db_ && !WritePending(error)) return false;
    // A flag left true here would make Write skip queueing that key, and its later changes would
    // never reach the file.
    for (Table::value_type* entry : pending_)
        entry->second.pending = false;
    pending_.clear();
    deleteAllPending_ = false;
    return true;
}

// The first failure stops the remaining steps and leads to the rollback, even if Begin itself
// failed. Deleting must precede the puts, or it would erase the rows just written.
bool PrefsStore::WritePending(std::string* error) {
    bool ok = db_->Begin(error);
    if (ok && deleteAllPending_) ok = db_->DeleteAllRows(error);
    for (size_t i = 0; ok && i < pending_.size(); ++i)
        ok = db_->Put(pending_[i]->first, pending_[i]->second.value, error);
    if (ok) ok = db_->Commit(error);
    if (!ok) db_->Rollback();
    return ok;
}

fs::path PrefsStore::File() const {
    return db_ ? db_->File() : fs::path();
}

}  // namespace eng
