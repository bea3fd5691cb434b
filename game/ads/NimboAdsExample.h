#pragma once
// NimboAdsExample: the rewarded-ad buttons (refuel, continue after a failure). Its button
// records itself (buttonIndexShow), marks whether the video is for a continue (ContinueLevel)
// and asks for the video (WatchAd); onRewarded, the button's reward, runs only when the video
// has been watched to the end.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/UIAction.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class NimboAdsExample : public eng::Behaviour {
    ENG_COMPONENT(NimboAdsExample)

public:
    static inline bool iscontinueads = false;  // the next rewarded video is for a continue

    int buttonIndex = 0;
    int totalCash = 0;  // not used
    std::vector<eng::UIAction> onRewarded;

    void buttonIndexShow(int index);
    void ContinueLevel(bool isContinueBtn);
    void WatchAd();

    static void Reflect(eng::TypeBuilder<NimboAdsExample>& t);
};

}  // namespace game
