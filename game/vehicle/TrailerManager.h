#pragma once
// TrailerManager: a trailer set, on each player truck and on each city's parked trailer.
//
// A trailer type is an index into PlayerLoader, the load variants (one look per cargo kind);
// exactly the variant of CurrentTrailer is shown. Type 0 rolls on the first wheel set and
// balances on Com1, every other type on the second set and Com2. On a truck, Trailer is its
// own coupled trailer (a body of its own, hitched to the truck, a child of the truck's
// object), shown while a job's cargo is carried and hidden otherwise. On a parked trailer
// Trailer may be left unset.
//
// Start, in "PlayOne": the type is shown and Trailer hidden; a free-mode truck drives with its
// trailer from the start. Enabled in "PlayTwo": Trailer is turned to TrailerReset's rotation.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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
    eng::Ref<eng::GameObject> Trailer;                     // the truck's coupled trailer
    std::vector<eng::Ref<eng::GameObject>> PlayerLoader;   // load variants, one per type
    std::vector<eng::Ref<eng::GameObject>> wheelsActive1;  // wheel set of type 0
    std::vector<eng::Ref<eng::GameObject>> wheelsActive2;  // wheel set of every other type
    eng::Ref<eng::Transform> Com1;                         // centre of mass of type 0
    eng::Ref<eng::Transform> Com2;                         // centre of mass of the others
    eng::Ref<eng::Transform> TrailerReset;                 // reference rotation in "PlayTwo"
    int CurrentTrailer = 0;                                // trailer type shown
    bool IsOffroad = false;                                // kept for scene data; unused

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // Shows trailer type `num`.
    void GetTrailer(int num);
    // Shows the look, wheels and centre of mass of CurrentTrailer.
    void TrailerActive();
    // Shows Trailer; one shown again after being hidden stands straight behind the truck, where
    // the scene placed it, whatever angle it was hidden at.
    void TrailerOn();
    void TrailerOff();
    // Turns Trailer to TrailerReset's rotation (about its king pin when it is hitched).
    void ResetTrailerTransform();

    // The number of trailer types (load variants).
    int TypeCount() const { return static_cast<int>(PlayerLoader.size()); }

    static void Reflect(eng::TypeBuilder<TrailerManager>& t);

private:
    // CurrentTrailer, or 0 (with a warning) when it names no load variant.
    int ShownType();

    glm::vec3 restPosition_{0.0f};  // Trailer's local pose as the scene placed it
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
