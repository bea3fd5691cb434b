#pragma once
// The SQLite file under a PrefsStore: opening (with recovery of a damaged file) and the
// transactional write-back. Internal to engine/store; the rest of the engine uses PrefsStore.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PrefsDatabase {
public:
    struct Row {
        std::string key;
        PrefValue value;
    };
    struct OpenResult {
        std::unique_ptr<PrefsDatabase> db;  // null when error is set
        std::vector<Row> rows;              // the stored keys
        std::string error;
        std::vector<std::string> notices;
    };

    // A value whose checksum failed: left out of rows, and deleted from the file once the file
    // has been copied aside.
    struct BadValue {
        std::string key;
        long long rowid;
    };

    // What the checks found in an existing file.
    enum class Verdict {
        kUsable,   // a store of this format; rows read
        kEmpty,    // a database with nothing in it (e.g. a zero-length file): set up in place
        kDamaged,  // to be moved aside
        kFailed,   // could not be checked now; reported, nothing touched
    };

    // Opens <dir>/prefs.db as PrefsStore::Open describes. The folder is locked first (an flock
    // on <dir>/prefs.lock, held while the store is open): a second game on the same folder gets
    // an error before it reads or changes anything.
    static OpenResult Open(const std::filesystem::path& dir);
    ~PrefsDatabase();

    const std::filesystem::path& File() const { return file_; }

    // One write-back: Begin, then DeleteAllRows and Put as needed, then Commit; Rollback after
    // any failure. Each failing call sets *error (if given) naming the file and the reason.
    bool Begin(std::string* error);
    bool DeleteAllRows(std::string* error);
    bool Put(std::string_view key, const PrefValue& value, std::string* error);
    bool Commit(std::string* error);
    void Rollback();

private:
    struct Closer {
        void operator()(sqlite3* db) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, Closer>;
    using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

    // An open file descriptor holding an flock; closing it releases the lock (the kernel also
    // releases it when the process dies, so a killed game leaves no stale lock).
    class FolderLock {
    public:
        FolderLock() = default;
        explicit FolderLock(int fd) : fd_(fd) {}
        FolderLock(FolderLock&& other) noexcept;
        FolderLock& operator=(FolderLock&& other) noexcept;
        ~FolderLock();

    private:
        int fd_ = -1;
    };

    PrefsDatabase(std::filesystem::path file, FolderLock lock, Connection db);
    static Verdict OpenExisting(const std::filesystem::path& file, Connection& db,
                                OpenResult& result, int& version, std::vector<BadValue>& bad);
    static void SetAsideBadValues(const std::filesystem::path& file, sqlite3* db,
                                  const std::vector<BadValue>& bad, OpenResult& result);
    static bool Connect(const std::filesystem::path& file, int flags, Connection& db,
                        std::string& error);
    bool PrepareStatements(std::string& error);
    bool Run(sqlite3_stmt* statement, std::string* error);

    std::filesystem::path file_;
    FolderLock lock_;  // declared first, so it is released last
    Connection db_;    // declared before the statements, so it is closed after them
    Statement begin_, commit_, rollback_, deleteAll_, put_;
};

}  // namespace eng
