#pragma once
// LoadUnLoad: a loading zone, a trigger volume that makes cargo handling visible when the
// player's truck ("mainTruck") comes: its pieces appear one after another (loading), vanish
// one after another (unloading), or copies of its templates are made one after another (a
// spawn run); it can also remove bodies tagged "Finish" passing through. It touches no job
// state: it is scene dressing.
//
// The pieces are the children of `GetList` (the zone itself when unset), collected by
// GetObjectList; a zone whose lists are empty at its creation collects them then.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

// Which contact a zone reacts to.
enum class TriggerType { Enter = 0, Stay = 1, Exit = 2 };

// For each original in turn: wait `wait` seconds, then make a copy of it where it stands.
eng::Routine CopyEachInTurn(std::vector<eng::Ref<eng::GameObject>> originals, float wait);

class LoadUnLoad : public eng::Behaviour {
    ENG_COMPONENT(LoadUnLoad)

public:
    eng::Ref<eng::GameObject> GetList;  // whose children are the pieces or templates
    bool Load = false;
    bool UnLoad = false;
    bool SpawnActive = false;
    bool DestroyActive = false;
    float SpawnTime = 0.2f;     // s before each piece is shown or hidden, each copy made
    float ReSpawnTime = 15.0f;  // s at the end of a spawn run
    bool SpawnContinue = false;
    TriggerType ActiveTrigger = TriggerType::Enter;
    std::vector<eng::Ref<eng::GameObject>> LoadList;
    std::vector<eng::Ref<eng::GameObject>> UnLoadList;

    void GetObjectList();

    void Awake() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerStay(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

    eng::Routine LoadEnter();
    eng::Routine LoadStay();
    eng::Routine LoadExit();
    eng::Routine LoadEnterAI();

    static void Reflect(eng::TypeBuilder<LoadUnLoad>& t);

private:
    eng::Routine LoadingSequence();
    void RemoveFinished(eng::Collider* other);
};

}  // namespace game
