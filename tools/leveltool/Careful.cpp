#include "tools/leveltool/Careful.h"

#include <algorithm>
#include <cmath>

#include "tools/leveltool/Difficulty.h"
#include "tools/leveltool/Strokes.h"

namespace leveltool {

namespace {

// A stroke in progress over a WalkGraph: what is left of each link, and the questions a walker asks of it.
class Stroke {
public:
    explicit Stroke(const WalkGraph& g) : g_(g), at_(static_cast<std::size_t>(g.nodes)), left_(g.links.size()) {
        for (int k = 0; k < static_cast<int>(g.links.size()); ++k) {
            const WalkGraph::Link& l = g.links[k];
            at_[l.a].push_back(k);
            if (l.b != l.a) at_[l.b].push_back(k);
        }
        seen_.resize(at_.size());
        degree_.resize(at_.size());
        reset();
    }
    void reset() {
        remaining_ = 0;
        for (std::size_t k = 0; k < left_.size(); ++k) remaining_ += left_[k] = g_.links[k].passes;
    }
    int remaining() const { return remaining_; }
    const std::vector<int>& linksAt(int node) const { return at_[node]; }
    // Where link k leads from `node` when a stroke there may take it now; -1 when it may not.
    int across(int k, int node) const {
        if (left_[k] == 0) return -1;
        const WalkGraph::Link& l = g_.links[k];
        return l.a == node ? l.b : l.b == node && !l.oneWay ? l.a : -1;
    }
    void take(int k) { --left_[k], --remaining_; }
    void untake(int k) { ++left_[k], ++remaining_; }
    bool canLeave(int node) const {
        for (int k : at_[node])
            if (across(k, node) >= 0) return true;
        return false;
    }
    // Taking link k from `node` leaves the stroke with nowhere to go while links remain.
    bool strands(int k, int node) {
        const int to = across(k, node);
        take(k);
        const bool stuck = remaining_ > 0 && !canLeave(to);
        untake(k);
        return stuck;
    }
    // Whether a stroke standing on `node` can still travel every link left: they all hang together with the
    // node, and no node but this one and one other has an odd number of them.
    bool finishable(int node) {
        if (remaining_ == 0) return true;
        std::fill(seen_.begin(), seen_.end(), 0);
        std::fill(degree_.begin(), degree_.end(), 0);
        for (int k = 0; k < static_cast<int>(left_.size()); ++k)
            if (left_[k]) degree_[g_.links[k].a] += left_[k], degree_[g_.links[k].b] += left_[k];
        int reached = 0;
        stack_.assign(1, node);
        seen_[node] = 1;
        while (!stack_.empty()) {
            const int v = stack_.back();
            stack_.pop_back();
            for (int k : at_[v]) {
                const int to = across(k, v);
                if (to < 0) continue;
                if (g_.links[k].a == v) reached += left_[k];  // once per link: from its first end
                if (!seen_[to]) seen_[to] = 1, stack_.push_back(to);
            }
        }
        if (reached != remaining_) return false;
        int odd = 0;
        bool hereOdd = false;
        for (int v = 0; v < g_.nodes; ++v)
            if (degree_[v] % 2) ++odd, hereOdd = hereOdd || v == node;
        return odd == 0 || (odd == 2 && hereOdd);
    }

private:
    const WalkGraph& g_;
    std::vector<std::vector<int>> at_;
    std::vector<int> left_;
    int remaining_ = 0;
    std::vector<char> seen_;
    std::vector<int> degree_;
    std::vector<int> stack_;

public:
    std::vector<int> options, safe;  // a stroke's scratch lists, kept to save allocating them at every stroke
};

// One careful stroke from `start`; whether it travelled every link. With `hidden`, adds the look-safe fatal
// options offered while the stroke could still finish.
bool carefulStroke(Stroke& s, int start, SplitMix64& rng, int* hidden) {
    s.reset();
    int node = start;
    bool alive = hidden != nullptr;
    std::vector<int>& options = s.options;
    std::vector<int>& safe = s.safe;
    while (s.remaining() > 0) {
        options.clear();
        safe.clear();
        for (int k : s.linksAt(node))
            if (s.across(k, node) >= 0) {
                options.push_back(k);
                if (!s.strands(k, node)) safe.push_back(k);
            }
        if (options.empty()) return false;
        if (alive)
            for (int k : safe) {
                const int to = s.across(k, node);
                s.take(k);
                if (!s.finishable(to)) ++*hidden;
                s.untake(k);
            }
        const std::vector<int>& from = safe.empty() ? options : safe;
        const int k = from[static_cast<std::size_t>(rng.below(static_cast<int>(from.size())))];
        const int to = s.across(k, node);
        s.take(k);
        node = to;
        if (alive) alive = s.finishable(node);
    }
    return true;
}

// The exact pStart over the valid starts, when the figure is small enough.
std::optional<double> exactStart(const WalkGraph& g, const std::vector<int>& valid, int exactUpTo) {
    std::vector<Strand> strands;
    for (const WalkGraph::Link& l : g.links)
        for (int pass = 0; pass < l.passes; ++pass) strands.push_back({l.a + 1, l.b + 1, l.oneWay});
    if (static_cast<int>(strands.size()) > exactUpTo) return std::nullopt;
    std::vector<int> starts;
    for (int v : valid) starts.push_back(v + 1);
    const std::optional<double> p = exactChance(g.nodes, strands, starts, true);
    if (!p) return std::nullopt;
    return *p * static_cast<double>(valid.size()) / g.nodes;
}

// carefulChance's strokes, where the exact search does not reach.
constexpr int chanceStrokes = 40000;
constexpr std::uint64_t chanceSeed = 0x5eed;

}  // namespace

WalkGraph walkGraphOf(const LevelGraph& g) {
    WalkGraph w;
    w.nodes = static_cast<int>(g.nodes.size());
    for (std::size_t k = 0; k < g.links.size(); ++k) {
        const auto [a, b] = g.links[k];
        const LinkKind kind = kindOf(g, k);
        if (a >= 1 && b >= 1 && a <= w.nodes && b <= w.nodes)
            w.links.push_back({a - 1, b - 1, kind == LinkKind::OneWay, passesOf(kind)});
    }
    w.crossings = countCrossings(g);
    return w;
}

CarefulFigures carefulMeasure(const WalkGraph& g, int strokes, int trapStrokes, std::uint64_t seed, int exactUpTo) {
    CarefulFigures out;
    out.links = static_cast<int>(g.links.size());
    out.crossings = g.crossings;
    if (g.nodes <= 0 || g.links.empty()) return out;
    Stroke s(g);
    std::vector<int> valid;
    for (int v = 0; v < g.nodes; ++v)
        if (s.canLeave(v) && s.finishable(v)) valid.push_back(v);
    if (!valid.empty()) {
        const std::optional<double> exact = exactStart(g, valid, exactUpTo);
        SplitMix64 rng{seed};
        const int trapsPer = std::max(1, trapStrokes / static_cast<int>(valid.size()));
        // With the exact chance in hand, strokes are walked only to count the traps.
        const int per = exact ? trapsPer : std::max(trapsPer, strokes / static_cast<int>(valid.size()));
        double finished = 0, traps = 0;
        for (int v : valid) {
            int done = 0, hidden = 0;
            for (int i = 0; i < per; ++i) done += carefulStroke(s, v, rng, i < trapsPer ? &hidden : nullptr) ? 1 : 0;
            finished += static_cast<double>(done) / per;
            traps += static_cast<double>(hidden) / trapsPer;
        }
        out.exact = exact.has_value();
        out.pStart = exact ? *exact : finished / static_cast<double>(g.nodes);
        out.hiddenTraps = traps / static_cast<double>(valid.size());
    }
    // A chance of 0 (no stroke finished) counts as just under one in the strokes tried.
    const double floor = 0.5 / std::max(1, strokes) * static_cast<double>(valid.size()) / g.nodes;
    out.score = -std::log2(std::max(out.pStart, floor)) + 0.5 * out.hiddenTraps +
                0.1 * std::min(out.crossings, 10) + out.links / 20.0;
    return out;
}

double carefulChance(const LevelGraph& g, bool* exact) {
    const CarefulFigures f = carefulMeasure(walkGraphOf(g), chanceStrokes, 0, chanceSeed, carefulExactStrands);
    if (exact) *exact = f.exact;
    return f.pStart;
}

std::vector<double> carefulChances(const std::vector<LevelGraph>& levels) {
    std::vector<double> out(levels.size());
    parallelFor(levels.size(), [&](std::size_t k) { out[k] = carefulChance(levels[k]); });
    return out;
}

}  // namespace leveltool
