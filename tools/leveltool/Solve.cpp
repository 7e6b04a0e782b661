/*
 * Finds a stroke that travels each link of a level once, and runs the solve command on top of it.
 * runSolve takes a level line or a file name; both ways go through solveLine, which parses the
 * line and picks eulerPath for plain figures or ruleStroke where links are marked. Errors come
 * back as text through a pointer and go to stderr, so stdout carries just paths, and blank lines
 * for a file's failures.
 */
#include "tools/leveltool/Solve.h"

#include <algorithm>
#include <cstdio>

#include "tools/leveltool/Check.h"
#include "tools/leveltool/Commands.h"
#include "tools/leveltool/Strokes.h"

namespace leveltool {

std::optional<std::vector<int>> eulerPath(const LevelGraph& g, std::string* error) {
    auto fail = [&](const std::string& what) -> std::optional<std::vector<int>> {
        if (error) *error = what;
        return std::nullopt;
    };
    const int n = static_cast<int>(g.nodes.size());
    // Must come before the start is chosen, which reads the first link when no node is odd.
    if (g.links.empty()) return fail("the level has no links");
    for (const auto& [a, b] : g.links)
        if (a < 1 || a > n || b < 1 || b > n)
            return fail("link " + std::to_string(a) + "-" + std::to_string(b) + " names a node the level does not have");

    // adjacency[v]: (other end, link index); a link to itself appears twice at its node, like any loop.
    std::vector<std::vector<std::pair<int, int>>> adjacency(n + 1);
    // Slot 0 stays empty, as nodes count from 1. Both ends carry the same index k, so a link used
    // from one end counts as used from the other.
    for (int k = 0; k < static_cast<int>(g.links.size()); ++k) {
        const auto [a, b] = g.links[k];
        adjacency[a].emplace_back(b, k);
        adjacency[b].emplace_back(a, k);
    }
    std::vector<int> odd;
    for (int v = 1; v <= n; ++v)
        if (adjacency[v].size() % 2 == 1) odd.push_back(v);
    if (odd.size() != 0 && odd.size() != 2) {
        std::string list;
        for (int v : odd) list += (list.empty() ? "" : ", ") + std::to_string(v);
        return fail(std::to_string(odd.size()) + " nodes have an odd number of links (" + list +
                    "); a one-stroke path needs 0 or 2");
    }
    // With two odd nodes a stroke has to begin at one and end at the other; with none it closes on
    // itself.
    const int start = odd.empty() ? g.links.front().first : odd.front();

    std::vector<bool> used(g.links.size(), false);
    // next[v] only moves forward, so used links are not scanned again on a later visit to v.
    std::vector<std::size_t> next(n + 1, 0);
    std::vector<int> stack{start}, path;
    while (!stack.empty()) {
        const int v = stack.back();
        auto& edges = adjacency[v];
        while (next[v] < edges.size() && used[edges[next[v]].second]) ++next[v];
        // A node is written out once it has no unused link, so a detour found while backing up
        // lands in its right place. Links 1-2, 2-3, 2-4, 4-2: the walk sticks at 3, backs up to 2,
        // goes round by 4, and writes 3,2,4,2,1, which reversed is 1,2,4,2,3.
        if (next[v] == edges.size()) {
            path.push_back(v);
            stack.pop_back();
        } else {
            const auto [u, k] = edges[next[v]];
            used[k] = true;
            stack.push_back(u);
        }
    }
    // Links the walk never reached lie apart from the start's part of the figure.
    if (path.size() != g.links.size() + 1) return fail("the links are not all joined to one another");
    std::reverse(path.begin(), path.end());
    return path;
}

namespace {

std::string pathText(const std::vector<int>& path) {
    std::string s = "[";
    for (std::size_t i = 0; i < path.size(); ++i) s += (i ? "," : "") + std::to_string(path[i]);
    return s + "]";
}

// A level line on the command line starts with its array; anything else names a file.
bool looksLikeLine(const std::string& arg) {
    const auto first = arg.find_first_not_of(" \t\r\n");
    return first != std::string::npos && arg[first] == '[';
}

std::optional<std::vector<int>> solveLine(const std::string& line, std::string* error) {
    const std::optional<LevelGraph> g = graphFromLine(line, error);
    if (!g) return std::nullopt;
    // eulerPath reads nodes and links but not kinds, so marked links need the other solver.
    return hasMarkedLinks(*g) ? ruleStroke(*g, error) : eulerPath(*g, error);
}

}  // namespace

int runSolve(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fputs("usage: leveltool solve LINE-OR-FILE\n", stderr);
        return 2;
    }
    const std::string& arg = args[0];
    if (looksLikeLine(arg)) {
        std::string error;
        const auto path = solveLine(arg, &error);
        if (!path) {
            std::fprintf(stderr, "leveltool solve: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s\n", pathText(*path).c_str());
        return 0;
    }
    const auto read = readLevelFile(arg, "solve");
    if (!read) return 1;
    // A failing line does not stop the run; it only turns the exit status to 1.
    int failures = 0;
    const std::vector<std::string>& lines = *read;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string error;
        const auto path = solveLine(lines[i], &error);
        if (path) {
            std::printf("%s\n", pathText(*path).c_str());
        } else {
            // An empty output line keeps output line i on level line i.
            std::printf("\n");
            std::fprintf(stderr, "%s:%zu: %s\n", arg.c_str(), i + 1, error.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}

}  // namespace leveltool
