#pragma once
// When the frame steps fall due on the wall clock: one every 1/60 s, whatever the screen's refresh, so that
// timers, frame-counted checks and the back key keep the pace the game expects.
namespace app {

class FramePacer {
public:
    // `maxCatchUp`: after a stall (a dragged window, a debugger), at most this many steps are run to catch
    // up; the rest of the missed time is dropped rather than raced through.
    explicit FramePacer(double start, double step = 1.0 / 60.0, int maxCatchUp = 4)
        : next_(start), step_(step), maxCatchUp_(maxCatchUp) {}

    // How many steps are due at `now`; each one counted moves the next deadline on by a step.
    int due(double now);
    // The next `steps` deadlines may pass unwatched (their steps change nothing): they are due together with
    // the first one after them, or with whatever wakes the loop before it, beyond the catch-up limit.
    void rest(int steps) { resting_ = steps > 0 ? steps : 0; }
    // Seconds from `now` until the next step must run; 0 when one is due already.
    double untilNext(double now) const {
        const double at = next_ + resting_ * step_;
        return now < at ? at - now : 0.0;
    }

private:
    double next_;
    double step_;
    int maxCatchUp_;
    int resting_ = 0;
};

}  // namespace app
