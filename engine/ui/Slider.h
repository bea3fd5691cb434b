#pragma once
// Slider: a value between minValue and maxValue, dragged along the object's rectangle from
// left (min) to right (max). Reading value always gives a value in range (rounded when
// wholeNumbers), whatever order the bounds and the value were set in. SetValue from code or a
// drag runs onValueChanged with the new value when it changes (a binding with an empty
// argument receives it).
// The slider draws itself: a background bar, the filled part and a round handle.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIAction.h"

namespace eng {

class Slider : public Behaviour {
    ENG_COMPONENT(Slider)

public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Color backgroundColor{0.2f, 0.2f, 0.2f, 1.0f};
    Color fillColor{0.25f, 0.6f, 1.0f, 1.0f};
    Color handleColor = Color::White();
    std::vector<UIAction> onValueChanged;

    float value() const;
    void SetValue(float value);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    bool IsInteractable() const;

    void Awake() override;
    void Start() override;

    static void Reflect(TypeBuilder<Slider>& t);

private:
    float Constrain(float value) const;
    // As the registry sets it from a file or the console: kept as given, read in range.
    void SetStoredValue(float value) { value_ = value; }

    float value_ = 0.0f;
};

}  // namespace eng
