/*
 * Runs one game's objects through each frame, from their creation to the release of their memory.
 * Frame drives the schedule: it advances the clocks, starts queued components, calls the phase
 * hooks from per-hook component lists, then destroys and frees. Activation, whether by attaching,
 * enabling, re-parenting or waking a constructed batch, ends in ActivateComponent or
 * DeactivateComponent, whose state flags keep the callbacks paired. Destruction comes in two
 * steps: callbacks and marking happen at once, while CollectGarbage releases the memory later.
 * Since callbacks may re-enter the world, the loops here walk copies or indices, and queues hold
 * ids that are resolved again before use.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/FrameStages.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace eng {
namespace {

World* gCurrent = nullptr;
World::AttachHook gAttachHook = nullptr;

// These indices pick a list in phaseLists_ and the entry of kListPhase with that list's phase bit,
// so the constants and the array must keep the same order.
constexpr int kFixedUpdateList = 0;
constexpr int kUpdateList = 1;
constexpr int kLateUpdateList = 2;
constexpr int kOnGUIList = 3;
constexpr uint32_t kListPhase[kPhaseListCount] = {kPhaseFixedUpdate, kPhaseUpdate, kPhaseLateUpdate,
                                                  kPhaseOnGUI};

const FrameStages::Id kUIStage = FrameStages::Register("UI");  // the immediate-mode GUI's calls

}  // namespace

// ---------------------------------------------------------------------------------------
// Life of the world

World::World() : scenes_(std::make_unique<SceneManager>(*this)), previous_(gCurrent) {
    // Worlds nest like a stack: previous_ took the old current world in the initializer list,
    // before this line replaces it, and the destructor puts it back.
    gCurrent = this;
}

World::~World() {
    // Tear down without callbacks into a half-destroyed world: routines first, then objects.
    routines_.Clear();
    // By index: an OnDestroy may still make objects.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* object = objects_[i].get();
        // Children are left to their root, as DestroyObjectTree goes down the hierarchy.
        if (!object->destroyed_ && !object->parentObject()) DestroyObjectTree(object);
    }
    // An OnDestroy may have started routines since the first Clear; they must go before the
    // objects that own them are freed.
    routines_.Clear();
    objects_.clear();
    deadComponents_.clear();
    if (gCurrent == this) gCurrent = previous_;
}

World& World::Current() {
    if (!gCurrent) {
        // A world must exist before objects are made; this keeps a stray call from crashing.
        static World fallback;
        // Making the fallback sets gCurrent to it in the constructor, so later calls take the
        // normal return below.
        return fallback;
    }
    return *gCurrent;
}

bool World::HasCurrent() { return gCurrent != nullptr; }

void World::AddSystem(EngineSystem* system) { systems_.push_back(system); }

void World::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

// ---------------------------------------------------------------------------------------
// The frame

void World::Frame(float unscaledDelta) {
    TimeState& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = unscaledDelta;
    t.unscaledTime += unscaledDelta;
    // Game time is set before anything else runs, so callbacks, delayed calls and deferred
    // destroys of this frame compare against the same clock.
    t.deltaTime = ScaledStep(unscaledDelta);
    t.time += t.deltaTime;

    for (EngineSystem* system : systems_) system->BeginFrame();
    scenes_->ProcessPending();

    // This comes before the phases because RunPhase skips components that have not started: one
    // enabled later in the frame gets its first Update in the next frame.
    RunStarts();
    RunPhysicsSteps();

    RunPhase(kUpdateList, "Update", &Component::Update);
    RunInvokes();
    routines_.ResumeFrameWaits();

    RunPhase(kLateUpdateList, "LateUpdate", &Component::LateUpdate);
    for (EngineSystem* system : systems_) system->LateFrame();

    for (EngineSystem* system : systems_) system->Render();
    {
        StageTimer timer(kUIStage);
        RunPhase(kOnGUIList, "OnGUI", &Component::OnGUI);
    }

    // Due destroys run before the collection, so what they destroy is also freed in this frame.
    RunPendingDestroys();
    CollectGarbage();
    for (EngineSystem* system : systems_) system->EndFrame();
}

// The frame's game time: the frame step cut to maximumDeltaTime, scaled, and cut to
// maximumDeltaTime again, so a time scale above 1 cannot ask for more physics steps than a long
// frame may run. The first time game time is dropped for the scale, it is logged.
float World::ScaledStep(float unscaledDelta) {
    TimeState& t = time_;
    // With a maximum of 0.1 s and a time scale of 2, a frame of 0.3 s gives 0.2 here and is cut to
    // 0.1 and logged. At scale 1 it gives 0.1 and returns on the next line without a log.
    const float scaled = std::min(unscaledDelta, t.maximumDeltaTime) * t.timeScale;
    if (scaled <= t.maximumDeltaTime) return scaled;
    if (!t.droppedTimeLogged) {
        t.droppedTimeLogged = true;
        Log::Warning(Str("time scale ", t.timeScale, ": a frame of ", unscaledDelta, " s asks for ",
                         scaled, " s of game time; a frame runs at most ", t.maximumDeltaTime,
                         " s, and the rest is dropped (logged once)"));
    }
    return t.maximumDeltaTime;
}

void World::RunStarts() {
    // Components enabled during this pass start in the next frame.
    std::vector<ObjectId> queue;
    queue.swap(startQueue_);
    for (ObjectId id : queue) {
        // The queue holds ids because a component may have been destroyed since it was queued;
        // such an id is skipped.
        auto* component = static_cast<Component*>(Object::Resolve(id));
        if (!component) continue;
        Component::State& s = component->state();
        // Cleared before the checks below, so a component that is disabled now can be queued again
        // when it is next enabled.
        s.startQueued = false;
        if (s.started || !component->isActiveAndEnabled()) continue;
        // Set even when the type has no Start hook, since RunPhase waits for this flag.
        s.started = true;
        if (component->Type().phases & kPhaseStart)
            SafeCall(component, "Start", [&] { component->Start(); });
    }
}

void World::RunPhysicsSteps() {
    TimeState& t = time_;
    physicsAccumulator_ += t.deltaTime;
    // The stop request is tested before each step, so a stop asked for in one step prevents the
    // steps still owed.
    while (t.timeScale > 0.0f && physicsAccumulator_ >= t.fixedDeltaTime &&
           !Application::stopRequested()) {
        physicsAccumulator_ -= t.fixedDeltaTime;
        ++t.physicsStepCount;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        RunPhase(kFixedUpdateList, "FixedUpdate", &Component::FixedUpdate);
        for (EngineSystem* system : systems_) system->PhysicsStep(t.fixedDeltaTime);
        t.inFixedStep = false;
        routines_.ResumePhysicsWaits();
    }
    // The share of a step left over. With a step of 0.02 and 0.05 accumulated, two steps run,
    // about 0.01 stays and the fraction is about 0.5. The clamp matters when the loop ended early
    // with more than a whole step left.
    t.fixedStepFraction = std::clamp(physicsAccumulator_ / t.fixedDeltaTime, 0.0f, 1.0f);
}

void World::RunPhase(int list, const char* hook, void (Component::*method)()) {
    std::vector<Component*>& components = phaseLists_[list];
    // Components added during the pass have not started yet, so the size may grow freely.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        // Checked at the moment of the call, because an earlier callback in this pass may have
        // disabled this component.
        if (!c->state().started || !c->isActiveAndEnabled()) continue;
        SafeCall(c, hook, [&] { (c->*method)(); });
    }
}

void World::RunInvokes() {
    const double now = time_.time;
    for (size_t i = 0; i < invocations_.size(); ++i) {
        if (invocations_[i].cancelled || invocations_[i].due > now) continue;
        // A copy, because the called method may schedule more calls and so move the vector's
        // storage. The loop goes by index for the same reason.
        Invocation call = invocations_[i];
        auto* owner = static_cast<Behaviour*>(Object::Resolve(call.owner));
        // The entry is settled before the call is made. A one-off is already marked spent, so
        // IsInvoking is false inside it and the method may schedule itself again.
        if (call.period < 0.0f) {
            invocations_[i].cancelled = true;
        } else {
            // Counted from the due time, not from now, so the rhythm does not drift: due at 1.0
            // with period 0.5 and run at 1.2, it is next due at 1.5. The lower bound makes the due
            // time advance even for a period of 0.
            invocations_[i].due += std::max(call.period, 1e-4f);
        }
        if (!owner) {
            invocations_[i].cancelled = true;
            continue;
        }
        // A call that falls due while its object is inactive is not made: a one-off is used up, a
        // repeating one waits for its next due time. A disabled component on an active object
        // still gets its calls.
        if (!owner->gameObject()->activeInHierarchy()) continue;
        SafeCall(owner, "delayed call", [&] { call.thunk(owner, call.key); });
    }
    // Entries are removed after the loop, so that indices stay valid while calls run.
    std::erase_if(invocations_, [](const Invocation& c) { return c.cancelled; });
}

void World::RunPendingDestroys() {
    const double now = time_.time;
    // Due requests are moved out first, because DestroyNow runs callbacks that may add to
    // pendingDestroys_. Requests added that way wait for the next frame's pass.
    std::vector<PendingDestroy> due;
    std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) {
        if (p.due > now) return false;
        due.push_back(p);
        return true;
    });
    for (const PendingDestroy& p : due)
        if (Object* object = Object::Resolve(p.object)) DestroyNow(object);
}

void World::CollectGarbage() {
    if (!garbage_) return;
    garbage_ = false;
    // The phase lists hold plain pointers and the test reads the component's state, so they must
    // be cleaned before the owners below free those components.
    for (auto& list : phaseLists_)
        std::erase_if(list, [](const Component* c) { return c->state().destroyed; });
    // Components of a destroyed object are freed with it; lone destroyed ones are in
    // deadComponents_.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
    deadComponents_.clear();
}

// ---------------------------------------------------------------------------------------
// Objects and components

GameObject* World::NewObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(this, std::move(name))));
    GameObject* object = objects_.back().get();
    auto transform = std::make_unique<Transform>();
    object->transform_ = transform.get();
    transform->AttachTo(object);
    // The Transform is added directly, not through Attach, so it enters no phase list and is not
    // passed to the attach hook.
    object->components_.push_back(std::move(transform));
    // While a ConstructionScope is open the object stays unborn: activation changes flags but runs
    // no callbacks until WakeConstructed.
    object->born_ = constructionDepth_ == 0;
    if (!object->born_) constructed_.push_back(object);
    if (parent) {
        object->transform_->SetParentLink(parent);
        parent->children_.push_back(object->transform_);
    }
    const GameObject* parentObject = object->parentObject();
    object->activeInHierarchy_ = object->activeSelf_ && (!parentObject || parentObject->activeInHierarchy_);
    if (object->born_ && object->activeInHierarchy_) ActivateComponent(object->transform_);
    return object;
}

Component* World::Attach(GameObject* owner, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->AttachTo(owner);
    if (gAttachHook) gAttachHook(c);
    owner->components_.push_back(std::move(component));
    const uint32_t phases = c->Type().phases;
    // Inactive components are listed too, and RunPhase filters them. Callbacks within a phase
    // therefore follow the order of attachment, whatever the order of enabling.
    for (int list = 0; list < kPhaseListCount; ++list)
        if (phases & kListPhase[list]) phaseLists_[list].push_back(c);
    // On a live object, Awake and OnEnable have run by the time Attach returns.
    if (owner->born_ && owner->activeInHierarchy_) ActivateComponent(c);
    return c;
}

void World::ActivateComponent(Component* c) {
    Component::State& s = c->state();
    // Callers walk copied lists, so they can meet a component that an earlier callback destroyed.
    if (s.destroyed) return;
    if (!s.awoken) {
        s.awoken = true;
        SafeCall(c, "Awake", [&] { c->Awake(); });
    }
    // Awake may have deactivated the object or disabled the component.
    if (!c->isActiveAndEnabled() || s.enabledCalled) return;
    // Set before the call, so that if OnEnable disables its own component, DeactivateComponent
    // sees the flag and calls the matching OnDisable.
    s.enabledCalled = true;
    SafeCall(c, "OnEnable", [&] { c->OnEnable(); });
    QueueStart(c);
}

void World::DeactivateComponent(Component* c) {
    Component::State& s = c->state();
    // Done before the early return, so routines stop even if OnEnable did not run, and before
    // OnDisable is called.
    if (auto* behaviour = dynamic_cast<Behaviour*>(c)) routines_.StopAll(behaviour);
    if (!s.enabledCalled) return;
    s.enabledCalled = false;
    SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
}

void World::QueueStart(Component* c) {
    Component::State& s = c->state();
    // Start runs once in a component's life, and enabling it repeatedly before that must not queue
    // it twice.
    if (s.started || s.startQueued) return;
    s.startQueued = true;
    startQueue_.push_back(c->id());
}

void World::SetEnabled(Component* c, bool enabled) {
    // The flag is set first because ActivateComponent asks isActiveAndEnabled. On an unborn or
    // inactive object the flag is all that changes; a later activation acts on it.
    c->SetEnabledFlag(enabled);
    GameObject* owner = c->gameObject();
    if (!owner->born_ || !owner->activeInHierarchy_) return;
    if (enabled) {
        ActivateComponent(c);
    } else {
        DeactivateComponent(c);
    }
}

void World::SetActive(GameObject* object, bool active) {
    if (object->activeSelf_ == active || object->destroyed_) return;
    object->activeSelf_ = active;
    UpdateHierarchyActivation(object);
}

void World::OnParentChanged(GameObject* object) { UpdateHierarchyActivation(object); }

void World::UpdateHierarchyActivation(GameObject* object) {
    const GameObject* parent = object->parentObject();
    const bool active = object->activeSelf_ && (!parent || parent->activeInHierarchy_);
    // An unchanged result ends the walk, because the descendants depend on this value. An object
    // that is switched off itself stays inactive when its parent is switched on, and its subtree
    // is not visited.
    if (active == object->activeInHierarchy_) return;
    // Stored before the callbacks and the recursion: components test it through
    // isActiveAndEnabled, and each child works out its own state from it.
    object->activeInHierarchy_ = active;
    if (object->born_) {
        // Copy: a callback may add components to this object.
        std::vector<Component*> components;
        for (auto& c : object->components_) components.push_back(c.get());
        for (Component* c : components) {
            if (active) {
                ActivateComponent(c);
            } else {
                DeactivateComponent(c);
            }
        }
    }
    std::vector<Transform*> children = object->transform_->children_;
    for (Transform* child : children) UpdateHierarchyActivation(child->gameObject());
}

World::ConstructionScope::ConstructionScope(World& world) : world_(world) { ++world_.constructionDepth_; }

World::ConstructionScope::~ConstructionScope() {
    // Scopes nest by counting, so an inner one closing wakes nothing.
    if (--world_.constructionDepth_ == 0) world_.WakeConstructed();
}

void World::WakeConstructed() {
    std::vector<GameObject*> objects;
    objects.swap(constructed_);
    // The whole batch is born before the first Awake. An Awake that enables a component on a later
    // object of the batch thus takes effect at once, and the awoken and enabledCalled flags
    // prevent a second call when the loop gets there.
    for (GameObject* o : objects) o->born_ = true;
    for (GameObject* o : objects) {
        if (o->destroyed_ || !o->activeInHierarchy_) continue;
        std::vector<Component*> components;
        for (auto& c : o->components_) components.push_back(c.get());
        for (Component* c : components) ActivateComponent(c);
    }
}

// ---------------------------------------------------------------------------------------
// Destruction

void World::Destroy(Object* object, float delay) {
    // A negative delay counts as 0. At time 10 a delay of 0 gives a due time of 10, so a request
    // made in Update is carried out at the end of that frame.
    pendingDestroys_.push_back({object->id(), time_.time + std::max(0.0f, delay)});
}

void World::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyed_) return;
        // Leave the hierarchy first so the parent's child list stays true.
        go->transform_->DetachFromParent();
        DestroyObjectTree(go);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(component)) {
            Log::Error(Str("cannot destroy the Transform of '", component->name(), "': destroy the object"));
            return;
        }
        DestroyComponent(component);
        GameObject* owner = component->gameObject();
        auto& list = owner->components_;
        // Searched for after the callbacks, since they may have changed the owner's component
        // list.
        auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == component; });
        if (it != list.end()) {
            // Moved, not freed: phase lists and callers further up the stack may still point to
            // the component until CollectGarbage runs.
            deadComponents_.push_back(std::move(*it));
            list.erase(it);
        }
    }
}

void World::DestroyObjectTree(GameObject* object) {
    if (object->destroyed_) return;
    // Children go first, so a parent's OnDestroy still finds itself whole but childless.
    std::vector<Transform*> children = object->transform_->children_;
    for (Transform* child : children) DestroyObjectTree(child->gameObject());
    // The recursion does not detach children one by one, so the list is emptied here.
    object->transform_->children_.clear();
    // Set before the component callbacks, so an OnDestroy that destroys its own object again
    // returns at once.
    object->destroyed_ = true;
    object->activeInHierarchy_ = false;
    for (auto& c : object->components_) DestroyComponent(c.get());
    object->Retire();
    garbage_ = true;
}

void World::DestroyComponent(Component* c) {
    Component::State& s = c->state();
    if (s.destroyed) return;
    DeactivateComponent(c);
    // OnDestroy pairs with Awake, so a component that was not woken is destroyed without it.
    if (s.awoken) SafeCall(c, "OnDestroy", [&] { c->OnDestroy(); });
    s.destroyed = true;
    // A null key cancels every delayed call of the owner. Coming after OnDestroy, it also catches
    // calls scheduled there.
    if (auto* behaviour = dynamic_cast<Behaviour*>(c)) CancelInvokes(behaviour, nullptr);
    c->Retire();
    garbage_ = true;
}

void World::DestroySceneObjects() {
    // RootObjects returns a copy, so callbacks may make objects during the loop. The keep flag is
    // read on roots and covers the whole tree below; on a child it has no effect here.
    for (GameObject* root : RootObjects())
        if (!root->dontDestroyOnLoad_) DestroyNow(root);
    // Requests for objects that are gone are dropped, while those for kept objects stay pending.
    std::erase_if(pendingDestroys_, [](const PendingDestroy& p) { return !Object::Resolve(p.object); });
    CollectGarbage();
}

// ---------------------------------------------------------------------------------------
// Look-ups

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->destroyed_ && !o->transform_->parent()) roots.push_back(o.get());
    return roots;
}

GameObject* World::FindByPath(std::string_view path) const {
    // "Canvas/PlayPanel/Pause" splits at 6 into the root "Canvas" and the rest "PlayPanel/Pause".
    // If several roots share the name, the search goes on until one contains the rest. Unlike
    // FindWithTag, it also finds inactive objects.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->destroyed_ || o->transform_->parent() || o->name_ != rootName) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* found = o->transform_->Find(path.substr(slash + 1))) return found->gameObject();
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Delayed calls

void World::ScheduleInvoke(Behaviour* owner, const MethodKey& key, void (*thunk)(Behaviour*, const MethodKey&),
                           float seconds, float period) {
    // The due time is in scaled game time, so delays stretch with a low time scale and stand still
    // at 0.
    invocations_.push_back({owner->id(), key, thunk, time_.time + std::max(0.0f, seconds), period});
}

void World::CancelInvokes(const Behaviour* owner, const MethodKey* key) {
    // Entries are only marked, because this can be called from inside RunInvokes, where erasing
    // would shift the indices.
    for (Invocation& call : invocations_)
        if (call.owner == owner->id() && (!key || call.key == *key)) call.cancelled = true;
}

bool World::IsInvoking(const Behaviour* owner, const MethodKey& key) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& call) {
        return !call.cancelled && call.owner == owner->id() && call.key == key;
    });
}

// ---------------------------------------------------------------------------------------
// Errors inside callbacks

void World::SetAttachHook(AttachHook hook) { gAttachHook = hook; }

void World::ReportCallbackError(const Component* component, const char* hook, const char* what) {
    const GameObject* owner = component->gameObject();
    // SafeCall comes here from its catch blocks, and after the log the frame goes on with the next
    // component. The path tells apart objects that carry the same component type.
    const std::string path = owner ? owner->transform()->Path() : std::string("?");
    Log::Error(Str(hook, " of ", component->TypeName(), " on '", path, "': ", what));
}

}  // namespace eng
