/*
 * Does the fixed-cost work that timings are divided by, a sort and a synced write, and picks
 * percentiles from the samples.
 */
#include "Reference.h"

#include <fcntl.h>
#include <unistd.h>

#include <numeric>
#include <random>

namespace bench {

void cpuReference() {
    static const std::vector<int> shuffled = [] {
        std::vector<int> v(1000);
        std::iota(v.begin(), v.end(), 0);
        std::shuffle(v.begin(), v.end(), std::mt19937(12));
        return v;
    }();
    // Sorts a fresh copy, so every call meets the same unsorted order.
    std::vector<int> v = shuffled;
    std::sort(v.begin(), v.end());
    benchmark::DoNotOptimize(v.data());
}

SyncReference::SyncReference(const std::string& folder) {
    fd_ = ::open((folder + "/sync-reference").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
}

SyncReference::~SyncReference() {
    if (fd_ >= 0) ::close(fd_);
}

void SyncReference::operator()() {
    static const std::string page(4096, 'x');
    if (fd_ < 0) return;
    // Offset 0 rewrites the same 4096 bytes, so the file never grows with iterations.
    if (::pwrite(fd_, page.data(), page.size(), 0) == static_cast<ssize_t>(page.size())) ::fdatasync(fd_);
}

double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    // The rank is cut down, not interpolated: 10 samples at 0.99 give 8.91, so index 8.
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at];
}

}  // namespace bench
