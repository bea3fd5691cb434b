#pragma once
// The few platform calls the game makes outside the engine: opening an address with the
// system's opener, and asking the application to quit.
//
// OpenAddress hands the address to `xdg-open` as a single argument of a spawned process —
// never through a shell — so nothing in it is interpreted. Tests install their own opener.

#include <functional>
#include <string>

namespace game {

using AddressOpener = std::function<bool(const std::string& address)>;

// Opens `address` (http or https only); false, with a log line, when it was not started.
bool OpenAddress(const std::string& address);
// Replaces the opener (tests); nullptr restores the system's one.
void SetAddressOpener(AddressOpener opener);

// Asks the application to quit at the end of the frame (through the input system, which the
// main loop polls). QuitRequested tells whether it was asked.
void RequestQuit();
bool QuitRequested();
void ClearQuitRequest();

}  // namespace game
