/*
 * Keeps the holders in a list with the latest last and picks one taker when a frame begins. A
 * BackKeyHolder joins and leaves the list as it is switched on and off, and in its update asks
 * whether the press is its own.
 */
#include "engine/BackKey.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

void BackKey::hold(Component& holder) {
    release(holder);
    holders_.emplace_back(&holder);
}

void BackKey::release(const Component& holder) {
    // Entries whose component has gone are dropped on the way.
    std::erase_if(holders_, [&](const Ref<Component>& h) { return !h || h.get() == &holder; });
}

void BackKey::beginFrame(bool pressed) {
    pressed_ = pressed;
    taker_.reset();
    if (!pressed) return;
    // A holder destroyed or switched off without releasing (its scene went) holds nothing.
    for (auto it = holders_.rbegin(); it != holders_.rend(); ++it)
        if (Component* h = it->get(); h && h->isActiveAndEnabled()) {
            taker_ = *it;
            return;
        }
}

void BackKeyHolder::onEnable() { engine().backKey().hold(*this); }
void BackKeyHolder::onDisable() { engine().backKey().release(*this); }

void BackKeyHolder::update() {
    if (engine().backKey().pressedFor(*this) && onBack) onBack();
}

}  // namespace engine
