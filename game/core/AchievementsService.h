#pragma once
// AchievementsService: what the game asks of the platform's achievements service — is the
// local player signed in, their user name, and a sign-in that reports back when it is done.
// Until the real service is wired in, the installed one is NotSignedInService: nobody is
// signed in, and every sign-in and every report completes unsuccessfully at once.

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

    // The service the game talks to; Use(nullptr) restores the stand-in.
    static AchievementsService& Current();
    static void Use(AchievementsService* service);
};

class NotSignedInService final : public AchievementsService {
public:
    bool IsSignedIn() const override { return false; }
    std::string UserName() const override { return {}; }
    void SignIn(std::function<void(bool signedIn)> done) override { done(false); }
    void ReportProgress(const std::string&, double, std::function<void(bool)> done) override {
        done(false);
    }
    void ShowAchievementsUI() override {}
};

}  // namespace game
