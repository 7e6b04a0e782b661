/*
 * Edits a figure and keeps whole-figure snapshots, so undo and redo swap states instead of
 * reversing single edits. Each edit checks its arguments first, then calls record(), then changes
 * figure_, so a refused edit leaves both histories alone. Snapshots move between done_ and redo_
 * as the player steps back and forward.
 */
#include "game/FigureEdit.h"

#include <utility>

namespace {
// Enough steps back for any figure a player draws; the oldest go first.
constexpr std::size_t kHistory = 200;
}  // namespace

// Must run before the first change to figure_, since it copies the figure as it stands. With 200
// steps held, the next edit drops the oldest; undo() and redo() only move entries across, so they
// need no such limit.
void FigureEdit::record() {
    if (done_.size() == kHistory) done_.erase(done_.begin());
    done_.push_back(figure_);
    redo_.clear();
}

int FigureEdit::nodeAt(FigureNode at) const {
    for (std::size_t i = 0; i < figure_.nodes.size(); ++i)
        if (figure_.nodes[i] == at) return static_cast<int>(i);
    return -1;
}

int FigureEdit::linkBetween(int a, int b) const {
    for (std::size_t i = 0; i < figure_.links.size(); ++i) {
        const FigureLink& l = figure_.links[i];
        if ((l.from == a && l.to == b) || (l.from == b && l.to == a)) return static_cast<int>(i);
    }
    return -1;
}

bool FigureEdit::addNode(FigureNode at) {
    if (nodeAt(at) >= 0 || figure_.nodes.size() >= kMaxFigureNodes || at.x < 0 || at.y < 0 || at.x > kMaxFigureTenths ||
        at.y > kMaxFigureTenths)
        return false;
    record();
    figure_.nodes.push_back(at);
    return true;
}

// Links name nodes by index, so they follow the moved node untouched.
bool FigureEdit::moveNode(int node, FigureNode to) {
    if (!valid(node) || nodeAt(to) >= 0 || to.x < 0 || to.y < 0 || to.x > kMaxFigureTenths || to.y > kMaxFigureTenths)
        return false;
    record();
    figure_.nodes[static_cast<std::size_t>(node)] = to;
    return true;
}

bool FigureEdit::join(int a, int b) {
    if (!valid(a) || !valid(b) || a == b || linkBetween(a, b) >= 0 || figure_.links.size() >= kMaxFigureLinks) return false;
    record();
    figure_.links.push_back({a, b, LinkKind::Plain});
    return true;
}

bool FigureEdit::removeNode(int node) {
    if (!valid(node)) return false;
    record();
    figure_.nodes.erase(figure_.nodes.begin() + node);
    std::vector<FigureLink> kept;
    // Later nodes slide down one index and the links must follow: removing node 2 drops link 2-3
    // and turns 1-4 into 1-3.
    for (FigureLink l : figure_.links) {
        if (l.from == node || l.to == node) continue;
        if (l.from > node) --l.from;
        if (l.to > node) --l.to;
        kept.push_back(l);
    }
    figure_.links = std::move(kept);
    return true;
}

bool FigureEdit::removeLink(int link) {
    if (link < 0 || link >= static_cast<int>(figure_.links.size())) return false;
    record();
    figure_.links.erase(figure_.links.begin() + link);
    return true;
}

bool FigureEdit::undo() {
    if (done_.empty()) return false;
    redo_.push_back(std::move(figure_));
    figure_ = std::move(done_.back());
    done_.pop_back();
    return true;
}

bool FigureEdit::redo() {
    if (redo_.empty()) return false;
    done_.push_back(std::move(figure_));
    figure_ = std::move(redo_.back());
    redo_.pop_back();
    return true;
}
