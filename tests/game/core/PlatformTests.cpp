// Opening an address: the system opener gets the address as one argument, never through a
// shell. A stand-in `xdg-open` first on PATH writes down the arguments it was given.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "game/core/Platform.h"
#include "tests/support/WaitFor.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Runs the system opener against a changed PATH, which is shared by the whole process; the
// destructor puts the old value back before it deletes the directory.
class SystemOpenerTest : public ::testing::Test {
protected:
    SystemOpenerTest() {
        fs::create_directories(dir);
        const fs::path script = dir / "xdg-open";
        // The script writes under a temporary name and then moves the file, so the record is
        // complete once it has its final name and a waiting reader never sees half of it. The
        // unnamed stream closes at the end of the statement, before the script can be run.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << record.string()
                              << ".tmp\"\nmv \"" << record.string() << ".tmp\" \""
                              << record.string() << "\"\n";
        // Without the execute bit the PATH search would pass over the script.
        fs::permissions(script, fs::perms::owner_all);
        oldPath = std::getenv("PATH");
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    ~SystemOpenerTest() override {
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }
    // What the stand-in recorded: the argument count, then one argument a line.
    std::string Recorded() {
        // The opener may still be running when OpenAddress returns. If no record appears, the
        // stream doesn't open and the text is empty.
        eng::test::WaitFor([&] { return fs::exists(record); });
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir = fs::temp_directory_path() / ("cargohaul-opener-" + std::to_string(::getpid()));
    fs::path record = dir / "args";
    std::string oldPath;
};

TEST_F(SystemOpenerTest, AddressWithShellCharactersArrivesAsOneArgument) {
    const std::string address = "https://store.example/a b;touch pwned$(id)`x`&q=1";
    ASSERT_TRUE(OpenAddress(address));
    EXPECT_EQ(Recorded(), "1\n" + address + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST(OpenAddressTest, OnlyWebAddressesAreOpened) {
    // Counts what gets past the check: the three refused addresses must not reach the opener at
    // all.
    int opened = 0;
    SetAddressOpener([&](const std::string&) {
        ++opened;
        return true;
    });
    auto previous = eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    EXPECT_FALSE(OpenAddress("-n http://x"));
    EXPECT_FALSE(OpenAddress("file:///etc/passwd"));
    EXPECT_FALSE(OpenAddress(""));
    EXPECT_TRUE(OpenAddress("http://127.0.0.1:8080/store/org.cargohaul.game"));
    EXPECT_EQ(opened, 1);
    eng::Log::SetSink(std::move(previous));
    // The opener refers to the local counter, so it has to go before the test returns.
    SetAddressOpener(nullptr);
}

}  // namespace
}  // namespace game
