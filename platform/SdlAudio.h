#pragma once
// Plays the game's clips through SDL2_mixer (platform/MixerLibrary). When no sound device can be opened it stays silent: clips still
// load (so lengths and look-ups behave) and every play returns -1.
#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Platform.h"

namespace platform {

struct MixerLibrary;
struct LongClip;
class LoadAhead;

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
    // Past the effects' channels, the music's: one long clip at a time (SdlAudio.cpp).
    static constexpr int kMusicChannel = kChannels;
    static constexpr int kVoiceSlots = kChannels + 1;

    // The channel a voice id names while that voice is still the channel's latest, else -1.
    int channelOf(int voice) const;
    // A new voice id on `channel`.
    int nextVoice(int channel);

    // A start of a long clip, held while the clip is read whole.
    struct Waiting {
        std::shared_ptr<LongClip> clip;
        bool loop = false;
        int volume = 0;  // the mixer's
    };
    // On a reading thread: the clip read whole, and started if a start waits for it.
    void readWhole(const std::shared_ptr<LongClip>& music, const std::string& file);
    // With musicLock_ held: false when the mixer would not start it.
    bool startMusic(const Waiting& start);
    void stopMusic();

    const MixerLibrary* mix_ = nullptr;  // SDL2_mixer, loaded as sound starts
    bool open_ = false;
    bool subsystem_ = false;
    // Bumped at every start on a channel, so an old voice id never reads as a newer sound on the same channel.
    std::array<int, kVoiceSlots> generation_{};
    // The music channel's state, shared with the threads reading long clips whole.
    mutable std::mutex musicLock_;
    std::optional<Waiting> waiting_;
    std::vector<std::unique_ptr<LoadAhead>> readers_;  // joined before the mixer closes
};

}  // namespace platform
