#pragma once
// AchievementsScreen: the local achievements service's overlay (see LocalAchievements). It
// builds its own canvas above every other, on an object kept across scenes: a veil, a card
// listing each achievement of the catalogue with its badge, what earns it and the day it was
// unlocked (or "LOCKED"), and a close button (Return, Space or a gamepad's South or East
// button close it too). While it shows it takes the back key from the game.
//
//   AchievementsScreen/Panel/Card/Close      the close button
//   AchievementsScreen/Panel/Card/Rows/Row<i>/Status

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {

template <class T>
class TypeBuilder;
class GameObject;
class Text;
class Image;

class AchievementsScreen : public Behaviour {
    ENG_COMPONENT(AchievementsScreen)

public:
    bool showing = false;
    int unlocked = 0;  // how many the list showed unlocked when it was last opened

    static AchievementsScreen* Create();

    void Show();
    void Close();
    void Update() override;

    static void Reflect(TypeBuilder<AchievementsScreen>& t);

private:
    struct Row {
        Ref<GameObject> object;
        Ref<Image> badge;
        Ref<Text> mark, title, description, status;
    };
    void Build();
    void AddRow();
    void Refresh();

    Ref<GameObject> panel_;
    Ref<GameObject> rows_;
    Ref<Text> summary_;
    std::vector<Row> rowParts_;
};

}  // namespace eng
