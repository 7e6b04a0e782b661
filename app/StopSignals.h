#pragma once
// The signals that end a run (SIGTERM, SIGINT, SIGHUP, SIGQUIT and the like): recorded rather than obeyed at
// once, from the first instant of the run, so the run ends after the step in hand with its log closed and the
// status 128 + the signal. SDL is told to leave them alone.

namespace app {

class StopSignals {
public:
    // Installs the handlers for as long as it lives; the ones there were come back after. A signal the run was
    // started with ignored (nohup's SIGHUP) stays ignored.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The last signal received since the handlers were installed, 0 when none.
    static int received();
};

}  // namespace app
