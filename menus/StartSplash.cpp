#include "menus/StartSplash.h"

#include "engine/Engine.h"
#include "menus/SceneNames.h"

void StartSplash::start() { engine().loadScene(scenes::kLoading); }
