#pragma once
// The base of every behaviour attached to a scene object, with the lifecycle the game relies on:
// awake when created, enable/disable, start once before the first frame step, a frame step, destroyed;
// pointer pressed/released on the object's collider or control; messages by name.
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class Engine;
class GameObject;

// A type's name without namespaces, as the inspector and the log show it.
std::string typeNameOf(const std::type_info& type);

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The type's name without namespaces, as the inspector lists it.
    std::string typeName() const;

    // Resumable routines belong to their component: they stop with it. Starting one runs it up to its
    // first wait at once. A name lets the routine be stopped by name later.
    void startRoutine(Routine routine, std::string name = "");
    void stopRoutine(const std::string& name);
    void stopAllRoutines();

    virtual std::shared_ptr<Component> cloneComponent() const = 0;

protected:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDestroy() {}
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    // The pointer went down and up on this object (controls only).
    virtual void onPointerClick() {}
    // True for components that take pointer presses on controls (buttons, toggles, level pages...).
    virtual bool handlesPointer() const { return false; }
    // Answer a message sent by name to the object; true when handled.
    virtual bool onMessage(const std::string&) { return false; }

private:
    friend class GameObject;
    friend class Engine;
    friend class PointerRouter;
    GameObject* owner_ = nullptr;  // the owner outlives its components
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not since
};

// Gives a component type its copy for object cloning: settings are copied, runtime state starts fresh.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::shared_ptr<Component> cloneComponent() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
