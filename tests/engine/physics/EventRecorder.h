#pragma once
// A component that writes down every trigger and collision callback it receives.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace eng::test {

class EventRecorder : public Behaviour {
    ENG_COMPONENT(EventRecorder)

public:
    std::vector<std::string> events;  // "Enter Ball", "Stay Ball", "Exit Ball", "Collision Floor"
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider* other) override {
        events.push_back("Enter " + other->gameObject()->name());
    }
    void OnTriggerStay(Collider* other) override {
        events.push_back("Stay " + other->gameObject()->name());
    }
    void OnTriggerExit(Collider* other) override {
        events.push_back("Exit " + other->gameObject()->name());
    }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("Collision " + c.gameObject->name());
        collisions.push_back(c);
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : events)
            n += e == event ? 1 : 0;
        return n;
    }
};

// The stop zones' wheel count: bodies tagged "WheelObj" inside the volume.
class WheelCounter : public Behaviour {
    ENG_COMPONENT(WheelCounter)

public:
    int wheelCount = 0;
    void OnTriggerEnter(Collider* other) override {
        if (other->CompareTag("WheelObj")) ++wheelCount;
    }
    void OnTriggerExit(Collider* other) override {
        if (other->CompareTag("WheelObj")) --wheelCount;
    }
};

}  // namespace eng::test
