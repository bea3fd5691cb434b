#pragma once
// DRVTruckTrailer: the body of a truck's coupled trailer. It rolls on its own wheel colliders;
// its visible wheel models are set on the ground under each collider every physics step and
// spun by the collider's rpm; and its wheels get a token drive torque from the truck's pedal,
// at most 1 N m, so that they turn with the truck (forward on the gas, backward on the brake
// pedal while reverse is selected).
//
// It lives on the trailer's object, a child of the truck's object, beside its Rigidbody and
// the HitchJoint that holds it to the truck; a hitch with no connectedBody is joined to the
// body of the top object (the truck) when the trailer is made. While it is shown, the truck's
// chase view stands farther back and higher (cameraPullBack, cameraRaise), so that the
// trailer does not fill the picture.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class DRVCarControllerV2;

class DRVTruckTrailer : public eng::Behaviour {
    ENG_COMPONENT(DRVTruckTrailer)

public:
    eng::Ref<DRVCarControllerV2> carController;               // the truck's, found at start
    std::vector<eng::Ref<eng::Transform>> wheelTransforms;    // wheel models, by collider
    std::vector<eng::Ref<eng::WheelCollider>> wheelColliders;
    eng::Ref<eng::Rigidbody> rigid;
    std::vector<float> rotationValues;  // accumulated spin of each wheel model (degrees)
    eng::Ref<eng::Transform> COM;       // centre-of-mass point, read when the trailer starts
    bool EnableOn = false;              // started once; enabling again restarts the wheels
    float cameraPullBack = 12.0f;       // added to the truck's chase distance while shown (m)
    float cameraRaise = 2.0f;           // added to its chase height while shown (m)

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // Sets each wheel model on the ground under its collider and turns it by its spin.
    void WheelAlignment();

    static void Reflect(eng::TypeBuilder<DRVTruckTrailer>& t);

private:
    eng::Routine WheelRoutine();
    void AlignWheel(size_t i);
    // Moves the truck's chase framing by `sign` times the pull-back and raise.
    void FrameTrailer(float sign);

    bool framed_ = false;  // the truck's chase framing holds the pull-back
};

}  // namespace game
