#pragma once
// A sound source on an object: one clip, played once or looping, through the engine's audio backend.
#include <memory>

#include "engine/Component.h"
#include "engine/Platform.h"

namespace engine {

class SoundSource : public ComponentOf<SoundSource> {
public:
    SoundSource() = default;
    // A copy plays nothing until asked: the voice stays with the original.
    SoundSource(const SoundSource& o)
        : ComponentOf(o), clip(o.clip), loop(o.loop), playOnAwake(o.playOnAwake), minDistance(o.minDistance),
          maxDistance(o.maxDistance), volume_(o.volume_) {}
    SoundSource& operator=(const SoundSource&) = delete;
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    float minDistance = 1;    // kept for the scene; the game's sound is not positional
    float maxDistance = 500;

    float volume() const { return volume_; }
    void setVolume(float v);
    void play();
    void stop();
    bool isPlaying() const;

protected:
    void awake() override;
    void onDestroy() override { stop(); }

private:
    float volume_ = 1;
    int voice_ = -1;
};

}  // namespace engine
