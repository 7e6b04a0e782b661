#pragma once
// Saved progress in the browser. The page keeps the folder prefs.db lives in (/prefs) on emscripten's IDBFS:
// it is filled from the browser's IndexedDB before the game starts, and copied back after every committed
// write, so a reload or a closed tab finds the progress of the last write that was copied.
namespace platform::web {

// Where the page mounts the lasting storage; the game's --data-dir on the web.
inline constexpr const char* kSaveFolder = "/prefs";

// Whether the saves outlast the page: false where the browser gave the page no storage, or the saves kept
// there could not be read (the game then plays on a fresh start in memory, and copies nothing back).
bool savesLast();

// Copies the save folder to IndexedDB. A copy asked for while one is running follows it, so the last
// write is always copied.
void keepSaves();

}  // namespace platform::web
