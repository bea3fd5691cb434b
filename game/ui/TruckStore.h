#pragma once
// TruckStore: the truck store page of the garage menu. Each row shows a truck's name, its
// list price or "OWNED", and one button: BUY for a truck not owned (too little money opens the
// hub's no-money notice), SELECT for an owned one, SELECTED on the truck the player drives.
// Prices and money come from the hub (PlayManager), re-read every frame while the page is up.
//
// Keyboard and pad: Up / Down (W / S, the pad's d-pad) move the row cursor, Return (the pad's
// South button) presses the cursor row's button. A mouse or a touch presses a row's button.
//
// What a scene file binds: rows (one object a truck, each made from prefabs/ui/menu/
// StoreRow.json: Name, Price, the Action button, Cursor), moneyText. Action: RowAction(row).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
class Text;
}  // namespace eng

namespace game {

class TruckStore : public eng::Behaviour {
    ENG_COMPONENT(TruckStore)

public:
    std::vector<eng::Ref<eng::GameObject>> rows;
    eng::Ref<eng::Text> moneyText;  // optional: the money balance
    int cursor = 0;

    void Update() override;
    void LateUpdate() override;

    // Buys the row's truck when it is not owned (and selects it once bought); selects it when it is.
    void RowAction(int row);
    void Refresh();

    static void Reflect(eng::TypeBuilder<TruckStore>& t);

private:
    void ReadKeys();
    bool noticeWasUp_ = false;  // the no-money notice was up at the end of the last frame
};

}  // namespace game
