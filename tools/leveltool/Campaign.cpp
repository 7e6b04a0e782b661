#include "tools/leveltool/Campaign.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <set>

#include "tools/leveltool/Careful.h"
#include "tools/leveltool/Check.h"
#include "tools/leveltool/Difficulty.h"
#include "tools/leveltool/Families.h"
#include "tools/leveltool/Figures.h"
#include "tools/leveltool/GraphKey.h"
#include "tools/leveltool/Outlines.h"
#include "tools/leveltool/Sources.h"
#include "tools/leveltool/Symmetry.h"

namespace leveltool {

namespace {

// The opening, in this order, each teaching one thing: one link; a closed loop, started anywhere; a start on an
// odd node; the classic, with crossing diagonals; a dead end to start from; two dead ends, one at each end of the
// stroke; a middle passed twice; a bridge that can be crossed only once; loops inside loops; crossings everywhere.
const std::array<const char*, lessonCount> lessons{
    "single link", "triangle",   "square with a diagonal", "house of Nikolaus", "flag",
    "digit 4",     "bowtie",     "spectacles",             "triforce",          "pentagram in a pentagon"};
// The rest of the first stretch as players know it, kept level for level: its first small nets and figures.
const std::array<const char*, stretchLength - lessonCount> openingStretch{
    "net: seed 706, 7 links",           "net: seed 703, 7 links, crossing",
    "mirror crossing: seed 8014, 8 links", "net: seed 804, 8 links",
    "snowflake 2: seed 8085, 8 links",  "turn 2 crossing: seed 7033, 7 links",
    "snowflake 2 crossing: seed 9115, 9 links", "mirror crossing: seed 10011, 10 links",
    "turn 2: seed 8022, 8 links",       "net: seed 807, 8 links, crossing"};

// The careful-player measure rises evenly from the end of the lessons to this on the last level, and the size from
// a handful of links to the largest. How far a candidate is from a slot: its measure off the curve, plus this per
// link off the size.
constexpr double firstCareful = 2.0;
constexpr double topCareful = 9.0;
constexpr double firstLinks = 7.0;
constexpr double costPerLink = 0.05;
// What a grown figure or a net costs over a designed figure of the same fit: a figure wins unless it is far off.
constexpr double grownCost = 3.0;
// Within a stretch the link counts stay this close to the stretch's own target, so neighbours never jump far.
constexpr int stretchLinkSpread = maxLinkJump / 2;
// The builder's measure: fewer strokes than `stats` uses, the same for every candidate.
constexpr int builderStrokes = 1500;
constexpr int builderTrapStrokes = 80;
// Each stretch's mean careful measure stands at least this far above the one before it.
constexpr double stretchRise = 0.02;
// A level swapped out to lift (or ease) its stretch makes way for one at least this much harder (or easier),
// found among this many.
constexpr double swapStep = 0.15;
constexpr std::size_t swapTries = 12;

struct Candidate {
    LevelGraph graph;
    std::string source;
    std::string family;
    bool symmetric = false;
    bool designed = false;  // drawn as a thing (a figure or an outline), not grown from a seed
    std::string key, nearKey;
    double blindChance = 0;
    double careful = 0;   // the builder's quick measure, for choosing
    double measured = 0;  // the careful measure as `check` and `stats` take it, for the chosen ones
    int crossings = 0;
    int links() const { return static_cast<int>(graph.links.size()); }
};

double stretchLinks(int stretch) {
    const int stretches = campaignLevels / stretchLength;
    return firstLinks + (campaignMaxLinks - stretchLinkSpread - firstLinks) * stretch / (stretches - 1);
}

struct Slot {
    double careful;
    double links;
    bool crossing;  // wants a level with crossing links
    bool rest;      // a rest slot of its stretch: wants a smaller, easier level
    bool largest;   // the last slot: the campaign ends on a level of the largest size
};

// A rest slot asks for a level this much easier and this many links smaller than its stretch, and holds to the
// size more firmly than the climb does: figures come in few sizes, and a rest must be smaller than the level
// before it.
constexpr double restEase = 1.0;
constexpr double restLinks = 3.0;
constexpr double restCostPerLink = 0.5;

Slot slotAt(int level) {
    const double t = static_cast<double>(level - lessonCount) / (campaignLevels - 1 - lessonCount);
    // Every other level from the fourth stretch on has crossing links, and one in five of the last three.
    const bool crossing = level >= crossingFrom && (level < lateFrom ? level % 2 == 1 : level % 5 == 1);
    const bool rest = std::find(restSlots.begin(), restSlots.end(), level % stretchLength) != restSlots.end();
    return {firstCareful + (topCareful - firstCareful) * t, stretchLinks(level / stretchLength), crossing, rest,
            level == campaignLevels - 1};
}

bool admissible(const Candidate& c, int level, const Slot& slot) {
    if (std::abs(c.links() - slot.links) > stretchLinkSpread) return false;
    if (slot.largest && c.links() != campaignMaxLinks) return false;
    if (level >= stretchLength && c.blindChance >= 1) return false;
    return !slot.crossing || c.crossings > 0;
}

double cost(const Candidate& c, const Slot& slot) {
    if (slot.rest)
        return std::abs(c.careful - slot.careful + restEase) + restCostPerLink * std::abs(c.links() - slot.links + restLinks) +
               (c.designed ? 0 : grownCost);
    return std::abs(c.careful - slot.careful) + costPerLink * std::abs(c.links() - slot.links) +
           (c.designed ? 0 : grownCost);
}

// Lays out one stretch after the first by the careful measure as `check` takes it: the climb, easiest first, with
// the smallest of the easier half on the rest slots, each after a level harder and larger than itself.
std::vector<const Candidate*> arrange(std::vector<const Candidate*> others) {
    auto easier = [](const Candidate* a, const Candidate* b) { return a->measured < b->measured; };
    std::stable_sort(others.begin(), others.end(), easier);
    std::vector<int> rests;
    for (int s : restSlots)
        if (s < static_cast<int>(others.size())) rests.push_back(s);
    // Rests come from the easier half, and only levels that some level of the stretch is both harder and larger
    // than can be one; when the easier half has too few of them, the smallest such of the rest of the stretch.
    auto canRest = [&](const Candidate* r) {
        return std::any_of(others.begin(), others.end(),
                           [r](const Candidate* c) { return c->measured > r->measured && c->links() > r->links(); });
    };
    std::vector<const Candidate*> restLevels, later;
    for (std::size_t k = 0; k < others.size(); ++k)
        if (canRest(others[k])) (k < others.size() / 2 ? restLevels : later).push_back(others[k]);
    auto smaller = [](const Candidate* a, const Candidate* b) { return a->links() < b->links(); };
    std::stable_sort(later.begin(), later.end(), smaller);
    for (std::size_t k = 0; restLevels.size() < rests.size() && k < later.size(); ++k) restLevels.push_back(later[k]);
    std::stable_sort(restLevels.begin(), restLevels.end(), [](const Candidate* a, const Candidate* b) {
        return a->links() < b->links() || (a->links() == b->links() && a->measured < b->measured);
    });
    restLevels.resize(std::min(restLevels.size(), rests.size()));
    rests.resize(restLevels.size());
    std::stable_sort(restLevels.begin(), restLevels.end(), easier);
    std::vector<const Candidate*> climb;
    for (const Candidate* c : others)
        if (std::find(restLevels.begin(), restLevels.end(), c) == restLevels.end()) climb.push_back(c);
    std::vector<const Candidate*> out;
    std::size_t nextRest = 0;
    for (int slot = 0; slot < static_cast<int>(others.size()); ++slot) {
        if (nextRest < rests.size() && rests[nextRest] == slot) {
            const Candidate* rest = restLevels[nextRest++];
            auto above = [rest](const Candidate* c) { return c->measured > rest->measured && c->links() > rest->links(); };
            // The level before a rest is harder and larger than it: the next of the climb that is, when the one
            // laid down is not.
            if (!out.empty() && !above(out.back()))
                if (const auto it = std::find_if(climb.begin(), climb.end(), above); it != climb.end()) {
                    std::swap(out.back(), *it);
                    std::stable_sort(climb.begin(), climb.end(), easier);
                }
            out.push_back(rest);
        } else {
            out.push_back(climb.front());
            climb.erase(climb.begin());
        }
    }
    // A rest still not after a harder, larger level takes one from earlier in the climb, one whose place does not
    // come before a rest of its own.
    auto isRest = [&](std::size_t k) { return std::find(rests.begin(), rests.end(), static_cast<int>(k)) != rests.end(); };
    auto fits = [&](std::size_t k) {
        return !isRest(k) || k == 0 ||
               (out[k - 1]->measured > out[k]->measured && out[k - 1]->links() > out[k]->links());
    };
    for (int r : rests) {
        const auto k = static_cast<std::size_t>(r);
        if (k == 0 || k >= out.size() || fits(k)) continue;
        for (std::size_t j = 0; j + 1 < out.size(); ++j) {
            if (j == k - 1 || isRest(j)) continue;
            std::swap(out[j], out[k - 1]);
            if (fits(k) && fits(j + 1)) break;
            std::swap(out[j], out[k - 1]);
        }
    }
    return out;
}

// Where a source stands in the first stretch, which is laid down as it is; stretchLength when it is not there.
int openingRank(const std::string& name) {
    for (int i = 0; i < lessonCount; ++i)
        if (name == lessons[i]) return i;
    for (int i = 0; i < stretchLength - lessonCount; ++i)
        if (name == openingStretch[i]) return lessonCount + i;
    return stretchLength;
}

// Grown figures: for every link count, every symmetry in turn with a few seeds; generated nets, with no symmetry,
// fill in where the figures leave gaps.
constexpr int poolMinLinks = 6;
constexpr int grownSeeds = 2;
constexpr int netSeeds = 3;
const std::array<FamilyOptions, 12> grownKinds{{{Symmetry::mirror, 2, false},
                                                {Symmetry::mirror, 2, true},
                                                {Symmetry::turn, 2, false},
                                                {Symmetry::turn, 2, true},
                                                {Symmetry::turn, 3, false},
                                                {Symmetry::turn, 4, false},
                                                {Symmetry::turn, 5, false},
                                                {Symmetry::turn, 6, false},
                                                {Symmetry::mirrorTurn, 2, false},
                                                {Symmetry::mirrorTurn, 3, false},
                                                {Symmetry::mirrorTurn, 4, false},
                                                {Symmetry::mirrorTurn, 2, true}}};

}  // namespace

std::vector<CampaignLevel> buildCampaign() {
    std::vector<Figure> figures = handMadeFigures();
    for (Figure& f : parametricFigures()) figures.push_back(std::move(f));
    for (Figure& f : outlineFigures()) figures.push_back(std::move(f));
    struct Job {
        std::optional<Figure> figure;      // a figure to place, or
        int links = 0;                     // a net of this many links
        std::uint64_t seed = 0;
        std::optional<FamilyOptions> grow;  // or a figure to grow
        std::optional<Candidate> made;
    };
    std::vector<Job> jobs;
    for (const Figure& f : figures) jobs.push_back({f, 0, 0, {}, {}});
    for (int links = poolMinLinks; links <= campaignMaxLinks; ++links) {
        for (std::size_t kind = 0; kind < grownKinds.size(); ++kind)
            for (int k = 0; k < grownSeeds + (links <= 16 ? 5 : links >= 27 ? 2 : 0); ++k)
                jobs.push_back({{}, links, static_cast<std::uint64_t>(1000 * links + 10 * kind + k), grownKinds[kind], {}});
        for (int k = 0; k < netSeeds + (links <= 16 ? 5 : 0); ++k)
            jobs.push_back({{}, links, static_cast<std::uint64_t>(100 * links + k), {}, {}});
    }
    parallelFor(jobs.size(), [&](std::size_t i) {
        Job& job = jobs[i];
        Candidate c;
        std::optional<LevelGraph> g;
        if (job.figure) {
            g = placeFigure(*job.figure, nullptr);
            c.source = job.figure->name;
        } else if (job.grow) {
            const std::optional<Figure> f = grownFigure(job.seed, job.links, *job.grow);
            if (f) g = placeFigure(*f, nullptr), c.source = f->name;
        } else {
            GenerateOptions options{job.seed % 2 == 1, job.links >= 12};
            g = generateLevel(job.seed, job.links, nullptr, options);
            c.source = netSource(job.seed, job.links, options.crossing, options.hard);
        }
        if (!g) return;
        c.graph = std::move(*g);
        c.family = familyOf(c.source);
        c.symmetric = !symmetryOf(c.graph).empty();
        c.designed = c.source.find(": seed ") == std::string::npos;
        c.key = graphKey(c.graph);
        c.nearKey = smoothedKey(c.graph);
        c.blindChance = blindChanceEstimate(c.graph, blindStrokes, 0x626C696E64ull);
        c.careful = carefulMeasure(walkGraphOf(c.graph), builderStrokes, builderTrapStrokes).score;
        c.crossings = countCrossings(c.graph);
        job.made = std::move(c);
    });
    std::vector<Candidate> pool;
    std::vector<Candidate> lessonLevels(stretchLength);
    for (Job& job : jobs) {
        if (!job.made) {
            if (job.figure) std::cerr << "campaign: figure \"" << job.figure->name << "\" does not pass the checks\n";
            continue;
        }
        const int rank = openingRank(job.made->source);
        if (rank < stretchLength)
            lessonLevels[rank] = std::move(*job.made);
        else
            pool.push_back(std::move(*job.made));
    }

    std::vector<Candidate*> chosen(campaignLevels, nullptr);
    std::set<std::string> used, usedNear;
    std::map<std::pair<int, std::string>, int> familyUse;  // (stretch, family) -> levels
    std::vector<int> asymmetric(campaignLevels / stretchLength, 0);
    auto take = [&](int level, Candidate& c) {
        chosen[level] = &c;
        used.insert(c.key);
        usedNear.insert(c.nearKey);
        ++familyUse[{level / stretchLength, c.family}];
        if (!c.symmetric) ++asymmetric[level / stretchLength];
    };
    for (int i = 0; i < stretchLength; ++i) {
        if (lessonLevels[i].graph.links.empty()) {
            std::cerr << "campaign: level " << i + 1 << " of the opening stretch does not pass the checks\n";
            continue;
        }
        take(i, lessonLevels[i]);
    }
    auto free = [&](const Candidate& c, int level) {
        const int stretch = level / stretchLength;
        if (used.count(c.key) || usedNear.count(c.nearKey)) return false;
        const auto it = familyUse.find({stretch, c.family});
        if (it != familyUse.end() && it->second >= familyCap) return false;
        return c.symmetric || stretch == 0 || asymmetric[stretch] < asymmetricCap;
    };
    // The slots with crossing links first, since fewer candidates have them, and the earliest first, since small
    // figures have the fewest puzzles of their own to go round; a crossing slot no candidate fits takes any.
    for (bool crossing : {true, false})
        for (int level = stretchLength; level < campaignLevels; ++level) {
            Slot slot = slotAt(level);
            if (chosen[level] || (crossing && !slot.crossing)) continue;
            slot.crossing = crossing;
            Candidate* best = nullptr;
            for (Candidate& c : pool)
                if (free(c, level) && admissible(c, level, slot) && (!best || cost(c, slot) < cost(*best, slot)))
                    best = &c;
            if (best) take(level, *best);
            else if (!crossing) std::cerr << "campaign: no candidate for level " << level + 1 << "\n";
        }

    // The chosen levels measured as `check` measures them; then every stretch made harder on average than the
    // one before it, its easiest level swapped for a harder candidate of its slot while it is not.
    auto measure = [](Candidate& c) { c.measured = carefulMeasure(walkGraphOf(c.graph), curveStrokes, curveTrapStrokes).score; };
    std::vector<Candidate*> picked;
    for (Candidate* c : chosen)
        if (c) picked.push_back(c);
    parallelFor(picked.size(), [&](std::size_t i) { measure(*picked[i]); });
    auto stretchMean = [&](int s) {
        double sum = 0;
        for (int i = s * stretchLength; i < (s + 1) * stretchLength; ++i) sum += chosen[i] ? chosen[i]->measured : 0;
        return sum / stretchLength;
    };
    // Replaces level i with a free candidate of its slot that measures clearly harder (or easier) than level i
    // does, trying the ones the quick measure finds nearest first; whether one was found.
    auto swapFor = [&](int i, bool harder) {
        Candidate& out = *chosen[i];
        const int s = i / stretchLength;
        Slot slot = slotAt(i);
        // Before the last stretches, which have few, a level with crossing links may make way for one without.
        slot.crossing = out.crossings > 0 && i >= lateFrom;
        used.erase(out.key), usedNear.erase(out.nearKey);
        --familyUse[{s, out.family}];
        if (!out.symmetric) --asymmetric[s];
        auto beyond = [&](double v, double step) { return harder ? v > out.measured + step : v < out.measured - step; };
        std::vector<Candidate*> found;
        for (Candidate& c : pool)
            if (&c != &out && beyond(c.careful, 0) && free(c, i) && admissible(c, i, slot)) found.push_back(&c);
        std::stable_sort(found.begin(), found.end(), [&](const Candidate* a, const Candidate* b) {
            return std::abs(a->careful - out.measured) < std::abs(b->careful - out.measured);
        });
        for (std::size_t k = 0; k < found.size() && k < swapTries; ++k) {
            measure(*found[k]);
            if (beyond(found[k]->measured, swapStep)) {
                take(i, *found[k]);
                return true;
            }
        }
        take(i, out);
        return false;
    };
    // Levels of stretch s, easiest first (or hardest first).
    auto byMeasure = [&](int s, bool easiestFirst) {
        std::vector<int> order;
        for (int i = s * stretchLength; i < (s + 1) * stretchLength; ++i)
            if (chosen[i]) order.push_back(i);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return easiestFirst ? chosen[a]->measured < chosen[b]->measured : chosen[a]->measured > chosen[b]->measured;
        });
        return order;
    };
    auto rises = [&](int s) { return s == 0 || stretchMean(s) > stretchMean(s - 1) + stretchRise; };
    // A stretch no harder than the one before gets a harder level for its easiest; failing that, the stretch
    // before gets an easier one for its hardest, while it still rises over its own predecessor.
    for (int s = 1; s < campaignLevels / stretchLength; ++s)
        for (int round = 0; round < stretchLength && !rises(s); ++round) {
            const std::vector<int> up = byMeasure(s, true);
            if (std::any_of(up.begin(), up.end(), [&](int i) { return swapFor(i, true); })) continue;
            if (s == 1) break;
            bool eased = false;
            for (int i : byMeasure(s - 1, false)) {
                Candidate* was = chosen[i];
                if (!swapFor(i, false)) continue;
                if (rises(s - 1)) {
                    eased = true;
                    break;
                }
                used.erase(chosen[i]->key), usedNear.erase(chosen[i]->nearKey);
                --familyUse[{s - 1, chosen[i]->family}];
                if (!chosen[i]->symmetric) --asymmetric[s - 1];
                take(i, *was);
            }
            if (!eased) break;
        }

    std::vector<CampaignLevel> campaign;
    for (int i = 0; i < stretchLength; ++i)
        if (chosen[i]) campaign.push_back({chosen[i]->graph, chosen[i]->source, chosen[i]->blindChance, chosen[i]->measured, chosen[i]->crossings});
    for (int s = 1; s * stretchLength < campaignLevels; ++s) {
        std::vector<const Candidate*> others;
        for (int i = s * stretchLength; i < (s + 1) * stretchLength; ++i)
            if (chosen[i]) others.push_back(chosen[i]);
        for (const Candidate* c : arrange(std::move(others)))
            campaign.push_back({c->graph, c->source, c->blindChance, c->measured, c->crossings});
    }
    return campaign;
}

}  // namespace leveltool
