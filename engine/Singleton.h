#pragma once
// Single-instance components. An instance belongs to the engine that made it: one left in another engine (the
// tests run many, at times side by side) never counts, and a new engine starts with none.
// `engine::InstancePerEngine` is that rule on its own, for components that register in their own way (the rate
// prompt, the advertising bootstrap). `Singleton` is the common base built on it: the first one an engine
// wakes registers itself, later ones remove their own object; `Instance` finds one in the loaded scenes when
// none is registered. It sits in the engine so that the game state (Datas) and the services (Localization) can
// both derive from it; the game names it unqualified.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace engine {

template <class T>
class InstancePerEngine {
public:
    // The instance registered in `e`, or nullptr.
    T* in(const Engine& e) const {
        for (const Ref<T>& held : held_)
            if (T* t = held.get(); t && &t->engine() == &e) return t;
        return nullptr;
    }

    // Registers `candidate` as the instance of its engine, unless that engine has another one already: false
    // then, and the caller removes the copy. Registering the instance again changes nothing.
    bool claim(T& candidate) {
        if (T* registered = in(candidate.engine())) return registered == &candidate;
        std::erase_if(held_, [](const Ref<T>& held) { return !held; });
        held_.emplace_back(&candidate);
        return true;
    }

private:
    std::vector<Ref<T>> held_;  // at most one per living engine; gone ones are dropped on the next claim
};

}  // namespace engine

template <class T>
class Singleton : public engine::ComponentOf<T> {
public:
    static T* Instance() {
        engine::Engine& e = engine::Engine::current();
        if (T* registered = instances.in(e)) return registered;
        T* found = e.findComponent<T>();
        if (!found) {
            engine::log::write("An instance of " + typeName() + " is needed in the scene, but there is none.");
            return nullptr;
        }
        instances.claim(*found);
        return found;
    }
    static bool IsInstance() { return engine::Engine::exists() && instances.in(engine::Engine::current()) != nullptr; }

protected:
    static inline engine::InstancePerEngine<T> instances;

    // The start-up step; a derived class may replace it.
    void awake() override {
        if (!instances.claim(static_cast<T&>(*this))) this->engine().destroy(this->gameObject());
    }

private:
    static std::string typeName() { return engine::typeNameOf(typeid(T)); }
};
