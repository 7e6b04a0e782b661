#pragma once
// A figure drawn on the canvas as the board draws it (links under nodes), at any size: the editor's board and
// the thumbnails of My figures.
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/Figure.h"
#include "ui/Kit.h"

struct FigureLook {
    float nodeSize = 0, linkWidth = 0, haloSize = 0;  // canvas pixels
    std::vector<bool> badNodes, badLinks, glow;            // by index; missing entries read false
};

// Takes away what was drawn on `parent` (at once: the next drawing takes the same names).
void clearDrawing(engine::Engine& e, engine::GameObject& parent);

// Draws `figure` on `parent`, each node where `place` puts it: "link1".., "glow1".., "node1"...
void drawFigure(const ui::Kit& kit, engine::GameObject& parent, const Figure& figure,
                const std::function<engine::Vec2(FigureNode)>& place, const FigureLook& look);

// A straight bar from a to b on `parent`; placeBar lays an existing one from a to b again.
engine::Image& drawBar(const ui::Kit& kit, engine::GameObject& parent, const std::string& name, engine::Vec2 a, engine::Vec2 b,
                       float width, engine::Color colour);
void placeBar(engine::Image& bar, engine::Vec2 a, engine::Vec2 b);
