// libFuzzer entry point: the store's opening of an arbitrary file. The input is written as the
// save folder's prefs.db and opened as the game opens it at start. Whatever the bytes, opening
// gives a usable store (a damaged file is moved aside, and a fresh one started); a value written
// to it is flushed, and reads back after opening the folder again, with nothing new to report.
// Seeds: corpus/store/ (stores the game wrote, and damaged ones).

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// A save folder of this process's own, emptied before each input.
const fs::path& SaveDir() {
    static const fs::path dir = [] {
        std::string name = (fs::temp_directory_path() / "cargohaul-fuzz-store-XXXXXX").string();
        if (!mkdtemp(name.data())) std::abort();
        return fs::path(name);
    }();
    return dir;
}

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// Reads that the game makes at start, of each type.
void ReadGameKeys(const eng::PrefsStore& store) {
    for (const char* key : {"MyMoney", "Levelnum", "ThisTruck", "SoundActive", "Truck4"}) {
        store.GetInt(key);
        store.GetFloat(key);
        store.GetString(key);
        store.Get(key);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every damaged input is reported; that is expected, not news.
    static const auto quiet = eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    const fs::path& dir = SaveDir();
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    std::ofstream(dir / "prefs.db", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::vector<std::string> firstNotices;
    {
        eng::PrefsStore::OpenResult opened = eng::PrefsStore::Open(dir);
        Check(opened.store && opened.error.empty());
        ReadGameKeys(*opened.store);
        opened.store->SetInt("MyMoney", 4321);
        opened.store->SetString("FuzzNote", "written");
        Check(opened.store->Flush());
        firstNotices = std::move(opened.notices);
    }
    eng::PrefsStore::OpenResult reopened = eng::PrefsStore::Open(dir);
    Check(reopened.store && reopened.error.empty());
    Check(reopened.store->GetInt("MyMoney") == 4321);
    Check(reopened.store->GetString("FuzzNote") == "written");
    // Rows the game never writes stay in the file and are reported again; nothing else may be.
    for (const std::string& notice : reopened.notices)
        Check(std::find(firstNotices.begin(), firstNotices.end(), notice) != firstNotices.end());
    return 0;
}
