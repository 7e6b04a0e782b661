#pragma once
// Every figure beside a reference measured in the same run, as a ratio: these machines are noisy, and a
// time next to something of known cost, timed in the same moments, says more than a time alone.
//
// againstReference times `op` and then `reference` once each per iteration and reports, as counters:
//   median_us, p99_us       the figure (Google Benchmark's own time is the figure's mean)
//   ref_median_us           the reference
//   x_ref                   median / ref_median
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// The reference for work done on the processor: sorting 1,000 integers of a fixed shuffle.
void cpuReference();
// The reference for a durable write: 4 KiB written and synced to a file in `folder`.
class SyncReference {
public:
    explicit SyncReference(const std::string& folder);
    ~SyncReference();
    SyncReference(const SyncReference&) = delete;
    SyncReference& operator=(const SyncReference&) = delete;
    void operator()();

private:
    int fd_ = -1;
};

double percentile(std::vector<double> samples, double fraction);

template <class Op, class Ref>
void againstReference(benchmark::State& state, Op&& op, Ref&& reference) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> figure, ref;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        op();
        const auto t1 = Clock::now();
        reference();
        const auto t2 = Clock::now();
        const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
        figure.push_back(us);
        ref.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        state.SetIterationTime(us / 1e6);
    }
    const double median = percentile(figure, 0.5), refMedian = percentile(ref, 0.5);
    state.counters["median_us"] = median;
    state.counters["p99_us"] = percentile(figure, 0.99);
    state.counters["ref_median_us"] = refMedian;
    state.counters["x_ref"] = refMedian > 0 ? median / refMedian : 0;
}

}  // namespace bench
