/*
 * Supplies the level lines to play: the single line of a figure when one is set, otherwise the
 * lines of the pack's file.
 */
#include "game/Datas.h"

#include "engine/Engine.h"
#include "game/GameData.h"
#include "game/Packs.h"

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) lines.push_back(text.substr(start, nl - start));
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> levelLines(const std::string& text) {
    std::vector<std::string> lines = splitLines(text);
    // splitLines returns at least one piece, so back() is valid; an empty text ends up with no
    // lines.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

const std::vector<std::string>& Datas::getData() {
    // A figure is a one-line level of its own, played as level 0.
    if (const GameData& data = GameData::getInstance(); !data.figureLine.empty()) {
        figure_ = {data.figureLine};
        return figure_;
    }
    const std::string& file = GameData::getInstance().playing().file;
    // Reads again only when the pack's file changes. A missing file is kept as an empty list, so
    // it is not retried on each call.
    if (!lines_ || linesFrom_ != file) {
        const std::optional<engine::TextResource> text = engine().resources().text(file);
        lines_ = text ? levelLines(text->text) : std::vector<std::string>{};
        linesFrom_ = file;
    }
    return *lines_;
}
