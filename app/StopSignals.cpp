#include "app/StopSignals.h"

#include <csignal>
#include <iterator>

namespace app {

namespace {

volatile std::sig_atomic_t g_received = 0;
// Every signal whose default is to end the process and that comes from outside it (the crash signals, which
// the process raises itself, keep their default).
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM};
struct sigaction g_previous[std::size(kSignals)];

extern "C" void recordSignal(int signal) { g_received = signal; }

}  // namespace

StopSignals::StopSignals() {
    g_received = 0;
    struct sigaction action {};
    action.sa_handler = recordSignal;
    // Reads and writes under way go on; the run looks at the signal after the step in hand.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], nullptr, &g_previous[i]);
        if (g_previous[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
}

int StopSignals::received() { return g_received; }

}  // namespace app
