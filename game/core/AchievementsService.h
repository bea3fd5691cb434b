#pragma once
// AchievementsService: what the game asks of the platform's achievements service — is the
// local player signed in, their user name, a sign-in that reports back when it is done,
// reports of progress and the service's own screen. The installed one is the engine's local
// service (eng::LocalAchievements) with the game's eleven achievements; tests install their own.

#include <functional>
#include <string>

namespace game {

class AchievementsService {
public:
    virtual ~AchievementsService() = default;

    virtual bool IsSignedIn() const = 0;
    virtual std::string UserName() const = 0;
    // Starts a sign-in; `done` runs on the main thread with whether the player is now signed in.
    virtual void SignIn(std::function<void(bool signedIn)> done) = 0;
    // Reports progress (percent, 100 = unlocked) of the achievement the game calls
    // `achievement`; `done` runs on the main thread with whether the report went through.
    virtual void ReportProgress(const std::string& achievement, double percent,
                                std::function<void(bool reported)> done) = 0;
    // Opens the service's own screen of the player's achievements.
    virtual void ShowAchievementsUI() = 0;

    // The service the game talks to; Use(nullptr) restores the local one.
    static AchievementsService& Current();
    static void Use(AchievementsService* service);
};

// The engine's local service, its catalogue set to the game's achievements on first use.
class LocalAchievementsService final : public AchievementsService {
public:
    LocalAchievementsService();
    bool IsSignedIn() const override;
    std::string UserName() const override;
    void SignIn(std::function<void(bool signedIn)> done) override;
    void ReportProgress(const std::string& achievement, double percent,
                        std::function<void(bool reported)> done) override;
    void ShowAchievementsUI() override;
};

}  // namespace game
