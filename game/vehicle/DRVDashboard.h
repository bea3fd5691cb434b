#pragma once
// DRVDashboard: the driving screen's round speedometer and rev counter. The player's truck
// (a vehicle controller with `dashBoard` set) finds it at start and turns its needles each
// frame (kmhNeedleAngle, rpmNeedleAngle within the controller's needle ranges); each face's
// DRVDialFace paints it in the UI's drawing order, each needle's range spread over a
// 240-degree dial with a scale from 0 to the truck's top speed and top revs.
//
// The dials belong to the dashboard gauges: they are shown only while `shownWith` (the speed
// gauge, Meter1) is, so the camera manager's inside view hides them with the rest. The faces
// are the children of this object, switched with it.
//
// What a scene file binds: speedDial, rpmDial (the face objects, with a RectTransform),
// shownWith, car (PlayManager.Controls when unset).

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class DRVCarControllerV2;

class DRVDashboard : public eng::Behaviour {
    ENG_COMPONENT(DRVDashboard)

public:
    static constexpr float kDialSweep = 240.0f;  // degrees from the scale's start to its end

    eng::Ref<eng::GameObject> speedDial;
    eng::Ref<eng::GameObject> rpmDial;
    eng::Ref<eng::GameObject> shownWith;
    eng::Ref<DRVCarControllerV2> car;

    void LateUpdate() override;
    // The scale, numbers and needle of `face` (speedDial or rpmDial) over `screen`, at `alpha`.
    void PaintDial(const eng::GameObject& face, const eng::Rect& screen, float alpha) const;

    // Where a needle points on its dial: degrees clockwise from straight up, for a needle
    // angle in the controller's range [minimum, maximum].
    static float DialAngle(float needleAngle, float minimum, float maximum);
    bool shown() const;

    static void Reflect(eng::TypeBuilder<DRVDashboard>& t);

private:
    DRVCarControllerV2* Car() const;
};

}  // namespace game
