#include "platform/SdlAudio.h"

#include <SDL.h>
#if LINKLIGHT_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

#include "engine/Log.h"
#include "platform/MixerLibrary.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/SoundRest.h"
#endif

namespace platform {

namespace {

struct SdlClip : engine::AudioClip {
    std::string file;
    Mix_Chunk* chunk = nullptr;  // none while the device is silent
    const MixerLibrary* mix = nullptr;  // the library that made it
    Mix_Music* music = nullptr;  // a long Ogg Vorbis clip, decoded as it plays instead
    ~SdlClip() override {
        if (chunk) mix->freeChunk(chunk);
        if (music) mix->freeMusic(music);
    }
};

// A clip this long (the music) would hold up the first frame while it is read whole and converted for the
// device (tens of milliseconds for the desktop's WAV, a good part of a second to decode the browser's Ogg
// Vorbis): it is streamed, read as it plays, on SDL_mixer's one music channel, which a second streamed clip
// would take over. The effects stay decoded in memory, ready at once: the longest, the win's, is about 100 KB
// of WAV, and a few seconds of either kind stay under these sizes.
constexpr std::uintmax_t kStreamedOggBytes = 64 * 1024;
constexpr std::uintmax_t kStreamedWavBytes = 1024 * 1024;

bool streamed(const std::string& file) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    const std::filesystem::path extension = std::filesystem::path(file).extension();
    if (error) return false;
    return (extension == ".ogg" && bytes >= kStreamedOggBytes) || (extension == ".wav" && bytes >= kStreamedWavBytes);
}

// The device's buffer in sample frames, what a tap's sound may wait behind: 23 ms at 44.1 kHz on the desktop.
// In the browser SDL fills it on the page's one thread, woken by a script processor once a buffer, which
// plays it one buffer later: 2048 frames wake the page 23 times a second, not 47, and a tap's sound waits
// at most two buffers, 85 ms at the browser's usual 48 kHz (93 ms at 44.1 kHz).
#ifdef __EMSCRIPTEN__
constexpr int kBufferFrames = 2048;
#else
constexpr int kBufferFrames = 1024;
#endif

// A sound has started: in the browser, sound that rested runs again (platform/web/SoundRest.h).
void started() {
#ifdef __EMSCRIPTEN__
    web::soundStarts();
#endif
}

int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

#if LINKLIGHT_HAVE_ALSA
namespace {
// ALSA's library prints its own lines to stderr ("cannot find card '0'", ...) while SDL looks for a device;
// the player can do nothing with them, and the game says in one line of its own what it falls back to.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
}  // namespace
#endif

void silenceSoundLibraries() {
#if LINKLIGHT_HAVE_ALSA
    snd_lib_error_set_handler(quietAlsa);
#endif
}

SdlAudio::SdlAudio() {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystem_) {
        engine::log::write(std::string("audio: cannot start audio (") + SDL_GetError() + "); playing silently");
        return;
    }
    std::string error;
    mix_ = mixerLibrary(&error);
    if (!mix_) {
        engine::log::write("audio: " + error + "; playing silently");
        return;
    }
    if (mix_->openAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        engine::log::write(std::string("audio: cannot open the sound device (") + SDL_GetError() + "); playing silently");
        return;
    }
    open_ = true;
    mix_->allocateChannels(kChannels);
#ifdef __EMSCRIPTEN__
    web::soundOpened();
#endif
}

SdlAudio::~SdlAudio() {
    if (open_) {
        mix_->haltMusic();
        mix_->haltChannel(-1);
        mix_->closeAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<engine::AudioClip> SdlAudio::loadClip(const std::string& file) {
    auto clip = std::make_shared<SdlClip>();
    clip->file = file;
    if (!open_) {
        // Silent, but a missing file is still reported as missing.
        SDL_RWops* probe = SDL_RWFromFile(file.c_str(), "rb");
        if (!probe) {
            engine::log::write("audio: cannot load clip " + file + ": " + SDL_GetError());
            return nullptr;
        }
        SDL_RWclose(probe);
        return clip;
    }
    clip->mix = mix_;
    if (streamed(file)) {
        clip->music = mix_->loadMusic(file.c_str());
        if (!clip->music) {
            engine::log::write("audio: cannot load clip " + file + ": " + SDL_GetError());
            return nullptr;
        }
        clip->lengthSeconds = static_cast<float>(std::max(0.0, mix_->musicDuration(clip->music)));
        return clip;
    }
    clip->chunk = mix_->loadWavRw(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (!clip->chunk) {
        engine::log::write("audio: cannot load clip " + file + ": " + SDL_GetError());
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (mix_->querySpec(&frequency, &format, &channels) != 0 && frequency > 0 && channels > 0) {
        const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
        clip->lengthSeconds = static_cast<float>(clip->chunk->alen) / static_cast<float>(bytesPerFrame * frequency);
    }
    return clip;
}

int SdlAudio::play(const engine::AudioClip& clip, bool loop, float volume) {
    const auto* ours = dynamic_cast<const SdlClip*>(&clip);
    if (!open_ || !ours || (!ours->chunk && !ours->music)) return -1;
    if (ours->music) {
        // The one music channel: a streamed clip started replaces the one playing.
        mix_->volumeMusic(mixVolume(volume));
        if (mix_->playMusic(ours->music, loop ? -1 : 1) < 0) {
            engine::log::write("audio: cannot play " + ours->file + ": " + SDL_GetError());
            return -1;
        }
        started();
        return nextVoice(kMusicChannel);
    }
    // The volume is set before the start so the first samples are not heard at the old level.
    const int channel = mix_->groupAvailable(-1);
    if (channel < 0 || channel >= kChannels) {
        engine::log::write("audio: all " + std::to_string(kChannels) + " channels are busy; " + ours->file + " is not played");
        return -1;
    }
    mix_->volume(channel, mixVolume(volume));
    if (mix_->playChannelTimed(channel, ours->chunk, loop ? -1 : 0, -1) < 0) {
        engine::log::write("audio: cannot play " + ours->file + ": " + SDL_GetError());
        return -1;
    }
    started();
    return nextVoice(channel);
}

int SdlAudio::nextVoice(int channel) {
    int& generation = generation_[static_cast<std::size_t>(channel)];
    generation = generation == INT_MAX / kVoiceSlots ? 1 : generation + 1;
    return generation * kVoiceSlots + channel;
}

int SdlAudio::channelOf(int voice) const {
    if (!open_ || voice < 0) return -1;
    const int channel = voice % kVoiceSlots;
    return generation_[static_cast<std::size_t>(channel)] == voice / kVoiceSlots ? channel : -1;
}

void SdlAudio::stop(int voice) {
    const int channel = channelOf(voice);
    if (channel == kMusicChannel) mix_->haltMusic();
    else if (channel >= 0) mix_->haltChannel(channel);
}

bool SdlAudio::isPlaying(int voice) const {
    const int channel = channelOf(voice);
    if (channel == kMusicChannel) return mix_->playingMusic() != 0;
    return channel >= 0 && mix_->playing(channel) != 0;
}

void SdlAudio::setVolume(int voice, float volume) {
    const int channel = channelOf(voice);
    if (channel == kMusicChannel) mix_->volumeMusic(mixVolume(volume));
    else if (channel >= 0) mix_->volume(channel, mixVolume(volume));
}

}  // namespace platform
