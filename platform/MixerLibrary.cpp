/*
 * Hands out one shared table of SDL2_mixer calls. The browser build takes the addresses of the
 * linked functions; the desktop build loads the library at the first call, looks up each function
 * by name and keeps the outcome, so a failure is not tried again.
 */
#include "platform/MixerLibrary.h"

#include "platform/LibraryLoading.h"

namespace platform {

#ifdef __EMSCRIPTEN__

const MixerLibrary* mixerLibrary(std::string*) {
    // Filled by position, in the order of MixerLibrary's fields. Some share a signature, such as
    // haltMusic and playingMusic, so swapping those two would still compile.
    static const MixerLibrary linked{Mix_OpenAudio, Mix_CloseAudio,  Mix_AllocateChannels, Mix_QuerySpec,
                                     Mix_LoadWAV_RW, Mix_FreeChunk,  Mix_GroupChannels, Mix_GroupAvailable,   Mix_Volume,
                                     Mix_PlayChannelTimed, Mix_HaltChannel, Mix_Playing,
                                     Mix_LoadMUS,   Mix_FreeMusic,  Mix_MusicDuration,    Mix_PlayMusic,
                                     Mix_VolumeMusic, Mix_HaltMusic, Mix_PlayingMusic};
    return &linked;
}

#else

const MixerLibrary* mixerLibrary(std::string* error) {
    const auto fill = [](void* library, MixerLibrary& c, std::string* missing) {
        // Nothing checks the name against the field: the text is looked up at run time and the
        // address cast to the field's type.
        takeFunction(library, "Mix_OpenAudio", c.openAudio, missing);
        takeFunction(library, "Mix_CloseAudio", c.closeAudio, missing);
        takeFunction(library, "Mix_AllocateChannels", c.allocateChannels, missing);
        takeFunction(library, "Mix_QuerySpec", c.querySpec, missing);
        takeFunction(library, "Mix_LoadWAV_RW", c.loadWavRw, missing);
        takeFunction(library, "Mix_FreeChunk", c.freeChunk, missing);
        takeFunction(library, "Mix_GroupChannels", c.groupChannels, missing);
        takeFunction(library, "Mix_GroupAvailable", c.groupAvailable, missing);
        takeFunction(library, "Mix_Volume", c.volume, missing);
        takeFunction(library, "Mix_PlayChannelTimed", c.playChannelTimed, missing);
        takeFunction(library, "Mix_HaltChannel", c.haltChannel, missing);
        takeFunction(library, "Mix_Playing", c.playing, missing);
        takeFunction(library, "Mix_LoadMUS", c.loadMusic, missing);
        takeFunction(library, "Mix_FreeMusic", c.freeMusic, missing);
        takeFunction(library, "Mix_MusicDuration", c.musicDuration, missing);
        takeFunction(library, "Mix_PlayMusic", c.playMusic, missing);
        takeFunction(library, "Mix_VolumeMusic", c.volumeMusic, missing);
        takeFunction(library, "Mix_HaltMusic", c.haltMusic, missing);
        takeFunction(library, "Mix_PlayingMusic", c.playingMusic, missing);
    };
    // One missing name refuses the whole table: without Mix_MusicDuration the result is null and
    // *error names it, even if the other 18 calls were found. On such a failure error must point
    // to a string.
    static const auto loaded = loadLibrary<MixerLibrary>("libSDL2_mixer-2.0.so.0", fill);
    return loaded.table(error);
}

#endif

}  // namespace platform
