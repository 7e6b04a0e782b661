#pragma once
// The editor's figure and its history: each edit that changes the figure is one step to undo, and a fresh
// edit after undoing drops the steps that were undone. The figure's links here are plain.
#include <vector>

#include "game/Figure.h"

class FigureEdit {
public:
    FigureEdit() = default;
    explicit FigureEdit(Figure figure) : figure_(std::move(figure)) {}

    const Figure& figure() const { return figure_; }

    // Each is refused (false, nothing changes) when it would change nothing or break the figure: a node on top
    // of another, a node moved onto another or to where it is, a link from a node to itself or a second link
    // between the same nodes, an index the figure lacks.
    bool addNode(FigureNode at);
    bool moveNode(int node, FigureNode to);
    bool join(int a, int b);
    // A node goes with its links.
    bool removeNode(int node);
    bool removeLink(int link);

    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    bool undo();
    bool redo();

    // The node at a spot, or -1.
    int nodeAt(FigureNode at) const;
    // The link between two nodes (either way), or -1.
    int linkBetween(int a, int b) const;

private:
    void record();
    bool valid(int node) const { return node >= 0 && node < static_cast<int>(figure_.nodes.size()); }

    Figure figure_;
    std::vector<Figure> done_, redo_;  // the figures before each edit, and those undone; latest last
};
