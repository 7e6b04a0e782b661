/*
 * Works out which node the focus ring moves to for an arrow, in indexes into board.nodes. Before a
 * stroke has a current node, next chooses among the nodes on the arrow's side; after that, only
 * among the current node's neighbours, in lists of the form joinedOf builds. Positions are flipped
 * to y down before ui::focus orders them.
 */
#include "board/NodeWays.h"

#include <algorithm>

#include "ui/FocusMoves.h"

namespace nodeways {

namespace {
// The focus moves work on the screen, y down.
engine::Vec2 onScreen(engine::Vec2 world) { return {world.x, -world.y}; }
}  // namespace

std::vector<std::vector<std::size_t>> joinedOf(const LevelData& level, std::size_t count) {
    std::vector<std::vector<std::size_t>> joined(count);
    for (const LevelLink& link : level.links) {
        if (!link.buildable) continue;
        const auto a = static_cast<std::size_t>(*link.fromNode), b = static_cast<std::size_t>(*link.toNode);
        // Drops links that leave the board's range or join a node to itself.
        if (a >= count || b >= count || a == b) continue;
        // Entered both ways whatever the link's kind, and once per pair: links 0-1 and 1-0 give
        // joined[0] = {1} and joined[1] = {0}.
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}})
            if (std::find(joined[from].begin(), joined[from].end(), to) == joined[from].end()) joined[from].push_back(to);
    }
    return joined;
}

std::optional<std::size_t> firstNode(const Board& board) {
    if (board.nodes.empty()) return std::nullopt;
    std::vector<engine::Rect> points;
    for (engine::Vec2 p : board.nodes) points.push_back({onScreen(p).x, onScreen(p).y, 0, 0});
    return ui::focus::readingOrder(points).front();
}

std::optional<std::size_t> next(const Board& board, std::optional<std::size_t> current, std::size_t began, std::size_t ringed,
                                engine::NavKey arrow, bool again) {
    const std::size_t n = board.nodes.size();
    if (ringed >= n || began >= n) return std::nullopt;
    // The nodes that way, in the order the presses of one arrow go through them.
    std::vector<std::size_t> order;
    if (!current) {
        std::vector<engine::Rect> points;
        for (engine::Vec2 p : board.nodes) points.push_back({onScreen(p).x, onScreen(p).y, 0, 0});
        // A repeated arrow measures from where its run began, so the order holds still while the
        // ring moves through it.
        order = ui::focus::onSide(points, again ? began : ringed, arrow);
    } else {
        if (*current >= n || *current >= board.joined.size()) return std::nullopt;
        const std::vector<std::size_t>& joined = board.joined[*current];
        std::vector<engine::Vec2> ends;
        // An out-of-range neighbour gets the current node's own position instead of being skipped,
        // which keeps ends in step with joined for the lookup by k below.
        for (std::size_t j : joined) ends.push_back(onScreen(j < n ? board.nodes[j] : board.nodes[*current]));
        for (std::size_t k : ui::focus::byWay(onScreen(board.nodes[*current]), ends, arrow)) order.push_back(joined[k]);
    }
    if (order.empty()) return std::nullopt;
    const auto at = std::find(order.begin(), order.end(), ringed);
    // With the order {4, 2, 7}, a repeat from 2 goes to 7 and one from 7 wraps to 4. A new arrow,
    // or a ringed node outside the order, takes the first.
    if (again && at != order.end()) return std::next(at) == order.end() ? order.front() : *std::next(at);
    return order.front();
}

}  // namespace nodeways
