/*
 * Turns a level graph into its one-line text and back. Writing joins three bracketed lists:
 * numbered nodes, links and the answer. Reading leaves the parsing to the game's reader, then
 * accepts only nodes numbered by position, because the graph stores no numbers of its own.
 */
#include "tools/leveltool/LevelGraph.h"

#include <cmath>
#include <cstdlib>

#include "game/LevelReader.h"

namespace leveltool {

namespace {

// One decimal at most, and whole values without a fraction, so a shipped line stays short and exact.
std::string coordinate(double v) {
    // Rounding to whole tenths comes first, so -0.04 becomes 0 and gets no minus sign. The sign is
    // written apart because -5 / 10 is 0 and would lose it: -0.5 is built from "-", "0" and ".5".
    const long long tenths = std::llround(v * 10.0);
    std::string s = tenths < 0 ? "-" : "";
    const long long a = std::llabs(tenths);
    s += std::to_string(a / 10);
    if (a % 10 != 0) s += "." + std::to_string(a % 10);
    return s;
}

}  // namespace

// A kinds list shorter than the links is allowed; the links past its end count as plain.
LinkKind kindOf(const LevelGraph& g, std::size_t k) { return k < g.kinds.size() ? g.kinds[k] : LinkKind::Plain; }

bool hasMarkedLinks(const LevelGraph& g) {
    for (std::size_t k = 0; k < g.links.size(); ++k)
        if (kindOf(g, k) != LinkKind::Plain) return true;
    return false;
}

std::string toLevelLine(const LevelGraph& g) {
    std::string s = "[[";
    for (std::size_t i = 0; i < g.nodes.size(); ++i) {
        if (i) s += ",";
        s += "[" + std::to_string(i + 1) + "," + coordinate(g.nodes[i].first) + "," + coordinate(g.nodes[i].second) + "]";
    }
    s += "],[";
    for (std::size_t i = 0; i < g.links.size(); ++i) {
        if (i) s += ",";
        s += "[" + std::to_string(g.links[i].first) + "," + std::to_string(g.links[i].second);
        if (kindOf(g, i) != LinkKind::Plain) s += std::string(",") + linkMarkText(kindOf(g, i));
        s += "]";
    }
    s += "],[";
    for (std::size_t i = 0; i < g.answer.size(); ++i) {
        if (i) s += ",";
        s += std::to_string(g.answer[i]);
    }
    s += "]]";
    return s;
}

std::optional<LevelGraph> graphFromLine(const std::string& line, std::string* error) {
    const LevelData level = readLevelLine(line, 0);
    auto fail = [&](const std::string& what) -> std::optional<LevelGraph> {
        if (error) *error = what;
        return std::nullopt;
    };
    if (!level.problems.empty()) {
        // The reader names the level; a lone line has no index worth showing.
        const std::string prefix = levelName(0) + ": ";
        const std::string& p = level.problems.front();
        return fail(p.compare(0, prefix.size(), prefix) == 0 ? p.substr(prefix.size()) : p);
    }

    LevelGraph g;
    for (const LevelNode& node : level.nodes) {
        const std::string expected = std::to_string(node.entry + 1);
        // The text must match exactly, so "03" fails as the third entry. The entry must also equal
        // the count so far: a second node from entry 0 arrives when one is stored, and fails.
        if (node.numberText != expected || node.entry != static_cast<int>(g.nodes.size()))
            return fail("node entry " + expected + " does not define node " + expected + " alone");
        g.nodes.emplace_back(node.x, node.y);
    }
    for (const LevelLink& link : level.links) {
        g.links.emplace_back(*link.fromNumber, *link.toNumber);
        g.kinds.push_back(link.kind);
    }
    // Dropping an all-plain list loses nothing, since kindOf reads a missing entry as plain.
    if (!level.hasMarkedLinks()) g.kinds.clear();
    for (const std::string& step : level.answer) g.answer.push_back(*plainNodeNumber(step));
    return g;
}

}  // namespace leveltool
