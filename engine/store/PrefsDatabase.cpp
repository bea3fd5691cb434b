// Save format log (prefs.db). Add a dated line whenever the format changes, and raise
// kFormatVersion with it.
//   2026-12-23  version 1. One table prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value):
//               type 1 = int (value INTEGER, 32-bit), 2 = float (value REAL; NULL for NaN,
//               which SQLite cannot store), 3 = string (value TEXT, UTF-8). PRAGMA user_version
//               = 1. WAL journal. Other tables may sit beside prefs (other engine services may keep
//               theirs in the same file).
//   2026-12-24  version 2. prefs gains a column checksum INTEGER: FNV-1a (64 bits, stored as a
//               signed integer) of the type code, the key and the value (see ValueChecksum). A
//               version 1 file is upgraded in place when opened (ALTER TABLE ADD COLUMN, user_version
//               = 2); its rows keep a NULL checksum, which is not checked, until they are next written.
//               The save folder also holds prefs.lock, which a running game keeps locked (flock).
//
// Opening an existing file:
//   1. The file is checked (integrity_check, format version, the columns of prefs) and its rows
//      read on a connection that does not checkpoint on close, so that a file found damaged is
//      moved aside exactly as it was found, with its -wal/-shm.
//   2. A damaged file (not a database, corrupt pages, wrong schema) is renamed to
//      prefs.db.damaged-YYYYMMDD-HHMMSS[-N], never over an existing name, and a fresh store is
//      made. The -wal/-shm that the check itself made are removed, not moved with it. Anything
//      else that stops the open (locked, no permission, disk error) is an error: a healthy file
//      must not be moved aside because it could not be read just now.
//   3. A value whose checksum fails (bit rot inside a page, which the integrity check does not
//      see) is reported by key and left out. The file as found is first copied, with its -wal, to
//      prefs.db.bad-values-YYYYMMDD-HHMMSS[-N]; then the bad rows are deleted, so the next launch
//      starts clean and nothing that could still be read is lost.
//
// Durability: WAL with synchronous=NORMAL. A commit is complete once SQLite has written it to the
// WAL with write(); the data is then in the kernel's page cache, which a killed process cannot
// lose, so a SIGKILL loses only changes not yet flushed. NORMAL leaves out the fsync per commit
// (FULL would add one, milliseconds on a real disk, at the end of every frame that saved
// something); the WAL is synced at each checkpoint instead. On power loss the commits made since
// the last checkpoint may be lost, but the file stays consistent: WAL frames carry checksums and
// an incomplete tail is ignored, so the store opens as it was at some earlier flush.

#include "engine/store/PrefsDatabase.h"

#include <sqlite3.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <climits>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr int kFormatVersion = 2;
constexpr const char* kFileName = "prefs.db";
constexpr const char* kLockName = "prefs.lock";
// Files SQLite keeps beside the database; they belong to it and move with it.
constexpr std::array<const char*, 3> kCompanionSuffixes{"-wal", "-shm", "-journal"};

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value, checksum INTEGER)";
// The columns kCreateTable makes, as PRAGMA table_info reports them; version 1 has the first three.
struct Column {
    std::string_view name, type;
    int notNull, primaryKey;
};
constexpr std::array<Column, 4> kColumns{{
    {"key", "TEXT", 0, 1},
    {"type", "INTEGER", 1, 0},
    {"value", "", 0, 0},
    {"checksum", "INTEGER", 0, 0},
}};
constexpr size_t ColumnCount(int version) {
    return version == 1 ? 3 : kColumns.size();
}

// The stored type codes of the value column's type; part of the file format.
enum TypeCode : int { kTypeInt = 1, kTypeFloat = 2, kTypeString = 3 };

int TypeCodeOf(const PrefValue& value) {
    if (std::holds_alternative<int>(value)) return kTypeInt;
    if (std::holds_alternative<float>(value)) return kTypeFloat;
    return kTypeString;
}

// FNV-1a, 64 bits. A change of any one byte always changes the sum (each step is a bijection
// of the running sum), which is what catching bit rot needs; it is no defence against a
// deliberate edit, and need not be.
class Fnv1a {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            sum_ ^= static_cast<unsigned char>(c);
            sum_ *= 0x100000001b3ull;
        }
    }
    void Add(std::uint64_t number, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            const char byte = static_cast<char>((number >> (8 * i)) & 0xff);
            Add(std::string_view(&byte, 1));
        }
    }
    std::uint64_t sum() const { return sum_; }

private:
    std::uint64_t sum_ = 0xcbf29ce484222325ull;
};

// The checksum column of a row: the type code, the key and the value as they read back (every
// NaN is one NaN, as the file keeps none of its bits). Part of the file format.
sqlite3_int64 ValueChecksum(std::string_view key, const PrefValue& value) {
    Fnv1a f;
    f.Add(static_cast<std::uint64_t>(TypeCodeOf(value)), 1);
    f.Add(key.size(), 8);
    f.Add(key);
    if (const int* i = std::get_if<int>(&value)) {
        f.Add(static_cast<std::uint32_t>(*i), 4);
    } else if (const float* x = std::get_if<float>(&value)) {
        const float stored = std::isnan(*x) ? std::numeric_limits<float>::quiet_NaN() : *x;
        f.Add(std::bit_cast<std::uint32_t>(stored), 4);
    } else {
        const std::string& text = std::get<std::string>(value);
        f.Add(text.size(), 8);
        f.Add(text);
    }
    return static_cast<sqlite3_int64>(f.sum());
}

std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

std::string Reason(sqlite3* db, int rc) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    switch (rc & 0xff) {  // the OS errno is worth adding only where the OS refused something
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_FULL:
            if (const int os = db ? sqlite3_system_errno(db) : 0; os != 0)
                reason += std::string(" (") + std::strerror(os) + ")";
            break;
        default:
            break;
    }
    return reason;
}

// Codes that say the file itself is damaged. SQLite has no code of its own for a header whose
// schema format number is past 4 (no SQLite has written one since 2006): a plain error with
// this message, which no transient trouble gives.
bool IsDamage(sqlite3* db, int rc) {
    if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB) return true;
    return (rc & 0xff) == SQLITE_ERROR && db &&
           std::string_view(sqlite3_errmsg(db)) == "unsupported file format";
}

// Runs sql (one statement) and hands each result row to onRow. Returns SQLITE_DONE or the error.
int Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow = {}) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (onRow) onRow(raw);
    }
    return rc;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : "";
}

std::optional<std::string> PrepareFolder(const fs::path& dir) {
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
        return "cannot use save folder " + Quoted(dir) + ": " + std::strerror(ENOTDIR);
    fs::create_directories(dir, ec);
    if (ec) return "cannot create save folder " + Quoted(dir) + ": " + ec.message();
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return "cannot write to save folder " + Quoted(dir) + ": " + std::strerror(errno);
    return std::nullopt;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));  // a dangling link counts as taken
}

fs::path WithSuffix(const fs::path& p, const char* suffix) {
    return p.string() + suffix;
}

bool AnyCompanionExists(const fs::path& file) {
    for (const char* suffix : kCompanionSuffixes)
        if (Exists(WithSuffix(file, suffix))) return true;
    return false;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// file.<what>-<timestamp>, with -2, -3... added while that name or one of its companions is
// taken.
fs::path FreeAsideName(const fs::path& file, const char* what = "damaged") {
    const std::string base = file.string() + "." + what + "-" + Timestamp();
    for (int n = 1;; ++n) {
        const fs::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (!Exists(candidate) && !AnyCompanionExists(candidate)) return candidate;
    }
}

// Renames file and its companions to a free aside name and returns it. The companions go first:
// if the main file cannot be moved, no fresh store is made beside a stray WAL of the old one.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
    const fs::path aside = FreeAsideName(file);
    std::error_code ec;
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path from = WithSuffix(file, suffix);
        if (!Exists(from)) continue;
        fs::rename(from, WithSuffix(aside, suffix), ec);
        if (ec) {
            error = "cannot move damaged " + Quoted(from) + " aside: " + ec.message();
            return std::nullopt;
        }
    }
    if (Exists(file)) {
        fs::rename(file, aside, ec);
        if (ec) {
            error = "cannot move damaged save file " + Quoted(file) + " aside: " + ec.message();
            return std::nullopt;
        }
    }
    return aside;
}

using Verdict = PrefsDatabase::Verdict;

struct Inspection {
    Verdict verdict = Verdict::kUsable;
    std::string reason;  // for kDamaged and kFailed
};

Inspection FromCode(sqlite3* db, int rc) {
    return {IsDamage(db, rc) ? Verdict::kDamaged : Verdict::kFailed, Reason(db, rc)};
}

std::optional<std::string> IntegrityProblem(sqlite3* db, int& rc) {
    std::string first;
    rc = Query(db, "PRAGMA integrity_check(1)", [&](sqlite3_stmt* s) { first = ColumnText(s, 0); });
    if (rc == SQLITE_DONE && first != "ok") {
        std::replace(first.begin(), first.end(), '\n', ' ');  // the notice is one line
        return "integrity check: " + first;
    }
    return std::nullopt;
}

bool ColumnsMatch(sqlite3* db, int version, int& rc) {
    const size_t count = ColumnCount(version);
    size_t index = 0;
    bool match = true;
    rc = Query(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
        if (index >= count) {
            match = false;
            return;
        }
        const Column& want = kColumns[index++];
        match = match && ColumnText(s, 1) == want.name && ColumnText(s, 2) == want.type &&
                sqlite3_column_int(s, 3) == want.notNull &&
                sqlite3_column_int(s, 5) == want.primaryKey;
    });
    return match && index == count;
}

int QueryInt(sqlite3* db, const char* sql, int& value) {
    return Query(db, sql, [&](sqlite3_stmt* s) { value = sqlite3_column_int(s, 0); });
}

// Checks the format version (this one or version 1, which is upgraded) and the schema.
Inspection InspectSchema(sqlite3* db, int& version) {
    int objects = 0;
    if (int rc = QueryInt(db, "PRAGMA user_version", version); rc != SQLITE_DONE)
        return FromCode(db, rc);
    if (int rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects); rc != SQLITE_DONE)
        return FromCode(db, rc);
    if (version == 0 && objects == 0) return {Verdict::kEmpty, {}};
    if (version == 0) return {Verdict::kDamaged, "not a store of this game (no format version)"};
    if (version != kFormatVersion && version != 1) {
        return {Verdict::kDamaged, "format version " + std::to_string(version) +
                                       ", this game reads version " +
                                       std::to_string(kFormatVersion)};
    }
    int rc = SQLITE_DONE;
    const bool match = ColumnsMatch(db, version, rc);
    if (rc != SQLITE_DONE) return FromCode(db, rc);
    if (!match) return {Verdict::kDamaged, "table prefs is missing or has other columns"};
    return {};
}

// The value of a row, or nullopt when the stored value does not fit its type code.
std::optional<PrefValue> RowValue(sqlite3_stmt* s) {
    const int stored = sqlite3_column_type(s, 2);
    switch (sqlite3_column_int(s, 1)) {
        case kTypeInt: {
            const sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (stored != SQLITE_INTEGER || v < INT_MIN || v > INT_MAX) return std::nullopt;
            return PrefValue(static_cast<int>(v));
        }
        case kTypeFloat:
            if (stored == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
            if (stored != SQLITE_FLOAT) return std::nullopt;
            return PrefValue(static_cast<float>(sqlite3_column_double(s, 2)));
        case kTypeString:
            if (stored != SQLITE_TEXT) return std::nullopt;
            return PrefValue(ColumnText(s, 2));
        default:
            return std::nullopt;
    }
}

// Whether a row's checksum column (3) agrees with its value; NULL is a row written before
// checksums, taken as it is.
bool ChecksumHolds(sqlite3_stmt* s, const std::string& key, const PrefValue& value) {
    switch (sqlite3_column_type(s, 3)) {
        case SQLITE_NULL:
            return true;
        case SQLITE_INTEGER:
            return sqlite3_column_int64(s, 3) == ValueChecksum(key, value);
        default:
            return false;
    }
}

// Reads every row. A row that is not one this game writes (someone edited the file) is left in
// the file and reported; a row whose checksum fails is reported by key and set aside in `bad`;
// the rest of the store is still good.
Inspection ReadRows(sqlite3* db, const fs::path& file, int version,
                    std::vector<PrefsDatabase::Row>& rows, std::vector<std::string>& notices,
                    std::vector<PrefsDatabase::BadValue>& bad) {
    const char* sql = version == 1 ? "SELECT key, type, value, NULL, rowid FROM prefs"
                                   : "SELECT key, type, value, checksum, rowid FROM prefs";
    const int rc = Query(db, sql, [&](sqlite3_stmt* s) {
        std::optional<PrefValue> value = RowValue(s);
        std::string key = ColumnText(s, 0);
        if (sqlite3_column_type(s, 0) == SQLITE_TEXT && value && !ChecksumHolds(s, key, *value)) {
            bad.push_back({std::move(key), sqlite3_column_int64(s, 4)});
        } else if (sqlite3_column_type(s, 0) == SQLITE_TEXT && value) {
            rows.push_back({std::move(key), std::move(*value)});
        } else {
            notices.push_back("ignored key '" + ColumnText(s, 0) + "' in " + Quoted(file) +
                              ": its value does not match its type code " +
                              std::to_string(sqlite3_column_int(s, 1)));
        }
    });
    if (rc != SQLITE_DONE) {
        rows.clear();
        bad.clear();
        return FromCode(db, rc);
    }
    return {};
}

Inspection Inspect(sqlite3* db, const fs::path& file, int& version,
                   std::vector<PrefsDatabase::Row>& rows, std::vector<std::string>& notices,
                   std::vector<PrefsDatabase::BadValue>& bad) {
    int rc = SQLITE_DONE;
    if (std::optional<std::string> problem = IntegrityProblem(db, rc))
        return {Verdict::kDamaged, *problem};
    if (rc != SQLITE_DONE) return FromCode(db, rc);
    Inspection schema = InspectSchema(db, version);
    if (schema.verdict != Verdict::kUsable) return schema;
    return ReadRows(db, file, version, rows, notices, bad);
}

// Switches an open connection to the journal and sync settings described at the top.
std::optional<std::string> ConfigureJournal(sqlite3* db) {
    std::string mode;
    int rc =
        Query(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
    if (rc != SQLITE_DONE) return "cannot switch to WAL mode: " + Reason(db, rc);
    if (mode != "wal") return "cannot switch to WAL mode: the journal stays '" + mode + "'";
    rc = Query(db, "PRAGMA synchronous=NORMAL");
    if (rc != SQLITE_DONE) return "cannot set synchronous=NORMAL: " + Reason(db, rc);
    return std::nullopt;
}

std::optional<std::string> CreateSchema(sqlite3* db) {
    const std::string sql = std::string("BEGIN; ") + kCreateTable +
                            "; PRAGMA user_version = " + std::to_string(kFormatVersion) +
                            "; COMMIT;";
    if (const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        std::string reason = "cannot create the prefs table: " + Reason(db, rc);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return reason;
    }
    return std::nullopt;
}

// Version 1 to 2: the checksum column, NULL in every row until the row is next written.
std::optional<std::string> UpgradeSchema(sqlite3* db) {
    const std::string sql = "BEGIN; ALTER TABLE prefs ADD COLUMN checksum INTEGER; PRAGMA "
                            "user_version = " + std::to_string(kFormatVersion) + "; COMMIT;";
    if (const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        std::string reason = "cannot add checksums to the prefs table: " + Reason(db, rc);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return reason;
    }
    return std::nullopt;
}

// Copies file and its -wal (which may hold its newest pages) to a free aside name, as found.
std::optional<fs::path> CopyAside(const fs::path& file, std::string& error) {
    const fs::path aside = FreeAsideName(file, "bad-values");
    std::error_code ec;
    fs::copy_file(file, aside, ec);
    if (!ec && Exists(WithSuffix(file, "-wal")))
        fs::copy_file(WithSuffix(file, "-wal"), WithSuffix(aside, "-wal"), ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    return aside;
}

// The companions of file that are not there now: those a check then makes are its own.
std::vector<fs::path> MissingCompanions(const fs::path& file) {
    std::vector<fs::path> missing;
    for (const char* suffix : kCompanionSuffixes)
        if (!Exists(WithSuffix(file, suffix))) missing.push_back(WithSuffix(file, suffix));
    return missing;
}

}  // namespace

PrefsDatabase::FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

PrefsDatabase::FolderLock& PrefsDatabase::FolderLock::operator=(FolderLock&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
}

PrefsDatabase::FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {

// Locks the save folder for this process. A lock file, not SQLite's own locking: it is taken
// before the store file is read or changed, it says plainly that another game holds it, and the
// kernel drops it when a game dies however it dies.
std::optional<std::string> LockFolder(const fs::path& dir, int& fd) {
    const fs::path lock = dir / kLockName;
    fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot open the lock file " + Quoted(lock) + ": " + std::strerror(errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return std::nullopt;
    const int error = errno;
    ::close(fd);
    fd = -1;
    if (error == EWOULDBLOCK)
        return "another game is using this save folder (it holds " + Quoted(lock) +
               "); close that game first";
    return "cannot lock " + Quoted(lock) + ": " + std::strerror(error);
}

}  // namespace

void PrefsDatabase::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void PrefsDatabase::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefsDatabase::PrefsDatabase(fs::path file, FolderLock lock, Connection db)
    : file_(std::move(file)), lock_(std::move(lock)), db_(std::move(db)) {}

PrefsDatabase::~PrefsDatabase() = default;

namespace {

// Off while a file is being checked: closing must not fold its WAL into a file that will be
// moved aside as found.
void SetCheckpointOnClose(sqlite3* db, bool on) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, static_cast<int*>(nullptr));
}

}  // namespace

// Opens and checks a file that is there. kUsable and kEmpty leave db open, with the file's
// format version and its values that failed their checksums; kDamaged has moved the file aside
// and left db closed; kFailed has set result.error.
Verdict PrefsDatabase::OpenExisting(const fs::path& file, Connection& db, OpenResult& result,
                                    int& version, std::vector<BadValue>& bad) {
    const std::vector<fs::path> notThere = MissingCompanions(file);
    if (!Connect(file, SQLITE_OPEN_READWRITE, db, result.error)) return Verdict::kFailed;
    SetCheckpointOnClose(db.get(), false);
    const Inspection found = Inspect(db.get(), file, version, result.rows, result.notices, bad);
    switch (found.verdict) {
        case Verdict::kFailed:
            result.error = "cannot read save file " + Quoted(file) + ": " + found.reason;
            return Verdict::kFailed;
        case Verdict::kDamaged: {
            db.reset();
            // What the check made (an empty -wal, a -shm) is not part of what was found.
            for (const fs::path& made : notThere) {
                std::error_code ec;
                fs::remove(made, ec);
            }
            result.notices.clear();
            std::optional<fs::path> aside = MoveAside(file, result.error);
            if (!aside) return Verdict::kFailed;
            result.notices.push_back("save file " + Quoted(file) + " was damaged (" + found.reason +
                                     "); moved it to " + Quoted(*aside) +
                                     " and started a fresh store");
            return Verdict::kDamaged;
        }
        default:
            SetCheckpointOnClose(db.get(), true);
            return found.verdict;
    }
}

// Copies the file aside, then deletes the rows whose checksums failed; each is named in a
// notice. If the copy cannot be made the rows stay in the file (they are still left out).
void PrefsDatabase::SetAsideBadValues(const fs::path& file, sqlite3* db,
                                      const std::vector<BadValue>& bad, OpenResult& result) {
    std::string error;
    const std::optional<fs::path> copy = CopyAside(file, error);
    const std::string kept = copy ? "the file as found is copied to " + Quoted(*copy)
                                  : "the file could not be copied aside (" + error +
                                        "), so the value stays in it";
    for (const BadValue& value : bad)
        result.notices.push_back("save file " + Quoted(file) + ": the value of key '" + value.key +
                                 "' failed its checksum and is treated as absent; " + kept);
    if (!copy) return;
    std::string sql = "DELETE FROM prefs WHERE rowid IN (";
    for (size_t i = 0; i < bad.size(); ++i)
        sql += (i ? "," : "") + std::to_string(bad[i].rowid);
    sql += ")";
    if (const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
        result.notices.push_back("save file " + Quoted(file) +
                                 ": cannot delete the values that failed their checksums: " +
                                 Reason(db, rc));
}

bool PrefsDatabase::Connect(const fs::path& file, int flags, Connection& db, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    db.reset(raw);  // made even when the open fails; it carries the reason
    if (rc == SQLITE_OK) return true;
    error = "cannot open save file " + Quoted(file) + ": " + Reason(raw, rc);
    return false;
}

PrefsDatabase::OpenResult PrefsDatabase::Open(const fs::path& dir) {
    OpenResult result;
    if (dir.empty()) {
        result.error = "cannot open the saved-progress store: no save folder given";
        return result;
    }
    if (std::optional<std::string> problem = PrepareFolder(dir)) {
        result.error = *problem;
        return result;
    }
    int lockFd = -1;
    if (std::optional<std::string> problem = LockFolder(dir, lockFd)) {
        result.error = *problem;
        return result;
    }
    FolderLock lock(lockFd);
    const fs::path file = dir / kFileName;
    Verdict verdict = Verdict::kEmpty;
    Connection db;
    int version = kFormatVersion;
    std::vector<BadValue> bad;

    if (Exists(file)) {
        verdict = OpenExisting(file, db, result, version, bad);
        if (verdict == Verdict::kFailed) return result;
    } else if (AnyCompanionExists(file)) {
        // A -wal without its database would be replayed into the new, empty file.
        std::optional<fs::path> aside = MoveAside(file, result.error);
        if (!aside) return result;
        result.notices.push_back("found journal files of a missing " + Quoted(file) +
                                 "; moved them to " + Quoted(*aside) + "-wal/-shm");
    }

    if (!db && !Connect(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db, result.error))
        return result;
    // First, so that the copy it makes is the file as found.
    if (!bad.empty()) SetAsideBadValues(file, db.get(), bad, result);
    std::optional<std::string> problem = ConfigureJournal(db.get());
    if (!problem && verdict != Verdict::kUsable) problem = CreateSchema(db.get());
    if (!problem && verdict == Verdict::kUsable && version != kFormatVersion)
        problem = UpgradeSchema(db.get());
    if (problem) {
        result.error = "cannot set up save file " + Quoted(file) + ": " + *problem;
        return result;
    }
    std::unique_ptr<PrefsDatabase> store(
        new PrefsDatabase(file, std::move(lock), std::move(db)));
    if (!store->PrepareStatements(result.error)) return result;
    result.db = std::move(store);
    return result;
}

bool PrefsDatabase::PrepareStatements(std::string& error) {
    const std::pair<Statement*, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&put_,
         "INSERT INTO prefs(key, type, value, checksum) VALUES(?1, ?2, ?3, ?4) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value, "
         "checksum = excluded.checksum"},
    };
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        const int rc =
            sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement->reset(raw);
        if (rc != SQLITE_OK) {
            error = "cannot prepare '" + std::string(sql) + "' on " + Quoted(file_) + ": " +
                    Reason(db_.get(), rc);
            return false;
        }
    }
    return true;
}

// Steps a statement that returns no rows and resets it for its next use.
bool PrefsDatabase::Run(sqlite3_stmt* statement, std::string* error) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && error)
        *error = "cannot save progress to " + Quoted(file_) + ": " + Reason(db_.get(), rc);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

bool PrefsDatabase::Begin(std::string* error) {
    return Run(begin_.get(), error);
}
bool PrefsDatabase::DeleteAllRows(std::string* error) {
    return Run(deleteAll_.get(), error);
}
bool PrefsDatabase::Commit(std::string* error) {
    return Run(commit_.get(), error);
}

void PrefsDatabase::Rollback() {
    if (!sqlite3_get_autocommit(db_.get())) Run(rollback_.get(), nullptr);
}

bool PrefsDatabase::Put(std::string_view key, const PrefValue& value, std::string* error) {
    sqlite3_stmt* s = put_.get();
    // SQLITE_STATIC: key and value outlive the step below.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, TypeCodeOf(value));
    sqlite3_bind_int64(s, 4, ValueChecksum(key, value));
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(s, 3, *f);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return Run(s, error);
}

}  // namespace eng
