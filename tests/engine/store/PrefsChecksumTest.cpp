// Every stored value carries a checksum: bit rot inside a value is reported by key, the value is
// treated as absent and the file as found is copied aside. Stores written before checksums open
// as they are and gain them as values are written.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "StoreTestFiles.h"
#include "engine/store/PrefsStore.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// The files in dir that a store with bad values was copied to (not their -wal).
std::vector<fs::path> CopiedAside(const fs::path& dir) {
    static const std::regex kName(R"(prefs\.db\.bad-values-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        if (std::regex_match(e.path().filename().string(), kName)) found.push_back(e.path());
    return found;
}

// SQLite keeps integers and reals big-endian in its records.
std::string BigEndian(std::uint64_t bits, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((bits >> (8 * i)) & 0xff);
    return out;
}

constexpr int kNumber = 0x12345678;
constexpr float kCash = 1234.5678f;
const std::string kText = "a text of some length to rot";

// A store holding one value of each type beside a key that stays whole, closed cleanly (so its
// pages are all in the main file).
void MakeStore(const fs::path& dir) {
    auto store = PrefsStore::Open(dir).store;
    ASSERT_NE(store, nullptr);
    store->SetInt("Number", kNumber);
    store->SetFloat("Cash", kCash);
    store->SetString("Text", kText);
    store->SetInt("Whole", 7);
    ASSERT_TRUE(store->Flush());
}

TEST(PrefsChecksum, AFlippedBitInAValueIsReportedByKeyAndTheValueIsAbsent) {
    struct Case {
        const char* key;
        std::string bytes;  // the value as it sits in the file
        size_t flipAt;      // which of those bytes gets one bit flipped
    };
    const Case cases[] = {
        {"Number", BigEndian(static_cast<std::uint32_t>(kNumber), 4), 3},
        {"Cash", BigEndian(std::bit_cast<std::uint64_t>(static_cast<double>(kCash)), 8), 2},
        {"Text", kText, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TempDir dir;
        MakeStore(dir.path());
        const fs::path file = dir / "prefs.db";
        std::string bytes = ReadBytes(file);
        const size_t at = bytes.find(c.bytes);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(bytes.find(c.bytes, at + 1), std::string::npos) << "the value is in one place";
        bytes[at + c.flipAt] = static_cast<char>(bytes[at + c.flipAt] ^ 0x04);
        WriteBytes(file, bytes);

        {
            PrefsStore::OpenResult opened = PrefsStore::Open(dir.path());
            ASSERT_NE(opened.store, nullptr) << opened.error;
            EXPECT_FALSE(opened.store->HasKey(c.key));
            EXPECT_EQ(opened.store->GetInt("Whole"), 7) << "the rest of the store is good";
            ASSERT_EQ(opened.notices.size(), 1u);
            const std::vector<fs::path> copies = CopiedAside(dir.path());
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_NE(opened.notices[0].find("key '" + std::string(c.key) + "' failed its checksum"),
                      std::string::npos)
                << opened.notices[0];
            EXPECT_NE(opened.notices[0].find(copies[0].string()), std::string::npos)
                << opened.notices[0];
            EXPECT_EQ(ReadBytes(copies[0]), bytes) << "copied as found";
        }
        // The bad value is gone from the file; the next launch is clean.
        PrefsStore::OpenResult again = PrefsStore::Open(dir.path());
        ASSERT_NE(again.store, nullptr) << again.error;
        EXPECT_TRUE(again.notices.empty());
        EXPECT_FALSE(again.store->HasKey(c.key));
        EXPECT_EQ(CopiedAside(dir.path()).size(), 1u);
    }
}

int QueryInt(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    int value = -1;
    sqlite3_exec(
        db, sql,
        [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = values[0] ? std::atoi(values[0]) : -1;
            return 0;
        },
        &value, nullptr);
    sqlite3_close(db);
    return value;
}

TEST(PrefsChecksum, AStoreWrittenBeforeChecksumsOpensAsItIsAndGainsThemAsValuesAreWritten) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL;"
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                           "PRAGMA user_version = 1;"
                           "INSERT INTO prefs VALUES('MyMoney', 1, 900), ('Name', 3, 'Sam');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    {
        PrefsStore::OpenResult opened = PrefsStore::Open(dir.path());
        ASSERT_NE(opened.store, nullptr) << opened.error;
        EXPECT_TRUE(opened.notices.empty());
        EXPECT_EQ(opened.store->GetInt("MyMoney"), 900);
        EXPECT_EQ(opened.store->GetString("Name"), "Sam");
        opened.store->SetInt("MyMoney", 1000);
        ASSERT_TRUE(opened.store->Flush());
    }
    EXPECT_EQ(QueryInt(file, "PRAGMA user_version"), 2);
    EXPECT_EQ(QueryInt(file, "SELECT count(*) FROM prefs WHERE checksum IS NOT NULL"), 1)
        << "only the value written since";
    PrefsStore::OpenResult reopened = PrefsStore::Open(dir.path());
    ASSERT_NE(reopened.store, nullptr) << reopened.error;
    EXPECT_TRUE(reopened.notices.empty());
    EXPECT_EQ(reopened.store->GetInt("MyMoney"), 1000);
    EXPECT_EQ(reopened.store->GetString("Name"), "Sam");
}

}  // namespace
}  // namespace eng
