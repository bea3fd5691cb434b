#pragma once
// Behaviour: the base of the game's script components. Adds routines and delayed calls
// to Component; both belong to the behaviour and stop when it is disabled or destroyed.

#include <array>
#include <cstddef>
#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {

using RoutineId = uint64_t;  // 0 = none

// Identifies a member function by its bytes, so delayed calls can be cancelled by method.
struct MethodKey {
    std::array<std::byte, 16> bytes{};
    template <class M>
    static MethodKey Of(M method) {
        static_assert(sizeof(M) <= 16, "member function pointer too large for MethodKey");
        MethodKey key;
        std::memcpy(key.bytes.data(), &method, sizeof(M));
        return key;
    }
    friend bool operator==(const MethodKey&, const MethodKey&) = default;
};

class Behaviour : public Component {
public:
    // Starts a routine owned by this behaviour; it runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls `method` once after `seconds` of game time.
    template <class T>
    void Invoke(void (T::*method)(), float seconds) {
        ScheduleInvoke(MethodKey::Of(method), &CallMethod<T>, seconds, -1.0f);
    }
    // Calls `method` after `seconds`, then every `period` seconds.
    template <class T>
    void InvokeRepeating(void (T::*method)(), float seconds, float period) {
        ScheduleInvoke(MethodKey::Of(method), &CallMethod<T>, seconds, period);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeKey(MethodKey::Of(method));
    }
    void CancelInvoke();  // every delayed call of this behaviour
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvokingKey(MethodKey::Of(method));
    }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour&) = default;

private:
    using Thunk = void (*)(Behaviour*, const MethodKey&);
    template <class T>
    static void CallMethod(Behaviour* self, const MethodKey& key) {
        void (T::*method)();
        std::memcpy(&method, key.bytes.data(), sizeof method);
        (static_cast<T*>(self)->*method)();
    }
    void ScheduleInvoke(const MethodKey& key, Thunk thunk, float seconds, float period);
    void CancelInvokeKey(const MethodKey& key);
    bool IsInvokingKey(const MethodKey& key) const;

    friend class World;
};

}  // namespace eng
