#pragma once
// Calls waiting for the engine's main thread. Platform services answer from their own threads (or later on the
// main one); they post the game's result handlers here, and the engine runs them at the start of its next frame
// step, before input, so game code never sees a callback in the middle of a frame or on another thread.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Safe from any thread.
    void post(std::function<void()> call);
    // Runs, in posting order, the calls posted before it began; a call posted while they run waits for the next
    // drain, so a handler that asks again is answered a frame later, never at once. Gives how many ran.
    std::size_t drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> calls_;
};

}  // namespace engine
