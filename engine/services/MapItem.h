#pragma once
// MapItem: an icon drawn on the scene's map (MapView.h) at its object's place: a disc of
// `color` with a letter, or, with `turnsWithObject`, an arrow pointing the object's way. Its
// loop takes the object's place and heading, then waits the map's icon interval; an item on an
// inactive object is not drawn. ShowIcon and HideIcon switch the icon; DestroyItem takes it
// off the map at once (its component goes at the end of the frame).

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace eng {

template <class T>
class TypeBuilder;

class MapItem : public Behaviour {
    ENG_COMPONENT(MapItem)

public:
    Color color{0.2f, 0.55f, 0.95f, 1.0f};
    std::string label;            // a letter or two drawn on the disc
    float size = 22.0f;           // canvas units across
    bool turnsWithObject = false;  // an arrow along the object's heading instead of a disc
    bool shown = true;

    // From the last pass of the icon loop.
    glm::vec2 position{0.0f};  // world (x, z)
    float heading = 0.0f;      // degrees clockwise from north
    int passes = 0;

    void ShowIcon();
    void HideIcon();
    void DestroyItem();
    // Takes the object's place and heading now (a pass of the icon loop).
    void PlaceIcon();
    bool removed() const { return removed_; }

    // The items on the map now: enabled on active objects, not destroyed.
    static const std::vector<MapItem*>& OnMap();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<MapItem>& t);

private:
    Routine Follow();
    void Leave();

    bool removed_ = false;
};

}  // namespace eng
