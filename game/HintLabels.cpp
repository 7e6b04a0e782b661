/*
 * Finds a spot beside its node for each hint label and moves the label there. placeOnBoard() reads
 * node positions, picture sizes, links and view width from the built scene into a Board, and
 * arrange() works on those plain numbers alone. arrange() tries sizes, distances and directions in
 * a fixed order and takes the first box that passes the overlap tests, so labels placed earlier
 * limit later ones. Labels, placements, text objects and tip objects share one index, which is how
 * results get back to the scene.
 */
#include "game/HintLabels.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

namespace hintlabels {

namespace {

constexpr float kPixel = 0.01f;  // world units per canvas pixel of the labels' canvas
constexpr float kGap = 0.05f;    // room kept between a label and whatever it must not touch
constexpr float kStep = 0.1f;    // how much further out each step round a node goes
constexpr int kSteps = 14;

struct Box {
    float x0, y0, x1, y1;
    Box grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

Box boxAt(engine::Vec2 centre, engine::Vec2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2, centre.y + size.y / 2};
}

bool overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// Whether the segment a-b enters the box (Liang-Barsky clipping).
bool crosses(const Box& box, engine::Vec2 a, engine::Vec2 b) {
    // The part of the segment still inside runs from t0 to t1, as fractions of a-b. Each box side
    // trims one end, and t0 above t1 means nothing is left; a segment wholly inside is not trimmed
    // and counts as entering.
    float t0 = 0, t1 = 1;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

bool touchesDisc(const Box& box, engine::Vec2 c, float r) {
    // The box point nearest the centre; a centre inside the box is its own nearest point, at
    // distance 0.
    const float x = std::clamp(c.x, box.x0, box.x1), y = std::clamp(c.y, box.y0, box.y1);
    return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) < r * r;
}

}  // namespace

engine::Vec2 textSize(const std::string& text, int fontSize) {
    float ems = 0;
    // For "12,26" at size 40, four digits and a comma make 3.18 em of 0.4 units each, so the width
    // is about 1.39 and the height 0.468.
    for (char c : text) ems += c == ',' ? 0.38f : 0.70f;
    const float em = static_cast<float>(fontSize) * kPixel;
    return {ems * em * 1.06f + 0.04f, 1.17f * em};
}

std::vector<Placement> arrange(const Board& board, const std::vector<Label>& labels) {
    std::vector<Placement> out(labels.size());
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps labels of equal length in the order given, so the same input gives the
    // same layout. Only indices are sorted; out keeps the caller's order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return labels[a].text.size() > labels[b].text.size(); });
    // Directions from straight above, alternating sides, then steps further out.
    std::vector<engine::Vec2> dirs;
    for (int k = 0; k < 24; ++k) {
        // Turns of 15 degrees: k = 1 gives one turn to the left of straight up, k = 2 one to the
        // right, and k = 23 gives 12, straight down.
        const int turn = (k + 1) / 2 * (k % 2 ? 1 : -1);  // 0, 1, -1, 2, -2 ... 12
        const float a = 1.5707963f + static_cast<float>(turn) * 0.2617994f;
        dirs.push_back({std::cos(a), std::sin(a)});
    }
    std::vector<Box> placed;
    for (std::size_t index : order) {
        const Label& label = labels[index];
        const engine::Vec2 node = board.nodes[static_cast<std::size_t>(label.node)];
        // Close to the node first, at any size; only then further out: a label near its node at a smaller
        // size reads better than a large one that seems to belong to another node.
        bool done = false;
        // Steps 0 to 3 are tried at every size before steps 4 to 13 at any, so size 19 at step 3
        // wins over size 40 at step 4.
        for (const auto& [nearStep, farStep] : {std::pair{0, 4}, std::pair{4, kSteps}})
            for (int size : kFontSizes) {
                const engine::Vec2 room = textSize(label.text, size);
                for (int step = nearStep; step < farStep && !done; ++step)
                    for (const engine::Vec2 dir : dirs) {
                        // Far enough out along the direction that the box clears the node's own disc.
                        const float toEdge = std::min(std::fabs(dir.x) > 1e-4f ? room.x / 2 / std::fabs(dir.x) : 1e9f,
                                                      std::fabs(dir.y) > 1e-4f ? room.y / 2 / std::fabs(dir.y) : 1e9f);
                        // toEdge is how far the box reaches from its centre back along dir: half
                        // the height straight above, half the width straight beside. One kGap is
                        // used up by the grown box below, the other is left over.
                        const float along = board.nodeRadius + 2 * kGap + toEdge + kStep * static_cast<float>(step);
                        const engine::Vec2 offset = dir * along;
                        const Box box = boxAt(node + offset, room);
                        const Box wide = box.grown(kGap);
                        bool free = box.x0 >= -board.halfViewWidth && box.x1 <= board.halfViewWidth;
                        for (const Box& other : placed) free = free && !overlap(wide, other);
                        for (const engine::Vec2 n : board.nodes) free = free && !touchesDisc(wide, n, board.nodeRadius);
                        // Links are tested as bare lines, so half their thickness is added to the
                        // box instead.
                        const Box reachOfLinks = box.grown(kGap + board.linkHalfWidth);
                        for (const Segment& s : board.links) free = free && !crosses(reachOfLinks, s.a, s.b);
                        if (!free) continue;
                        out[index] = {offset, size, room};
                        placed.push_back(box);
                        done = true;
                        break;
                    }
                if (done) break;
            }
        if (!done) {
            const int size = kFontSizes[std::size(kFontSizes) - 1];
            const engine::Vec2 room = textSize(label.text, size);
            out[index] = {{0, board.nodeRadius + kGap + room.y / 2}, size, room, false};
            // Even a label that did not fit takes up room, so later ones are tested against it.
            placed.push_back(boxAt(node + out[index].offset, room));
        }
    }
    return out;
}

void placeOnBoard(engine::Engine& engine, const LevelData& level) {
    Board board;
    std::vector<engine::Text*> texts;
    std::vector<engine::GameObject*> tips;
    std::vector<Label> labels;
    for (const LevelNode& n : level.nodes) {
        engine::GameObject* node = engine.find(n.name);
        const engine::Vec3 p = node ? node->position() : engine::Vec3{};
        // Added even when the object is not found, so that positions keep the level's node
        // numbering, which links and labels index by.
        board.nodes.push_back({p.x, p.y});
        if (!node) continue;
        const engine::GameObject* press = node->child("pulsor");
        if (const auto* sprite = press ? press->getComponent<engine::SpriteRenderer>() : nullptr)
            board.nodeRadius = std::max(board.nodeRadius, sprite->size.x * std::fabs(press->lossyScale().x) / 2);
        engine::GameObject* canvas = node->child("Canvas");
        engine::GameObject* tip = canvas ? canvas->child("lb_tip") : nullptr;
        auto* text = tip ? tip->getComponent<engine::Text>() : nullptr;
        if (!text || text->text.empty()) continue;
        labels.push_back({static_cast<int>(board.nodes.size()) - 1, text->text});
        texts.push_back(text);
        tips.push_back(tip);
    }
    for (const LevelLink& l : level.links)
        if (l.buildable)
            board.links.push_back({board.nodes[static_cast<std::size_t>(*l.fromNode)],
                                   board.nodes[static_cast<std::size_t>(*l.toNode)]});
    // The links' thickness and the view's width, from the link template and the camera.
    if (const engine::GameObject* line = engine.find("linkLine"))
        if (const engine::GameObject* mc = line->child("mc"))
            if (const auto* sprite = mc->getComponent<engine::SpriteRenderer>())
                board.linkHalfWidth = sprite->size.y * std::fabs(mc->lossyScale().y) / 2;
    // The orthographic size is half the view's height, so the canvas proportions turn it into half
    // the width.
    if (const engine::Camera* camera = engine.mainCamera())
        board.halfViewWidth = camera->orthographicSize * engine::kCanvasWidth / engine::kCanvasHeight;
    const std::vector<Placement> placed = arrange(board, labels);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const engine::Vec3 at = tips[i]->localPosition();
        tips[i]->setLocalPosition({placed[i].offset.x, placed[i].offset.y, at.z});
        texts[i]->fontSize = static_cast<float>(placed[i].fontSize);
        // The box a little wider than the text, so it never wraps.
        texts[i]->size = {std::max(texts[i]->size.x, placed[i].size.x / kPixel + 16), placed[i].size.y / kPixel + 4};
    }
}

}  // namespace hintlabels
