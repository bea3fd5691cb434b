#pragma once
// TrailerManager: the trailer set carried by a truck (and the parked trailer of each city):
// which trailer type is shown, and the trailer object itself. Showing a type's look, wheels
// and centre of mass is filled in by the trailer module.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class TrailerManager : public eng::Behaviour {
    ENG_COMPONENT(TrailerManager)

public:
    int CurrentTrailer = 0;                               // trailer type shown
    eng::Ref<eng::GameObject> Trailer;                    // the trailer object
    eng::Ref<eng::Transform> TrailerReset;                // rotation the trailer is put back to
    std::vector<eng::Ref<eng::GameObject>> PlayerLoader;  // the looks, one per trailer type

    // Shows trailer type `num`.
    void GetTrailer(int num);
    // Shows the look, wheels and centre of mass of CurrentTrailer.
    void TrailerActive();
    void TrailerOn();
    void TrailerOff();
    void ResetTrailerTransform();

    static void Reflect(eng::TypeBuilder<TrailerManager>& t);
};

}  // namespace game
