#pragma once
// SIGTERM and SIGINT while a script runs: recorded rather than obeyed at once, so the run ends after the
// frame in hand with its log closed and the status 128 + the signal.

namespace app {

class StopSignals {
public:
    // Installs the handlers for as long as it lives; the ones there were come back after.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The last signal received since the handlers were installed, 0 when none.
    static int received();
};

}  // namespace app
