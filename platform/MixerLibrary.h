#pragma once
// The SDL2_mixer calls the game makes, reached through one table. On the desktop the library, and the dozens it
// brings with it (module, MIDI and codec players, whose own start-up fills tables of their own), is loaded only
// when sound starts: a headless run, which plays no sound, never pays for it. In the browser the table holds the
// library linked into the game.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace platform {

struct MixerLibrary {
    int (*openAudio)(int frequency, Uint16 format, int channels, int chunkSize);
    void (*closeAudio)();
    int (*allocateChannels)(int count);
    int (*querySpec)(int* frequency, Uint16* format, int* channels);
    Mix_Chunk* (*loadWavRw)(SDL_RWops* source, int freeSource);
    void (*freeChunk)(Mix_Chunk* chunk);
    int (*groupChannels)(int from, int to, int tag);
    int (*groupAvailable)(int tag);
    int (*volume)(int channel, int volume);
    int (*playChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
    int (*haltChannel)(int channel);
    int (*playing)(int channel);
    // The one music channel, which decodes a long clip as it plays.
    Mix_Music* (*loadMusic)(const char* file);
    void (*freeMusic)(Mix_Music* music);
    double (*musicDuration)(Mix_Music* music);
    int (*playMusic)(Mix_Music* music, int loops);
    int (*volumeMusic)(int volume);
    int (*haltMusic)();
    int (*playingMusic)();
};

// The library, loaded at the first call; none, with *error saying why, when it cannot be loaded (a later call
// gives the same answer).
const MixerLibrary* mixerLibrary(std::string* error);

}  // namespace platform
