/*
 * Plays sounds by adding sources to its own object, and turns the back key into a scene change.
 * The first instance to start makes its object persistent and asks for the main menu.
 * PlayAudioClip lists each one-shot source in asgroups and starts recycle once the list passes 30;
 * trimming_ keeps a second routine from starting while one waits.
 */
#include "services/musicScript.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/GameData.h"
#include "game/SceneNames.h"
#include "services/GameManager.h"

namespace {

std::uint64_t g_loadedIn = 0;  // the serial of the engine whose music object started first

// Clips are the same sound when they were loaded by the same resource name.
bool sameClip(const engine::AudioClip& a, const engine::AudioClip& b) { return &a == &b || (!a.name.empty() && a.name == b.name); }

// Goes depth first: the object's own sources, then those of each active child's subtree. Whether
// `o` itself is active is not asked.
void collectSources(engine::GameObject& o, std::vector<engine::SoundSource*>& out) {
    for (const auto& c : o.components())
        if (auto* s = dynamic_cast<engine::SoundSource*>(c.get()); s && !s->isDestroyed()) out.push_back(s);
    for (const auto& child : o.children())
        if (!child->isDestroyed() && child->activeSelf()) collectSources(*child, out);
}

}  // namespace

// Comparing serials instead of keeping a flag means a mark left under one engine does not count
// under an engine with another serial.
bool musicScript::loaded() { return engine::Engine::exists() && g_loadedIn == engine::Engine::current().serial(); }

bool musicScript::clipIsNamed(const engine::AudioClip& clip, const std::string& name) { return clip.name == "sound/" + name; }

void musicScript::start() {
    if (loaded()) return;
    engine().markPersistent(gameObject());
    engine().loadSceneAsync(scenes::kMainMenu);
    g_loadedIn = engine().serial();
    asgroups.clear();
}

std::vector<engine::SoundSource*> musicScript::sources() const {
    std::vector<engine::SoundSource*> out;
    collectSources(gameObject(), out);
    return out;
}

engine::SoundSource* musicScript::PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip, bool isloop) {
    if (!clip) return nullptr;
    if (isloop)
        for (engine::SoundSource* s : sources())
            if (s->clip && sameClip(*s->clip, *clip)) {
                s->play();
                return s;
            }
    auto& source = gameObject().addComponent<engine::SoundSource>();
    source.clip = clip;
    source.minDistance = 1;
    source.maxDistance = 50;
    source.loop = isloop;
    source.play();
    // A source added for a loop stays out of the list, so recycle does not remove it.
    if (!isloop) {
        asgroups.emplace_back(&source);
        if (asgroups.size() > 30 && !trimming_) {
            trimming_ = true;
            startRoutine(recycle(), "recycle");
        }
    }
    return &source;
}

engine::Routine musicScript::recycle() {
    co_await engine::waitSeconds(0.1);
    trimming_ = false;
    // Counted again after the wait, since more effects may have joined: 31 entries become 16,
    // while 50 become 35 and the next effect starts another round.
    if (asgroups.size() > 30) {
        // Effects are never pooled; the oldest go even while they still sound.
        for (int i = 0; i < 15; ++i) {
            // The source may already be gone; its entry is erased all the same.
            if (engine::SoundSource* oldest = asgroups.front().get()) gameObject().removeComponent(*oldest);
            asgroups.erase(asgroups.begin());
        }
    }
}

void musicScript::update() {
    // An open dialog or page takes the back key first and closes.
    if (engine().backKey().pressedUnheld()) onBackKey();
}

void musicScript::onBackKey() {
    // Done before the scene is looked at, so it also happens where no branch below matches.
    engine().time().setTimeScale(1);
    const std::string scene = engine().currentSceneName();
    engine::log::write(scene);
    if (scene == scenes::kGame) {
        GameManager::getInstance().stopAllSFX();
        engine().loadScene(scenes::levelSelectOf(GameData::getInstance()));
    } else if (scene == scenes::kLevelMenu || scene == scenes::kRulesMenu || scene == scenes::kRelaxedMenu) {
        GameManager::getInstance().stopAllSFX();
        engine().loadScene(scenes::kMainMenu);
    } else if (scene == scenes::kMainMenu) {
        // Nothing answers "exit": the main menu stays, and the game is left the desktop's way.
        if (engine::GameObject* fade = engine().find("PanelFade")) fade->sendMessage("exit");
    }
}
