#pragma once
// A handle to a scene object or component that reads empty once its target is destroyed. Keep these, never
// raw pointers, in anything that lives longer than one callback.
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point at: it knows whether it has been destroyed.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    bool isDestroyed() const { return destroyed_; }

protected:
    Object() = default;
    Object(const Object&) : std::enable_shared_from_this<Object>() {}
    Object& operator=(const Object&) { return *this; }
    void markDestroyed() { destroyed_ = true; }

private:
    bool destroyed_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target && !target->isDestroyed()) {
            std::shared_ptr<Object> owner = static_cast<Object*>(const_cast<std::remove_const_t<T>*>(target))->weak_from_this().lock();
            if (owner) ptr_ = std::shared_ptr<T>(owner, target);
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // The target, or nullptr once it is destroyed (or was never set).
    T* get() const {
        std::shared_ptr<T> p = ptr_.lock();
        if (!p || static_cast<const Object*>(p.get())->isDestroyed()) return nullptr;
        return p.get();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_.reset(); }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace engine
