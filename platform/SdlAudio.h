#pragma once
// Plays the game's clips through SDL2_mixer (platform/MixerLibrary). When no sound device can be opened it stays silent: clips still
// load (so lengths and look-ups behave) and every play returns -1.
#include <array>
#include <memory>
#include <string>

#include "engine/Platform.h"

namespace platform {

struct MixerLibrary;

// Keeps the system's sound libraries from printing their own lines; call before SDL starts its audio.
void silenceSoundLibraries();

class SdlAudio : public engine::AudioBackend {
public:
    static constexpr int kChannels = 32;

    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    std::shared_ptr<engine::AudioClip> loadClip(const std::string& file) override;
    int play(const engine::AudioClip& clip, bool loop, float volume) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void setVolume(int voice, float volume) override;

    bool silent() const { return !open_; }

private:
    // Past the mixer's channels, the music's: a long clip streamed as it plays (SdlAudio.cpp).
    static constexpr int kMusicChannel = kChannels;
    static constexpr int kVoiceSlots = kChannels + 1;

    // The channel a voice id names while that voice is still the channel's latest, else -1.
    int channelOf(int voice) const;
    // A new voice id on `channel`.
    int nextVoice(int channel);

    const MixerLibrary* mix_ = nullptr;  // SDL2_mixer, loaded as sound starts
    bool open_ = false;
    bool subsystem_ = false;
    // Bumped at every start on a channel, so an old voice id never reads as a newer sound on the same channel.
    std::array<int, kVoiceSlots> generation_{};
};

}  // namespace platform
