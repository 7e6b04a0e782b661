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
#include "tools/leveltool/Symmetry.h"

namespace leveltool {

namespace {

// The opening, in this order, each teaching one thing: one link; a closed loop, started anywhere; a start on an
// odd node; the classic, with crossing diagonals; a dead end to start from; two dead ends, one at each end of the
// stroke; a middle passed twice; a bridge that can be crossed only once; loops inside loops; crossings everywhere.
const std::array<const char*, lessonCount> lessons{
    "single link", "triangle",   "square with a diagonal", "house of Nikolaus", "flag",
    "digit 4",     "bowtie",     "spectacles",             "triforce",          "pentagram in a pentagon"};

// Rest levels: the smaller, easier ones of a stretch come after every five levels, so it climbs in steps with a
// breather between them.
constexpr std::array<int, 3> restSlots{5, 10, 15};

// The careful-player measure rises evenly from the end of the lessons to this on the last level, and the size from
// a handful of links to the largest. How far a candidate is from a slot: its measure off the curve, plus this per
// link off the size.
constexpr double firstCareful = 2.0;
constexpr double topCareful = 9.0;
constexpr double firstLinks = 7.0;
constexpr double costPerLink = 0.05;
// Within a stretch the link counts stay this close to the stretch's own target, so neighbours never jump far.
constexpr int stretchLinkSpread = maxLinkJump / 2;
// The builder's measure: fewer strokes than `stats` uses, the same for every candidate.
constexpr int builderStrokes = 1500;
constexpr int builderTrapStrokes = 80;

struct Candidate {
    LevelGraph graph;
    std::string source;
    std::string family;
    bool symmetric = false;
    std::string key, nearKey;
    double blindChance = 0;
    double careful = 0;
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
};

Slot slotAt(int level) {
    const double t = static_cast<double>(level - lessonCount) / (campaignLevels - 1 - lessonCount);
    // Every other level from the fourth stretch on has crossing links, and one in five of the last three.
    const bool crossing = level >= crossingFrom && (level < lateFrom ? level % 2 == 1 : level % 5 == 1);
    return {firstCareful + (topCareful - firstCareful) * t, stretchLinks(level / stretchLength), crossing};
}

bool admissible(const Candidate& c, int level, const Slot& slot) {
    if (std::abs(c.links() - slot.links) > stretchLinkSpread) return false;
    if (level >= stretchLength && c.blindChance >= 1) return false;
    return !slot.crossing || c.crossings > 0;
}

double cost(const Candidate& c, const Slot& slot) {
    return std::abs(c.careful - slot.careful) + costPerLink * std::abs(c.links() - slot.links);
}

// Lays out one stretch: lessons first as they are; then the climb by the careful measure, with the smallest of
// the easier half on the rest slots.
std::vector<const Candidate*> arrange(std::vector<const Candidate*> lessonsHere, std::vector<const Candidate*> others) {
    auto easier = [](const Candidate* a, const Candidate* b) { return a->careful < b->careful; };
    std::stable_sort(others.begin(), others.end(), easier);
    const int first = static_cast<int>(lessonsHere.size());
    std::vector<int> rests;
    for (int s : restSlots)
        if (s > first && s < first + static_cast<int>(others.size())) rests.push_back(s);
    std::vector<const Candidate*> restLevels(others.begin(), others.begin() + static_cast<long>(others.size() / 2));
    std::stable_sort(restLevels.begin(), restLevels.end(), [](const Candidate* a, const Candidate* b) {
        return a->links() < b->links() || (a->links() == b->links() && a->careful < b->careful);
    });
    restLevels.resize(std::min(restLevels.size(), rests.size()));
    std::stable_sort(restLevels.begin(), restLevels.end(), easier);
    std::vector<const Candidate*> climb;
    for (const Candidate* c : others)
        if (std::find(restLevels.begin(), restLevels.end(), c) == restLevels.end()) climb.push_back(c);
    std::vector<const Candidate*> out = std::move(lessonsHere);
    std::size_t nextRest = 0, nextClimb = 0;
    for (int slot = first; slot < first + static_cast<int>(others.size()); ++slot) {
        const bool isRest = nextRest < rests.size() && rests[nextRest] == slot;
        out.push_back(isRest ? restLevels[nextRest++] : climb[nextClimb++]);
    }
    return out;
}

int lessonRank(const std::string& name) {
    return static_cast<int>(std::find_if(lessons.begin(), lessons.end(), [&](const char* n) { return name == n; }) -
                            lessons.begin());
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
            c.source = "net: seed " + std::to_string(job.seed) + (options.crossing ? " crossing" : "") +
                       (options.hard ? " hard" : "");
        }
        if (!g) return;
        c.graph = std::move(*g);
        c.family = familyOf(c.source);
        c.symmetric = !symmetryOf(c.graph).empty();
        c.key = graphKey(c.graph);
        c.nearKey = smoothedKey(c.graph);
        c.blindChance = blindChanceEstimate(c.graph, blindStrokes, 0x626C696E64ull);
        c.careful = carefulMeasure(walkGraphOf(c.graph), builderStrokes, builderTrapStrokes).score;
        c.crossings = countCrossings(c.graph);
        job.made = std::move(c);
    });
    std::vector<Candidate> pool;
    std::vector<Candidate> lessonLevels(lessonCount);
    for (Job& job : jobs) {
        if (!job.made) {
            if (job.figure) std::cerr << "campaign: figure \"" << job.figure->name << "\" does not pass the checks\n";
            continue;
        }
        const int rank = lessonRank(job.made->source);
        if (rank < lessonCount)
            lessonLevels[rank] = std::move(*job.made);
        else
            pool.push_back(std::move(*job.made));
    }

    std::vector<const Candidate*> chosen(campaignLevels, nullptr);
    std::set<std::string> used, usedNear;
    std::map<std::pair<int, std::string>, int> familyUse;  // (stretch, family) -> levels
    std::vector<int> asymmetric(campaignLevels / stretchLength, 0);
    auto take = [&](int level, const Candidate& c) {
        chosen[level] = &c;
        used.insert(c.key);
        usedNear.insert(c.nearKey);
        ++familyUse[{level / stretchLength, c.family}];
        if (!c.symmetric) ++asymmetric[level / stretchLength];
    };
    for (int i = 0; i < lessonCount; ++i) {
        if (lessonLevels[i].graph.links.empty()) {
            std::cerr << "campaign: lesson \"" << lessons[i] << "\" does not pass the checks\n";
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
        for (int level = lessonCount; level < campaignLevels; ++level) {
            Slot slot = slotAt(level);
            if (chosen[level] || (crossing && !slot.crossing)) continue;
            slot.crossing = crossing;
            const Candidate* best = nullptr;
            for (const Candidate& c : pool)
                if (free(c, level) && admissible(c, level, slot) && (!best || cost(c, slot) < cost(*best, slot)))
                    best = &c;
            if (best) take(level, *best);
            else if (!crossing) std::cerr << "campaign: no candidate for level " << level + 1 << "\n";
        }

    std::vector<CampaignLevel> campaign;
    for (int s = 0; s * stretchLength < campaignLevels; ++s) {
        std::vector<const Candidate*> lessonsHere, others;
        for (int i = s * stretchLength; i < (s + 1) * stretchLength; ++i) {
            if (!chosen[i]) continue;
            (i < lessonCount ? lessonsHere : others).push_back(chosen[i]);
        }
        for (const Candidate* c : arrange(std::move(lessonsHere), std::move(others)))
            campaign.push_back({c->graph, c->source, c->blindChance, c->careful, c->crossings});
    }
    return campaign;
}

}  // namespace leveltool
