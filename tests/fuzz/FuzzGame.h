#pragma once
// What the fuzz entry points share: the game's types registered, its settings read, the log
// silenced and the network off, done once a process, as the program does at start.

#include <memory>

namespace eng {
class Engine;
class PrefsStore;
}  // namespace eng

namespace fuzz {

// Sets the process up on first call; later calls do nothing.
void PrepareGame();

// A fresh headless engine on the game's content with an in-memory store installed, as a
// script run gets; destroyed with the store uninstalled.
class GameRun {
public:
    GameRun();
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    eng::Engine& engine() { return *engine_; }

private:
    std::unique_ptr<eng::PrefsStore> store_;
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace fuzz
