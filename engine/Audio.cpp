/*
 * Drives one voice of the audio backend: play keeps its number, and later volume changes, stops
 * and queries go to that voice; a negative number means there is none.
 */
#include "engine/Audio.h"

#include "engine/Engine.h"

namespace engine {

void SoundSource::awake() {
    if (playOnAwake) play();
}

void SoundSource::setVolume(float v) {
    volume_ = v < 0 ? 0 : v > 1 ? 1 : v;
    if (AudioBackend* a = engine().audio(); a && voice_ >= 0) a->setVolume(voice_, volume_);
}

void SoundSource::play() {
    AudioBackend* a = engine().audio();
    if (!a || !clip) return;
    // Stopped first, because its number is about to be overwritten and nothing could reach it
    // afterwards.
    if (voice_ >= 0) a->stop(voice_);
    voice_ = a->play(*clip, loop, volume_);
}

void SoundSource::stop() {
    AudioBackend* a = engine().audio();
    if (a && voice_ >= 0) a->stop(voice_);
    voice_ = -1;
}

bool SoundSource::isPlaying() const {
    AudioBackend* a = engine().audio();
    return a && voice_ >= 0 && a->isPlaying(voice_);
}

}  // namespace engine
