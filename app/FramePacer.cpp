/*
 * Counts the fixed steps due by now, up to a limit, and drops missed time beyond it.
 */
#include "app/FramePacer.h"

namespace app {

int FramePacer::due(double now) {
    int steps = 0;
    while (now >= next_ && steps < maxCatchUp_ + resting_) {
        next_ += step_;
        ++steps;
    }
    if (now >= next_) next_ = now + step_;
    resting_ = 0;
    return steps;
}

}  // namespace app
