#pragma once

namespace eng {

class TypeRegistry;

// Registers UITween and its enums (TweenAnimation, Easing).
void RegisterTweenTypes(TypeRegistry& registry);

}  // namespace eng
