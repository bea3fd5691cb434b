#pragma once
// Component and Behaviour: the pieces of behaviour placed on game objects.
//
// Lifecycle contract (what each hook may rely on):
//  - Awake: once, when the object is created active (scene load, Instantiate) or first
//    activated. All Awakes of one scene load run before any Start of that load, so Awake
//    is where a manager publishes its static instance. Other components of the scene may
//    not have run Awake yet: read them in Start.
//  - OnEnable: right after Awake and on every later activation or enabling.
//  - Start: once, before the component's first Update, in the next frame's start phase for
//    components made during a frame. Every Awake of the scene has run by then.
//  - FixedUpdate: once per physics step (0.02 s of game time); none at time scale 0.
//  - Update / LateUpdate / OnGUI: once per frame, also at time scale 0.
//  - OnDisable: when disabled, deactivated or destroyed while enabled. Routines stop.
//  - OnDestroy: once, when destruction takes effect (end of frame), for awoken components.
//  - OnTriggerEnter/Stay/Exit, OnCollisionEnter: from the physics step; see engine/physics.
// Only the hooks a type overrides are called: the engine keeps one list per hook, filled
// from the type's Phase mask (computed at compile time by ENG_COMPONENT).
//
// Every call the engine makes is wrapped: an exception (a MissingReference, say) is logged
// with the component's type and its object's path, the rest of that call is skipped, and
// the frame goes on.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;

// One bit per engine callback a type may override.
enum Phase : uint32_t {
    kPhaseFixedUpdate = 1u << 0,
    kPhaseUpdate = 1u << 1,
    kPhaseLateUpdate = 1u << 2,
    kPhaseOnGUI = 1u << 3,
    kPhaseStart = 1u << 4,
};
constexpr int kPhaseListCount = 4;  // FixedUpdate, Update, LateUpdate, OnGUI

class Component;

// Static description of a component type: its name and the hooks it overrides.
struct ComponentType {
    const char* name;
    uint32_t phases;

    template <class T>
    static ComponentType Make(const char* name);
};

class Component : public Object {
public:
    ~Component() override;

    virtual const ComponentType& Type() const = 0;
    const char* TypeName() const { return Type().name; }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Hooks. See the contract at the top of this file.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}

    // Engine bookkeeping; game code does not touch these.
    struct State {
        bool awoken = false;
        bool started = false;
        bool enabledCalled = false;  // OnEnable ran and OnDisable has not yet
        bool destroyed = false;      // destruction took effect
        bool startQueued = false;
    };
    State& state() { return state_; }
    const State& state() const { return state_; }
    void AttachTo(GameObject* owner) { gameObject_ = owner; }
    void SetEnabledFlag(bool enabled) { enabled_ = enabled; }

protected:
    Component() = default;
    Component(const Component&) = default;

private:
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    State state_;
};

namespace detail {
// True when T (or a base below Component) declares its own version of the hook.
#define ENG_OVERRIDES(T, Hook) (!std::is_same_v<decltype(&T::Hook), decltype(&::eng::Component::Hook)>)
}  // namespace detail

template <class T>
ComponentType ComponentType::Make(const char* name) {
    uint32_t phases = 0;
    if constexpr (ENG_OVERRIDES(T, FixedUpdate)) phases |= kPhaseFixedUpdate;
    if constexpr (ENG_OVERRIDES(T, Update)) phases |= kPhaseUpdate;
    if constexpr (ENG_OVERRIDES(T, LateUpdate)) phases |= kPhaseLateUpdate;
    if constexpr (ENG_OVERRIDES(T, OnGUI)) phases |= kPhaseOnGUI;
    if constexpr (ENG_OVERRIDES(T, Start)) phases |= kPhaseStart;
    return ComponentType{name, phases};
}

}  // namespace eng

// Declares a component type inside its class body: ENG_COMPONENT(PlayManager)
#define ENG_COMPONENT(T)                                                                  \
    friend struct ::eng::ComponentType;                                                   \
                                                                                          \
public:                                                                                   \
    static const char* StaticTypeName() { return #T; }                                    \
    static const ::eng::ComponentType& StaticType() {                                     \
        static const ::eng::ComponentType type = ::eng::ComponentType::Make<T>(#T);       \
        return type;                                                                      \
    }                                                                                     \
    const ::eng::ComponentType& Type() const override { return StaticType(); }            \
                                                                                          \
private:
