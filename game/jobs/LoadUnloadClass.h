#pragma once
// LoadUnloadClass: the simpler spawn zone. When the player's truck enters a zone of the enter
// kind, copies of its own children are made one after another where they stand.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/jobs/LoadUnLoad.h"

namespace eng {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace game {

struct TriggerName {
    std::string name;
};

class LoadUnloadClass : public eng::Behaviour {
    ENG_COMPONENT(LoadUnloadClass)

public:
    bool SpawnActive = false;  // not read
    float SpawnTime = 0.35f;   // s before each copy and after the last
    TriggerType ActiveTrigger = TriggerType::Enter;
    TriggerName TName;  // not read
    std::vector<eng::Ref<eng::GameObject>> LoadList;

    // LoadList = the zone's own children, in order (also at creation when it is empty).
    void GetObjectList();

    void Awake() override;
    void OnTriggerEnter(eng::Collider* other) override;
    eng::Routine LoadEnterAI();

    static void Reflect(eng::TypeBuilder<LoadUnloadClass>& t);
};

}  // namespace game
