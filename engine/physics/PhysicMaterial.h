#pragma once
// PhysicMaterial: the surface a collider gives its contacts, and the name the game uses to tell
// the ground kinds apart (grass, sand).

#include <string>

namespace eng {

struct PhysicMaterial {
    std::string name = "Default";
    float dynamicFriction = 0.6f;  // Coulomb coefficient while sliding
    float staticFriction = 0.6f;   // Coulomb coefficient at rest
    float bounciness = 0.0f;       // restitution, 0 (none) ... 1 (elastic)
};

}  // namespace eng
