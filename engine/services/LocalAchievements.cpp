/*
 * Keeps sign-in state, the catalogue and two queues of deferred handlers in one function-local
 * state object, while unlock dates live in Prefs. SignIn and ReportProgress only queue a closure;
 * the decision is made when DeliverCompletions runs it. What counts is therefore the
 * configuration, sign-in state and catalogue at delivery, not at the call. Nothing here locks, so
 * all calls belong on one thread.
 */
#include "engine/services/LocalAchievements.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/services/AchievementsScreen.h"
#include "engine/store/Prefs.h"

namespace eng {

namespace {

constexpr double kUnlocked = 100.0;

struct ServiceState {
    LocalAchievements::Config config;
    std::vector<LocalAchievements::Achievement> catalogue;
    bool signedIn = false;
    std::vector<std::function<void()>> signIns;  // answered before the other completions
    std::vector<std::function<void()>> pending;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
ServiceState& State() {
    static ServiceState state;
    return state;
}

Ref<AchievementsScreen> screen;

// Writing and reading share this key; changing the prefix would make dates already saved look
// locked.
std::string UnlockKey(const std::string& id) {
    return "achievement." + id;
}

bool InCatalogue(const std::string& id) {
    const auto& list = State().catalogue;
    return std::any_of(list.begin(), list.end(), [&](const auto& a) { return a.id == id; });
}

std::string Today() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The date takes 10 characters and a terminator, which fits in 16.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

std::string SystemUserName() {
    // getpwuid returns null when the user has no entry; USER and then "Player" stand in, so the
    // name is never empty.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name && *entry->pw_name)
        return entry->pw_name;
    const char* user = std::getenv("USER");
    return user && *user ? user : "Player";
}

void Later(std::function<void()> completion) {
    State().pending.push_back(std::move(completion));
}

}  // namespace

void LocalAchievements::Configure(Config config) {
    State().config = std::move(config);
    // Signing out takes effect at once, but clearing signedOut signs nobody in: that takes another
    // SignIn.
    if (State().config.signedOut) State().signedIn = false;
}

void LocalAchievements::SetCatalogue(std::vector<Achievement> achievements) {
    State().catalogue = std::move(achievements);
}

const std::vector<LocalAchievements::Achievement>& LocalAchievements::Catalogue() {
    return State().catalogue;
}

bool LocalAchievements::IsSignedIn() {
    return State().signedIn;
}

std::string LocalAchievements::UserName() {
    const std::string& configured = State().config.playerName;
    return configured.empty() ? SystemUserName() : configured;
}

void LocalAchievements::SignIn(std::function<void(bool signedIn)> done) {
    State().signIns.push_back([done = std::move(done)] {
        State().signedIn = !State().config.signedOut;
        if (done) done(State().signedIn);
    });
}

void LocalAchievements::ReportProgress(const std::string& id, double percent,
                                       std::function<void(bool reported)> done) {
    // The id is copied because the caller's string may be gone by delivery. A known id below 100 %
    // is still answered true while signed in, though nothing is stored.
    Later([id, percent, done = std::move(done)] {
        const bool reported = State().signedIn && InCatalogue(id);
        // The first day of a full report is kept; a later report leaves it as it was.
        if (reported && percent >= kUnlocked && !Prefs::HasKey(UnlockKey(id)))
            Prefs::SetString(UnlockKey(id), Today());
        if (done) done(reported);
    });
}

std::optional<std::string> LocalAchievements::UnlockedOn(const std::string& id) {
    if (!Prefs::HasKey(UnlockKey(id))) return std::nullopt;
    return Prefs::GetString(UnlockKey(id));
}

void LocalAchievements::ShowScreen() {
    if (!screen) screen = AchievementsScreen::Create();
    screen->Show();
}

AchievementsScreen* LocalAchievements::Screen() {
    return screen.get();
}

void LocalAchievements::DeliverCompletions() {
    // Sign-ins first: a report made in the frame the sign-in was asked (the game reports its
    // money achievements just before it signs in at start) is answered as the player now is.
    std::vector<std::function<void()>> signIns = std::exchange(State().signIns, {});
    // Both queues are emptied before any handler runs. A handler that signs in or reports then
    // adds to the live queue, not to the vector being walked, which growth could reallocate
    // mid-loop.
    std::vector<std::function<void()>> due = std::exchange(State().pending, {});
    for (auto& completion : signIns) completion();
    for (auto& completion : due) completion();
}

size_t LocalAchievements::PendingCompletions() {
    return State().signIns.size() + State().pending.size();
}

void LocalAchievements::Reset() {
    // Moved aside because the next line replaces the whole state. Unlock dates in Prefs and the
    // overlay are left alone.
    std::vector<Achievement> catalogue = std::move(State().catalogue);
    State() = ServiceState{};
    State().catalogue = std::move(catalogue);
}

}  // namespace eng
