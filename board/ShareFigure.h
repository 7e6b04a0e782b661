#pragma once
// Share: the code of the figure on the board goes to the clipboard (in a browser, the link to the page that
// opens it), and a notice in the player's language says so. A clipboard that refuses it leaves the code in the
// notice, to be written down.
#include "engine/Engine.h"
#include "game/LevelReader.h"

void shareFigure(engine::Engine& e, const LevelData& level);
