#pragma once
// Sound in the browser rests while nothing plays. A running audio context keeps SDL's script processor waking
// the page 23 times a second, and the browser's audio service busy, for silence (where the player has turned
// the music off). While it runs, the page asks the game once a second whether the mixer has anything to play
// (pre.js), and suspends it after two such seconds with nothing; a sound that starts resumes it.
namespace platform::web {

// The mixer's device is open: the page starts watching its audio context.
void soundOpened();
// A sound starts: a context the page suspended for rest runs again.
void soundStarts();

}  // namespace platform::web
