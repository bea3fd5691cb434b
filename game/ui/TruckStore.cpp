/*
 * Keeps the store rows in step with the hub's money, prices and selected truck, and turns a key
 * press or a row button into a purchase or a selection. Each Update has the hub run its gold and
 * truck checks, then handles keys, then redraws the rows, so a key press shows in the same frame.
 * Both input paths end in RowAction, where a price of 0 means the truck is owned. LateUpdate
 * records whether the no-money notice is up for the next frame's key handling.
 */
#include "game/ui/TruckStore.h"

#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayManager.h"
#include "game/ui/TweenGroup.h"

namespace game {

namespace {

constexpr eng::Color kOwnedGreen{0.36f, 0.78f, 0.42f, 1.0f};
constexpr eng::Color kPriceGold{1.0f, 0.84f, 0.29f, 1.0f};
constexpr eng::Color kShortRed{0.93f, 0.36f, 0.33f, 1.0f};
constexpr eng::Color kBuyOrange{0.95f, 0.63f, 0.03f, 1.0f};
constexpr eng::Color kSelectBlue{0.18f, 0.52f, 0.87f, 1.0f};
constexpr eng::Color kSelectedGrey{0.25f, 0.3f, 0.36f, 1.0f};

// Null when the row lacks the child or the child lacks the component, which lets callers skip a
// missing part.
template <class T>
T* Part(eng::GameObject* row, const std::string& path) {
    eng::Transform* child = row->transform()->Find(path);
    return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

void SetText(eng::GameObject* row, const std::string& path, const std::string& text,
             eng::Color color) {
    if (auto* label = Part<eng::Text>(row, path)) {
        label->text = text;
        label->color = color;
    }
}

}  // namespace

void TruckStore::Update() {
    PlayManager* pm = PlayManager::instance.get();
    if (!pm) return;
    pm->GetGold();
    pm->CheckTruckPrefs(false);
    ReadKeys();
    Refresh();
}

void TruckStore::LateUpdate() {
    const PlayManager* pm = PlayManager::instance.get();
    noticeWasUp_ = pm && IsShown(pm->NoCoinPromptPanel);
}

void TruckStore::ReadKeys() {
    // The hub is dereferenced unchecked because Update has already returned when there is none.
    const PlayManager& pm = *PlayManager::instance;
    // The notice takes Return for itself, also in the frame it closes.
    if (noticeWasUp_ || IsShown(pm.NoCoinPromptPanel) || rows.empty()) return;
    const auto& pad = eng::Input::Current();
    const int last = static_cast<int>(rows.size()) - 1;
    if (eng::Input::GetKeyDown(eng::Key::Up) || eng::Input::GetKeyDown(eng::Key::W) ||
        pad.GetPadButtonDown(eng::PadButton::DPadUp))
        cursor = std::max(0, cursor - 1);
    if (eng::Input::GetKeyDown(eng::Key::Down) || eng::Input::GetKeyDown(eng::Key::S) ||
        pad.GetPadButtonDown(eng::PadButton::DPadDown))
        cursor = std::min(last, cursor + 1);
    // Also pulls in a cursor set by the scene or by RowAction; the empty list was ruled out above,
    // so `last` is at least 0 as clamp needs.
    cursor = std::clamp(cursor, 0, last);
    if (eng::Input::GetKeyDown(eng::Key::Return) || pad.GetPadButtonDown(eng::PadButton::South))
        RowAction(cursor);
}

void TruckStore::RowAction(int row) {
    PlayManager* pm = PlayManager::instance.get();
    if (!pm || row < 0 || row >= static_cast<int>(pm->TruckPrice.size()) ||
        row >= static_cast<int>(pm->playerTruck.size()))
        return;
    cursor = row;
    const size_t truck = static_cast<size_t>(row);
    // With truck 0 selected and row 3 pressed, CurrentTruck is 3 only during BuyTruck and then 0
    // again; a price that is still not 0 means no sale, so truck 0 stays selected.
    if (pm->TruckPrice[truck] != 0) {
        // BuyTruck buys the selected truck; the selection moves only once the truck is owned.
        const int selected = pm->CurrentTruck;
        pm->CurrentTruck = row;
        pm->BuyTruck();
        pm->CurrentTruck = selected;
        if (pm->TruckPrice[truck] != 0) return;
    }
    pm->CurrentTruck = row;
    pm->CurrentSelectTruck();
    Refresh();
}

void TruckStore::Refresh() {
    const PlayManager* pm = PlayManager::instance.get();
    if (!pm) return;
    if (eng::Text* money = moneyText.get()) money->text = "$ " + std::to_string(pm->Gold);
    for (size_t i = 0; i < rows.size(); ++i) {
        eng::GameObject* row = rows[i].get();
        if (!row) continue;
        const bool known = i < pm->TruckPrice.size();
        const int price = known ? pm->TruckPrice[i] : 0;
        const bool owned = price == 0;
        const bool selected = static_cast<int>(i) == pm->CurrentTruck;
        if (i < pm->TruckName.size()) SetText(row, "Name", pm->TruckName[i], eng::Color::White());
        const std::string listPrice = i < pm->TruckPriceString.size() ? pm->TruckPriceString[i]
                                                                       : std::to_string(price);
        // Money equal to the price counts as enough: with a price of 800, a balance of 799 shows
        // red and 800 shows gold.
        SetText(row, "Price", owned ? "OWNED" : listPrice,
                owned ? kOwnedGreen : (pm->Gold < price ? kShortRed : kPriceGold));
        SetText(row, "Action", selected ? "SELECTED" : (owned ? "SELECT" : "BUY"),
                owned ? eng::Color::White() : eng::Color{0.1f, 0.1f, 0.1f, 1.0f});
        // The Text, Image and Button of the action are looked up on the same "Action" child; being
        // selected wins over being owned in both look and wording.
        if (auto* look = Part<eng::Image>(row, "Action"))
            look->color = selected ? kSelectedGrey : (owned ? kSelectBlue : kBuyOrange);
        if (auto* button = Part<eng::Button>(row, "Action")) button->interactable = !selected;
        if (eng::Transform* mark = row->transform()->Find("Cursor"))
            mark->gameObject()->SetActive(static_cast<int>(i) == cursor);
    }
}

void TruckStore::Reflect(eng::TypeBuilder<TruckStore>& t) {
    t.Field("rows", &TruckStore::rows)
        .Field("moneyText", &TruckStore::moneyText)
        .Field("cursor", &TruckStore::cursor)
        .Action("RowAction", &TruckStore::RowAction)
        .Action("Refresh", &TruckStore::Refresh);
}

}  // namespace game
