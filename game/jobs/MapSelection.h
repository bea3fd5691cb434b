#pragma once
// MapSelection: the city map on which the player picks the city the truck starts in. Map
// point i is stored as "MapSelected" = i; the next load of a scene with a city map turns it
// into a city number (0 -> 1, 1 -> 3, 2 -> 0, 3 -> 2) for PlayManager::CitySelected, so the
// start place changes at the next scene load. Cities are never locked.
//
// What a scene file binds: Selected, UnSelected (pictures), MapPoint (the four point images);
// each point's button calls SelectPoint with its number.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace eng {
template <class T>
class TypeBuilder;
class Image;
}  // namespace eng

namespace game {

class MapSelection : public eng::Behaviour {
    ENG_COMPONENT(MapSelection)

public:
    eng::Sprite Selected;
    eng::Sprite UnSelected;
    std::vector<eng::Ref<eng::Image>> MapPoint;  // one per map point 0..3
    int MapSelected = 2;                         // the chosen map point

    // The city number of map point `point`, or -1 for a value outside 0..3.
    static int CityOfMapPoint(int point);

    void Start() override;

    // Reads the stored choice, shows it, and selects its city's start place.
    void GameStart();
    void ResetSelectPoint();
    void SelectPoint(int Num);

    static void Reflect(eng::TypeBuilder<MapSelection>& t);

private:
    void ShowAllUnselected();
    void ShowPoint(int point, const eng::Sprite& picture);
};

}  // namespace game
