#pragma once
// Singleton<T>: the base of a component that lives once for the whole run. The first one
// made claims the shared instance and keeps its object across scene changes; a later copy
// (every scene carries one, so any scene can be the first) destroys its object and does
// nothing else.
//
//   void Awake() override { if (!ClaimInstance()) return; ... }
//   void Start() override { if (!IsInstance()) return; ... }

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

template <class T>
class Singleton : public eng::Behaviour {
public:
    static T* Instance() { return instance_.get(); }

protected:
    bool ClaimInstance() {
        if (T* live = instance_.get(); live && live != this) {
            eng::Destroy(gameObject());
            return false;
        }
        instance_ = static_cast<T*>(this);
        eng::DontDestroyOnLoad(gameObject());
        return true;
    }
    bool IsInstance() const { return instance_.get() == this; }

    static inline eng::Ref<T> instance_;
};

}  // namespace game
