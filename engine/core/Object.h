#pragma once
// Object: the base of everything a Ref can name (game objects and components).
//
// Every live object owns a slot in one global table; its ObjectId is the slot index plus
// the slot's generation. Destroying an object bumps the generation, so every id that named
// it resolves to null from then on, like a destroyed engine object. A slot is reused only
// with a new generation, so an old id never resolves to a newer object.

#include <cstdint>
#include <string>

namespace eng {

struct ObjectId {
    uint32_t index = 0;  // 0 is the null id
    uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    // A copy is a new object with an id of its own.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }

    ObjectId id() const { return id_; }
    // False once Destroy has taken effect (the id no longer resolves).
    bool IsAlive() const;

    // Resolves an id to its object, or nullptr when the object is gone.
    static Object* Resolve(ObjectId id);

    // Engine use: destruction took effect; ids stop resolving, memory is freed later.
    void Retire();

private:
    ObjectId id_;
};

}  // namespace eng
