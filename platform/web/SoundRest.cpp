#include "platform/web/SoundRest.h"

#include <emscripten.h>

#include "platform/MixerLibrary.h"

// The page's question (pre.js): 1 while the mixer plays no effect and no music.
extern "C" EMSCRIPTEN_KEEPALIVE int linklight_sound_idle() {
    const platform::MixerLibrary* mix = platform::mixerLibrary(nullptr);
    return mix && mix->playing(-1) == 0 && mix->playingMusic() == 0 ? 1 : 0;
}

namespace platform::web {

void soundOpened() {
    EM_ASM({ Module.linklightSoundOpened(); });
}

void soundStarts() {
    EM_ASM({ Module.linklightSoundStarts(); });
}

}  // namespace platform::web
