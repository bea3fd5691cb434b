#pragma once
// World: every live object, the frame loop and the schedulers of one running game.
//
// One world is current at a time (World::Current); the game's static helpers
// (GameObject::FindWithTag, Destroy, Time, SceneManager) act on it. Tests make a world of
// their own and run frames on it.
//
// The frame, in order (World::Frame):
//  1. systems' BeginFrame (input); a scene whose load may activate is swapped in;
//  2. Start for components enabled since the last frame;
//  3. physics steps: scaled time is accumulated and, for every whole fixedDeltaTime,
//     FixedUpdate, the systems' PhysicsStep (the physics world, its trigger and collision
//     callbacks), then routines waiting for the physics step; none at time scale 0;
//  4. Update; delayed calls whose time has come; routines waiting a frame, a time or a
//     condition;
//  5. LateUpdate; the systems' LateFrame (tweens);
//  6. the systems' Render, then OnGUI;
//  7. deferred destroys; the systems' EndFrame (the store's write-back).

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace eng {

class SceneManager;

// Runs the scheduled routines of a world. See Routine.h for the waits.
class RoutineScheduler {
public:
    RoutineId Start(Behaviour* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Behaviour* owner);
    void ResumeFrameWaits();    // NextFrame, Seconds, Until
    void ResumePhysicsWaits();  // PhysicsStep
    void Clear();
    size_t ActiveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        Routine::Handle root;
        std::coroutine_handle<> current;
        Wait wait;
        ObjectId owner;
        RoutineId id = 0;
        bool running = false;
        bool stopRequested = false;
    };
    template <class Ready>
    void ResumeWhere(Ready ready);
    bool Resume(Slot& slot);  // false when the routine has ended
    void Free(uint32_t index);
    void Compact();

    std::deque<Slot> slots_;  // stable addresses: promises point into them
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // slot indices in start order
    RoutineId nextId_ = 1;
    bool needsCompact_ = false;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();
    // The newest world is current; destroying it restores the previous one.

    // Runs one frame of `unscaledDelta` seconds of frame time.
    void Frame(float unscaledDelta);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return *scenes_; }

    // Systems are called in the order added; the world does not own them.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Objects, in creation order (destroyed ones are gone after the frame ends).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> RootObjects() const;
    GameObject* FindByPath(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;

    // Destroys at once (OnDisable, OnDestroy), children first being part of it; memory is
    // freed at the end of the frame. Use Destroy() for the deferred form.
    void DestroyNow(Object* object);
    void Destroy(Object* object, float delay);
    // Destroys every object not kept across loads, at once (scene change).
    void DestroySceneObjects();

    // While a ConstructionScope is open, new objects get no Awake/OnEnable; when the
    // outermost scope closes, they are woken in creation order. Scene loads and
    // Instantiate use it so that every field is set before the first Awake.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& world);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& world_;
    };

    // Engine internals used by GameObject, Component and Behaviour.
    GameObject* NewObject(std::string name, Transform* parent);
    Component* Attach(GameObject* owner, std::unique_ptr<Component> component);
    void SetActive(GameObject* object, bool active);
    void SetEnabled(Component* component, bool enabled);
    void OnParentChanged(GameObject* object);
    void ScheduleInvoke(Behaviour* owner, const MethodKey& key, void (*thunk)(Behaviour*, const MethodKey&),
                        float seconds, float period);
    void CancelInvokes(const Behaviour* owner, const MethodKey* key);
    bool IsInvoking(const Behaviour* owner, const MethodKey& key) const;

    // Calls fn, logging an exception with the component's type and object path.
    template <class Fn>
    static void SafeCall(Component* component, const char* hook, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ReportCallbackError(component, hook, e.what());
        } catch (...) {
            ReportCallbackError(component, hook, "unknown exception");
        }
    }
    static void ReportCallbackError(const Component* component, const char* hook, const char* what);

    // Called for every component attached to an object, before its Awake; the type
    // registry uses it to name the component's Ref fields.
    using AttachHook = void (*)(Component*);
    static void SetAttachHook(AttachHook hook);

private:
    struct Invocation {
        ObjectId owner;
        MethodKey key;
        void (*thunk)(Behaviour*, const MethodKey&);
        double due;
        float period;  // < 0: once
        bool cancelled = false;
    };
    struct PendingDestroy {
        ObjectId object;
        double due;
    };

    float ScaledStep(float unscaledDelta);
    void RunStarts();
    void RunPhysicsSteps();
    void RunPhase(int list, const char* hook, void (Component::*method)());
    void RunInvokes();
    void RunPendingDestroys();
    void CollectGarbage();

    void UpdateHierarchyActivation(GameObject* object);
    void ActivateComponent(Component* component);
    void DeactivateComponent(Component* component);
    void QueueStart(Component* component);
    void DestroyObjectTree(GameObject* object);
    void DestroyComponent(Component* component);
    void WakeConstructed();

    TimeState time_;
    float physicsAccumulator_ = 0.0f;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<Component*> phaseLists_[kPhaseListCount];
    std::vector<ObjectId> startQueue_;
    std::vector<Invocation> invocations_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<EngineSystem*> systems_;
    RoutineScheduler routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<GameObject*> constructed_;
    int constructionDepth_ = 0;
    bool garbage_ = false;
    World* previous_ = nullptr;
};

template <class T>
T* FindObjectOfType() {
    for (const auto& object : World::Current().objects()) {
        if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    for (const auto& object : World::Current().objects())
        if (!object->IsDestroyed() && object->activeInHierarchy()) object->GetComponents(found);
    return found;
}

}  // namespace eng
