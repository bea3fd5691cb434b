// What a reader sees: defaults, one type a key, case-sensitive keys, DeleteAll, values that come
// back after a flush and a reopen, and the write-back queue.

#include "engine/store/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <variant>

#include "StoreTestFiles.h"
#include "tests/support/LogCapture.h"

// Counts the allocations of this test binary, to show that reads make none.
namespace {
// Atomic because the operator new below serves the whole process, whichever thread calls it. The
// count only grows, so a test compares two readings instead of resetting it.
std::atomic<long> allocations{0};
}
// The standard array form forwards to this one, so arrays are counted too. malloc(0) may return
// null, which would look like running out of memory, so a request for 0 bytes asks for 1.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so it has to go back through free.
void operator delete(void* p) noexcept {
    std::free(p);
}
// The compiler may call this sized form when it knows the size; both forms must end in free.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace eng {
namespace {

using test::TempDir;

// Both checks are non-fatal: a bad open marks the test as failed but still returns what Open gave.
// The notices.front() part is evaluated only when its check fails, so it is not reached with an
// empty list.
std::unique_ptr<PrefsStore> OpenOrFail(const TempDir& dir) {
    PrefsStore::OpenResult opened = PrefsStore::Open(dir.path());
    EXPECT_EQ(opened.error, "");
    EXPECT_TRUE(opened.notices.empty()) << opened.notices.front();
    // The move is needed because the store is a member of a local, which a return does not move by
    // itself, and a unique_ptr cannot be copied.
    return std::move(opened.store);
}

TEST(PrefsStore, AbsentKeyGivesTheReadersDefault) {
    auto store = PrefsStore::InMemory();
    EXPECT_FALSE(store->HasKey("MyMoney"));
    EXPECT_EQ(store->GetInt("MyMoney"), 0);
    EXPECT_EQ(store->GetInt("MyMoney", 500), 500);
    EXPECT_EQ(store->GetFloat("cash"), 0.0f);
    EXPECT_EQ(store->GetFloat("cash", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("name"), "");
    EXPECT_EQ(store->GetString("name", "Guest"), "Guest");
    // Get takes no default, so its empty optional tells an absent key from one that holds "".
    EXPECT_FALSE(store->Get("name").has_value());
}

// The value left after a sequence of writes to one key, and what each typed read then returns.
struct TypeCase {
    const char* what;
    void (*write)(PrefsStore&);
    // The literal's type picks the variant's alternative: 7 makes this an int, 2.5f a float.
    PrefValue stored;
};

const TypeCase kTypeCases[] = {
    {"int", [](PrefsStore& s) { s.SetInt("k", 7); }, 7},
    {"float", [](PrefsStore& s) { s.SetFloat("k", 2.5f); }, 2.5f},
    {"string", [](PrefsStore& s) { s.SetString("k", "abc"); }, std::string("abc")},
    // a write of another type replaces the key's type as well as its value
    {"int then float", [](PrefsStore& s) { s.SetInt("k", 7), s.SetFloat("k", 2.5f); }, 2.5f},
    {"float then string", [](PrefsStore& s) { s.SetFloat("k", 2.5f), s.SetString("k", "abc"); },
     std::string("abc")},
    {"string then int", [](PrefsStore& s) { s.SetString("k", "abc"), s.SetInt("k", 7); }, 7},
    // "42" is a string, not a number, to every reader
    {"numeric string", [](PrefsStore& s) { s.SetString("k", "42"); }, std::string("42")},
};

TEST(PrefsStore, AKeyHoldsOneTypeAndOtherTypedReadsGiveTheDefault) {
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(c.what);
        auto store = PrefsStore::InMemory();
        c.write(*store);
        const PrefValue& v = c.stored;
        // The expected result comes from the type left in the key. After "int then float" the key
        // holds 2.5f, so GetInt gives its default -1, not 2, while GetFloat gives 2.5 and
        // GetString gives "def". The defaults differ from the values in the table, so one cannot
        // pass for the other.
        EXPECT_EQ(store->GetInt("k", -1), std::holds_alternative<int>(v) ? std::get<int>(v) : -1);
        EXPECT_EQ(store->GetFloat("k", -1.5f),
                  std::holds_alternative<float>(v) ? std::get<float>(v) : -1.5f);
        EXPECT_EQ(store->GetString("k", "def"),
                  std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "def");
        // Variants are equal only when both type and value match, so this also catches a number
        // kept as the wrong type.
        EXPECT_EQ(store->Get("k"), v);
        EXPECT_TRUE(store->HasKey("k"));
    }
}

// Readers keep their default, but the first read of a key as another type says what it holds.
TEST(PrefsStore, AReadAsAnotherTypeIsLoggedOnceAKey) {
    auto store = PrefsStore::InMemory();
    store->SetString("MyMoney", "lots");
    // Far outside the range of int, where a C++ conversion would be undefined; the int reader has
    // to get its default.
    store->SetFloat("Levelnum", 1e30f);
    // Capturing starts after the writes, so the lines counted below come from the reads.
    test::LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(store->GetInt("MyMoney"), 0);
        EXPECT_EQ(store->GetInt("Levelnum"), 0);
    }
    // The key was already reported when read as an int. Reading it as a string, a second wrong
    // type, adds no line: the limit is per key, not per key and type. Seven mismatched reads in
    // all give two lines.
    EXPECT_EQ(store->GetString("Levelnum", "none"), "none");
    // Fatal, because the checks below index both lines.
    ASSERT_EQ(log.lines.size(), 2u) << testing::PrintToString(log.lines);
    EXPECT_EQ(log.lines[0],
              "saved value 'MyMoney' is a string (\"lots\"), read as an int: the reader gets 0 "
              "(logged once a key)");
    EXPECT_NE(log.lines[1].find("'Levelnum' is a float"), std::string::npos) << log.lines[1];
}

TEST(PrefsStore, ReadsDoNotAllocate) {
    // Longer than any short-string buffer, so looking it up through a std::string would allocate.
    const std::string longKey(64, 'k');
    auto store = PrefsStore::InMemory();
    store->SetInt(longKey, 1);
    store->SetFloat("cash", 1.0f);
    store->SetString("name", "Sam");
    {
        test::LogCapture log;
        store->GetFloat(longKey);  // the first read as another type is logged, once
    }
    // Nothing but the reads may stand between this reading and the one compared below. That is why
    // results are gathered in a plain int and the gtest checks wait until after it.
    const long before = allocations;
    // The view without its first character is a key of 63 letters, made without building a string.
    // It was never stored, so it reads as 0.
    int sum = store->GetInt(longKey) + store->GetInt(std::string_view(longKey).substr(1));
    sum += store->HasKey(longKey) + store->HasKey("absent");
    // The long key holds an int, so its float read gives 0, and the line adds 1.
    sum += static_cast<int>(store->GetFloat("cash") + store->GetFloat(longKey));
    sum += static_cast<int>(store->GetString("name").size());
    EXPECT_EQ(allocations - before, 0);
    // One term for each read, in order, 6 in all. It shows that the counted reads really found
    // their values.
    EXPECT_EQ(sum, 1 + 0 + 1 + 0 + 1 + 0 + 3);
}

TEST(PrefsStore, KeysAreCaseSensitive) {
    auto store = PrefsStore::InMemory();
    store->SetInt("MyMoney", 500);
    store->SetInt("mymoney", 1);
    EXPECT_EQ(store->GetInt("MyMoney"), 500);
    EXPECT_EQ(store->GetInt("mymoney"), 1);
    EXPECT_FALSE(store->HasKey("MYMONEY"));
    // A trailing space makes another key: names are matched exactly, not trimmed.
    EXPECT_FALSE(store->HasKey("MyMoney "));
}

TEST(PrefsStore, HasKeyIsPresenceWhateverTheValue) {
    auto store = PrefsStore::InMemory();
    store->SetInt("17", 0);  // a job unlock key: present with 0 still counts as unlocked
    store->SetString("name", "");
    EXPECT_TRUE(store->HasKey("17"));
    EXPECT_TRUE(store->HasKey("name"));
}

TEST(PrefsStore, DeleteAllThenWritesInTheSameFrameKeepsOnlyTheLaterWrites) {
    TempDir dir;
    {
        auto store = OpenOrFail(dir);
        store->SetInt("MyMoney", 9000);
        store->SetString("name", "Alex");
        store->SetInt("17", 1);
        // Puts the three values on disk, so the DeleteAll below has saved rows to remove and not
        // just queued writes.
        ASSERT_TRUE(store->Flush());

        store->SetInt("ThisTruck", 3);  // written before the reset: gone with it
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("MyMoney"));
        EXPECT_EQ(store->GetInt("MyMoney", 500), 500);
        store->SetInt("MyMoney", 500);
        // An empty string must still be saved as a present key, which the HasKey check after the
        // reopen relies on.
        store->SetString("name", "");
        ASSERT_TRUE(store->Flush());
    }
    // The first store ended with the block above, so these values can only come from the file.
    auto reopened = OpenOrFail(dir);
    EXPECT_EQ(reopened->GetInt("MyMoney"), 500);
    EXPECT_TRUE(reopened->HasKey("name"));
    EXPECT_FALSE(reopened->HasKey("17"));
    EXPECT_FALSE(reopened->HasKey("ThisTruck"));
}

// Comparing with == would take -0.0f for 0.0f and call a NaN different from itself. The bit
// pattern shows a lost sign and lets a NaN be compared.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

TEST(PrefsStore, ReopenAfterFlushHoldsValuesOfEachType) {
    const float kFloats[] = {0.1f,
                             -0.0f,
                             std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::quiet_NaN()};
    // The length 10 counts "nul", the zero byte and "inside" (3 + 1 + 6). Without it the
    // constructor would stop at the zero byte and the case would only test "nul".
    const std::string kStrings[] = {"", "Jürgen 🚚 Fahrer", std::string("nul\0inside", 10),
                                    std::string(10000, 'x')};
    // Keys that would break SQL built from text: they must round-trip as plain keys.
    const std::string kOddKey = "it's\"; DROP TABLE prefs; --";

    TempDir dir;
    {
        auto store = OpenOrFail(dir);
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        for (size_t i = 0; i < std::size(kFloats); ++i)
            store->SetFloat("f" + std::to_string(i), kFloats[i]);
        for (size_t i = 0; i < std::size(kStrings); ++i)
            store->SetString("s" + std::to_string(i), kStrings[i]);
        store->SetInt(kOddKey, 5);
        // The empty string is a valid key and must survive the reopen like the others.
        store->SetString("", "empty key");
        ASSERT_TRUE(store->Flush());
    }
    auto reopened = OpenOrFail(dir);
    EXPECT_EQ(reopened->GetInt("min"), INT_MIN);
    EXPECT_EQ(reopened->GetInt("max"), INT_MAX);
    for (size_t i = 0; i < std::size(kFloats); ++i) {
        // The type is checked apart from the bits: GetFloat gives 0 for a key of another type,
        // which would hide what the file really held.
        ASSERT_TRUE(std::holds_alternative<float>(*reopened->Get("f" + std::to_string(i))));
        EXPECT_EQ(Bits(reopened->GetFloat("f" + std::to_string(i))), Bits(kFloats[i])) << i;
    }
    for (size_t i = 0; i < std::size(kStrings); ++i)
        EXPECT_EQ(reopened->GetString("s" + std::to_string(i)), kStrings[i]) << i;
    EXPECT_EQ(reopened->GetInt(kOddKey), 5);
    EXPECT_EQ(reopened->GetString(""), "empty key");
}

TEST(PrefsStore, PendingCountsKeysChangedSinceTheLastFlush) {
    auto store = PrefsStore::InMemory();
    store->SetInt("a", 1);
    store->SetInt("a", 2);
    store->SetInt("b", 1);
    // Three writes but two keys: the second write to "a" takes the place of the first in the
    // queue.
    EXPECT_EQ(store->PendingCount(), 2u);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->PendingCount(), 0u);

    store->SetInt("a", 2);  // the value it has: nothing to write
    EXPECT_EQ(store->PendingCount(), 0u);
    store->SetFloat("a", 2.0f);  // same number, other type: a change
    // The key held the int 1, so this is a second changed key.
    store->SetFloat("b", -0.0f);
    EXPECT_EQ(store->PendingCount(), 2u);
    ASSERT_TRUE(store->Flush());

    store->DeleteAll();
    // The reset counts as one pending change, however many keys it removes. The write to "c" after
    // it is counted on its own, which makes two.
    EXPECT_EQ(store->PendingCount(), 1u);
    store->SetInt("c", 1);
    EXPECT_EQ(store->PendingCount(), 2u);
}

TEST(PrefsStore, ChangesNotFlushedAreNotOnDisk) {
    TempDir dir;
    {
        auto store = OpenOrFail(dir);
        store->SetInt("kept", 1);
        ASSERT_TRUE(store->Flush());
        // Still pending when the block ends. The store must not flush it while closing, so saving
        // stays an explicit step.
        store->SetInt("dropped", 1);
    }
    auto reopened = OpenOrFail(dir);
    EXPECT_TRUE(reopened->HasKey("kept"));
    EXPECT_FALSE(reopened->HasKey("dropped"));
}

// Another process holds the write lock for the length of this object.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first
        // write. Locks work between connections, so a second connection in this process is enough
        // to block the store.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock() {
        // Ends the transaction with nothing written, which frees the lock for the store's next
        // try.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // sqlite3_open usually hands back a handle even when it fails, so it is closed in either
        // case; closing null does nothing.
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

TEST(PrefsStore, FailedFlushKeepsEveryChangeForTheNextTry) {
    TempDir dir;
    auto store = OpenOrFail(dir);
    store->SetInt("old", 1);
    ASSERT_TRUE(store->Flush());

    // The failing batch mixes a reset with later writes, so the retry has to keep their order as
    // well as their values.
    store->DeleteAll();
    store->SetInt("MyMoney", 700);
    store->SetString("name", "Sam");
    {
        WriteLock lock(store->File());
        std::string error;
        EXPECT_FALSE(store->Flush(&error));
        EXPECT_NE(error.find(store->File().string()), std::string::npos) << error;
        EXPECT_NE(error.find("locked"), std::string::npos) << error;
        // The reset, "MyMoney" and "name" make three; a failed flush takes none of them off the
        // queue.
        EXPECT_EQ(store->PendingCount(), 3u);
        EXPECT_EQ(store->GetInt("MyMoney"), 700);  // reads still see the new values
        // Replaces the queued 700, so 800 is what the retry must save.
        store->SetInt("MyMoney", 800);             // and writes keep queueing
    }
    // The lock went with the block above, so the same queue can now be written.
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->PendingCount(), 0u);
    store.reset();

    auto reopened = OpenOrFail(dir);
    // "old" was on disk before the reset, so its absence shows that the queued DeleteAll outlived
    // the failed try.
    EXPECT_FALSE(reopened->HasKey("old"));
    EXPECT_EQ(reopened->GetInt("MyMoney"), 800);
    EXPECT_EQ(reopened->GetString("name"), "Sam");
}

}  // namespace
}  // namespace eng
