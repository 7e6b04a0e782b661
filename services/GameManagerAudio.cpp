// The hub's sound operations: effects and music by name, played by the "music" object's musicScript.
#include "engine/Engine.h"
#include "game/GameData.h"
#include "services/GameManager.h"
#include "services/musicScript.h"

namespace {

// Null when the music object has gone or has no musicScript; the callers then do nothing.
musicScript* player(const engine::Ref<engine::GameObject>& music) {
    engine::GameObject* o = music.get();
    return o ? o->getComponent<musicScript>() : nullptr;
}

std::shared_ptr<engine::AudioClip> clipNamed(const std::string& name) {
    return engine::Engine::current().resources().sound("sound/" + name);
}

}  // namespace

engine::SoundSource* GameManager::playSfx(const std::string& str) {
    musicScript* script = player(music);
    if (!script) return nullptr;
    const auto clip = clipNamed(str);
    if (GameData::getInstance().isSfxOn != 0) return nullptr;
    engine::SoundSource* source = script->PlayAudioClip(clip, false);
    if (source) {
        auto seen = sfxdic.find(str);
        // A 1 in sfxdic means this name already has a source in currentSFX, so repeats do not fill
        // the list. stopMusic sets it to 0, and the next play registers a source again.
        if (seen == sfxdic.end() || seen->second != 1) {
            currentSFX.emplace_back(source);
            sfxdic[str] = 1;
        }
    }
    return source;
}

void GameManager::playMusic(const std::string& str, bool isforce) {
    if (!isforce && bgMusic && musicName == str) return;
    musicScript* script = player(music);
    if (!script) return;
    const auto clip = clipNamed(str);
    if (GameData::getInstance().isSoundOn != 0) return;
    if (engine::SoundSource* playing = bgMusic.get()) playing->stop();
    engine::SoundSource* source = script->PlayAudioClip(clip, true);
    if (!source) return;
    source->setVolume(0.6f);
    // Only names that start with "bg" become the tracked background music: "bg1" does, while "win"
    // plays in a loop but leaves musicName and bgMusic as they were.
    if (str.rfind("bg", 0) == 0) {
        musicName = str;
        bgMusic = engine::Ref<engine::SoundSource>(source);
    }
}

void GameManager::stopBGMusic() {
    if (engine::SoundSource* playing = bgMusic.get()) {
        playing->stop();
        // Without this, playMusic would take the stopped track for the current one and return
        // unless forced.
        musicName = "";
    }
}

void GameManager::stopAllSFX() {
    for (const auto& source : currentSFX)
        if (engine::SoundSource* s = source.get()) s->stop();
    // Both are emptied together: a 1 left in sfxdic would keep that effect out of the new list.
    currentSFX.clear();
    sfxdic.clear();
}

void GameManager::stopMusic(const std::string& name) {
    musicScript* script = player(music);
    if (!script) return;
    for (engine::SoundSource* source : script->sources()) {
        if (name.empty()) {
            source->stop();
            return;
        }
        if (source->clip && musicScript::clipIsNamed(*source->clip, name)) {
            source->stop();
            if (auto it = sfxdic.find(name); it != sfxdic.end()) it->second = 0;
            return;
        }
    }
}
