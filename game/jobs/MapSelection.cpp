/*
 * Keeps the chosen map point in the preferences, marks it on the map and passes its city to the
 * PlayManager at scene start. Start runs GameStart, which shows the stored point or, in the
 * kScenePlayOne scene, leaves every point unselected. SelectPoint stores and marks a new choice
 * without telling the PlayManager, so GameStart is what puts it into effect.
 */
#include "game/jobs/MapSelection.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "game/core/PlayManager.h"
#include "game/ui/TweenGroup.h"

namespace game {

namespace {
constexpr const char* kMapSelectedKey = "MapSelected";
constexpr int kDefaultMapPoint = 2;
}  // namespace

int MapSelection::CityOfMapPoint(int point) {
    static constexpr int kCityByPoint[] = {1, 3, 0, 2};
    // The range test comes before the table is read; the default point 2, for example, gives city
    // 0.
    return point >= 0 && point < 4 ? kCityByPoint[point] : -1;
}

void MapSelection::Start() {
    try {
        GameStart();
    } catch (const std::exception& e) {
        // The selection stays partly applied; the scene runs on.
        eng::Log::Warning(eng::Str("MapSelection start stopped early: ", e.what()));
    }
}

void MapSelection::GameStart() {
    if (!InScene(kScenePlayOne)) {
        if (eng::Prefs::HasKey(kMapSelectedKey)) {
            MapSelected = eng::Prefs::GetInt(kMapSelectedKey);
        } else {
            MapSelected = kDefaultMapPoint;
            // The default is stored as well, because the city is looked up below from the
            // preference and not from MapSelected.
            eng::Prefs::SetInt(kMapSelectedKey, kDefaultMapPoint);
        }
        ShowPoint(MapSelected, Selected);
    } else {
        ShowAllUnselected();
    }
    const int city = CityOfMapPoint(eng::Prefs::GetInt(kMapSelectedKey));
    // A point outside the table gives -1 and selects no city, as does a scene without a
    // PlayManager.
    if (city >= 0 && PlayManager::instance) PlayManager::instance->CitySelected(city);
}

void MapSelection::ResetSelectPoint() {
    if (InScene(kScenePlayOne)) ShowAllUnselected();
}

void MapSelection::SelectPoint(int Num) {
    // All points are reset first, so the one chosen earlier does not stay marked beside the new
    // one.
    ShowAllUnselected();
    eng::Prefs::SetInt(kMapSelectedKey, Num);
    MapSelected = Num;
    ShowPoint(Num, Selected);
    // ShowPoint has its own range check but reports nothing back, so the index is tested again
    // before the image is used.
    if (InScene(kScenePlayOne) && Num >= 0 && static_cast<size_t>(Num) < MapPoint.size())
        MapPoint[static_cast<size_t>(Num)]->SetEnabled(true);
}

void MapSelection::ShowAllUnselected() {
    for (const eng::Ref<eng::Image>& point : MapPoint)
        point->sprite = UnSelected;
}

void MapSelection::ShowPoint(int point, const eng::Sprite& picture) {
    // The negative test must come first: cast to size_t, -1 would become a huge number. The limit
    // is the number of bound images, which can differ from the four points of the city table.
    if (point < 0 || static_cast<size_t>(point) >= MapPoint.size()) {
        eng::Log::Warning(eng::Str("MapSelection: no map point ", point, " among the ",
                                   MapPoint.size(), " of MapPoint"));
        return;
    }
    MapPoint[static_cast<size_t>(point)]->sprite = picture;
}

void MapSelection::Reflect(eng::TypeBuilder<MapSelection>& t) {
    t.Field("Selected", &MapSelection::Selected)
        .Field("UnSelected", &MapSelection::UnSelected)
        .Field("MapPoint", &MapSelection::MapPoint)
        .Field("MapSelected", &MapSelection::MapSelected)
        .Action("GameStart", &MapSelection::GameStart)
        .Action("ResetSelectPoint", &MapSelection::ResetSelectPoint)
        .Action("SelectPoint", &MapSelection::SelectPoint);
}

}  // namespace game
