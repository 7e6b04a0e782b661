#pragma once
// The SDL2_mixer calls the game makes, reached through one table. On the desktop the library, and the dozens it
// brings with it (module, MIDI and codec players, whose own start-up fills tables of their own), is loaded only
// when sound starts: a headless run, which plays no sound, never pays for it. In the browser the table holds the
// library linked into the game.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <thread>

namespace platform {

struct MixerLibrary {
    int (*openAudio)(int frequency, Uint16 format, int channels, int chunkSize);
    void (*closeAudio)();
    int (*allocateChannels)(int count);
    int (*querySpec)(int* frequency, Uint16* format, int* channels);
    Mix_Chunk* (*loadWavRw)(SDL_RWops* source, int freeSource);
    void (*freeChunk)(Mix_Chunk* chunk);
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

// Loads the library on a thread of its own from now on (its dozens of libraries take a good part of the
// start-up), so that the first mixerLibrary() call finds it loaded, or waits only for the rest; the thread is
// joined when this ends. Nothing in the browser, where it is linked in.
class MixerLoadAhead {
public:
    MixerLoadAhead();
    ~MixerLoadAhead();
    MixerLoadAhead(const MixerLoadAhead&) = delete;
    MixerLoadAhead& operator=(const MixerLoadAhead&) = delete;

private:
    std::thread loading_;
};

}  // namespace platform
