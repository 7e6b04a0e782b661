/*
 * Walks the tree under its object once at start and makes the rim of each switch the last of its
 * siblings, so it is drawn over them.
 */
#include "ui/Outlines.h"

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/UI.h"

namespace ui {

namespace {

void switchRimsLast(engine::GameObject& o) {
    if (o.getComponent<engine::Toggle>())
        if (engine::GameObject* rim = o.child("outline")) rim->setAsLastSibling();
    const std::vector<std::shared_ptr<engine::GameObject>> children = o.children();  // the walk reorders them
    for (const auto& child : children) switchRimsLast(*child);
}

}  // namespace

void StrongOutlines::start() { switchRimsLast(gameObject()); }

}  // namespace ui
