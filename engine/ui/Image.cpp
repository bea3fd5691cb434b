/*
 * Registers the image's properties and clamps the fill amount on every write, the registry's
 * included, as it too goes through SetFillAmount.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace eng {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("imageType", &Image::imageType)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillClockwise", &Image::fillClockwise)
        .Property<float>("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

}  // namespace eng
