#pragma once
// The quiet platform: preferences in memory, audio that records what it was asked to play, a device whose
// language and clock the caller sets. Tests use these; so does the game where a real one is not available.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/Platform.h"

namespace engine {

class MemoryPreferences : public PreferenceStore {
public:
    int getInt(const std::string& key, int fallback) const override;
    std::string getString(const std::string& key, const std::string& fallback) const override;
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void setInt(const std::string& key, int value) override { values_[key] = value; }
    void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
    void clear() { values_.clear(); }

private:
    std::map<std::string, std::variant<int, std::string>> values_;
};

// Plays nothing; every request is kept so tests can see what was played.
class RecordingAudio : public AudioBackend {
public:
    struct Clip : AudioClip {
        std::string file;
    };
    struct Voice {
        std::string file;
        bool loop = false;
        float volume = 1;
        bool playing = true;
    };
    std::shared_ptr<AudioClip> loadClip(const std::string& file) override;
    int play(const AudioClip& clip, bool loop, float volume) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void setVolume(int voice, float volume) override;
    const std::vector<Voice>& voices() const { return voices_; }
    // How many times a file whose name contains `part` was started.
    int playCount(const std::string& part) const;

private:
    std::vector<Voice> voices_;
};

class FakeDevice : public DeviceBackend {
public:
    std::string language = "en";
    bool online = false;
    std::int64_t clock = 1'700'000'000;
    std::vector<std::string> openedUrls;

    std::string preferredLanguage() const override { return language; }
    bool networkReachable() const override { return online; }
    bool openUrl(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
    std::int64_t localClockSeconds() const override { return clock; }
};

}  // namespace engine
