#include "tools/leveltool/RulesPack.h"

#include <algorithm>
#include <cstdio>
#include <array>
#include <cmath>
#include <optional>
#include <set>

#include "tools/leveltool/Careful.h"
#include "tools/leveltool/Check.h"
#include "tools/leveltool/Difficulty.h"
#include "tools/leveltool/Figures.h"
#include "tools/leveltool/Solve.h"
#include "tools/leveltool/Strokes.h"

namespace leveltool {

namespace {

constexpr int stretch = 20;
// Rest levels, as in the campaign: the easiest of a stretch after every five levels.
constexpr std::array<int, 3> restSlots{5, 10, 15};
// The mixed levels' sizes grow from a few links to this many; their curve rises evenly in careful bits from the
// last lesson to rulesEndBits.
constexpr int smallestMixed = 5;
constexpr int largestMixed = 24;
constexpr double costPerLink = 0.04;
// Marks are tried this many times on each generated figure; the hardest try is kept.
constexpr int markTries = 10;

struct Marks {
    int oneWay = 0;
    int doubled = 0;
};

// Marks `marks` links of `base` at random: doubles first, kept only where a stroke can still travel every strand;
// then one-way links, pointing the way an Euler trail of the strands goes, so that trail stays an answer.
std::optional<LevelGraph> markLevel(const LevelGraph& base, Marks marks, SplitMix64& random) {
    const int links = static_cast<int>(base.links.size());
    if (marks.oneWay + marks.doubled > links) return std::nullopt;
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::vector<int> order(static_cast<std::size_t>(links));
        for (int k = 0; k < links; ++k) order[static_cast<std::size_t>(k)] = k;
        for (int k = links - 1; k > 0; --k) std::swap(order[static_cast<std::size_t>(k)], order[static_cast<std::size_t>(random.below(k + 1))]);
        LevelGraph g = base;
        g.kinds.assign(base.links.size(), LinkKind::Plain);
        for (int i = 0; i < marks.doubled; ++i) g.kinds[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = LinkKind::Double;
        // The strands as a plain multigraph: its Euler trail is a stroke of the marked level.
        LevelGraph strands;
        strands.nodes = g.nodes;
        for (std::size_t k = 0; k < g.links.size(); ++k)
            for (int p = 0; p < passesOf(g.kinds[k]); ++p) strands.links.push_back(g.links[k]);
        const std::optional<std::vector<int>> trail = eulerPath(strands);
        if (!trail) continue;
        for (int i = marks.doubled; i < marks.doubled + marks.oneWay; ++i) {
            const std::size_t k = static_cast<std::size_t>(order[static_cast<std::size_t>(i)]);
            const auto [a, b] = g.links[k];
            for (std::size_t s = 0; s + 1 < trail->size(); ++s)
                if (std::minmax((*trail)[s], (*trail)[s + 1]) == std::minmax(a, b)) {
                    g.links[k] = {(*trail)[s], (*trail)[s + 1]};
                    break;
                }
            g.kinds[k] = LinkKind::OneWay;
        }
        g.answer = *trail;
        if (checkLine(toLevelLine(g)).empty()) return g;
    }
    return std::nullopt;
}

struct Candidate {
    PackLevel level;
    std::string key;  // the figure behind it, up to renumbering, and how many links of each kind it marks
    int links = 0;
    bool crossing = false;
    bool oneWay = false, doubled = false;
    double bits() const { return carefulBits(level.careful); }
};

// The hardest of several markings of one generated figure; none when the figure or every marking fails.
std::optional<Candidate> candidate(std::uint64_t seed, int links, bool crossing, bool hard, Marks marks) {
    std::string error;
    const std::optional<LevelGraph> base = generateLevel(seed, links, &error, {crossing, hard});
    if (!base) return std::nullopt;
    SplitMix64 random{seed * 7919 + static_cast<std::uint64_t>(marks.oneWay * 31 + marks.doubled)};
    std::optional<Candidate> best;
    for (int t = 0; t < markTries; ++t) {
        const std::optional<LevelGraph> g = markLevel(*base, marks, random);
        if (!g) continue;
        const double careful = carefulChance(*g);
        if (best && careful >= best->level.careful) continue;
        Candidate c;
        c.level = {*g, "generated seed " + std::to_string(seed) + ", " + std::to_string(marks.oneWay) + " one-way, " +
                           std::to_string(marks.doubled) + " double",
                   careful};
        // The same figure with other marks is another puzzle: small figures (the lessons' triangles) come again.
        c.key = puzzleKey(*g);
        c.links = links;
        c.crossing = countCrossings(*base) > 0;
        c.oneWay = marks.oneWay > 0;
        c.doubled = marks.doubled > 0;
        best = std::move(c);
    }
    return best;
}

// A lesson: of a few small figures with only one rule, the easiest that is not a sure win (`alone`), or else the
// hardest that a careful player still wins now and then: a lesson may trap, but not every time.
constexpr double lessonFloor = 0.12;
Candidate lesson(int links, bool crossing, Marks marks, bool alone, std::uint64_t seedBase, std::set<std::string>& used) {
    std::vector<std::optional<Candidate>> tried(40);
    parallelFor(tried.size(), [&](std::size_t k) { tried[k] = candidate(seedBase + k, links, crossing, !alone, marks); });
    std::optional<Candidate> pick;
    for (std::optional<Candidate>& c : tried) {
        if (!c || used.count(c->key) || c->level.careful >= 1 || (!alone && c->level.careful < lessonFloor)) continue;
        if (!pick || (alone ? c->level.careful > pick->level.careful : c->level.careful < pick->level.careful)) pick = std::move(c);
    }
    // Without one in the range, any figure not taken yet.
    for (std::optional<Candidate>& c : tried)
        if (!pick && c && !used.count(c->key)) pick = c;
    if (!pick) return {};  // an empty level, which the pack's checks report
    used.insert(pick->key);
    return *pick;
}

// A stretch ordered by bits, its easiest levels on the rest slots (those before `from` stay where they are).
void arrange(std::vector<Candidate>& levels, std::size_t first, std::size_t from) {
    std::vector<Candidate> body(levels.begin() + static_cast<long>(first + from), levels.begin() + static_cast<long>(first + stretch));
    std::sort(body.begin(), body.end(), [](const Candidate& a, const Candidate& b) { return a.bits() < b.bits(); });
    std::vector<Candidate> rests, climb;
    std::size_t restsWanted = 0;
    for (int r : restSlots) restsWanted += static_cast<std::size_t>(r) >= from ? 1 : 0;
    for (std::size_t i = 0; i < body.size(); ++i) (i < restsWanted ? rests : climb).push_back(body[i]);
    std::size_t r = 0, c = 0;
    for (std::size_t slot = from; slot < static_cast<std::size_t>(stretch); ++slot) {
        const bool rest = std::find(restSlots.begin(), restSlots.end(), static_cast<int>(slot)) != restSlots.end() && r < rests.size();
        levels[first + slot] = rest ? rests[r++] : climb[c++];
    }
}

}  // namespace

double carefulBits(double carefulChance) { return -std::log2(std::max(carefulChance, 1e-6)); }

std::vector<PackLevel> buildRulesPack() {
    std::set<std::string> used;
    std::vector<Candidate> levels;
    // The lessons: the rule alone, with a trap, among crossing links; the one-way link, then the double link.
    levels.push_back(lesson(3, false, {1, 0}, true, 100, used));
    levels.push_back(lesson(7, false, {2, 0}, false, 200, used));
    levels.push_back(lesson(9, true, {2, 0}, false, 300, used));
    levels.push_back(lesson(3, false, {0, 1}, true, 400, used));
    levels.push_back(lesson(7, false, {0, 2}, false, 500, used));
    levels.push_back(lesson(9, true, {0, 2}, false, 600, used));

    // The pool of mixed levels: for each size, figures plain and crossing, hardened or not, with a few of each mark.
    constexpr int perSize = 12;
    std::vector<std::optional<Candidate>> tried(static_cast<std::size_t>((largestMixed - smallestMixed + 1) * perSize));
    parallelFor(tried.size(), [&](std::size_t i) {
        const int links = smallestMixed + static_cast<int>(i) / perSize;
        const int k = static_cast<int>(i) % perSize;
        const std::uint64_t seed = 1000 + static_cast<std::uint64_t>(links) * 100 + static_cast<std::uint64_t>(k);
        const int marksUpTo = std::max(2, links / 3);
        const Marks marks{1 + (k % 3) * marksUpTo / 3, 1 + ((k / 3) % 2) * (links / 6)};
        tried[i] = candidate(seed, links, k % 2 == 1, k % 4 >= 2, marks);
    });
    std::vector<Candidate> pool;
    for (std::optional<Candidate>& c : tried)
        if (c) pool.push_back(std::move(*c));

    const double firstBits = levels.back().bits();
    for (int i = rulesLessons; i < rulesPackLevels; ++i) {
        const double t = static_cast<double>(i - rulesLessons) / (rulesPackLevels - 1 - rulesLessons);
        const double bits = firstBits + t * (rulesEndBits - firstBits);
        const double size = smallestMixed + t * (largestMixed - smallestMixed);
        std::size_t best = pool.size();
        double bestCost = 0;
        for (std::size_t k = 0; k < pool.size(); ++k) {
            const Candidate& c = pool[k];
            if (used.count(c.key) || !c.oneWay || !c.doubled) continue;
            const double cost = std::abs(c.bits() - bits) + costPerLink * std::abs(c.links - size);
            if (best == pool.size() || cost < bestCost) best = k, bestCost = cost;
        }
        if (best == pool.size()) break;
        used.insert(pool[best].key);
        levels.push_back(pool[best]);
    }
    if (levels.size() == static_cast<std::size_t>(rulesPackLevels)) {
        arrange(levels, 0, rulesLessons);
        for (std::size_t s = stretch; s < levels.size(); s += stretch) arrange(levels, s, 0);
        // The last level is the hardest of its stretch, and must beat the campaign's last.
        const auto hardest = std::max_element(levels.end() - stretch, levels.end(),
                                              [](const Candidate& a, const Candidate& b) { return a.bits() < b.bits(); });
        std::iter_swap(hardest, levels.end() - 1);
    }
    std::vector<PackLevel> out;
    for (Candidate& c : levels) out.push_back(std::move(c.level));
    return out;
}

}  // namespace leveltool

namespace leveltool {

int printRulesPack() {
    const std::vector<PackLevel> pack = buildRulesPack();
    for (const PackLevel& level : pack) std::printf("%s\n", toLevelLine(level.graph).c_str());
    for (std::size_t s = 0; s < pack.size(); s += stretch) {
        double sum = 0, most = 0;
        const std::size_t end = std::min(pack.size(), s + stretch);
        for (std::size_t i = s; i < end; ++i) sum += carefulBits(pack[i].careful), most = std::max(most, carefulBits(pack[i].careful));
        std::fprintf(stderr, "levels %2zu-%2zu: careful bits mean %.2f, highest %.2f\n", s + 1, end,
                     sum / static_cast<double>(end - s), most);
    }
    if (pack.size() != static_cast<std::size_t>(rulesPackLevels)) {
        std::fprintf(stderr, "leveltool generate: the pack came out with %zu levels, not %d\n", pack.size(), rulesPackLevels);
        return 1;
    }
    return 0;
}

}  // namespace leveltool
