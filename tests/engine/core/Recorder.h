/*
 * Turns lifecycle calls into strings of label, dot and hook name in one shared list, so a test can
 * compare the order across several objects with a single equality check. The list lasts as long as
 * the process, so a test that compares it must clear it first.
 */
#pragma once
// A component that writes every hook it receives to a shared log, for order tests.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng::test {

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class Recorder : public Behaviour {
    ENG_COMPONENT(Recorder)

public:
    std::string label = "r";
    void Awake() override { Events().push_back(label + ".Awake"); }
    void OnEnable() override { Events().push_back(label + ".OnEnable"); }
    void Start() override { Events().push_back(label + ".Start"); }
    void FixedUpdate() override { Events().push_back(label + ".FixedUpdate"); }
    void Update() override { Events().push_back(label + ".Update"); }
    void LateUpdate() override { Events().push_back(label + ".LateUpdate"); }
    void OnDisable() override { Events().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Events().push_back(label + ".OnDestroy"); }
};

// The label is set only after AddComponent returns, so a hook that runs inside that call logs
// under the default "r".
inline Recorder* MakeRecorder(const std::string& label, Transform* parent = nullptr) {
    GameObject* object = GameObject::Create(label, parent);
    auto* r = object->AddComponent<Recorder>();
    r->label = label;
    return r;
}

}  // namespace eng::test
