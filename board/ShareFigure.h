#pragma once
// Share: the code of a figure goes to the clipboard (in a browser, the link to the page that opens it), and a
// notice in the player's language says so. A clipboard that refuses it leaves the code in the notice, to be
// written down.
#include "engine/Engine.h"
#include "game/Figure.h"
#include "game/LevelReader.h"

// A figure without faults (figureFault empty); one with faults has no code, and only the log says so.
void shareFigure(engine::Engine& e, const Figure& figure);
// The figure of a level on the board.
void shareLevel(engine::Engine& e, const LevelData& level);
