#pragma once
// Image: a picture (or the plain white square) tinted by colour, drawn over the object's
// rectangle. A Filled image shows only fillAmount of itself: from the left (Horizontal),
// from the bottom (Vertical), or as a sweep from the top (Radial360, clockwise unless
// fillClockwise is false). Disabling the component hides it.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Sprite.h"

namespace eng {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
    ENG_COMPONENT(Image)

public:
    Sprite sprite;
    Color color = Color::White();
    ImageType imageType =
        ImageType::Simple;  // "type" is taken by the component entry in scene files
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // kept in 0..1

    static void Reflect(TypeBuilder<Image>& t);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace eng
