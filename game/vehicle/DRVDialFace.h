#pragma once
// DRVDialFace: one face of the driving screen's round dials (a child of the DRVDashboard's
// object, bound there as its speedDial or rpmDial). It paints the dashboard's scale, numbers
// and needle for that face in the UI's drawing order: over the face's picture, under its cap
// and under every page or card opened above the dashboard.

#include "engine/ui/UIPainter.h"

namespace game {

class DRVDialFace : public eng::UIPainter {
    ENG_COMPONENT(DRVDialFace)

public:
    void Paint(const eng::UIPaint& paint) override;
};

}  // namespace game
