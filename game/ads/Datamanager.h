#pragma once
// Datamanager: the ads switch, the saved key "isads" (1: the configuration server enabled ads
// for this build). The switch is cleared once per run, when the first Datamanager wakes;
// the copies later scenes bring leave it alone (clearing it at every scene change would undo
// the server's answer).
//
// AdsEnabled() is the gate of every ad: a network connection and isads = 1.

#include "game/ads/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Datamanager : public Singleton<Datamanager> {
    ENG_COMPONENT(Datamanager)

public:
    // The saved switch (absent reads 0).
    int isads() const { return StoredIsads(); }
    void set_isads(int value) { StoreIsads(value); }

    static int StoredIsads();
    static void StoreIsads(int value);
    static bool AdsEnabled();

    void Awake() override;

    static void Reflect(eng::TypeBuilder<Datamanager>& t);
};

}  // namespace game
