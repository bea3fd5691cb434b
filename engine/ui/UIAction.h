#pragma once
// UIAction: one bound action of a button (or a slider, or an animation's completion), as a
// scene file writes it:
//
//   {"target": "Canvas/Garage", "component": "PlayManager", "action": "PanelSettings",
//    "argument": "4"}
//
// The action is looked up in the type registry on the target object's component of that type
// and called with the argument read as the action's kind (int, float, bool or text; ignored
// for actions without one). The pseudo-component "GameObject" has the action SetActive(bool).
// Bindings are checked when their owner starts; a broken one is logged with the owner's path
// and the list's name, and skipped when it runs.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Value.h"

namespace eng {

struct UIAction {
    Ref<GameObject> target;
    std::string component;
    std::string action;
    std::string argument;  // read as the action's argument kind
};

// Registers the UIAction record with the type registry.
void RegisterUIActionRecord();

// Checks every binding of a list against the registry; logs each broken one naming
// `owner`'s path and `listName` ("onClick[1]"). Returns true when all are sound.
bool CheckActions(const std::vector<UIAction>& actions, const Component& owner,
                  const char* listName);

// Runs a list in order. A binding whose action takes an argument and whose argument text is
// empty gets `dynamicArgument` when given (a slider's new value); a broken binding is logged
// and skipped, an exception inside an action is logged and the next binding still runs.
void RunActions(const std::vector<UIAction>& actions, const Component& owner, const char* listName,
                const Value* dynamicArgument = nullptr);

}  // namespace eng
