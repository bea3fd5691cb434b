#pragma once
// LocalAchievements: the platform's achievements service, kept on this machine. The player
// signs in as the name the app configures (the "playerName" setting, else the system user's
// name) unless the configuration keeps them signed out (the "achievementsSignedOut" setting),
// in which case every sign-in is declined. Sign-ins and reports complete on a later frame, as a
// real service's would: their completion handlers run at the start of the next frame
// (AchievementsSystem), on the main thread, sign-ins before reports, so a report made while a
// sign-in is on its way is answered as that sign-in leaves the player.
//
// An achievement reported at 100 % while signed in is unlocked: its date is kept in the
// saved-progress store under "achievement.<id>", so it is in the store's database with the
// rest of the progress. ShowScreen opens the overlay (AchievementsScreen) listing every
// achievement of the catalogue, locked or unlocked with its date.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace eng {

class AchievementsScreen;

class LocalAchievements {
public:
    struct Achievement {
        std::string id;           // the identifier the game reports
        std::string title;        // shown on the overlay
        std::string description;  // what earns it
        std::string badge;        // its picture, relative to the content folder ("" a plain mark)
    };
    struct Config {
        std::string playerName;   // empty: the system user's name
        bool signedOut = false;   // declines every sign-in
    };

    static void Configure(Config config);
    // The achievements the overlay lists, in its order.
    static void SetCatalogue(std::vector<Achievement> achievements);
    static const std::vector<Achievement>& Catalogue();

    static bool IsSignedIn();
    static std::string UserName();  // the configured name, else the system user's
    static void SignIn(std::function<void(bool signedIn)> done);
    // `done` gets false when nobody is signed in or `id` is not in the catalogue.
    static void ReportProgress(const std::string& id, double percent,
                               std::function<void(bool reported)> done);
    // The day `id` was unlocked ("2026-12-24", UTC), or nullopt while it is locked.
    static std::optional<std::string> UnlockedOn(const std::string& id);

    static void ShowScreen();
    static AchievementsScreen* Screen();  // the overlay's component, or null when none was made

    // Runs the completion handlers queued before this call (handlers they queue wait for the
    // next one). AchievementsSystem calls it at the start of every frame.
    static void DeliverCompletions();
    static size_t PendingCompletions();

    // Signs out, drops pending completions and the configuration; keeps the catalogue (tests).
    static void Reset();
};

// Delivers the service's completions at the start of every frame.
class AchievementsSystem : public EngineSystem {
public:
    void BeginFrame() override { LocalAchievements::DeliverCompletions(); }
};

}  // namespace eng
