#pragma once
// StopZone: the wheel count rule shared by the job point and the drop point. A zone holds
// (StopBus) while more than three bodies tagged "WheelObj" are inside it; it fires in a
// physics step in which the truck's body (tagged "mainTruck") stays inside, the rule holds
// and the truck's speed rounded half to even is 0 (so from -0.5 to 0.5 inclusive). The count
// starts again from 0 before the first frame and whenever the zone is switched on or off.

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

// The truck's speed read-out (km/h) rounds to 0: the truck counts as stopped.
bool TruckStopped(float speed);

class StopZone : public eng::Behaviour {
public:
    bool StopBus = false;  // the wheel count rule holds
    int WheelCount = 0;    // bodies tagged "WheelObj" inside

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerStay(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

protected:
    StopZone() = default;
    // The truck has stopped inside.
    virtual void Fire() = 0;

    template <class T>
    static void ReflectZone(eng::TypeBuilder<T>& t) {
        t.Field("StopBus", &T::StopBus).Field("WheelCount", &T::WheelCount);
    }

private:
    void Count(const eng::Collider& other, int change);
};

}  // namespace game
