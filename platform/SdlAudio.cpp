#include "platform/SdlAudio.h"

#include <SDL.h>
#if LINKLIGHT_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <utility>

#include "engine/Log.h"
#include "platform/LibraryLoading.h"
#include "platform/MixerLibrary.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/SoundRest.h"
#endif

namespace platform {

// A clip for the music channel. A long WAV (the desktop's music) is also read whole and converted for the
// device on a thread of its own, then played from memory: streamed from the file, it kept the sound thread
// reading and converting at every wake. Until then (or if that read fails) the stream is there to play.
struct LongClip {
    const MixerLibrary* mix = nullptr;
    Mix_Music* music = nullptr;  // decoded as it plays (the browser's Ogg Vorbis; the WAV's stand-in)
    Mix_Chunk* whole = nullptr;  // the WAV as the device plays it, once read
    bool read = false;           // the read has ended, `whole` or not; guarded by SdlAudio's music lock
    ~LongClip() {
        if (whole) mix->freeChunk(whole);
        if (music) mix->freeMusic(music);
    }
};

namespace {

struct SdlClip : engine::AudioClip {
    std::string file;
    Mix_Chunk* chunk = nullptr;  // none while the device is silent
    const MixerLibrary* mix = nullptr;  // the library that made it
    std::shared_ptr<LongClip> longClip;  // a long clip, on the music channel instead
    ~SdlClip() override {
        if (chunk) mix->freeChunk(chunk);
    }
};

// A clip this long (the music) would hold up the first frame while it is read whole and converted for the
// device (tens of milliseconds for the desktop's WAV, a good part of a second to decode the browser's Ogg
// Vorbis): it goes on the one music channel, which a second long clip would take over, the WAV read whole on
// a thread (LongClip) and the Ogg streamed, decoded as it plays. The effects are decoded as they load, ready
// at once: the longest, the win's, is about 100 KB of WAV, and a few seconds of either kind stay under these
// sizes.
constexpr std::uintmax_t kLongOggBytes = 64 * 1024;
constexpr std::uintmax_t kLongWavBytes = 1024 * 1024;

bool isLong(const std::string& file) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    const std::filesystem::path extension = std::filesystem::path(file).extension();
    if (error) return false;
    return (extension == ".ogg" && bytes >= kLongOggBytes) || (extension == ".wav" && bytes >= kLongWavBytes);
}

// The frames the mixer fills at each call, what a tap's sound may wait behind. On the desktop SDL's sound
// thread wakes once per buffer, and each wake costs the processor far more than mixing the music does: 2048 at
// 44.1 kHz halves the wakes of 1024 and keeps a tap's sound within 46 ms, still prompt for a puzzle's clicks.
// In the browser SDL fills it on the page's one thread, woken by a script processor once a buffer, which plays
// it one buffer later: 2048 frames wake the page 23 times a second, not 47, and a tap's sound waits at most two
// buffers, 85 ms at the browser's usual 48 kHz (93 ms at 44.1 kHz).
constexpr int kDeviceFrames = 2048;
#ifdef __EMSCRIPTEN__
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// The mixer's first channel plays the music read whole, so that it is mixed first, where SDL_mixer mixes its
// streamed music: sums that clip come out the same. The effects take the channels after it.
constexpr int kWholeMusicChannel = 0;
constexpr int kEffectTag = 1;
int mixerChannel(int effectChannel) { return effectChannel + 1; }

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
    if (mix_->openAudio(44100, MIX_DEFAULT_FORMAT, 2, kDeviceFrames) != 0) {
        engine::log::write(std::string("audio: cannot open the sound device (") + SDL_GetError() + "); playing silently");
        return;
    }
    open_ = true;
    mix_->allocateChannels(kChannels + 1);
    mix_->groupChannels(mixerChannel(0), mixerChannel(kChannels - 1), kEffectTag);
#ifdef __EMSCRIPTEN__
    web::soundOpened();
#endif
}

SdlAudio::~SdlAudio() {
    readers_.clear();  // a read under way ends first: it may start the music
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
    if (isLong(file)) {
        auto music = std::make_shared<LongClip>();
        music->mix = mix_;
        music->music = mix_->loadMusic(file.c_str());
        if (!music->music) {
            engine::log::write("audio: cannot load clip " + file + ": " + SDL_GetError());
            return nullptr;
        }
        clip->lengthSeconds = static_cast<float>(std::max(0.0, mix_->musicDuration(music->music)));
        clip->longClip = music;
        if (kThreads && std::filesystem::path(file).extension() == ".wav") {
            readers_.push_back(std::make_unique<LoadAhead>([this, music, file] { readWhole(music, file); }));
        } else {
            music->read = true;
        }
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

void SdlAudio::readWhole(const std::shared_ptr<LongClip>& music, const std::string& file) {
    Mix_Chunk* whole = mix_->loadWavRw(SDL_RWFromFile(file.c_str(), "rb"), 1);
    const std::lock_guard lock(musicLock_);
    music->whole = whole;
    music->read = true;
    if (waiting_ && waiting_->clip == music) {
        const Waiting start = *std::exchange(waiting_, std::nullopt);
        startMusic(start);
    }
}

bool SdlAudio::startMusic(const Waiting& start) {
    LongClip& music = *start.clip;
    if (music.whole) {
        mix_->volume(kWholeMusicChannel, start.volume);
        return mix_->playChannelTimed(kWholeMusicChannel, music.whole, start.loop ? -1 : 0, -1) >= 0;
    }
    mix_->volumeMusic(start.volume);
    return mix_->playMusic(music.music, start.loop ? -1 : 1) >= 0;
}

void SdlAudio::stopMusic() {
    waiting_.reset();
    mix_->haltMusic();
    mix_->haltChannel(kWholeMusicChannel);
}

int SdlAudio::play(const engine::AudioClip& clip, bool loop, float volume) {
    const auto* ours = dynamic_cast<const SdlClip*>(&clip);
    if (!open_ || !ours || (!ours->chunk && !ours->longClip)) return -1;
    if (ours->longClip) {
        // The one music channel: a long clip started replaces the one playing. One still being read starts
        // as its read ends, in a few hundredths of a second.
        const std::lock_guard lock(musicLock_);
        stopMusic();
        const Waiting start{ours->longClip, loop, mixVolume(volume)};
        if (!ours->longClip->read) {
            waiting_ = start;
        } else if (!startMusic(start)) {
            engine::log::write("audio: cannot play " + ours->file + ": " + SDL_GetError());
            return -1;
        }
        started();
        return nextVoice(kMusicChannel);
    }
    // The volume is set before the start so the first samples are not heard at the old level.
    const int channel = mix_->groupAvailable(kEffectTag) - mixerChannel(0);
    if (channel < 0 || channel >= kChannels) {
        engine::log::write("audio: all " + std::to_string(kChannels) + " channels are busy; " + ours->file + " is not played");
        return -1;
    }
    mix_->volume(mixerChannel(channel), mixVolume(volume));
    if (mix_->playChannelTimed(mixerChannel(channel), ours->chunk, loop ? -1 : 0, -1) < 0) {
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
    if (channel == kMusicChannel) {
        const std::lock_guard lock(musicLock_);
        stopMusic();
    } else if (channel >= 0) {
        mix_->haltChannel(mixerChannel(channel));
    }
}

bool SdlAudio::isPlaying(int voice) const {
    const int channel = channelOf(voice);
    if (channel == kMusicChannel) {
        const std::lock_guard lock(musicLock_);
        return waiting_ || mix_->playingMusic() != 0 || mix_->playing(kWholeMusicChannel) != 0;
    }
    return channel >= 0 && mix_->playing(mixerChannel(channel)) != 0;
}

void SdlAudio::setVolume(int voice, float volume) {
    const int channel = channelOf(voice);
    if (channel == kMusicChannel) {
        const std::lock_guard lock(musicLock_);
        mix_->volumeMusic(mixVolume(volume));
        mix_->volume(kWholeMusicChannel, mixVolume(volume));
        if (waiting_) waiting_->volume = mixVolume(volume);
    } else if (channel >= 0) {
        mix_->volume(mixerChannel(channel), mixVolume(volume));
    }
}

}  // namespace platform
