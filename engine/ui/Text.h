#pragma once
// Text: a line (or lines, split at '\n') of text in the system font, placed in the object's
// rectangle by alignment. fontSize is in canvas units, so text grows with the screen.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Component {
    ENG_COMPONENT(Text)

public:
    std::string text;
    Color color = Color::Black();
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;

    static void Reflect(TypeBuilder<Text>& t);
};

}  // namespace eng
