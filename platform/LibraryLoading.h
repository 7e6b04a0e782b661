#pragma once
// What the libraries the game loads itself (platform/MixerLibrary.h, platform/FontLibrary.h) share: taking a
// function from a loaded library, and loading one on a thread of its own ahead of its first use.
#include <SDL.h>

#include <functional>
#include <string>
#include <thread>

namespace platform {

// `name` from `library` into `into`; the first name missing goes to *missing.
template <class Function>
bool takeFunction(void* library, const char* name, Function*& into, std::string* missing) {
    into = reinterpret_cast<Function*>(SDL_LoadFunction(library, name));
    if (!into && missing->empty()) *missing = name;
    return into != nullptr;
}

// A library's table of calls, or why it could not be loaded.
template <class Table>
struct LoadedLibrary {
    Table calls{};
    std::string error;  // empty: loaded
    // The table; none, with *error saying why, when the library could not be loaded.
    const Table* table(std::string* why) const {
        if (error.empty()) return &calls;
        *why = error;
        return nullptr;
    }
};

// Loads `file` and fills its table with `fill(library, table, &missing)` (takeFunction for each call). The library
// stays loaded for the rest of the run: what is made with it lives as long as the game.
template <class Table, class Fill>
LoadedLibrary<Table> loadLibrary(const char* file, Fill fill) {
    LoadedLibrary<Table> out;
    void* library = SDL_LoadObject(file);
    if (!library) {
        out.error = std::string("cannot load ") + file + " (" + SDL_GetError() + ")";
        return out;
    }
    std::string missing;
    fill(library, out.calls, &missing);
    if (!missing.empty()) out.error = std::string(file) + " has no " + missing;
    return out;
}

// Runs `load` on a thread of its own from now on, so that a library's first use finds it loaded or waits only for
// the rest (the loading functions keep their library in a guarded static, so the thread and the game never load it
// twice); the thread is joined when this ends. Where threads cannot be made (the browser), it does nothing: the
// libraries are linked in there, and what else is loaded ahead so (the saved progress) is loaded when needed.
class LoadAhead {
public:
    explicit LoadAhead(const std::function<void()>& load);
    ~LoadAhead();
    LoadAhead(const LoadAhead&) = delete;
    LoadAhead& operator=(const LoadAhead&) = delete;

private:
    std::thread loading_;
};

}  // namespace platform
