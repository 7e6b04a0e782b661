#include "tools/leveltool/Campaign.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <optional>
#include <set>

#include "tools/leveltool/Difficulty.h"
#include "tools/leveltool/Figures.h"
#include "tools/leveltool/GraphKey.h"

namespace leveltool {

namespace {

// The first four levels teach, in this order: one link, a closed loop, a choice of start, the classic puzzle.
const std::array<const char*, 4> lessons{"single link", "triangle", "square with a diagonal", "house of Nikolaus"};

// Rest levels: the easiest of a stretch come after every five levels, so it climbs in steps with a breather.
constexpr std::array<int, 3> restSlots{5, 10, 15};

// Generated candidates: this many seeds for every link count, a quarter plain, a quarter hardened, half with
// crossing links (hardened too from hardCrossingLinks up, where the late levels need them); the campaign keeps
// about one in three.
constexpr int poolMinLinks = 4;
constexpr int seedsPerLinkCount = 20;
constexpr int hardCrossingLinks = 20;

GenerateOptions optionsFor(int links, int k) {
    switch (k % 4) {
    case 0: return {false, false};
    case 1: return {false, true};
    case 2: return {true, true};
    default: return {true, links >= hardCrossingLinks};
    }
}

// The curve: the blind-stroke bits rise evenly from 0 on the first level to this on the last (a blind stroke
// finishes the last level about one time in ten), and the size from a few links to the largest.
constexpr double topBits = 3.4;
// How far a candidate is from what a slot asks for: its bits off the curve, plus this per link off the size.
constexpr double costPerLink = 0.03;

struct Candidate {
    LevelGraph graph;
    std::string source;
    bool figure = false;
    std::string key;  // the puzzle, up to renumbering
    double blindChance = 0;
    int crossings = 0;
};

double bitsOf(const Candidate& c) { return blindBits(c.blindChance, true); }

struct Slot {
    double bits;
    double links;
    bool crossing;  // wants a level with crossing links
};

Slot slotAt(int level) {
    const double t = static_cast<double>(level) / (campaignLevels - 1);
    // Every other level from the fourth stretch on has crossing links, and one in five of the last three
    // stretches, where the hardest levels are drawn with fewer crossings.
    const bool crossing = level >= crossingFrom && (level < lateFrom ? level % 2 == 1 : level % 5 == 1);
    return {topBits * t, 3 + (campaignMaxLinks - 3) * t, crossing};
}

// Whether the candidate may take the slot at all; the cost says how well it fits.
bool admissible(const Candidate& c, int level, const Slot& slot) {
    if (level >= stretchLength && c.blindChance >= 1) return false;
    if (level >= lateFrom && c.blindChance > lateMaxBlindChance) return false;
    return !slot.crossing || c.crossings > 0;
}

double cost(const Candidate& c, const Slot& slot) {
    return std::abs(bitsOf(c) - slot.bits) + costPerLink * std::abs(static_cast<double>(c.graph.links.size()) - slot.links);
}

// Lays out one stretch: lessons first as they are, the rest by bits with the easiest on the rest slots.
std::vector<CampaignLevel> arrange(std::vector<CampaignLevel> lessonsHere, std::vector<CampaignLevel> others) {
    std::stable_sort(others.begin(), others.end(), [](const CampaignLevel& a, const CampaignLevel& b) {
        return a.blindChance > b.blindChance;
    });
    const int first = static_cast<int>(lessonsHere.size());
    std::vector<int> rest;
    for (int s : restSlots)
        if (s >= first && s < first + static_cast<int>(others.size())) rest.push_back(s);
    std::vector<CampaignLevel> out = std::move(lessonsHere);
    std::size_t nextRest = 0, nextClimb = rest.size();
    for (int slot = first; slot < first + static_cast<int>(others.size()); ++slot) {
        const bool isRest = std::find(rest.begin(), rest.end(), slot) != rest.end();
        out.push_back(std::move(others[isRest ? nextRest++ : nextClimb++]));
    }
    return out;
}

int lessonRank(const std::string& name) {
    return static_cast<int>(std::find_if(lessons.begin(), lessons.end(), [&](const char* n) { return name == n; }) -
                            lessons.begin());
}

}  // namespace

std::vector<CampaignLevel> buildCampaign() {
    // Every figure, placed; one that fails the checks is left out with a line saying why.
    std::vector<Candidate> lessonLevels, pool;
    for (const Figure& f : handMadeFigures()) {
        std::string error;
        std::optional<LevelGraph> g = placeFigure(f, &error);
        if (!g) {
            std::cerr << "campaign: figure \"" << f.name << "\" left out: " << error << "\n";
            continue;
        }
        (lessonRank(f.name) < static_cast<int>(lessons.size()) ? lessonLevels : pool)
            .push_back({std::move(*g), f.name, true, {}, 0, 0});
    }
    std::stable_sort(lessonLevels.begin(), lessonLevels.end(),
                     [](const Candidate& a, const Candidate& b) { return lessonRank(a.source) < lessonRank(b.source); });

    // Generated candidates over every link count.
    struct Job {
        int links;
        std::uint64_t seed;
        GenerateOptions options;
        std::optional<LevelGraph> graph;
    };
    std::vector<Job> jobs;
    for (int links = poolMinLinks; links <= campaignMaxLinks; ++links)
        for (int k = 0; k < seedsPerLinkCount; ++k)
            jobs.push_back({links, static_cast<std::uint64_t>(100 * links + k), optionsFor(links, k), {}});
    parallelFor(jobs.size(), [&](std::size_t i) {
        jobs[i].graph = generateLevel(jobs[i].seed, jobs[i].links, nullptr, jobs[i].options);
    });
    for (Job& job : jobs)
        if (job.graph)
            pool.push_back({std::move(*job.graph), "generated seed " + std::to_string(job.seed) +
                                                       (job.options.crossing ? " crossing" : "") +
                                                       (job.options.hard ? " hard" : ""),
                            false, {}, 0, 0});

    std::vector<Candidate*> all;
    for (Candidate& c : lessonLevels) all.push_back(&c);
    for (Candidate& c : pool) all.push_back(&c);
    parallelFor(all.size(), [&](std::size_t i) {
        Candidate& c = *all[i];
        c.key = graphKey(c.graph);
        c.blindChance = blindChance(c.graph);
        c.crossings = countCrossings(c.graph);
    });

    // The lessons open the game; then each figure takes the free slot that suits it best, so that figures ship
    // where they fit; generated levels fill the other slots. A puzzle already placed is never taken again.
    std::vector<const Candidate*> chosen(campaignLevels, nullptr);
    std::set<std::string> used;
    for (std::size_t i = 0; i < lessonLevels.size() && i < chosen.size(); ++i) {
        chosen[i] = &lessonLevels[i];
        used.insert(lessonLevels[i].key);
    }
    auto bestSlot = [&](const Candidate& c) {
        int best = -1;
        for (int level = 0; level < campaignLevels; ++level) {
            const Slot slot = slotAt(level);
            if (chosen[level] || !admissible(c, level, slot)) continue;
            if (best < 0 || cost(c, slot) < cost(c, slotAt(best))) best = level;
        }
        return best;
    };
    for (const Candidate& c : pool) {
        if (!c.figure) continue;
        const int level = used.count(c.key) ? -1 : bestSlot(c);
        if (level < 0) {
            std::cerr << "campaign: figure \"" << c.source << "\" left out: "
                      << (used.count(c.key) ? "its puzzle is already in" : "no free level suits it") << "\n";
            continue;
        }
        chosen[level] = &c;
        used.insert(c.key);
    }
    // The slots with crossing links first, since fewer candidates have them, and the hardest first, since the
    // easy ones have candidates to spare.
    std::vector<int> fillOrder;
    for (bool crossing : {true, false})
        for (int level = campaignLevels - 1; level >= 0; --level)
            if (slotAt(level).crossing == crossing) fillOrder.push_back(level);
    for (int level : fillOrder) {
        if (chosen[level]) continue;
        const Slot slot = slotAt(level);
        const Candidate* best = nullptr;
        for (const Candidate& c : pool)
            if (!c.figure && !used.count(c.key) && admissible(c, level, slot) && (!best || cost(c, slot) < cost(*best, slot)))
                best = &c;
        if (!best) continue;
        chosen[level] = best;
        used.insert(best->key);
    }

    std::vector<CampaignLevel> campaign;
    auto level = [](const Candidate& c) { return CampaignLevel{c.graph, c.source, c.blindChance, c.crossings}; };
    for (int s = 0; s * stretchLength < campaignLevels; ++s) {
        std::vector<CampaignLevel> lessonsHere, others;
        for (int i = s * stretchLength; i < (s + 1) * stretchLength; ++i) {
            if (!chosen[i]) continue;
            (i < static_cast<int>(lessonLevels.size()) ? lessonsHere : others).push_back(level(*chosen[i]));
        }
        for (CampaignLevel& l : arrange(std::move(lessonsHere), std::move(others))) campaign.push_back(std::move(l));
    }
    return campaign;
}

}  // namespace leveltool
