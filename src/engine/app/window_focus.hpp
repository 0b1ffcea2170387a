#pragma once

// The game's window came to the front or left it (minimised, another window took the
// focus): the sound stops or goes on, and screen::inFocus() tells the game, whose level
// pauses into its pause panel. The window's events and the input timeline's `window`
// lines both come here.

namespace greenlight {

void applyWindowFocus(bool inFocus);

}  // namespace greenlight
