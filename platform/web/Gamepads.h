#pragma once
// Gamepads in the browser. The browser polls its gamepads 60 times a second for as long as a page listens
// for them, which SDL's joystick does from its start: a page standing still paid 2% of a core for that in
// the browser's own process. So the page looks out for a pad itself, sparingly (pre.js), and SDL's joystick
// starts only once the page has seen one; from then on SDL reads the pads as on the desktop.
namespace platform::web {

// Starts SDL's game controllers once the page has seen a gamepad (at most once; a failure is logged). The
// pads found then arrive as SDL's controller-added events.
void startPadsOnceSeen();

}  // namespace platform::web
