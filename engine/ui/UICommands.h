#pragma once
// The console's UI commands. Each returns its one answer line and whether the line was good
// (a bad line makes the script fail; its line then says what was wrong):
//   press PATH          -> "pressed", or "ignored" when the button is inactive or not interactable
//   hold PATH SECONDS   -> "held", after running frames for SECONDS while the control is held
//   click X Y           -> "clicked": a tap at that pixel (from the top left) in the next
//                          frame, for buttons, sliders and the GUI's buttons alike

#include <functional>
#include <string>
#include <string_view>

namespace eng {

class UISystem;

struct CommandAnswer {
    bool ok = true;
    std::string line;
};

CommandAnswer PressCommand(UISystem& ui, std::string_view arguments);
// `runSeconds` runs the world's frames for that much frame time (the console's `seconds`); a
// time past `longestSeconds` is a bad line, refused before anything is held.
CommandAnswer HoldCommand(UISystem& ui, std::string_view arguments, double longestSeconds,
                          const std::function<void(float)>& runSeconds);
CommandAnswer ClickCommand(UISystem& ui, std::string_view arguments);

}  // namespace eng
