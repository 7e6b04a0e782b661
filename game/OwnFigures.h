#pragma once
// The player's own figures as the store keeps them: a row per figure holding its share code, so a row
// damaged on disk fails the code's check and is logged and passed over instead of opening as another figure.
#include <cstdint>
#include <vector>

#include "engine/FigureBook.h"
#include "game/Figure.h"

struct OwnFigure {
    std::int64_t id = 0;
    Figure figure;
};

// Every figure that reads, oldest first; each row that does not is logged ("figures: row N ...") and skipped.
std::vector<OwnFigure> readOwnFigures(const engine::FigureBook& book);

// Keeps the figure under `id` (0: a new row) and returns the id to keep it under next time: its row's, or the
// id given when the write failed (the next change tries again). A figure too small to have a code (fewer than
// two nodes, no link) is not kept: its row, if it had one, goes, and the id is 0.
std::int64_t keepOwnFigure(engine::FigureBook& book, std::int64_t id, const Figure& figure);
