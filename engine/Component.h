#pragma once
// The base of every behaviour attached to a scene object, with the lifecycle the game relies on:
// awake when created, enable/disable, start once before the first frame step, a frame step, destroyed;
// pointer pressed/released on the object's collider or control; messages by name.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class Engine;
class GameObject;
class SpriteRenderer;
class Canvas;
class Widget;
class Image;
class Text;
class Button;
class Collider;
class Camera;

// A type's name without namespaces, as the inspector and the log show it.
std::string typeNameOf(const std::type_info& type);

// The engine's own components that its walks look for on every frame (drawing, controls, presses, the
// camera). Each marks its kind when it is made, so telling them apart never asks for the object's type: a
// dynamic_cast compares type names, and over every component of a screen 60 times a second that shows.
enum ComponentKind : std::uint16_t {
    kSpriteKind = 1 << 0,
    kCanvasKind = 1 << 1,
    kWidgetKind = 1 << 2,
    kImageKind = 1 << 3,
    kTextKind = 1 << 4,
    kButtonKind = 1 << 5,
    kColliderKind = 1 << 6,
    kCameraKind = 1 << 7,
};
// The kind of exactly this type (none for every other type, a derived one included).
template <class T>
inline constexpr std::uint16_t kindOf = 0;
template <> inline constexpr std::uint16_t kindOf<SpriteRenderer> = kSpriteKind;
template <> inline constexpr std::uint16_t kindOf<Canvas> = kCanvasKind;
template <> inline constexpr std::uint16_t kindOf<Widget> = kWidgetKind;
template <> inline constexpr std::uint16_t kindOf<Image> = kImageKind;
template <> inline constexpr std::uint16_t kindOf<Text> = kTextKind;
template <> inline constexpr std::uint16_t kindOf<Button> = kButtonKind;
template <> inline constexpr std::uint16_t kindOf<Collider> = kColliderKind;
template <> inline constexpr std::uint16_t kindOf<Camera> = kCameraKind;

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

    // This component as a T, or nullptr when it is not one.
    template <class T>
    T* as() {
        if constexpr (kindOf<T> != 0)
            return (kinds_ & kindOf<T>) ? static_cast<T*>(this) : nullptr;
        else
            return dynamic_cast<T*>(this);
    }
    template <class T>
    const T* as() const {
        return const_cast<Component*>(this)->as<T>();
    }

    // Resumable routines belong to their component: they stop with it. Starting one runs it up to its
    // first wait at once. A name lets the routine be stopped by name later.
    void startRoutine(Routine routine, std::string name = "");
    void stopRoutine(const std::string& name);
    void stopAllRoutines();

    virtual std::shared_ptr<Component> cloneComponent() const = 0;

    // How many of the coming frame steps this component's own update is sure to leave everything shown,
    // heard and kept as it is, as long as no input comes (kAtRest: any number). A component with an update
    // of its own says 0 unless it knows better; the window's loop sleeps through the steps every component
    // rests for and runs them together when the first step that changes something falls due.
    static constexpr int kAtRest = 1 << 30;
    virtual int stepsAtRest() const { return 0; }
    // False once the update seen is the one every component has, which does nothing.
    bool stepsItself() const { return stepsItself_; }

protected:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_), kinds_(other.kinds_) {}
    // The engine's own components name their kind in their constructors (see ComponentKind).
    void addKind(ComponentKind kind) { kinds_ |= kind; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() { stepsItself_ = false; }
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
    bool stepsItself_ = true;     // until the update of every component has run once
    std::uint16_t kinds_ = 0;      // ComponentKind bits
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
