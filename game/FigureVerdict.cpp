/*
 * Judges a figure by turning it into plain points and index pairs, then combining the geometry
 * check, the parity count and the stroke search into one verdict.
 */
#include "game/FigureVerdict.h"

#include "game/Stroke.h"
#include "game/StrokeParity.h"

std::vector<plane::Point> levelPoints(const Figure& figure) {
    std::vector<plane::Point> points;
    for (const FigureNode& n : figure.nodes) points.push_back({n.x / 10.0, n.y / 10.0});
    return points;
}

// Faults and odd nodes are filled in before the early return, so an unfinished figure carries them
// too. Connection is tested before the stroke search, which leaves OddNodes for a connected figure
// without a stroke.
FigureVerdict judgeFigure(const Figure& figure) {
    FigureVerdict v;
    std::vector<std::pair<int, int>> links;
    for (const FigureLink& l : figure.links) links.emplace_back(l.from, l.to);
    v.faults = geometryFaults(levelPoints(figure), links);
    const StrokeParity parity = strokeParity(static_cast<int>(figure.nodes.size()), links);
    v.odd = parity.odd;
    if (figure.nodes.size() < 2 || figure.links.empty() || !figureFault(figure).empty()) return v;
    if (!parity.apart.empty()) {
        v.kind = FigureVerdict::Kind::NotConnected;
    } else if (const std::optional<std::vector<int>> stroke = findStroke(figure)) {
        v.kind = FigureVerdict::Kind::OneStroke;
        v.path = *stroke;
    } else {
        v.kind = FigureVerdict::Kind::OddNodes;
    }
    return v;
}
