/*
 * Dresses the exit dialog anew each time it is enabled: one draw decides both the picture and the
 * logo, then the animations run.
 */
#include "game/ads/RandomSelect.h"

#include "engine/core/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/UITween.h"
#include "engine/ui/Image.h"

namespace game {

void RandomSelect::OnEnable() {
    num = eng::Random::Range(0, static_cast<int>(ExitAdImage.size()) - 1);
    // With three pictures the draw is 0 or 1, so Logo2 shows; Logo1 needs at least four, where num
    // can be 2.
    const bool third = num == 2;
    if (Logo1) Logo1->SetActive(third);
    if (Logo2) Logo2->SetActive(!third);
    // A dialog without pictures still shows its logos and animations.
    if (ExitAd && num < static_cast<int>(ExitAdImage.size())) ExitAd->sprite = ExitAdImage[num];
    // The whole list is restarted before any tween plays, so none runs while another still waits
    // to be reset.
    for (const eng::Ref<eng::UITween>& tween : ExitComponent)
        if (tween) tween->Restart();
    for (const eng::Ref<eng::UITween>& tween : ExitComponent)
        if (tween) tween->PlayForward();
}

void RandomSelect::Reflect(eng::TypeBuilder<RandomSelect>& t) {
    t.Field("ExitAdImage", &RandomSelect::ExitAdImage)
        .Field("ExitAd", &RandomSelect::ExitAd)
        .Field("num", &RandomSelect::num)
        .Field("Logo1", &RandomSelect::Logo1)
        .Field("Logo2", &RandomSelect::Logo2)
        .Field("ExitComponent", &RandomSelect::ExitComponent);
}

}  // namespace game
