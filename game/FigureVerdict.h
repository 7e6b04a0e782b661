#pragma once
// What the editor says of a figure as it stands: whether one stroke draws it (the stroke finder's answer, with
// the parity that explains a refusal) and where its drawing breaks the finger's rules. Only a figure one stroke
// draws, fairly, is playable: it may be test played and shared.
#include <optional>
#include <vector>

#include "game/Figure.h"
#include "game/FigureRules.h"

struct FigureVerdict {
    enum class Kind {
        Unfinished,    // fewer than two nodes, or no link yet
        NotConnected,  // a node no link path reaches
        OddNodes,      // more than two nodes with an odd number of links
        OneStroke,
    };
    Kind kind = Kind::Unfinished;
    std::vector<int> odd;  // 0-based nodes with an odd number of links: where a stroke starts and ends
    std::vector<int> path;                 // the stroke, for OneStroke
    std::vector<GeometryFault> faults;     // the drawing's broken rules, whatever the kind

    bool playable() const { return kind == Kind::OneStroke && faults.empty(); }
};

FigureVerdict judgeFigure(const Figure& figure);

// The figure's node positions in level units, for the finger's rules.
std::vector<plane::Point> levelPoints(const Figure& figure);
