/*
 * Keeps preferences in a map and records sound requests instead of playing them. A play request
 * hands out a rising voice number, and the later calls look the voice up by it, so a number
 * already dropped is quietly ignored. Start counts are kept apart from the voices, so they survive
 * when old voices are dropped.
 */
#include "engine/NullPlatform.h"

namespace engine {

int MemoryPreferences::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if gives null when the key holds text, so a value of the other kind reads as the
    // fallback and is never converted.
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
    const std::string file = c ? c->file : "";
    ++starts_[file];
    const int id = nextVoice_++;
    // Numbers only rise, so the map's order is also the order of age, which the pruning below
    // relies on. With 64 loops playing, a new one-shot is itself the voice dropped, and the
    // returned id then finds nothing.
    voices_[id] = {file, loop, volume, true};
    // The oldest voices go first, but never a loop still playing: the game may ask after it for as long as it plays.
    for (auto it = voices_.begin(); voices_.size() > RecentCalls<int>::kKept && it != voices_.end();)
        it = it->second.loop && it->second.playing ? std::next(it) : voices_.erase(it);
    return id;
}

RecordingAudio::Voice* RecordingAudio::voice(int id) {
    const auto it = voices_.find(id);
    return it != voices_.end() ? &it->second : nullptr;
}

void RecordingAudio::stop(int id) {
    if (Voice* v = voice(id)) v->playing = false;
}

bool RecordingAudio::isPlaying(int id) const {
    // A one-shot sound counts as finished at once; a loop plays until stopped.
    const auto it = voices_.find(id);
    return it != voices_.end() && it->second.playing && it->second.loop;
}

void RecordingAudio::setVolume(int id, float volume) {
    if (Voice* v = voice(id)) v->volume = volume;
}

std::vector<RecordingAudio::Voice> RecordingAudio::voices() const {
    std::vector<Voice> kept;
    for (const auto& [id, v] : voices_) kept.push_back(v);
    return kept;
}

int RecordingAudio::playCount(const std::string& part) const {
    int n = 0;
    for (const auto& [file, starts] : starts_)
        if (file.find(part) != std::string::npos) n += starts;
    return n;
}

}  // namespace engine
