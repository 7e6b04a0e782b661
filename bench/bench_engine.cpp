// Engine overhead: one frame of a scene of 300 objects that do nothing of their own, and a name look-up
// among them.
#include <benchmark/benchmark.h>

#include <string>

#include "Reference.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NullPlatform.h"
#include "engine/Sprite.h"

namespace {

struct Idle : engine::ComponentOf<Idle> {};

struct Scene300 {
    engine::MemoryPreferences prefs;
    engine::Engine engine{[this] {
        engine::EngineSetup s;
        s.prefs = &prefs;
        return s;
    }()};
    Scene300() {
        engine::log::setQuiet(true);
        // A board-like tree: 30 groups of 10 objects, each with a sprite and an idle component.
        for (int g = 0; g < 30; ++g) {
            engine::GameObject& group = engine.create("group_" + std::to_string(g));
            for (int i = 0; i < 9; ++i) {
                engine::GameObject& o = engine.create("node_" + std::to_string(g * 9 + i), &group);
                o.addComponent<engine::SpriteRenderer>();
                o.addComponent<Idle>();
            }
        }
    }
};

void BM_FrameStep300Objects(benchmark::State& state) {
    Scene300 s;
    bench::againstReference(state, [&] { s.engine.step(engine::Time::kFixedStep); }, bench::cpuReference);
}
BENCHMARK(BM_FrameStep300Objects)->UseManualTime();

void BM_FindByNameAmong300(benchmark::State& state) {
    Scene300 s;
    bench::againstReference(state, [&] { benchmark::DoNotOptimize(s.engine.find("node_269")); }, bench::cpuReference);
}
BENCHMARK(BM_FindByNameAmong300)->UseManualTime();

}  // namespace
