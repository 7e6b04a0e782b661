#pragma once
// The component on the surviving "music" object: it plays every sound of the game, keeps the number of
// one-shot sources bounded, and, being on every screen, answers the device's back key.
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class musicScript : public engine::ComponentOf<musicScript> {
public:
    musicScript() = default;
    musicScript(const musicScript& o) : ComponentOf(o) {}
    musicScript& operator=(const musicScript&) = delete;

    // Set by the first musicScript to start in this run of the engine; a later copy does nothing.
    static bool loaded();

    // Every one-shot source PlayAudioClip made, oldest first.
    std::vector<engine::Ref<engine::SoundSource>> asgroups;

    // The source that now plays `clip`: a loop reuses the source that already holds the clip, an effect
    // always gets a new one. None when there is no clip.
    engine::SoundSource* PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip, bool isloop);
    // 0.1 s of game time after an effect made them more than 30 (no routine wakes a still screen before),
    // the oldest 15 one-shot sources go.
    engine::Routine recycle();
    bool trimming_ = false;  // recycle is waiting

    // The sound sources on this object and its active children, in the engine's order.
    std::vector<engine::SoundSource*> sources() const;
    // Whether `clip` is the sound resource "sound/<name>".
    static bool clipIsNamed(const engine::AudioClip& clip, const std::string& name);

    // Its update only answers the back key, which is input.
    int stepsAtRest() const override { return kAtRest; }

protected:
    void start() override;
    void update() override;

private:
    void onBackKey();
};
