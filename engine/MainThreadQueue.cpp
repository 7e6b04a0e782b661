#include "engine/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> call) {
    if (!call) return;
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

std::size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        due.swap(calls_);
    }
    // Run outside the lock: a handler may post again, and another thread may post meanwhile.
    for (auto& call : due) call();
    return due.size();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return calls_.empty();
}

}  // namespace engine
