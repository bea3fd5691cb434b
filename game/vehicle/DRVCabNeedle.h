#pragma once
// DRVCabNeedle: a needle of the cab's own instruments, seen in the inside view where the
// screen's dashboard is hidden. Its object is the needle's pivot on the dial face (the needle
// points along the pivot's up at rest); after all per-frame work it turns about its forward
// axis to show the truck's speed or revs over the same 240-degree scale as the screen's dials.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class DRVCarControllerV2;

enum class CabGauge { Speed = 0, Revs = 1 };

class DRVCabNeedle : public eng::Behaviour {
    ENG_COMPONENT(DRVCabNeedle)

public:
    CabGauge gauge = CabGauge::Speed;
    eng::Ref<DRVCarControllerV2> car;  // the truck's controller, found above at start if unset

    void Start() override;
    void LateUpdate() override;

    // The needle's turn, degrees clockwise seen from the driver, for the truck's state.
    static float NeedleDegrees(CabGauge gauge, const DRVCarControllerV2& car);

    static void Reflect(eng::TypeBuilder<DRVCabNeedle>& t);
};

}  // namespace game
