#include "engine/NullPlatform.h"

namespace engine {

int MemoryPreferences::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

std::string MemoryPreferences::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

std::shared_ptr<AudioClip> RecordingAudio::loadClip(const std::string& file) {
    auto c = std::make_shared<Clip>();
    c->file = file;
    return c;
}

int RecordingAudio::play(const AudioClip& clip, bool loop, float volume) {
    const auto* c = dynamic_cast<const Clip*>(&clip);
    voices_.push_back({c ? c->file : "", loop, volume, true});
    return static_cast<int>(voices_.size()) - 1;
}

void RecordingAudio::stop(int voice) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) voices_[static_cast<size_t>(voice)].playing = false;
}

bool RecordingAudio::isPlaying(int voice) const {
    // A one-shot sound counts as finished at once; a loop plays until stopped.
    return voice >= 0 && voice < static_cast<int>(voices_.size()) && voices_[static_cast<size_t>(voice)].playing &&
           voices_[static_cast<size_t>(voice)].loop;
}

void RecordingAudio::setVolume(int voice, float volume) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size())) voices_[static_cast<size_t>(voice)].volume = volume;
}

int RecordingAudio::playCount(const std::string& part) const {
    int n = 0;
    for (const auto& v : voices_)
        if (v.file.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
