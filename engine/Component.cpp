/*
 * Passes a component's requests on to its owner's engine, which keeps the routines and calls the
 * lifecycle methods, and makes type names readable.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Without an owner there is no engine to reach, so only the flag is kept.
    if (!owner_) return;
    if (on) ++engine().enables_;  // the frame steps list it again
    // This compares the new flag with what was last called and runs onEnable or onDisable to
    // match; while a scene is being built it only queues the component.
    engine().runLifecycle({this});
}

bool Component::isActiveAndEnabled() const { return enabled_ && !isDestroyed() && owner_ && owner_->activeInHierarchy(); }

std::string Component::typeName() const { return typeNameOf(typeid(*this)); }

std::string typeNameOf(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    // The demangled name is allocated with malloc, so it must go back through std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const auto colon = name.rfind("::");
    // "engine::Text" has its last "::" at 6, so the name starts at 8: "Text".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Component::startRoutine(Routine routine, std::string name) { engine().addRoutine(*this, std::move(routine), std::move(name)); }
void Component::stopRoutine(const std::string& name) { engine().stopRoutines(*this, &name); }
void Component::stopAllRoutines() { engine().stopRoutines(*this, nullptr); }

}  // namespace engine
