/*
 * Registers the text component's fields under the names used to set them.
 */
#include "engine/ui/Text.h"

namespace eng {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("color", &Text::color)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment);
}

}  // namespace eng
