/*
 * Expands the scene table into one registerScene call for each name and builder.
 */
#include "scenes/SceneTable.h"

namespace scenes {

void registerAll(engine::Engine& engine) {
#define LINKLIGHT_REGISTER_SCENE(name, builder) engine.registerScene(name, builder);
    LINKLIGHT_SCENES(LINKLIGHT_REGISTER_SCENE)
#undef LINKLIGHT_REGISTER_SCENE
}

}  // namespace scenes
