/*
 * Asks for the loading scene directly from start, without a fade.
 */
#include "menus/StartSplash.h"

#include "engine/Engine.h"
#include "game/SceneNames.h"

void StartSplash::start() { engine().loadScene(scenes::kLoading); }
