/*
 * Runs coroutines in scheduler slots, each slot holding the root frame, the innermost frame of its
 * co_await chain and the one wait they share. Start runs a routine to its first wait;
 * ResumeFrameWaits and ResumePhysicsWaits then test that wait and continue the innermost frame
 * when it is over. An uncaught exception climbs from child to parent and is reported at the root.
 * A slot is freed when its root ends, fails or is stopped, but Stop and StopAll only mark a
 * running routine, which is freed once it suspends.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

// ---------------------------------------------------------------------------------------
// Chaining: `co_await Child()` runs the child in the parent's slot.

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        *p.current = p.continuation;
        return p.continuation;
    }
    p.finished = true;
    // With no parent, control returns to Resume, which reads finished.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    // The child records its waits in the root's slot, so the scheduler sees one wait however deep
    // the chain is.
    child.wait = parent.promise().wait;
    child.current = parent.promise().current;
    child.continuation = parent;
    *child.current = handle_;
    return handle_;
}

void Routine::await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

namespace detail {
uint64_t CurrentFrame() { return World::Current().time().frameCount; }
double CurrentGameTime() { return World::Current().time().time; }
uint64_t NextPhysicsStepToWaitFor() {
    const TimeState& t = World::Current().time();
    // Inside a physics step, the wait ends after this very step's callbacks.
    return t.inFixedStep ? t.physicsStepCount : t.physicsStepCount + 1;
}
}  // namespace detail

// ---------------------------------------------------------------------------------------
// The scheduler

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return 0;
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot = Slot{};
    slot.root = routine.Release();
    slot.current = slot.root;
    slot.owner = owner->id();
    slot.id = nextId_++;
    // The promise points into the slot, so the slot must keep its address while the routine lives.
    slot.root.promise().wait = &slot.wait;
    slot.root.promise().current = &slot.current;
    // Listed before the first run, so that StopAll can already find the routine.
    active_.push_back(index);
    // Copied first, since Free zeroes slot.id when the routine ends in its first run.
    const RoutineId id = slot.id;
    if (!Resume(slot)) Free(index);
    return id;
}

bool RoutineScheduler::Resume(Slot& slot) {
    slot.running = true;
    slot.current.resume();
    slot.running = false;
    Routine::promise_type& root = slot.root.promise();
    if (root.error) {
        auto* owner = static_cast<Behaviour*>(Object::Resolve(slot.owner));
        try {
            std::rethrow_exception(root.error);
        } catch (const std::exception& e) {
            if (owner) World::ReportCallbackError(owner, "routine", e.what());
        } catch (...) {
            if (owner) World::ReportCallbackError(owner, "routine", "unknown exception");
        }
        return false;
    }
    return !root.finished && !slot.stopRequested;
}

void RoutineScheduler::Free(uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.root) return;
    // Destroying the root frame also destroys the child Routine objects in it, and with them their
    // frames.
    slot.root.destroy();
    slot.root = {};
    slot.id = 0;
    free_.push_back(index);
    needsCompact_ = true;
}

void RoutineScheduler::Stop(RoutineId id) {
    // Freed slots carry id 0, so 0 must not be searched for.
    if (id == 0) return;
    for (uint32_t index : active_) {
        Slot& slot = slots_[index];
        if (slot.id != id) continue;
        if (slot.running) {
            slot.stopRequested = true;  // freed when it next suspends
        } else {
            Free(index);
        }
        return;
    }
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (uint32_t index : active_) {
        Slot& slot = slots_[index];
        if (!slot.root || slot.owner != owner->id()) continue;
        if (slot.running) {
            slot.stopRequested = true;
        } else {
            Free(index);
        }
    }
}

template <class Ready>
void RoutineScheduler::ResumeWhere(Ready ready) {
    // Routines started during this pass wait at least until the next one.
    const size_t count = active_.size();
    // Goes by index because a resumed routine may call Start, which appends to active_.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = active_[i];
        Slot& slot = slots_[index];
        if (!slot.root || !ready(slot.wait)) continue;
        slot.wait.kind = WaitKind::None;
        if (!Resume(slot)) Free(index);
    }
    Compact();
}

void RoutineScheduler::ResumeFrameWaits() {
    const TimeState& t = World::Current().time();
    ResumeWhere([&](const Wait& w) {
        // A wait made in frame 100 is first tested in frame 101.
        if (w.madeInFrame >= t.frameCount) return false;
        switch (w.kind) {
            case WaitKind::NextFrame: return true;
            case WaitKind::Seconds: return t.time >= w.resumeAt;
            case WaitKind::Until: return w.test(w.predicate);
            default: return false;
        }
    });
}

void RoutineScheduler::ResumePhysicsWaits() {
    const uint64_t step = World::Current().time().physicsStepCount;
    // Looks at the step number only, not at madeInFrame, as several steps can run in one frame.
    ResumeWhere([&](const Wait& w) { return w.kind == WaitKind::PhysicsStep && w.resumeAtStep <= step; });
}

void RoutineScheduler::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase_if(active_, [&](uint32_t index) { return !slots_[index].root; });
}

void RoutineScheduler::Clear() {
    for (uint32_t index : active_) Free(index);
    active_.clear();
}

// ---------------------------------------------------------------------------------------
// Behaviour's side

RoutineId Behaviour::StartRoutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        Log::Warning(Str("routine not started: ", TypeName(), " on '", name(), "' is inactive or disabled"));
        // The unstarted coroutine is destroyed with the parameter, without any of its body having
        // run.
        return 0;
    }
    return gameObject()->world()->routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { gameObject()->world()->routines().Stop(id); }

void Behaviour::StopAllRoutines() { gameObject()->world()->routines().StopAll(this); }

void Behaviour::ScheduleInvoke(const MethodKey& key, Thunk thunk, float seconds, float period) {
    gameObject()->world()->ScheduleInvoke(this, key, thunk, seconds, period);
}

void Behaviour::CancelInvokeKey(const MethodKey& key) { gameObject()->world()->CancelInvokes(this, &key); }

void Behaviour::CancelInvoke() { gameObject()->world()->CancelInvokes(this, nullptr); }

bool Behaviour::IsInvokingKey(const MethodKey& key) const { return gameObject()->world()->IsInvoking(this, key); }

}  // namespace eng
