#include "platform/MixerLibrary.h"

namespace platform {

#ifdef __EMSCRIPTEN__

const MixerLibrary* mixerLibrary(std::string*) {
    static const MixerLibrary linked{Mix_OpenAudio, Mix_CloseAudio,  Mix_AllocateChannels, Mix_QuerySpec,
                                     Mix_LoadWAV_RW, Mix_FreeChunk,  Mix_GroupAvailable,   Mix_Volume,
                                     Mix_PlayChannelTimed, Mix_HaltChannel, Mix_Playing,
                                     Mix_LoadMUS,   Mix_FreeMusic,  Mix_MusicDuration,    Mix_PlayMusic,
                                     Mix_VolumeMusic, Mix_HaltMusic, Mix_PlayingMusic};
    return &linked;
}

MixerLoadAhead::MixerLoadAhead() = default;
MixerLoadAhead::~MixerLoadAhead() = default;

#else

namespace {

constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0";

template <class Function>
bool take(void* library, const char* name, Function*& into, std::string* missing) {
    into = reinterpret_cast<Function*>(SDL_LoadFunction(library, name));
    if (!into && missing->empty()) *missing = name;
    return into != nullptr;
}

struct Loaded {
    MixerLibrary calls{};
    std::string error;  // empty: loaded
};

Loaded load() {
    Loaded out;
    void* library = SDL_LoadObject(kLibraryFile);
    if (!library) {
        out.error = std::string("cannot load ") + kLibraryFile + " (" + SDL_GetError() + ")";
        return out;
    }
    MixerLibrary& c = out.calls;
    std::string missing;
    take(library, "Mix_OpenAudio", c.openAudio, &missing);
    take(library, "Mix_CloseAudio", c.closeAudio, &missing);
    take(library, "Mix_AllocateChannels", c.allocateChannels, &missing);
    take(library, "Mix_QuerySpec", c.querySpec, &missing);
    take(library, "Mix_LoadWAV_RW", c.loadWavRw, &missing);
    take(library, "Mix_FreeChunk", c.freeChunk, &missing);
    take(library, "Mix_GroupAvailable", c.groupAvailable, &missing);
    take(library, "Mix_Volume", c.volume, &missing);
    take(library, "Mix_PlayChannelTimed", c.playChannelTimed, &missing);
    take(library, "Mix_HaltChannel", c.haltChannel, &missing);
    take(library, "Mix_Playing", c.playing, &missing);
    take(library, "Mix_LoadMUS", c.loadMusic, &missing);
    take(library, "Mix_FreeMusic", c.freeMusic, &missing);
    take(library, "Mix_MusicDuration", c.musicDuration, &missing);
    take(library, "Mix_PlayMusic", c.playMusic, &missing);
    take(library, "Mix_VolumeMusic", c.volumeMusic, &missing);
    take(library, "Mix_HaltMusic", c.haltMusic, &missing);
    take(library, "Mix_PlayingMusic", c.playingMusic, &missing);
    // Kept loaded for the rest of the run: its chunks and its sound thread live as long as the game.
    if (!missing.empty()) out.error = std::string(kLibraryFile) + " has no " + missing;
    return out;
}

}  // namespace

const MixerLibrary* mixerLibrary(std::string* error) {
    static const Loaded loaded = load();
    if (!loaded.error.empty()) {
        *error = loaded.error;
        return nullptr;
    }
    return &loaded.calls;
}

// The library is loaded once, by whichever call comes first (a static's start is guarded), so the thread and a
// call from the game never load it twice; a failure is told by the game's own call.
MixerLoadAhead::MixerLoadAhead() : loading_([] {
    std::string error;
    mixerLibrary(&error);
}) {}

MixerLoadAhead::~MixerLoadAhead() {
    if (loading_.joinable()) loading_.join();
}

#endif

}  // namespace platform
