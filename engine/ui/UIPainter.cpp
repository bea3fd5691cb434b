/*
 * Keeps one list of enabled painters: enabling appends, disabling removes, and UISystem searches
 * it by object while laying out its nodes.
 */
#include "engine/ui/UIPainter.h"

#include <algorithm>

namespace eng {

namespace {
std::vector<UIPainter*>& EnabledList() {
    static std::vector<UIPainter*> painters;
    return painters;
}
}  // namespace

void UIPainter::OnEnable() {
    EnabledList().push_back(this);
}

void UIPainter::OnDisable() {
    std::erase(EnabledList(), this);
}

const std::vector<UIPainter*>& UIPainter::Enabled() {
    return EnabledList();
}

}  // namespace eng
