/*
 * Keeps a tree of objects in which a parent owns its children and a scene owns its roots. Only
 * local position, rotation and scale are stored; world values are worked out by walking up the
 * parents, so moving a parent carries its children along. Changes to the tree, active flags or
 * component lists call the engine's treeChanged, and attaching or switching activity then hands
 * the affected components to runLifecycle.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

namespace {
Vec2 rotated(Vec2 v, float degrees) {
    const float r = degrees / kRadToDeg;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return !isDestroyed();
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    engine_->treeChanged();
    // The whole subtree is gathered, inactive branches included, before the lifecycle runs, so
    // callbacks that change the tree cannot disturb the walk.
    std::vector<Component*> affected;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        for (auto& c : o.components_) affected.push_back(c.get());
        for (auto& ch : o.children_) collect(*ch);
    };
    collect(*this);
    engine_->runLifecycle(affected);
}

GameObject* GameObject::child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name && !c->isDestroyed()) return c.get();
    return nullptr;
}

// The caller must hold a shared_ptr to this object, as setParent does: the list's reference is
// dropped here, and parent_ or scene_ is written after that.
void GameObject::detachFromParent() {
    engine_->treeChanged();
    auto take = [this](std::vector<std::shared_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        std::shared_ptr<GameObject> keep;
        if (it != list.end()) {
            keep = *it;
            list.erase(it);
        }
        return keep;
    };
    if (parent_) {
        take(parent_->children_);
        parent_ = nullptr;
    } else if (scene_) {
        take(scene_->roots_);
        scene_ = nullptr;
    }
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make the walks up the parents endless. The check starts at the new parent
    // itself, so an object cannot become its own parent either.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            log::write("object: cannot move " + name_ + " under its own descendant");
            return;
        }
    std::shared_ptr<GameObject> self = std::static_pointer_cast<GameObject>(shared_from_this());
    // Scene and world values are read before detaching, which clears the links they are computed
    // from. With no new parent the object becomes the last root of that same scene.
    Scene* scene = this->scene();
    const Vec3 worldPosition = position(), worldScale = lossyScale();
    const float worldRotation = rotation();
    detachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(self);
    } else {
        scene_ = scene;
        if (scene_) scene_->roots_.push_back(self);
    }
    engine_->treeChanged();
    if (!worldPositionStays) return;
    setPosition(worldPosition);
    setRotation(worldRotation);
    // Scale per axis, as lossyScale composes it; an axis the new parents flatten to 0 keeps its local value.
    const Vec3 by = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent axis of 2 gives a local 3.
    auto keep = [](float world, float parentAxis, float local) { return parentAxis == 0 ? local : world / parentAxis; };
    localScale_ = {keep(worldScale.x, by.x, localScale_.x), keep(worldScale.y, by.y, localScale_.y),
                   keep(worldScale.z, by.z, localScale_.z)};
}

void GameObject::setAsFirstSibling() {
    // An object with neither parent nor scene falls back to its own children_, where it is not
    // found, so nothing moves.
    auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    // The others keep their order: C in [A, B, C] gives [C, A, B].
    if (it != list.end()) std::rotate(list.begin(), it, it + 1);
    engine_->treeChanged();
}

void GameObject::setAsLastSibling() {
    auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it != list.end()) std::rotate(it, it + 1, list.end());
    engine_->treeChanged();
}

// Children [A, B, C, D] with first {C, A} become [C, A, B, D]. Each named object gets a slot its
// child moves into; a pointer that is no child leaves the slot null and a repeated one finds it
// emptied, so both are skipped.
void GameObject::putFirst(const std::vector<GameObject*>& first) {
    std::unordered_map<const GameObject*, std::shared_ptr<GameObject>> moved;
    moved.reserve(first.size());
    for (GameObject* o : first) moved.emplace(o, nullptr);
    std::vector<std::shared_ptr<GameObject>> rest;
    rest.reserve(children_.size());
    for (auto& child : children_) {
        if (auto it = moved.find(child.get()); it != moved.end() && !it->second) it->second = std::move(child);
        else rest.push_back(std::move(child));
    }
    children_.clear();
    for (GameObject* o : first)
        if (auto& child = moved[o]) children_.push_back(std::move(child));
    for (auto& child : rest) children_.push_back(std::move(child));
    engine_->treeChanged();
}

// Scales, turns, shifts, then does the same in each parent. With scale 2, rotation 90 and position
// (10, 0), local (1, 0) goes to (2, 0), (0, 2) and (10, 2).
Vec3 GameObject::transformPoint(Vec3 local) const {
    const Vec3 s = localScale_;
    const Vec2 r = rotated({local.x * s.x, local.y * s.y}, localRotation_);
    const Vec3 inParent{localPosition_.x + r.x, localPosition_.y + r.y, localPosition_.z + local.z * s.z};
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

// Undoes transformPoint in reverse, outermost parent first: (10, 2) in that example goes back
// through (0, 2) and (2, 0) to (1, 0). An axis scaled to 0 cannot be undone and gives 0.
Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    const Vec2 d = rotated({inParent.x - localPosition_.x, inParent.y - localPosition_.y}, -localRotation_);
    const Vec3 s = localScale_;
    auto safe = [](float v, float by) { return by == 0 ? 0.0f : v / by; };
    return {safe(d.x, s.x), safe(d.y, s.y), safe(inParent.z - localPosition_.z, s.z)};
}

Vec3 GameObject::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void GameObject::setPosition(Vec3 world) { localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world; }

float GameObject::rotation() const { return localRotation_ + (parent_ ? parent_->rotation() : 0.0f); }

void GameObject::setRotation(float worldDegrees) { localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.0f); }

// Multiplies axis by axis and ignores rotation, so under a turned parent with uneven scale it is
// only approximate.
Vec3 GameObject::lossyScale() const {
    const Vec3 p = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void GameObject::attach(std::shared_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    engine_->treeChanged();
    engine_->runLifecycle({raw});
}

void GameObject::removeComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& p) { return p.get() == &component; });
    if (it == components_.end() || component.isDestroyed()) return;
    std::shared_ptr<Component> keep = *it;  // alive until its last callback returns
    if (keep->enabledCalled_) {
        keep->enabledCalled_ = false;
        keep->onDisable();
    }
    if (keep->awoken_) keep->onDestroy();
    keep->markDestroyed();
    engine_->stopRoutines(*keep, nullptr);
    // Looked up again, since the callbacks may have changed the list and invalidated the iterator.
    components_.erase(std::find(components_.begin(), components_.end(), keep));
    engine_->treeChanged();
    engine_->holdWhileStepping(std::move(keep));
}

void GameObject::sendMessage(const std::string& message) {
    bool answered = false;
    // A copy, so handlers may add or remove components: one removed midway is skipped, and one
    // added misses this message.
    const auto list = components_;
    for (const auto& c : list)
        if (!c->isDestroyed() && c->onMessage(message)) answered = true;
    if (!answered) log::write("message: " + message + " sent to " + name_ + " has no receiver");
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

}  // namespace engine
