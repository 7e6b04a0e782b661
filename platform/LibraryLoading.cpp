/*
 * Starts the loading on its own thread and joins it at the end; the browser build never calls
 * load.
 */
#include "platform/LibraryLoading.h"

namespace platform {

#ifdef __EMSCRIPTEN__
LoadAhead::LoadAhead(const std::function<void()>&) {}
#else
LoadAhead::LoadAhead(const std::function<void()>& load) : loading_(load) {}
#endif

LoadAhead::~LoadAhead() {
    // The browser build started no thread, and joining an empty std::thread would throw.
    if (loading_.joinable()) loading_.join();
}

}  // namespace platform
