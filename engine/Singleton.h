#pragma once
// The base of single-instance components: the first one created registers itself, later ones remove their
// own object; `Instance` finds one in the loaded scenes when none is registered. It sits in the engine so that
// the game state (Datas) and the services (Localization) can both derive from it; the game names it unqualified.
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"

template <class T>
class Singleton : public engine::ComponentOf<T> {
public:
    static T* Instance() {
        if (!instance.get()) {
            instance = engine::Ref<T>(engine::Engine::current().findComponent<T>());
            if (!instance.get())
                engine::log::write("An instance of " + typeName() + " is needed in the scene, but there is none.");
        }
        return instance.get();
    }
    static bool IsInstance() { return instance.get() != nullptr; }

protected:
    static inline engine::Ref<T> instance;

    // The start-up step; a derived class may replace it.
    void awake() override {
        T* self = static_cast<T*>(this);
        if (T* registered = instance.get(); registered && registered != self) {
            this->engine().destroy(this->gameObject());
            return;
        }
        instance = engine::Ref<T>(self);
    }

private:
    static std::string typeName() { return engine::typeNameOf(typeid(T)); }
};
