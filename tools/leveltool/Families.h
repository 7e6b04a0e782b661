#pragma once
// Figure families: drawings grown from a seed or a few numbers, each with a symmetry of the whole figure, so the
// levels past the opening are designed figures at every size rather than random nets.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/leveltool/Figures.h"

namespace leveltool {

// The symmetry a grown figure is built with: a mirror about the upright axis, a turn of 360/order degrees about
// the centre, or both (the order's mirrors and turns, as a snowflake has).
enum class Symmetry { mirror, turn, mirrorTurn };

struct FamilyOptions {
    Symmetry symmetry = Symmetry::mirror;
    int order = 2;          // turns of a full circle (turn and mirrorTurn); ignored for a mirror
    bool crossing = false;  // some links cross on purpose, in matching places
};

// A figure with about `links` links (within two) and the symmetry asked for: nodes thrown in matching sets, links
// chosen in matching sets from a triangulation of them, 0 or 2 odd nodes. None when no layout worked out; the
// same arguments give the same figure. The figure still has to be placed (placeFigure) to become a level.
std::optional<Figure> grownFigure(std::uint64_t seed, int links, FamilyOptions options);

// The parametric families, each drawn at every size that fits the board: rings of nodes each turned
// against the next, and polygons with a star over their corners. Names say the family before the first colon ("rings: 6 in 6").
std::vector<Figure> parametricFigures();

// The family a figure or generated level belongs to, for spreading families over the campaign: the name up to
// its first colon.
std::string familyOf(const std::string& source);

}  // namespace leveltool
