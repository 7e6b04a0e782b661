/*
 * Turns the level lines into graphs, measures each one, and tests the campaign as a whole: how
 * many later levels are symmetric, whether the average rises from stretch to stretch, whether rest
 * levels ease off, and how far neighbours differ in links. Lists indexed by level carry the
 * measurements from the first passes to the later ones. When sources are given, a last pass
 * rebuilds each level and compares its text. Broken rules are collected as findings, grouped by
 * rule rather than sorted by level.
 */
#include "tools/leveltool/CampaignCheck.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "tools/leveltool/Campaign.h"
#include "tools/leveltool/Careful.h"
#include "tools/leveltool/Difficulty.h"
#include "tools/leveltool/Families.h"
#include "tools/leveltool/Sources.h"
#include "tools/leveltool/Symmetry.h"

namespace leveltool {

namespace {

// Rounds for the message text only; the checks compare the full values, so a finding may show two
// numbers that look equal.
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Takes an index from 0 and names the level from 1: index 25 gives "level 26".
std::string levelText(int i) { return "level " + std::to_string(i + 1); }

// Every level made again from its source, and the families counted per stretch.
void checkSources(const std::vector<std::string>& lines, const std::vector<std::string>& sources, std::vector<Finding>& out) {
    // Sources and lines are paired by index, so with unequal counts the comparisons below would
    // mean nothing.
    if (sources.size() != lines.size()) {
        out.push_back({1, "the sources name " + std::to_string(sources.size()) + " levels; the file holds " +
                              std::to_string(lines.size())});
        return;
    }
    // One slot per level, empty when it matches; the findings are added afterwards in level order,
    // not from inside the parallel calls.
    std::vector<std::string> made(lines.size());
    parallelFor(lines.size(), [&](std::size_t i) {
        std::string why;
        const std::optional<LevelGraph> g = levelOfSource(sources[i], &why);
        if (!g)
            made[i] = levelText(static_cast<int>(i)) + ": its source \"" + sources[i] + "\" makes no level: " + why;
        else if (toLevelLine(*g) != lines[i])
            made[i] = levelText(static_cast<int>(i)) + " is not what its source \"" + sources[i] + "\" makes";
    });
    for (std::size_t i = 0; i < made.size(); ++i)
        if (!made[i].empty()) out.push_back({static_cast<int>(i) + 1, made[i]});
    std::map<std::pair<int, std::string>, int> uses;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const int stretch = static_cast<int>(i) / stretchLength;
        // Testing for equality reports a family once per stretch, at its sixth level; a seventh
        // adds nothing.
        if (++uses[{stretch, familyOf(sources[i])}] == familyCap + 1)
            out.push_back({static_cast<int>(i) + 1, levelText(static_cast<int>(i)) + ": family \"" + familyOf(sources[i]) +
                                                        "\" gives more than " + std::to_string(familyCap) +
                                                        " levels of levels " + std::to_string(stretch * stretchLength + 1) +
                                                        "-" + std::to_string((stretch + 1) * stretchLength)});
    }
}

}  // namespace

std::vector<Finding> checkCampaign(const std::vector<std::string>& lines, const std::vector<std::string>* sources) {
    std::vector<Finding> out;
    const int n = static_cast<int>(lines.size());
    std::vector<LevelGraph> graphs(lines.size());
    // A line that gives no graph leaves a default one in its place, so index i still stands for
    // level i + 1.
    for (int i = 0; i < n; ++i)
        if (const std::optional<LevelGraph> g = graphFromLine(lines[i], nullptr)) graphs[i] = *g;
    std::vector<double> careful(lines.size());
    std::vector<bool> symmetric(lines.size());
    parallelFor(lines.size(), [&](std::size_t i) {
        careful[i] = carefulMeasure(walkGraphOf(graphs[i]), curveStrokes, curveTrapStrokes).score;
        symmetric[i] = !symmetryOf(graphs[i]).empty();
    });

    int designed = 0;
    for (int i = stretchLength; i < n; ++i) designed += symmetric[i] ? 1 : 0;
    const int later = std::max(0, n - stretchLength);
    // With 260 levels, 240 come later and 192 must be symmetric. With 20 or fewer, both sides are
    // 0 and nothing is reported.
    if (designed < symmetricShare * later)
        out.push_back({stretchLength + 1, std::to_string(designed) + " of the " + std::to_string(later) +
                                              " levels after the first stretch have a symmetry of the whole figure; " +
                                              "at least " + std::to_string(static_cast<int>(std::ceil(symmetricShare * later))) +
                                              " must"});

    double before = 0;
    for (int s = 0; s * stretchLength < n; ++s) {
        // A last stretch may be short: with 50 levels the third covers indices 40 to 49 and
        // averages over 10.
        const int first = s * stretchLength, end = std::min(n, first + stretchLength);
        double mean = 0;
        for (int i = first; i < end; ++i) mean += careful[i] / (end - first);
        // An equal average fails too.
        if (s > 0 && mean <= before)
            out.push_back({first + 1, "levels " + std::to_string(first + 1) + "-" + std::to_string(end) +
                                          " average " + num(mean) + " by the careful measure, no harder than the " +
                                          num(before) + " of the stretch before"});
        // Updated even after a finding, so each stretch is held against its direct neighbour.
        before = mean;
        for (int slot : restSlots) {
            // Slots count from 0: slot 5 of the second stretch is index 25, level 26.
            const int i = first + slot;
            if (s == 0 || i >= end) continue;
            const int links = static_cast<int>(graphs[i].links.size()), prevLinks = static_cast<int>(graphs[i - 1].links.size());
            // Both measures must drop; a tie in either is reported.
            if (careful[i] >= careful[i - 1] || links >= prevLinks)
                out.push_back({i + 1, levelText(i) + " is a rest level, yet at " + num(careful[i]) + " and " +
                                          std::to_string(links) + " links not easier and smaller than " +
                                          levelText(i - 1) + " (" + num(careful[i - 1]) + ", " +
                                          std::to_string(prevLinks) + " links)"});
        }
    }
    for (int i = 1; i < n; ++i) {
        // The sizes are cast before subtracting, since an unsigned difference would wrap when the
        // level has fewer links.
        const int jump = std::abs(static_cast<int>(graphs[i].links.size()) - static_cast<int>(graphs[i - 1].links.size()));
        if (i % stretchLength != 0 && jump > maxLinkJump)
            out.push_back({i + 1, levelText(i) + " has " + std::to_string(jump) + " links more or fewer than " +
                                      levelText(i - 1) + "; neighbours in a stretch differ by " +
                                      std::to_string(maxLinkJump) + " at most"});
    }
    if (sources) checkSources(lines, *sources, out);
    return out;
}

}  // namespace leveltool
