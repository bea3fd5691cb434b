/*
 * Shows the local achievements as an overlay list with the day each was unlocked and a count in
 * the header. Create builds the frame without rows; Show makes the panel visible and calls
 * Refresh, which adds the rows the catalogue needs and fills them in. Rows are kept and reused the
 * next time. Show and Close take and give back the back key as a pair, with `showing` guarding
 * both.
 */
#include "engine/services/AchievementsScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/LocalAchievements.h"
#include "engine/services/ScreenParts.h"
#include "engine/ui/Image.h"

namespace eng {

namespace {

// Above the game's canvases, below an ad's.
constexpr int kSortingOrder = 9000;
constexpr float kRowHeight = 46.0f;
constexpr float kRowsTop = -86.0f;  // the first row's centre: clear of the header, as rows are of each other

const Color kGold{0.95f, 0.63f, 0.03f, 1.0f};
const Color kLockedGrey{0.3f, 0.34f, 0.4f, 1.0f};
const Color kLockedBadge{0.32f, 0.36f, 0.42f, 0.9f};
const Color kDimText{0.6f, 0.68f, 0.78f, 1.0f};

}  // namespace

AchievementsScreen* AchievementsScreen::Create() {
    // The component has to be on the root object first, because Build hangs the panel below its
    // gameObject().
    auto* screen = OverlayRoot("AchievementsScreen", kSortingOrder)->AddComponent<AchievementsScreen>();
    screen->Build();
    return screen;
}

void AchievementsScreen::Build() {
    GameObject* root = gameObject();
    const OverlayShell shell = BuildOverlayShell(root, 0.9f, {940, 660}, 60);
    panel_ = shell.panel;
    Label(Child(shell.header, "Title", {{0, 0}, {1, 1}, {24, 0}, {-48, 0}}), "ACHIEVEMENTS", 28,
          Color::Black(), TextAnchor::MiddleLeft);
    summary_ = Label(Child(shell.header, "Summary", {{0, 0}, {1, 1}, {-24, 0}, {-48, 0}}), "", 22,
                     Color::Black(), TextAnchor::MiddleRight);
    rows_ = Child(shell.card, "Rows", kWholeScreen);
    // The button finds its target by text: the component's name and the action "Close" must match
    // what Reflect registers.
    ActionButton(shell.card, "Close", {{0.5f, 0}, {0.5f, 0}, {0, 40}, {260, 52}}, Color{0.18f, 0.52f, 0.87f, 1.0f},
                 UIAction{root, "AchievementsScreen", "Close", ""}, "CLOSE", 22);
}

void AchievementsScreen::AddRow() {
    // Rows hang from the top edge by their centres, going down: with two rows present the third is
    // at -86 - 2 * 46 = -178. Each is 42 high, which leaves a gap of 4.
    const float top = kRowsTop - kRowHeight * static_cast<float>(rowParts_.size());
    const std::string name = "Row" + std::to_string(rowParts_.size());
    GameObject* row =
        Child(rows_.get(), name.c_str(), {{0, 1}, {1, 1}, {0, top}, {-48, kRowHeight - 4}});
    Fill(row, Color{0.09f, 0.12f, 0.17f, 1.0f});
    Row parts;
    parts.object = row;
    GameObject* badge = Child(row, "Badge", {{0, 0.5f}, {0, 0.5f}, {26, 0}, {40, 40}});
    parts.badge = Fill(badge, kLockedGrey);
    parts.mark = Label(Child(badge, "Mark", kWholeScreen), "", 18, Color::Black());
    parts.title = Label(Child(row, "Title", {{0, 1}, {0.7f, 1}, {30, -12}, {-60, 22}}), "", 19,
                        Color::White(), TextAnchor::MiddleLeft);
    parts.description = Label(Child(row, "Description", {{0, 0}, {0.7f, 0}, {30, 10}, {-60, 18}}),
                              "", 14, kDimText, TextAnchor::MiddleLeft);
    // Takes the right 30% of the row; title and description end at the same 0.7 mark, so the texts
    // stay apart.
    parts.status = Label(Child(row, "Status", {{0.7f, 0}, {1, 1}, {-16, 0}, {-32, 0}}), "", 17,
                         kDimText, TextAnchor::MiddleRight);
    rowParts_.push_back(parts);
}

// Calling this while already open takes the key no second time, but still refreshes the list.
void AchievementsScreen::Show() {
    // The service's own screen takes the back key, as an ad does: nothing under it goes back.
    if (!showing) Input::Current().TakeBackKey();
    showing = true;
    panel_->SetActive(true);
    Refresh();
}

void AchievementsScreen::Close() {
    // Gives the key back only if Show took it, so closing a closed screen leaves the count of
    // takes and returns even.
    if (showing) Input::Current().GiveBackKey();
    showing = false;
    panel_->SetActive(false);
}

// Polled each update while open: the overlay's confirm input or the pad's east button closes the
// screen, besides the button on the card.
void AchievementsScreen::Update() {
    if (!showing) return;
    if (OverlayConfirmDown() || Input::Current().GetPadButtonDown(PadButton::East)) Close();
}

void AchievementsScreen::Refresh() {
    // Rows are only ever added, one for each catalogue entry that has none yet.
    const auto& catalogue = LocalAchievements::Catalogue();
    while (rowParts_.size() < catalogue.size()) AddRow();
    // Counted afresh on each refresh, or reopening the screen would add the same unlocks again.
    unlocked = 0;
    for (size_t i = 0; i < rowParts_.size(); ++i) {
        Row& row = rowParts_[i];
        // Should the catalogue be shorter than before, the spare rows are hidden and not filled
        // in, since they have no entry to read.
        row.object->SetActive(i < catalogue.size());
        if (i >= catalogue.size()) continue;
        const LocalAchievements::Achievement& entry = catalogue[i];
        const std::optional<std::string> day = LocalAchievements::UnlockedOn(entry.id);
        if (day) ++unlocked;
        // A badge in colour once earned, dimmed while locked; without a picture, a plain mark.
        row.badge->sprite.path = entry.badge;
        if (entry.badge.empty()) {
            // Without a picture the badge is a plain coloured square: the third entry shows "3" on
            // gold once unlocked, "?" on grey before.
            row.badge->color = day ? kGold : kLockedGrey;
            row.mark->text = day ? std::to_string(i + 1) : "?";
        } else {
            row.badge->color = day ? Color::White() : kLockedBadge;
            // Cleared because a reused row may still hold a mark from an earlier refresh.
            row.mark->text = "";
        }
        row.title->text = entry.title;
        row.title->color = day ? Color::White() : kDimText;
        row.description->text = entry.description;
        // The day is read only when there is one; a locked entry has no value to dereference.
        row.status->text = day ? "UNLOCKED " + *day : "LOCKED";
        row.status->color = day ? kGold : kDimText;
    }
    // With 3 of 12 unlocked this reads "3 / 12 UNLOCKED".
    summary_->text = Str(unlocked, " / ", catalogue.size(), " UNLOCKED");
}

void AchievementsScreen::Reflect(TypeBuilder<AchievementsScreen>& t) {
    t.Field("showing", &AchievementsScreen::showing)
        .Field("unlocked", &AchievementsScreen::unlocked)
        .Action("Close", &AchievementsScreen::Close);
}

}  // namespace eng
