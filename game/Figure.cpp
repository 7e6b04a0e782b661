/*
 * Converts a parsed level into a Figure and writes a Figure back out as a level line. Figures hold
 * whole tenths of a unit and count nodes from 0, while the text holds units with at most one
 * decimal and counts from 1. figureFault states the limits a figure must keep, and figureOf
 * applies them last.
 */
#include "game/Figure.h"

#include <cmath>

std::string figureFault(const Figure& figure) {
    const int n = static_cast<int>(figure.nodes.size());
    if (n < 2 || n > kMaxFigureNodes)
        return "a figure has 2 to " + std::to_string(kMaxFigureNodes) + " nodes, not " + std::to_string(n);
    const int links = static_cast<int>(figure.links.size());
    if (links < 1 || links > kMaxFigureLinks)
        return "a figure has 1 to " + std::to_string(kMaxFigureLinks) + " links, not " + std::to_string(links);
    for (int i = 0; i < n; ++i) {
        const FigureNode& p = figure.nodes[static_cast<size_t>(i)];
        if (p.x < 0 || p.y < 0 || p.x > kMaxFigureTenths || p.y > kMaxFigureTenths)
            return "node " + std::to_string(i + 1) + " lies outside the board";
    }
    for (int i = 0; i < links; ++i) {
        const FigureLink& l = figure.links[static_cast<size_t>(i)];
        // Both ends must be valid indexes, since other code uses them on the node list unchecked.
        if (l.from < 0 || l.to < 0 || l.from >= n || l.to >= n)
            return "link " + std::to_string(i + 1) + " names a node the figure lacks";
        if (l.from == l.to) return "link " + std::to_string(i + 1) + " joins a node to itself";
    }
    return {};
}

namespace {

std::optional<int> tenthsOf(float value) {
    // 12.34 rounds to 123 tenths, which is 0.04 away, so it is refused; 12.3 passes despite its
    // float error.
    const double tenths = std::round(static_cast<double>(value) * 10.0);
    // The reader's float holds a one-decimal text to well within a hundredth.
    if (std::fabs(tenths / 10.0 - static_cast<double>(value)) > 0.004 || tenths < 0 || tenths > kMaxFigureTenths)
        return std::nullopt;
    return static_cast<int>(tenths);
}

// Expects a value of 0 or more: 4823 gives "482.3" and 510 gives "51".
std::string tenthsText(int tenths) {
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10) text += "." + std::to_string(tenths % 10);
    return text;
}

}  // namespace

std::optional<Figure> figureOf(const LevelData& level, std::string* why) {
    auto fail = [&](const std::string& reason) -> std::optional<Figure> {
        // The reason is written only on failure; on success the caller's string stays as it was.
        if (why) *why = levelName(level.levelIndex) + ": " + reason;
        return std::nullopt;
    };
    if (!level.readable) return fail("the line is not a level");
    if (!level.problems.empty()) return fail(level.problems.front());
    if (level.nodes.size() > kMaxFigureNodes) return fail("too many nodes for a figure");
    if (level.links.size() > kMaxFigureLinks) return fail("too many links for a figure");
    Figure figure;
    for (size_t i = 0; i < level.nodes.size(); ++i) {
        const LevelNode& node = level.nodes[i];
        // The text is compared, so "01" is refused. This ties each number to its position, which
        // lets levelLineOf write numbers back from indexes alone.
        if (node.numberText != std::to_string(i + 1)) return fail("its nodes are not numbered 1, 2, 3 ... in order");
        const auto x = tenthsOf(node.x), y = tenthsOf(node.y);
        if (!x || !y) return fail("node " + node.numberText + " is not at a tenth of a unit on the board");
        figure.nodes.push_back({*x, *y});
    }
    for (const LevelLink& link : level.links) {
        // The ends are optional and must be tested before they are read below.
        if (!link.buildable || !link.fromNode || !link.toNode) return fail("a link the board cannot build");
        figure.links.push_back({*link.fromNode, *link.toNode, link.kind});
    }
    // Catches what the checks above leave, such as too few nodes or a link from a node to itself.
    if (const std::string fault = figureFault(figure); !fault.empty()) return fail(fault);
    return figure;
}

// Nodes, links, then path. A triangle gives
// [[[1,150,150],[2,410,150],[3,280,400]],[[1,2],[2,3],[3,1]],[1,2,3,1]].
std::string levelLineOf(const Figure& figure, const std::vector<int>& path) {
    std::string line = "[[";
    for (size_t i = 0; i < figure.nodes.size(); ++i) {
        if (i) line += ',';
        line += "[" + std::to_string(i + 1) + "," + tenthsText(figure.nodes[i].x) + "," + tenthsText(figure.nodes[i].y) + "]";
    }
    line += "],[";
    for (size_t i = 0; i < figure.links.size(); ++i) {
        const FigureLink& l = figure.links[i];
        if (i) line += ',';
        line += "[" + std::to_string(l.from + 1) + "," + std::to_string(l.to + 1);
        if (l.kind != LinkKind::Plain) line += std::string(",") + linkMarkText(l.kind);
        line += "]";
    }
    line += "],[";
    for (size_t i = 0; i < path.size(); ++i) line += (i ? "," : "") + std::to_string(path[i] + 1);
    return line + "]]";
}
