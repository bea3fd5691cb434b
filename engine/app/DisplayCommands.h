#pragma once
// The console commands of input and the renderer:
//
//   key NAME [down|up|tap]   change a key for the next frame (tap: held for one frame)
//   screenshot FILE          write the last drawn frame as a PNG (needs a window)
//
// Both act on the installed systems (Input::Current, Renderer::Current).

namespace eng {

void AddDisplayCommands();

}  // namespace eng
