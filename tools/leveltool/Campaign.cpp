#include "tools/leveltool/Campaign.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <set>

#include "tools/leveltool/Check.h"
#include "tools/leveltool/Figures.h"

namespace leveltool {

namespace {

// The first four levels teach, in this order: one link, a closed loop, a choice of start, the classic puzzle.
const std::array<const char*, 4> lessons{"single link", "triangle", "square with a diagonal", "house of Nikolaus"};

// Rest levels: the easiest of a stretch come after every five levels, so it climbs in steps with a breather.
constexpr std::array<int, 3> restSlots{5, 10, 15};

// Generated candidates: this many seeds for every link count; the campaign keeps about two in three.
constexpr int poolMinLinks = 4;
constexpr int seedsPerLinkCount = 10;

// How far a candidate is from what a slot asks for: its difficulty off the curve, and its size off a straight
// rise from a few links to the largest, so that the last levels are also the biggest.
constexpr double costPerLink = 0.03;

struct Candidate {
    LevelGraph graph;
    std::string source;
    bool figure = false;
    Difficulty difficulty;
    bool used = false;
};

// Lays out one stretch: lessons first as they are, the rest by score with the easiest on the rest slots.
std::vector<CampaignLevel> arrange(std::vector<CampaignLevel> lessonsHere, std::vector<CampaignLevel> others) {
    std::stable_sort(others.begin(), others.end(), [](const CampaignLevel& a, const CampaignLevel& b) {
        return a.difficulty.score < b.difficulty.score;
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

}  // namespace

std::vector<CampaignLevel> buildCampaign() {
    // Every figure, placed; one that fails the checks is left out with a line saying why.
    std::vector<Candidate> lessonLevels, pool;
    std::set<std::string> seen;
    for (const Figure& f : handMadeFigures()) {
        std::string error;
        std::optional<LevelGraph> g = placeFigure(f, &error);
        if (!g) {
            std::cerr << "campaign: figure \"" << f.name << "\" left out: " << error << "\n";
            continue;
        }
        seen.insert(figureKey(*g));
        const bool lesson = std::find_if(lessons.begin(), lessons.end(), [&](const char* n) { return f.name == n; }) !=
                            lessons.end();
        (lesson ? lessonLevels : pool).push_back({std::move(*g), f.name, true, {}, false});
    }
    std::stable_sort(lessonLevels.begin(), lessonLevels.end(), [](const Candidate& a, const Candidate& b) {
        auto rank = [](const Candidate& c) {
            return std::find_if(lessons.begin(), lessons.end(), [&](const char* n) { return c.source == n; }) -
                   lessons.begin();
        };
        return rank(a) < rank(b);
    });

    // Generated candidates over every link count; a repeat of a figure already in is dropped.
    struct Job {
        int links;
        std::uint64_t seed;
        std::optional<LevelGraph> graph;
    };
    std::vector<Job> jobs;
    for (int links = poolMinLinks; links <= campaignMaxLinks; ++links)
        for (int k = 0; k < seedsPerLinkCount; ++k)
            jobs.push_back({links, static_cast<std::uint64_t>(100 * links + k), {}});
    parallelFor(jobs.size(), [&](std::size_t i) { jobs[i].graph = generateLevel(jobs[i].seed, jobs[i].links, nullptr); });
    for (Job& job : jobs)
        if (job.graph && seen.insert(figureKey(*job.graph)).second)
            pool.push_back({std::move(*job.graph), "generated seed " + std::to_string(job.seed), false, {}, false});

    std::vector<LevelGraph> graphs;
    for (const Candidate& c : lessonLevels) graphs.push_back(c.graph);
    for (const Candidate& c : pool) graphs.push_back(c.graph);
    const std::vector<Difficulty> measured = measureAll(graphs);
    for (std::size_t i = 0; i < lessonLevels.size(); ++i) lessonLevels[i].difficulty = measured[i];
    for (std::size_t i = 0; i < pool.size(); ++i) pool[i].difficulty = measured[lessonLevels.size() + i];

    // The curve: difficulty rising evenly from easy to the score of the last stretch's worth of the hardest
    // candidates, size from a few links to the largest.
    std::vector<double> scores;
    for (const Candidate& c : pool) scores.push_back(c.difficulty.score);
    std::sort(scores.rbegin(), scores.rend());
    const double top = scores.empty() ? 1 : scores[std::min<std::size_t>(stretchLength, scores.size()) - 1];
    const int first = static_cast<int>(lessonLevels.size());
    const int slots = campaignLevels - first;
    auto cost = [&](const Candidate& c, int slot) {
        const double t = static_cast<double>(slot) / std::max(1, slots - 1);
        const double wantScore = 0.15 + (top - 0.15) * t;
        const double wantLinks = 3 + (campaignMaxLinks - 3) * t;
        return std::abs(c.difficulty.score - wantScore) + costPerLink * std::abs(static_cast<double>(c.graph.links.size()) - wantLinks);
    };
    // Figures first, each to the free slot that suits it best, so every one of them ships; generated levels
    // then fill the other slots in order.
    std::vector<int> chosen(static_cast<std::size_t>(slots), -1);
    for (std::size_t k = 0; k < pool.size(); ++k) {
        if (!pool[k].figure) continue;
        int best = -1;
        for (int slot = 0; slot < slots; ++slot)
            if (chosen[slot] < 0 && (best < 0 || cost(pool[k], slot) < cost(pool[k], best))) best = slot;
        if (best < 0) break;
        chosen[best] = static_cast<int>(k);
        pool[k].used = true;
    }
    for (int slot = 0; slot < slots; ++slot) {
        if (chosen[slot] >= 0) continue;
        int best = -1;
        for (std::size_t k = 0; k < pool.size(); ++k)
            if (!pool[k].used && (best < 0 || cost(pool[k], slot) < cost(pool[best], slot))) best = static_cast<int>(k);
        if (best < 0) break;
        chosen[slot] = best;
        pool[best].used = true;
    }

    std::vector<CampaignLevel> campaign;
    auto level = [](const Candidate& c) { return CampaignLevel{c.graph, c.source, c.difficulty}; };
    for (int s = 0; s * stretchLength < campaignLevels; ++s) {
        std::vector<CampaignLevel> lessonsHere, others;
        for (int i = s * stretchLength; i < (s + 1) * stretchLength; ++i) {
            if (i < first)
                lessonsHere.push_back(level(lessonLevels[i]));
            else if (chosen[i - first] >= 0)
                others.push_back(level(pool[chosen[i - first]]));
        }
        for (CampaignLevel& l : arrange(std::move(lessonsHere), std::move(others))) campaign.push_back(std::move(l));
    }
    return campaign;
}

}  // namespace leveltool
