/*
 * Draws a figure as pictures under a parent object, with the caller's function turning figure
 * positions into points on its own canvas. drawFigure() only adds pieces, so a redraw needs
 * clearDrawing() first. Links are bars stretched between two points, and placeBar() can also move
 * a bar that already exists.
 */
#include "menus/FigurePicture.h"

#include <cmath>
#include <string>

#include "ui/Theme.h"

namespace {
// A list shorter than the figure, or empty, leaves the remaining pieces unmarked.
bool marked(const std::vector<bool>& marks, std::size_t i) { return i < marks.size() && marks[i]; }
}  // namespace

void clearDrawing(engine::Engine& e, engine::GameObject& parent) {
    // A copy of the list, so destroying children can't disturb the loop.
    const std::vector<std::shared_ptr<engine::GameObject>> children = parent.children();
    for (const auto& child : children) e.destroyImmediate(*child);
}

void placeBar(engine::Image& bar, engine::Vec2 a, engine::Vec2 b) {
    // From (0, 0) to (30, 40) the bar is centred at (15, 20), turned about 53 degrees and 50 long.
    // Its thickness is left as it was.
    const engine::Vec2 d{b.x - a.x, b.y - a.y};
    bar.gameObject().setLocalPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
    bar.gameObject().setLocalRotation(std::atan2(d.y, d.x) * 180.0f / 3.14159265f);
    bar.size.x = std::hypot(d.x, d.y);
}

engine::Image& drawBar(const ui::Kit& kit, engine::GameObject& parent, const std::string& name, engine::Vec2 a, engine::Vec2 b,
                       float width, engine::Color colour) {
    engine::Image& line = kit.picture(parent, name, "white", {}, {0, width}, colour);
    placeBar(line, a, b);
    return line;
}

void drawFigure(const ui::Kit& kit, engine::GameObject& parent, const Figure& figure,
                const std::function<engine::Vec2(FigureNode)>& place, const FigureLook& look) {
    using ui::Theme;
    const auto at = [&](int node) { return place(figure.nodes[static_cast<std::size_t>(node)]); };
    // Links come before nodes, and each halo before its node, so the nodes lie over both.
    for (std::size_t i = 0; i < figure.links.size(); ++i)
        drawBar(kit, parent, "link" + std::to_string(i + 1), at(figure.links[i].from), at(figure.links[i].to), look.linkWidth,
                marked(look.badLinks, i) ? Theme::failText : Theme::linkIdle);
    for (std::size_t i = 0; i < figure.nodes.size(); ++i) {
        const engine::Vec2 p = place(figure.nodes[i]);
        if (marked(look.glow, i)) kit.picture(parent, "glow" + std::to_string(i + 1), "node_halo", p, {look.haloSize, look.haloSize}, Theme::gold);
        kit.picture(parent, "node" + std::to_string(i + 1), "node", p, {look.nodeSize, look.nodeSize},
                    marked(look.badNodes, i) ? Theme::failText : Theme::nodeIdle);
    }
}
