#pragma once
// How the game's own platform services answer: on the engine's main thread, at its next frame step, like a
// network service would. Ads and pages the service made keep the channel after the service is gone; once
// the engine is detached nothing more is delivered.
#include <functional>
#include <utility>

#include "engine/MainThreadQueue.h"

namespace house {

struct ServiceChannel {
    engine::MainThreadQueue* queue = nullptr;
    void post(std::function<void()> call) {
        if (queue) queue->post(std::move(call));
    }
};

}  // namespace house
