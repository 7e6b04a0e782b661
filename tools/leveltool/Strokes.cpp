/*
 * Finds strokes that travel every link of a level with one-way or double links, and works out how
 * likely a random walk is to be one. Links are unrolled into strands, and Moves turns these into
 * move lists per node and a mask where bit k stands for strand k; a walk has won when its used
 * mask equals the full one. ExactWalk and monteCarlo both take their moves from Moves::options, so
 * the exact and the sampled chance describe the same walker. Whole strokes come from
 * findStrokeFrom, tried only at starts that parity admits. The difficulty figures and the rule
 * check build on these searches.
 */
#include "tools/leveltool/Strokes.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "game/Stroke.h"

#include "tools/leveltool/Difficulty.h"
#include "tools/leveltool/GraphKey.h"

namespace leveltool {

namespace {

// As for plain levels: exact up to this many strands (a quarter of a second at most), else estimated.
constexpr int kMaxExactStrands = 30;
constexpr std::size_t kMaxStates = 1500000;
// Walks per estimate. The standard error of a sampled chance is at most sqrt(0.25 / 40000) =
// 0.0025, so the last of the four decimals the table prints is noise.
constexpr int kStrokes = 40000;

// The search's view of a level: for each node, the strands that may be travelled from it and where each leads.
struct Moves {
    int nodes = 0;
    int strands = 0;
    std::uint64_t all = 0;
    std::vector<std::vector<std::pair<int, int>>> from;  // from[v]: (strand, other end)

    explicit Moves(const LevelGraph& g) : Moves(static_cast<int>(g.nodes.size()), strandsOf(g)) {}
    Moves(int nodeCount, const std::vector<Strand>& s) {
        nodes = nodeCount;
        strands = static_cast<int>(s.size());
        from.resize(static_cast<std::size_t>(nodes) + 1);
        degree.assign(static_cast<std::size_t>(nodes) + 1, 0);
        for (int k = 0; k < strands; ++k) {
            const Strand& t = s[static_cast<std::size_t>(k)];
            // A strand with an end outside the level gives no move but keeps its bit in `all`, so
            // no walk over such a level can count as won.
            if (t.a < 1 || t.a > nodes || t.b < 1 || t.b > nodes) continue;
            // Both ends count even for a one-way strand, because parityStarts asks how many
            // strands meet a node, not which may leave it. Direction matters only to the move
            // lists below.
            ++degree[static_cast<std::size_t>(t.a)];
            ++degree[static_cast<std::size_t>(t.b)];
            from[static_cast<std::size_t>(t.a)].emplace_back(k, t.b);
            if (!t.oneWay) from[static_cast<std::size_t>(t.b)].emplace_back(k, t.a);
        }
        // Shifting a 64-bit value by 64 is undefined, hence the separate case. Three strands give
        // (1 << 3) - 1 = 7, bits 0 to 2.
        all = strands >= 64 ? ~0ull : (1ull << strands) - 1;
    }
    int freeFrom(int v, std::uint64_t used) const {
        int n = 0;
        for (const auto& [k, u] : from[static_cast<std::size_t>(v)]) n += (used >> k) & 1 ? 0 : 1;
        return n;
    }
    // The moves a walker considers at v, into `out` (room for every strand at v): every free one for a blind
    // walker; for a careful one those that do not leave it stuck at once, unless all do.
    struct Options {
        std::pair<int, int> move[maxStrands];
        int count = 0;
    };
    // Sorts the moves in one pass: with a stuck move A followed by a safe move B, B is appended
    // behind A, swapped to the front, and the count is cut to 1. With no safe move the count
    // stays, so a careful walker still has to move.
    void options(int v, std::uint64_t used, bool careful, Options& out) const {
        out.count = 0;
        int safe = 0;
        for (const auto& [k, u] : from[static_cast<std::size_t>(v)]) {
            if ((used >> k) & 1) continue;
            const std::uint64_t after = used | (1ull << k);
            // Taking the last strand leaves nothing free at u, yet that is the winning move, so it
            // must be tested before freeFrom.
            const bool keeps = !careful || after == all || freeFrom(u, after) > 0;
            // Safe moves gather at the front, the others behind them.
            out.move[out.count++] = {k, u};
            if (keeps) std::swap(out.move[safe++], out.move[out.count - 1]);
        }
        if (careful && safe > 0) out.count = safe;
    }
    // Where a stroke can start at all: the two nodes an odd number of strands meets when there are two, every
    // node when there are none, none otherwise (directions only narrow this further).
    std::vector<bool> parityStarts() const {
        // Passing through a node uses two strands, one in and one out, so only the two ends of a
        // stroke can meet an odd number. On the path 1-2-3 the degrees are 1, 2, 1 and only nodes
        // 1 and 3 qualify. Being admitted here does not promise a winning stroke.
        std::vector<int> odd;
        for (int v = 1; v <= nodes; ++v)
            if (degree[static_cast<std::size_t>(v)] % 2) odd.push_back(v);
        std::vector<bool> out(static_cast<std::size_t>(nodes) + 1, false);
        for (int v = 1; v <= nodes; ++v)
            out[static_cast<std::size_t>(v)] = odd.empty() || (odd.size() == 2 && (v == odd[0] || v == odd[1]));
        return out;
    }
    std::vector<int> degree;  // strands meeting each node, either way
};

struct StateKey {
    std::uint64_t used;
    int node;
    bool operator==(const StateKey& o) const { return used == o.used && node == o.node; }
};
// Moving the mask up six bits leaves room for node numbers below 64. Larger numbers may collide,
// which costs time but not correctness, since StateKey compares both fields.
struct StateHash {
    std::size_t operator()(const StateKey& k) const { return std::hash<std::uint64_t>()(k.used * 64 + static_cast<std::uint64_t>(k.node)); }
};

// The exact chance of a walker from every state, memoised; gives up (complete false) past kMaxStates states.
class ExactWalk {
public:
    ExactWalk(const Moves& m, bool careful) : m_(m), careful_(careful) {}
    // The chance depends only on the node and the set of used strands, not on the order they were
    // travelled, so the memo serves later starts too. It is the mean over the moves offered: three
    // moves worth 1, 0 and 0.5 give 0.5. Each step sets a new bit, so the recursion goes no deeper
    // than the number of strands.
    double from(int v, std::uint64_t used) {
        if (used == m_.all) return 1;
        if (!complete) return 0;
        const StateKey key{used, v};
        if (const auto it = memo_.find(key); it != memo_.end()) return it->second;
        if (memo_.size() > kMaxStates) {
            // From here on the unfinished states average in false zeros, so a caller must check
            // `complete` before using any result, including sums from earlier starts.
            complete = false;
            return 0;
        }
        Moves::Options options;
        m_.options(v, used, careful_, options);
        double p = 0;
        for (int i = 0; i < options.count; ++i) p += from(options.move[i].second, used | (1ull << options.move[i].first));
        p = options.count == 0 ? 0 : p / options.count;
        memo_.emplace(key, p);
        return p;
    }
    bool complete = true;

private:
    // Held by reference: the Moves must outlive the walk.
    const Moves& m_;
    bool careful_;
    std::unordered_map<StateKey, double, StateHash> memo_;
};

double monteCarlo(const Moves& m, const std::vector<int>& starts, bool careful, std::uint64_t seed) {
    SplitMix64 random{seed};
    int won = 0;
    for (int s = 0; s < kStrokes; ++s) {
        // Takes the starts in turn instead of drawing them, so their shares differ by one walk at
        // most: three starts get 13334, 13333 and 13333. The list must not be empty.
        int v = starts[static_cast<std::size_t>(s) % starts.size()];
        std::uint64_t used = 0;
        Moves::Options options;
        // Ends after at most one round per strand, since each move uses one up; the walk then has
        // either won or is stuck.
        for (;;) {
            m.options(v, used, careful, options);
            if (options.count == 0) break;
            const auto [k, u] = options.move[random.below(options.count)];
            used |= 1ull << k;
            v = u;
        }
        won += used == m.all ? 1 : 0;
    }
    return static_cast<double>(won) / kStrokes;
}

// A winning stroke from v (1-based), found by the game's own stroke finder: positions do not matter to it.
std::optional<std::vector<int>> strokeFrom(const LevelGraph& g, int v) {
    Figure f;
    f.nodes.resize(g.nodes.size());
    // Nodes count from 1 here and from 0 in the finder, so link ends and the start go down by one
    // and the returned path goes back up by one.
    for (std::size_t k = 0; k < g.links.size(); ++k) f.links.push_back({g.links[k].first - 1, g.links[k].second - 1, kindOf(g, k)});
    std::optional<std::vector<int>> path = findStrokeFrom(f, v - 1);
    if (path)
        for (int& node : *path) ++node;
    return path;
}

}  // namespace

std::optional<double> exactChance(int nodes, const std::vector<Strand>& strands, const std::vector<int>& starts, bool careful) {
    const Moves m(nodes, strands);
    if (m.strands > kMaxExactStrands || starts.empty()) return std::nullopt;
    ExactWalk walk(m, careful);
    double sum = 0;
    // A start outside the level adds 0 but still counts in the divisor: chances of 0.5 from one
    // valid start and one invalid start give 0.25.
    for (int v : starts) sum += v >= 1 && v <= m.nodes ? walk.from(v, 0) : 0;
    if (!walk.complete) return std::nullopt;
    return sum / static_cast<double>(starts.size());
}

std::vector<Strand> strandsOf(const LevelGraph& g) {
    std::vector<Strand> out;
    for (std::size_t k = 0; k < g.links.size(); ++k) {
        const LinkKind kind = kindOf(g, k);
        // After a double link, strand numbers run ahead of link numbers: a double link followed by
        // a plain one gives strands 0 and 1, then 2.
        for (int pass = 0; pass < passesOf(kind); ++pass)
            out.push_back({g.links[k].first, g.links[k].second, kind == LinkKind::OneWay});
    }
    return out;
}

int strandCount(const LevelGraph& g) { return static_cast<int>(strandsOf(g).size()); }

std::optional<std::vector<int>> ruleStroke(const LevelGraph& g, std::string* error) {
    auto fail = [&](const std::string& what) -> std::optional<std::vector<int>> {
        if (error) *error = what;
        return std::nullopt;
    };
    const Moves m(g);
    if (m.strands == 0) return fail("the level has no links");
    if (m.strands > maxStrands)
        return fail("the level has " + std::to_string(m.strands) + " strands; the search takes " + std::to_string(maxStrands));
    // Starts that parity rules out are not searched. The rest are tried in ascending order, and
    // the first stroke found is returned with *error untouched.
    const std::vector<bool> parity = m.parityStarts();
    for (int v = 1; v <= m.nodes; ++v)
        if (parity[static_cast<std::size_t>(v)])
            if (std::optional<std::vector<int>> path = strokeFrom(g, v)) return path;
    return fail("no stroke travels every link in its direction, a double link twice");
}

bool answerKeepsRules(const LevelGraph& g, std::string* why) {
    const Moves m(g);
    auto fail = [&](const std::string& what) {
        if (why) *why = what;
        return false;
    };
    const std::vector<int>& answer = g.answer;
    // With exactly one step per strand, and each step below claiming a strand not used before,
    // reaching the end means that none was left out.
    if (static_cast<int>(answer.size()) != m.strands + 1)
        return fail("the answer path has " + std::to_string(answer.size()) + " steps; " + std::to_string(m.strands) +
                    " passes (a double link counts two) need " + std::to_string(m.strands + 1));
    std::uint64_t used = 0;
    for (std::size_t s = 0; s + 1 < answer.size(); ++s) {
        const int v = answer[s], u = answer[s + 1];
        const std::string step = "answer steps " + std::to_string(s + 1) + "-" + std::to_string(s + 2) + " (" +
                                 std::to_string(v) + "-" + std::to_string(u) + ")";
        // Checked before v indexes the move lists. The step's far node needs no check, because it
        // must match a listed move.
        if (v < 1 || v > m.nodes) return fail(step + " start on a node the level lacks");
        int taken = -1;
        for (const auto& [k, w] : m.from[static_cast<std::size_t>(v)])
            if (w == u && !((used >> k) & 1)) {
                taken = k;
                break;
            }
        if (taken < 0) return fail(step + " travel no free link in its direction");
        used |= 1ull << taken;
    }
    return true;
}

std::vector<int> winnableStarts(const LevelGraph& g) {
    const Moves m(g);
    std::vector<int> out;
    if (m.strands == 0 || m.strands > maxStrands) return out;
    const std::vector<bool> parity = m.parityStarts();
    for (int v = 1; v <= m.nodes; ++v)
        if (parity[static_cast<std::size_t>(v)] && strokeFrom(g, v)) out.push_back(v);
    return out;
}

StrokeChance strokeChance(const LevelGraph& g, const std::vector<int>& starts) {
    const Moves m(g);
    StrokeChance c;
    // These early returns leave both chances at 0 and `exact` true.
    if (starts.empty() || m.strands == 0 || m.strands > maxStrands) return c;
    // A start the strands' parity rules out loses at once, whoever draws.
    const std::vector<bool> parity = m.parityStarts();
    std::vector<int> open;
    for (int v : starts)
        if (v >= 1 && v <= m.nodes && parity[static_cast<std::size_t>(v)]) open.push_back(v);
    if (open.empty()) return c;
    ExactWalk blind(m, false), careful(m, true);
    // Starting the walks as incomplete makes them return 0 at once on levels with too many
    // strands, which leads straight to the sampling below.
    blind.complete = careful.complete = m.strands <= kMaxExactStrands;
    for (int v : open) {
        c.blind += blind.from(v, 0);
        c.careful += careful.from(v, 0);
    }
    if (!blind.complete || !careful.complete) {
        c.exact = false;
        // monteCarlo gives the mean over the open starts; multiplying by their number restores the
        // sum that the exact path holds, so one division serves both. With 4 starts, 2 of them
        // open, a mean of 0.3 becomes 0.6 and then 0.15. Fixed seeds make the figures repeat from
        // run to run.
        c.blind = monteCarlo(m, open, false, 0x5eed) * static_cast<double>(open.size());
        c.careful = monteCarlo(m, open, true, 0x5eed + 1) * static_cast<double>(open.size());
    }
    c.blind /= static_cast<double>(starts.size());
    c.careful /= static_cast<double>(starts.size());
    return c;
}

}  // namespace leveltool

namespace leveltool {

Difficulty measureWithRules(const LevelGraph& g) {
    Difficulty d;
    d.nodes = static_cast<int>(g.nodes.size());
    d.links = static_cast<int>(g.links.size());
    // Counted over strands, not listed links: a double link adds two at each end and so never
    // changes whether a node is odd.
    std::vector<int> degree(g.nodes.size() + 1, 0);
    for (const Strand& s : strandsOf(g)) {
        if (s.a >= 1 && s.a <= d.nodes) ++degree[static_cast<std::size_t>(s.a)];
        if (s.b >= 1 && s.b <= d.nodes) ++degree[static_cast<std::size_t>(s.b)];
    }
    for (int v = 1; v <= d.nodes; ++v) d.oddNodes += degree[static_cast<std::size_t>(v)] % 2;
    d.crossings = countCrossings(g);
    const StrokeChance c = strokeChance(g, winnableStarts(g));
    d.pRandom = c.blind;
    d.pCareful = c.careful;
    d.exact = c.exact;
    // Negative traps and trails are the marks that the stats table prints as "-".
    d.traps = -1;
    d.trails.estimated = true;
    d.trails.value = -1;
    d.score = blindBits(d.pRandom, d.exact);
    return d;
}

std::vector<Difficulty> measureLevels(const std::vector<LevelGraph>& levels) {
    std::vector<LevelGraph> plain;
    // Maps each entry of the compacted plain list back to its level: if only level 1 of three has
    // marks, plainAt is {0, 2}.
    std::vector<std::size_t> plainAt;
    for (std::size_t k = 0; k < levels.size(); ++k)
        if (!hasMarkedLinks(levels[k])) plain.push_back(levels[k]), plainAt.push_back(k);
    const std::vector<Difficulty> plainMeasured = measureAll(plain);
    std::vector<Difficulty> out(levels.size());
    for (std::size_t i = 0; i < plainAt.size(); ++i) out[plainAt[i]] = plainMeasured[i];
    // Each task writes only its own element of `out`, which was sized beforehand, so the tasks
    // need no lock. Plain levels are already filled in and are passed over.
    parallelFor(levels.size(), [&](std::size_t k) {
        if (hasMarkedLinks(levels[k])) out[k] = measureWithRules(levels[k]);
    });
    return out;
}

}  // namespace leveltool

namespace leveltool {

std::string puzzleKey(const LevelGraph& g) {
    if (!hasMarkedLinks(g)) return graphKey(g);
    int oneWay = 0, doubled = 0;
    for (std::size_t k = 0; k < g.links.size(); ++k) {
        oneWay += kindOf(g, k) == LinkKind::OneWay ? 1 : 0;
        doubled += kindOf(g, k) == LinkKind::Double ? 1 : 0;
    }
    // One one-way link and two double ones append " 1 2". A plain level's key has no such ending,
    // so it stays apart from the same figure with marks.
    return graphKey(g) + " " + std::to_string(oneWay) + " " + std::to_string(doubled);
}

void checkStrokeRules(const LevelGraph& g, std::vector<std::string>& out) {
    const int n = static_cast<int>(g.nodes.size());
    if (g.links.empty()) {
        out.push_back("the level has no links");
        return;
    }
    std::vector<std::pair<int, int>> seen;
    std::vector<std::vector<int>> adjacency(static_cast<std::size_t>(n) + 1);
    for (std::size_t k = 0; k < g.links.size(); ++k) {
        const auto [a, b] = g.links[k];
        const std::string name = "link " + std::to_string(k + 1) + " (" + std::to_string(a) + "-" + std::to_string(b) + ")";
        if (a == b) out.push_back(name + " joins node " + std::to_string(a) + " to itself");
        // Ordered ends make 2-5 and 5-2 the same link, whatever direction either entry has.
        const std::pair<int, int> key = std::minmax(a, b);
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            out.push_back(name + " is listed twice; a link travelled twice is one entry marked 2");
        seen.push_back(key);
        if (a < 1 || a > n || b < 1 || b > n) continue;
        adjacency[static_cast<std::size_t>(a)].push_back(b);
        adjacency[static_cast<std::size_t>(b)].push_back(a);
    }
    // Reachability ignores direction, as adjacency holds both ways even for a one-way link;
    // whether the directions allow a stroke is left to ruleStroke.
    std::vector<bool> reached(static_cast<std::size_t>(n) + 1, false);
    std::vector<int> todo{1};
    reached[1] = true;
    while (!todo.empty()) {
        const int v = todo.back();
        todo.pop_back();
        for (int u : adjacency[static_cast<std::size_t>(v)])
            if (!reached[static_cast<std::size_t>(u)]) reached[static_cast<std::size_t>(u)] = true, todo.push_back(u);
    }
    for (int v = 1; v <= n; ++v)
        if (!reached[static_cast<std::size_t>(v)]) {
            // Only the first node cut off is named: links 1-2 and 3-4 report node 3 alone. The
            // stroke checks are then skipped. A node without links has to be caught here, since
            // answerKeepsRules counts strands and not nodes visited.
            out.push_back("the links do not join every node: node " + std::to_string(v) + " cannot be reached from node 1");
            return;
        }
    std::string why;
    // Without any stroke every answer path fails too; saying so again would add nothing.
    if (!ruleStroke(g, &why))
        out.push_back(why);
    else if (!answerKeepsRules(g, &why))
        out.push_back(why);
}

}  // namespace leveltool
