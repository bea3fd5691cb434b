/*
 * Fills the type registry with what the engine's UI brings along. Value, record and enum types are
 * registered through free functions that take no registry, while the component types are added to
 * the registry passed in. A widget type that is left out here is not added by this function.
 */
#include "engine/ui/UITypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HoldControl.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAction.h"

namespace eng {

// Each enum entry pairs a text name with a number written by hand, so a change to one of these
// enums has to be repeated here.
void RegisterUITypes(TypeRegistry& registry) {
    RegisterSpriteValue();
    RegisterUIActionRecord();
    RegisterInputEnums();
    RegisterEnum<ImageType>("ImageType", {{"Simple", 0}, {"Filled", 1}});
    RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    // The anchors count row by row, three to a row: MiddleRight is row 1, column 2, so 1 * 3 + 2 =
    // 5.
    RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                            {"UpperCenter", 1},
                                            {"UpperRight", 2},
                                            {"MiddleLeft", 3},
                                            {"MiddleCenter", 4},
                                            {"MiddleRight", 5},
                                            {"LowerLeft", 6},
                                            {"LowerCenter", 7},
                                            {"LowerRight", 8}});
    registry.Add<Canvas>();
    registry.Add<RectTransform>();
    registry.Add<CanvasGroup>();
    registry.Add<Image>();
    registry.Add<Text>();
    registry.Add<Button>();
    registry.Add<Slider>();
    registry.Add<HoldControl>();
    registry.Add<ButtonShortcut>();
}

}  // namespace eng
