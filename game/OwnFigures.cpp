/*
 * Moves figures between the book's rows and their share codes, decoding each row on reading and
 * encoding the figure on keeping.
 */
#include "game/OwnFigures.h"

#include <string>

#include "engine/Log.h"
#include "game/ShareCode.h"

std::vector<OwnFigure> readOwnFigures(const engine::FigureBook& book) {
    std::vector<OwnFigure> out;
    for (const engine::KeptFigure& row : book.all()) {
        std::string why;
        if (std::optional<Figure> figure = decodeShareCode(row.text, &why))
            out.push_back({row.id, std::move(*figure)});
        else
            engine::log::write("figures: row " + std::to_string(row.id) + " is not a figure (" + why + "); it is left out");
    }
    return out;
}

std::int64_t keepOwnFigure(engine::FigureBook& book, std::int64_t id, const Figure& figure) {
    const std::string code = shareCode(figure);
    if (code.empty()) {
        if (id > 0) book.remove(id);
        return 0;
    }
    // put answers 0 when the write fails; handing back the old id then lets the next save aim at
    // the same row.
    const std::int64_t written = book.put(id, code);
    return written ? written : id;
}
