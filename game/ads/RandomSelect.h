#pragma once
// RandomSelect: the exit dialog's promotion. Each time it is shown it picks one of the
// pictures of ExitAdImage but the last (whole numbers from 0 up to the count less one,
// exclusive), shows Logo1 for the third picture and Logo2 for any other, and plays the
// dialog's animations from the start.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace eng {
template <class T>
class TypeBuilder;
class Image;
class UITween;
}  // namespace eng

namespace game {

class RandomSelect : public eng::Behaviour {
    ENG_COMPONENT(RandomSelect)

public:
    std::vector<eng::Sprite> ExitAdImage;
    eng::Ref<eng::Image> ExitAd;
    int num = 0;
    eng::Ref<eng::GameObject> Logo1;
    eng::Ref<eng::GameObject> Logo2;
    std::vector<eng::Ref<eng::UITween>> ExitComponent;

    void OnEnable() override;

    static void Reflect(eng::TypeBuilder<RandomSelect>& t);
};

}  // namespace game
