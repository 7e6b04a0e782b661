/*
 * Measures how likely a random stroke is to finish a figure, along with its trails, crossings and
 * traps. Each measure first turns the level into adjacency lists of the links that can be drawn.
 * Figures small enough go through an exhaustive search that remembers the states it has met; when
 * that is too large or runs out of room, seeded random strokes give an estimate. Both ways average
 * over the same starts, chosen by parity. Whole lists of levels are measured in parallel, each
 * worker writing only its own results.
 */
#include "tools/leveltool/Difficulty.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace leveltool {

namespace {

// Adjacency by 0-based node; links naming a node that does not exist are left out, so a bad line measures as the
// figure it can draw.
struct Walk {
    int n = 0;
    int m = 0;
    std::vector<std::pair<int, int>> ends;                 // per kept link, 0-based
    std::vector<std::vector<std::pair<int, int>>> adj;     // per node: (link, other end)

    // Kept links are numbered densely: if the second of three links is dropped, the third gets id
    // 1. The searches use these ids as bit positions, so they need not match positions in g.links.
    explicit Walk(const LevelGraph& g) : n(static_cast<int>(g.nodes.size())), adj(g.nodes.size()) {
        for (const auto& [a, b] : g.links) {
            if (a < 1 || b < 1 || a > n || b > n) continue;
            const int id = static_cast<int>(ends.size());
            ends.emplace_back(a - 1, b - 1);
            adj[a - 1].emplace_back(id, b - 1);
            // A link from a node to itself is listed once, so it is offered as one move; code that
            // needs the degree counts it as two.
            if (a != b) adj[b - 1].emplace_back(id, a - 1);
        }
        m = static_cast<int>(ends.size());
    }
};

// What can still happen from one search state: the chance that a blind and a careful player
// finish, and the number of ways to finish. saturated marks a count that hit the 64-bit ceiling.
struct Value {
    double pRandom = 0;
    double pCareful = 0;
    std::uint64_t trails = 0;
    bool saturated = false;
};

// Open addressing on (used links, current node); the current node is needed because the same set of used links
// can end at different nodes for different starts. The table grows as it fills, so small levels stay small.
class Memo {
public:
    explicit Memo(std::size_t maxStates) : limit_(maxStates), slots_(1024) {}
    // The limit is not enforced by put; the search has to ask before it opens a new state.
    bool full() const { return used_ >= limit_; }
    // Probing ends because the table is never full, so an empty slot always turns up. The pointer
    // is good only until the next put, which may move the slots.
    Value* find(std::uint64_t mask, int node) {
        for (std::size_t i = index(mask, node);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& s = slots_[i];
            if (s.node < 0) return nullptr;
            if (s.mask == mask && s.node == node) return &s.value;
        }
    }
    // Does not look for an existing entry, so a state may be put only after find has missed it.
    // The table grows past three quarters full: with 1024 slots, the 769th entry doubles it.
    void put(std::uint64_t mask, int node, const Value& v) {
        if ((used_ + 1) * 4 > slots_.size() * 3) grow();
        insert({mask, node, v});
        ++used_;
    }

private:
    struct Slot {
        std::uint64_t mask = 0;
        int node = -1;
        Value value;
    };
    // The size stays a power of two, so the mask picks a slot. Nodes 0 to 63 fit in the six bits
    // from 58 up; where they overlap high link bits two states may hash alike, which find settles
    // by comparing both fields.
    std::size_t index(std::uint64_t mask, int node) const {
        const std::uint64_t h = (mask ^ (static_cast<std::uint64_t>(node) << 58)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 17) & (slots_.size() - 1);
    }
    void insert(const Slot& slot) {
        std::size_t i = index(slot.mask, slot.node);
        while (slots_[i].node >= 0) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = slot;
    }
    void grow() {
        // After the swap old holds the filled slots and slots_ an empty table of twice the size.
        // Every entry is inserted anew because its index depends on the table size.
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.node >= 0) insert(s);
    }
    std::size_t limit_;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// Depth-first search over (used links, current node) with one memo for all starts. It needs at
// most 64 links and 64 nodes and keeps a reference to the Walk, which must outlive it. Once
// aborted its values mean nothing, so callers check aborted() after eval.
class ExactSearch {
public:
    ExactSearch(const Walk& w, std::size_t maxStates)
        : w_(w), full_(w.m == 64 ? ~0ull : ((1ull << w.m) - 1)), memo_(maxStates) {}
    bool aborted() const { return aborted_; }

    // Averages the results of every free move from this state. Each move adds a bit to mask, so
    // the recursion is at most m deep and cannot come back to a state that is still open.
    Value eval(std::uint64_t mask, int node) {
        if (mask == full_) return {1, 1, 1, false};
        if (aborted_) return {};
        if (Value* v = memo_.find(mask, node)) return *v;
        // A stroke that has cut the free links apart can no longer finish: all three figures are 0. Most of the
        // states a blind stroke reaches are such dead ends, and this keeps them out of the table.
        if (!freeLinksJoined(mask, node)) return {};
        // Running out of room spoils the whole search, not just this state: the zeros returned
        // here would otherwise pass for real dead ends.
        if (memo_.full()) {
            aborted_ = true;
            return {};
        }
        struct Option {
            Value v;
            bool strands;
        };
        Option opts[64];
        int count = 0;
        int safe = 0;
        for (const auto& [link, other] : w_.adj[node]) {
            const std::uint64_t bit = 1ull << link;
            if (mask & bit) continue;
            const std::uint64_t next = mask | bit;
            opts[count].v = eval(next, other);
            // The move that uses the last link is not a stranding one, although it too ends on a
            // node with no free link.
            opts[count].strands = next != full_ && !hasFree(next, other);
            if (!opts[count].strands) ++safe;
            ++count;
        }
        Value out;
        if (count == 0) return out;  // stuck with links left; not worth a slot
        double careful = 0;
        for (int i = 0; i < count; ++i) {
            out.pRandom += opts[i].v.pRandom;
            if (safe == 0 || !opts[i].strands) careful += opts[i].v.pCareful;
            // An unsigned sum that comes out smaller than before has wrapped round. It is then
            // pinned to the maximum, where adding more wraps again and is pinned again.
            const std::uint64_t before = out.trails;
            out.trails += opts[i].v.trails;
            out.saturated = out.saturated || opts[i].v.saturated || out.trails < before;
            if (out.trails < before) out.trails = std::numeric_limits<std::uint64_t>::max();
        }
        out.pRandom /= count;
        // The careful player divides by the safe moves alone. If three moves have chances 1, 0.5
        // and 0 and the last one strands, careful gets 1.5 / 2 = 0.75 and blind 1.5 / 3 = 0.5.
        // With no safe move, all of them count.
        out.pCareful = careful / (safe == 0 ? count : safe);
        // If a deeper call aborted, this average holds zeros that were never worked out, so it
        // must not be stored.
        if (!aborted_) memo_.put(mask, node, out);
        return out;
    }

private:
    // Floods out from the current node over free links. A node is pushed only when first seen, so
    // 64 stack places suffice for 64 nodes.
    bool freeLinksJoined(std::uint64_t mask, int node) {
        std::uint64_t reached = 0;
        std::uint64_t seenNodes = 1ull << node;
        int stack[64];
        int top = 0;
        stack[top++] = node;
        while (top > 0) {
            const int v = stack[--top];
            for (const auto& [link, other] : w_.adj[v]) {
                const std::uint64_t bit = 1ull << link;
                if (mask & bit) continue;
                reached |= bit;
                if (!(seenNodes & (1ull << other))) {
                    seenNodes |= 1ull << other;
                    stack[top++] = other;
                }
            }
        }
        // Used and reached links together must make up the whole figure; a missing bit is a free
        // link the stroke can no longer get to.
        return (reached | mask) == full_;
    }
    bool hasFree(std::uint64_t mask, int node) const {
        for (const auto& [link, other] : w_.adj[node])
            if (!(mask & (1ull << link))) return true;
        return false;
    }
    const Walk& w_;
    std::uint64_t full_;
    Memo memo_;
    bool aborted_ = false;
};

// Picks starts by parity: the odd nodes if there are any, else every node with a link. It does not
// ask whether the figure can be finished, so more than two odd nodes are all returned and their
// strokes simply fail.
std::vector<int> starts(const Walk& w) {
    std::vector<int> odd;
    for (int v = 0; v < w.n; ++v) {
        int deg = 0;
        for (const auto& [link, other] : w.adj[v]) deg += other == v ? 2 : 1;
        if (deg % 2) odd.push_back(v);
    }
    if (!odd.empty()) return odd;
    std::vector<int> all;
    for (int v = 0; v < w.n; ++v)
        if (!w.adj[v].empty() || w.m == 0) all.push_back(v);
    return all;
}

// One random stroke; returns whether it used every link, and the product of the option counts met on the way
// (the inverse of the chance of this very stroke, which makes the trail estimate unbiased).
bool stroke(const Walk& w, int start, bool careful, SplitMix64& rng, std::vector<char>& used, std::vector<int>& freeAt,
            double* weight) {
    // used and freeAt are the caller's buffers, one place per link and per node, reset here so
    // that many strokes share one allocation. The weight is written only when the stroke finishes.
    std::fill(used.begin(), used.end(), 0);
    for (int v = 0; v < w.n; ++v) freeAt[v] = static_cast<int>(w.adj[v].size());
    int node = start;
    int left = w.m;
    double product = 1;
    int opts[64];
    int safe[64];
    while (left > 0) {
        int count = 0;
        int safeCount = 0;
        for (int i = 0; i < static_cast<int>(w.adj[node].size()) && count < 64; ++i) {
            const auto& [link, other] = w.adj[node][i];
            if (used[link]) continue;
            opts[count] = i;
            // Taking this link uses up one free place at the far node as well. If none remains
            // there the move strands the stroke, unless it is the last link.
            const int after = freeAt[other] - 1;
            if (!careful || left == 1 || after > 0) safe[safeCount++] = i;
            ++count;
        }
        if (count == 0) return false;
        // Counts all options, so the product is the inverse chance of a blind stroke only. Choices
        // among 3, 2 and 1 moves give 6, for a stroke that comes up once in six.
        product *= count;
        // Without a safe move the careful player picks among all the options, like the blind one.
        const int pick = safeCount > 0 ? safe[rng.below(safeCount)] : opts[rng.below(count)];
        const auto& [link, other] = w.adj[node][pick];
        used[link] = 1;
        --freeAt[node];
        // A link to the same node is a single adjacency entry, so it must be taken off only once.
        if (other != node) --freeAt[other];
        node = other;
        --left;
    }
    *weight = product;
    return true;
}

// One blind stroke, links kept as bits: the quick form of stroke() for blindChanceEstimate (at most 64 links).
bool blindStroke(const Walk& w, int start, SplitMix64& rng) {
    std::uint64_t used = 0;
    int node = start;
    std::pair<int, int> opts[64];
    for (int left = w.m; left > 0; --left) {
        int count = 0;
        for (const auto& option : w.adj[node])
            if (!(used >> option.first & 1) && count < 64) opts[count++] = option;
        if (count == 0) return false;
        const auto [link, other] = opts[rng.below(count)];
        used |= 1ull << link;
        node = other;
    }
    return true;
}

bool segmentsCross(std::pair<double, double> a, std::pair<double, double> b, std::pair<double, double> c,
                   std::pair<double, double> d) {
    // Gives the side of line p-q on which r lies; values within 1e-9 of zero count as on the line.
    auto orient = [](std::pair<double, double> p, std::pair<double, double> q, std::pair<double, double> r) {
        const double v = (q.first - p.first) * (r.second - p.second) - (q.second - p.second) * (r.first - p.first);
        return v > 1e-9 ? 1 : (v < -1e-9 ? -1 : 0);
    };
    const int o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
    // Each segment must have the other's ends strictly on opposite sides. For (0,0)-(2,2) and
    // (0,2)-(2,0) the signs are 1, -1 and -1, 1, so they cross. A touching end or a shared line
    // gives a 0 and does not count.
    return o1 * o2 < 0 && o3 * o4 < 0;
}

}  // namespace

std::vector<int> validStarts(const LevelGraph& g) {
    std::vector<int> s = starts(Walk(g));
    for (int& v : s) ++v;
    return s;
}

WalkFigures walkExact(const LevelGraph& g, std::size_t maxStates, bool* complete) {
    const Walk w(g);
    WalkFigures out;
    *complete = false;
    if (w.m > 64 || w.n > 64) return out;  // the search keeps links and nodes in 64-bit sets
    const std::vector<int> from = starts(w);
    if (from.empty()) return out;
    ExactSearch search(w, maxStates);
    // Summed as a double because the counts of several starts together may pass 64 bits.
    double sum = 0;
    for (int s : from) {
        const Value v = search.eval(0, s);
        // One aborted start throws away the results of the earlier ones too, as an average over
        // some of the starts would mislead.
        if (search.aborted()) return WalkFigures{};
        out.pRandom += v.pRandom;
        out.pCareful += v.pCareful;
        sum += static_cast<double>(v.trails);
        out.trails.saturated = out.trails.saturated || v.saturated;
    }
    out.pRandom /= static_cast<double>(from.size());
    out.pCareful /= static_cast<double>(from.size());
    out.trails.value = sum;
    *complete = true;
    return out;
}

// Blind and careful strokes take turns on one generator, so the same seed gives the same figures,
// and changing the order of the draws changes them.
WalkFigures walkMonteCarlo(const LevelGraph& g, int strokes, std::uint64_t seed) {
    const Walk w(g);
    WalkFigures out;
    out.exact = false;
    out.trails.estimated = true;
    const std::vector<int> from = starts(w);
    if (from.empty() || strokes <= 0) return out;
    SplitMix64 rng{seed};
    std::vector<char> used(static_cast<std::size_t>(w.m));
    std::vector<int> freeAt(static_cast<std::size_t>(w.n));
    // The same number of strokes from every start: the uniform choice of start without its noise.
    const int per = std::max(1, strokes / static_cast<int>(from.size()));
    for (int s : from) {
        int done = 0;
        int doneCareful = 0;
        double weights = 0;
        for (int i = 0; i < per; ++i) {
            double weight = 0;
            if (stroke(w, s, false, rng, used, freeAt, &weight)) {
                ++done;
                weights += weight;
            }
            if (stroke(w, s, true, rng, used, freeAt, &weight)) ++doneCareful;
        }
        out.pRandom += static_cast<double>(done) / per;
        out.pCareful += static_cast<double>(doneCareful) / per;
        // Divided by all the strokes from this start, not just the finished ones: a failed stroke
        // counts as weight 0, which the trail estimate needs.
        out.trails.value += weights / per;
    }
    out.pRandom /= static_cast<double>(from.size());
    out.pCareful /= static_cast<double>(from.size());
    return out;
}

double blindChanceEstimate(const LevelGraph& g, int strokes, std::uint64_t seed) {
    const Walk w(g);
    const std::vector<int> from = starts(w);
    if (from.empty() || strokes <= 0 || w.m > 64) return 0;
    SplitMix64 rng{seed};
    const int per = std::max(1, strokes / static_cast<int>(from.size()));
    int done = 0;
    for (int s : from)
        for (int i = 0; i < per; ++i) done += blindStroke(w, s, rng) ? 1 : 0;
    // The division is by the strokes really made, per times the starts, which can differ from the
    // number asked for.
    return static_cast<double>(done) / (static_cast<double>(per) * static_cast<double>(from.size()));
}

// Tries the exact search on small figures and falls back to the estimate when there are too many
// links or the search gives up.
double blindChance(const LevelGraph& g) {
    bool complete = false;
    if (static_cast<int>(g.links.size()) <= blindExactLinks) {
        const WalkFigures exact = walkExact(g, defaultMaxStates, &complete);
        if (complete) return exact.pRandom;
    }
    return blindChanceEstimate(g, blindStrokes, 0x626C696E64ull);
}

WalkFigures walkFigures(const LevelGraph& g) {
    bool complete = false;
    if (static_cast<int>(g.links.size()) <= maxExactLinks) {
        WalkFigures exact = walkExact(g, defaultMaxStates, &complete);
        if (complete) return exact;
    }
    return walkMonteCarlo(g, defaultStrokes, 0x4C696E6B6C696768ull);
}

// The start is a 1-based node number. A node from which no stroke can finish gives 0, while
// nullopt means the count could not be made.
std::optional<double> trailsFrom(const LevelGraph& g, int start, std::size_t maxStates) {
    const Walk w(g);
    if (w.m > 64 || w.n > 64 || start < 1 || start > w.n) return std::nullopt;
    ExactSearch search(w, maxStates);
    const Value v = search.eval(0, start - 1);
    if (search.aborted()) return std::nullopt;
    return static_cast<double>(v.trails);
}

// Replays the stored answer and, at each step, counts the moves on offer that would cut the figure
// apart. Only links used so far are marked, so each count sees the figure as the player would at
// that point.
int countTraps(const LevelGraph& g) {
    const Walk w(g);
    std::vector<char> used(static_cast<std::size_t>(w.m), 0);
    std::vector<char> seen(static_cast<std::size_t>(w.n));
    std::vector<int> queue;
    // Whether `to` is still reachable from `from` over the free links once `cut` is used too.
    auto reachable = [&](int from, int to, int cut) {
        std::fill(seen.begin(), seen.end(), 0);
        queue.assign(1, from);
        seen[from] = 1;
        // The queue grows during the loop, so it is walked by index; a range-for would break when
        // push_back moves the storage.
        for (std::size_t q = 0; q < queue.size(); ++q) {
            if (queue[q] == to) return true;
            for (const auto& [link, other] : w.adj[queue[q]]) {
                if (used[link] || link == cut || seen[other]) continue;
                seen[other] = 1;
                queue.push_back(other);
            }
        }
        return false;
    };
    int traps = 0;
    for (std::size_t i = 0; i + 1 < g.answer.size(); ++i) {
        const int node = g.answer[i] - 1;
        const int next = g.answer[i + 1] - 1;
        if (node < 0 || node >= w.n || next < 0 || next >= w.n) break;
        int freeCount = 0;
        for (const auto& [link, other] : w.adj[node]) freeCount += used[link] ? 0 : 1;
        int fatal = 0;
        int taken = -1;
        for (const auto& [link, other] : w.adj[node]) {
            if (used[link]) continue;
            // Of several free links to the next node the first listed is taken; the others stay
            // free for later steps.
            if (taken < 0 && other == next) taken = link;
            // With other links still free here, crossing a link that has no way back leaves them
            // undrawn. When it is the only free link the move is forced and is no trap, and a link
            // to the same node cuts nothing.
            if (freeCount > 1 && other != node && !reachable(node, other, link)) ++fatal;
        }
        if (taken < 0) break;  // the answer leaves the figure; the rest of it says nothing
        traps += fatal;
        used[taken] = 1;
    }
    return traps;
}

int countCrossings(const LevelGraph& g) {
    const Walk w(g);
    int count = 0;
    for (int i = 0; i < w.m; ++i)
        for (int j = i + 1; j < w.m; ++j) {
            const auto [a, b] = w.ends[i];
            const auto [c, d] = w.ends[j];
            // Links that share an end meet at that node, which is not a crossing.
            if (a == c || a == d || b == c || b == d) continue;
            if (segmentsCross(g.nodes[a], g.nodes[b], g.nodes[c], g.nodes[d])) ++count;
        }
    return count;
}

double blindBits(double pRandom, bool exact) {
    // A chance of 0 would give infinite bits, so it is raised to a floor: 1e-12, about 39.9 bits,
    // for an exact result, and half a stroke out of defaultStrokes for an estimate. A chance of
    // 0.25 gives 2 bits.
    const double floor = exact ? 1e-12 : 0.5 / defaultStrokes;
    return -std::log2(std::max(pRandom, floor));
}

Difficulty measure(const LevelGraph& g) {
    const Walk w(g);
    Difficulty d;
    d.nodes = w.n;
    d.links = w.m;
    for (int v = 0; v < w.n; ++v) {
        int deg = 0;
        for (const auto& [link, other] : w.adj[v]) deg += other == v ? 2 : 1;
        d.oddNodes += deg % 2;
    }
    d.crossings = countCrossings(g);
    const WalkFigures walk = walkFigures(g);
    d.pRandom = walk.pRandom;
    d.pCareful = walk.pCareful;
    d.exact = walk.exact;
    d.trails = walk.trails;
    d.traps = countTraps(g);
    d.score = blindBits(d.pRandom, d.exact);
    return d;
}

std::vector<Difficulty> measureAll(const std::vector<LevelGraph>& levels) {
    // Sized before the jobs start, so each one writes its own element and no lock is needed.
    std::vector<Difficulty> out(levels.size());
    parallelFor(levels.size(), [&](std::size_t i) { out[i] = measure(levels[i]); });
    return out;
}

// Calls the job once for every index from 0 to count - 1, in no fixed order, and returns when all
// are done. Jobs run at the same time, so they must not share unguarded state; an exception
// leaving one on a pool thread ends the program.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment returns the old value, so no two threads get the same index, and a
        // thread with a long job simply takes fewer.
        for (std::size_t i = next++; i < count; i = next++) job(i);
    };
    // Eight at most: each exact search may hold a table of a hundred megabytes.
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too, and never starts more threads than there
    // are jobs. hardware_concurrency may report 0, which the maximum above turns into 1.
    for (unsigned t = 1; t < threads && t < count; ++t) pool.emplace_back(work);
    work();
    // The workers hold references to next and job, so they must be joined before this function
    // returns.
    for (std::thread& t : pool) t.join();
}

}  // namespace leveltool
