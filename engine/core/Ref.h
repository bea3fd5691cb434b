#pragma once
// Ref<T>: how one object names another across frames.
//
// A Ref holds the target's id, never a raw pointer, so it reads as null from the moment
// the target's destruction takes effect. Using a null Ref through -> or * throws
// MissingReference, which the engine catches around every callback: the rest of that
// callback is skipped and the game goes on.
//
// A Ref may carry the name of the field it lives in (set by the type registry when a
// component is made); assignment keeps that name, so the error says which field was empty.

#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowMissingReference(const char* field, const char* targetType);

// The part of every Ref<T> that does not depend on T, so the type registry can read and
// write any Ref field without knowing T.
class RefBase {
public:
    ObjectId id() const { return id_; }
    const char* fieldName() const { return field_; }
    void SetFieldName(const char* field) { field_ = field; }
    void SetId(ObjectId id) { id_ = id; }

protected:
    RefBase() = default;
    explicit RefBase(ObjectId id) : id_(id) {}
    ObjectId id_;
    const char* field_ = nullptr;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target ? target->id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    Ref(const Ref& other) : RefBase(other.id_) {}
    // Keeps this Ref's field name: the name belongs to the place, not to the value.
    Ref& operator=(const Ref& other) {
        id_ = other.id_;
        return *this;
    }

    T* get() const {
        // Every type a Ref names derives from Object once, so the static cast is exact.
        return static_cast<T*>(Object::Resolve(id_));
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* Checked() const {
        T* target = get();
        if (!target) ThrowMissingReference(field_, TypeLabel());
        return target;
    }
    static const char* TypeLabel() {
        if constexpr (requires { T::StaticTypeName(); }) {
            return T::StaticTypeName();
        } else {
            return "object";
        }
    }
};

}  // namespace eng
