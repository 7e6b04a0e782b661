#pragma once
// A scene object: a name, an active flag, a place in the tree, a transform and the components it owns.
// Children and components die with their object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Engine;
class Scene;

class GameObject : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // The tree. Objects without a parent are roots of their scene.
    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    // The direct child with this exact name (active or not), or nullptr.
    GameObject* child(std::string_view name) const;
    // Moves the object under a new parent (nullptr: a root of its scene). With worldPositionStays it keeps its
    // world position, rotation and scale (the local values change to match); without, its local values.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    void setAsFirstSibling();
    void setAsLastSibling();
    // Puts these children first, in this order, the others after them in theirs: setAsFirstSibling on each,
    // the last one first, in one pass. What is not a child of this object is passed over.
    void putFirst(const std::vector<GameObject*>& first);
    // The scene the object belongs to (its root's).
    Scene* scene() const;

    // Transform: local values relative to the parent; world values derived through the parents.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }  // degrees about z, counter-clockwise
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    void rotate(float degrees) { localRotation_ += degrees; }
    Vec3 lossyScale() const;
    // From this object's local space to world space.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Components. Adding one runs its awake (and enable) once the object is active.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = c->as<T>(); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    // On this object or its descendants, depth first, active or not.
    template <class T>
    T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) return t;
        for (const auto& ch : children_)
            if (T* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    void removeComponent(Component& component);

    // Sends a message by name to every component; an unanswered message is logged and ignored.
    void sendMessage(const std::string& message);

    // The slash-joined names from the scene root down to this object.
    std::string path() const;

private:
    friend class Engine;
    friend class Component;
    void attach(std::shared_ptr<Component> c);
    void detachFromParent();

    Engine* engine_;
    Scene* scene_ = nullptr;
    std::string name_;
    bool active_ = true;
    bool pendingDestroy_ = false;
    GameObject* parent_ = nullptr;  // a parent owns its children, so it outlives them
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
