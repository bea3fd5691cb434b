/*
 * Makes the tween enums, UITween, the Animator state record and Animator known to reflection under
 * their names.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Animator.h"
#include "engine/tween/UITween.h"

namespace eng {

void RegisterTweenTypes(TypeRegistry& registry) {
    // Each number must equal the enumerator's position in its declaration, because the enums give
    // no explicit values: OutQuad is third in Easing, hence 2. Inserting an enumerator in the
    // middle shifts all later ones, so both places have to change together.
    RegisterEnum<TweenAnimation>("TweenAnimation", {{"Move", 0}, {"Scale", 1}, {"Fade", 2}, {"Turn", 3}});
    RegisterEnum<Easing>("Easing", {{"Linear", 0},
                                    {"InQuad", 1},
                                    {"OutQuad", 2},
                                    {"InOutQuad", 3},
                                    {"InCubic", 4},
                                    {"OutCubic", 5},
                                    {"InOutCubic", 6},
                                    {"InSine", 7},
                                    {"OutSine", 8},
                                    {"InOutSine", 9},
                                    {"InBack", 10},
                                    {"OutBack", 11},
                                    {"InOutBack", 12},
                                    {"OutBounce", 13},
                                    {"OutElastic", 14}});
    registry.Add<UITween>();
    RegisterAnimatorStateRecord();
    registry.Add<Animator>();
}

}  // namespace eng
