/*
 * Keeps the global table that hands out object ids and resolves them. Construction takes a slot,
 * and Retire or the destructor, whichever comes first, empties it and moves its generation on, so
 * ids held elsewhere stop matching.
 */
#include "engine/core/Object.h"

#include <vector>

namespace eng {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Slot 0 stays empty so that the zero id is null.
struct ObjectTable {
    std::vector<Slot> slots{1};
    std::vector<uint32_t> free;

    ObjectId Add(Object* object) {
        uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].object = object;
        return {index, slots[index].generation};
    }

    void Remove(ObjectId id) {
        if (id.IsNull() || id.index >= slots.size()) return;
        Slot& slot = slots[id.index];
        // The destructor calls Retire again on an object already retired; the generation differs
        // by then, so the slot is not freed twice or taken from a newer owner.
        if (slot.generation != id.generation) return;
        slot.object = nullptr;
        ++slot.generation;
        free.push_back(id.index);
    }
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() : id_(Table().Add(this)) {}

Object::Object(const Object&) : id_(Table().Add(this)) {}

Object::~Object() { Retire(); }

void Object::Retire() {
    Table().Remove(id_);
}

bool Object::IsAlive() const { return Resolve(id_) == this; }

Object* Object::Resolve(ObjectId id) {
    const auto& slots = Table().slots;
    if (id.index >= slots.size()) return nullptr;
    // The null id lands on slot 0, whose object is null.
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace eng
