#pragma once
// A headless engine for tests: memory preferences, recording audio, a fake device, fake social and ad services, a
// clipboard in memory, fixed 1/60 s frames.
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/NullPlatform.h"

struct Headless {
    engine::MemoryPreferences prefs;
    engine::RecordingAudio audio;
    engine::FakeDevice device;
    engine::FakeSocial social;
    engine::FakeAds ads;
    engine::MemoryClipboard clipboard;
    std::unique_ptr<engine::Engine> engine;

    // `adService`: the one the engine uses instead of the fake (the game's house ads).
    explicit Headless(engine::RenderBackend* renderer = nullptr, std::string resourceRoot = LINKLIGHT_RESOURCE_DIR,
                      engine::AdService* adService = nullptr) {
        engine::EngineSetup setup;
        setup.renderer = renderer;
        setup.audio = &audio;
        setup.prefs = &prefs;
        setup.device = &device;
        setup.social = &social;
        setup.ads = adService ? adService : &ads;
        setup.clipboard = &clipboard;
        setup.resourceRoot = resourceRoot;
        engine = std::make_unique<engine::Engine>(setup);
    }
    engine::Engine& e() { return *engine; }
    void frames(int n) { engine->runFrames(n); }
    void load(const std::string& scene) {
        engine->loadScene(scene);
        engine->flushSceneSwitch();
    }
    // A press and release at a screen point, one frame each, then one more frame (as the script's tap).
    void tap(engine::Vec2 p) {
        engine->post(engine::InputEvent::pointer(engine::PointerPhase::Down, p.x, p.y));
        frames(1);
        engine->post(engine::InputEvent::pointer(engine::PointerPhase::Up, p.x, p.y));
        frames(2);
    }
};
