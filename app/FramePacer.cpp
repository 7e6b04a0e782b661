#include "app/FramePacer.h"

namespace app {

int FramePacer::due(double now) {
    int steps = 0;
    while (now >= next_ && steps < maxCatchUp_) {
        next_ += step_;
        ++steps;
    }
    if (now >= next_) next_ = now + step_;
    return steps;
}

}  // namespace app
