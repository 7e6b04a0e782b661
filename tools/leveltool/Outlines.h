#pragma once
// Outlines of things, drawn from a few numbers each: houses of several storeys, stars, flowers, fish, lattices,
// nested polygons, alone or combined, and block capitals, with crossings where the drawing puts them. Every one
// has a mirror or a turn of the whole figure, and sizes run from a dozen links to the campaign's largest, so the
// late levels are figures a player can name rather than nets.
#include <vector>

#include "tools/leveltool/Figures.h"

namespace leveltool {

// Every variant of every outline family that places on the board (placeFigure) and has 0 or 2 odd nodes, a few
// per family and link count. Names say the family before the first colon ("house: 2 storeys of 3, ...", "letter A:
// 3 by 5, ...").
std::vector<Figure> outlineFigures();

}  // namespace leveltool
