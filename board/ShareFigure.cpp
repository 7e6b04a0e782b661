/*
 * Turns a level into a figure, the figure into a code and the code into a link for the clipboard.
 * A level or figure without a code ends in the log; from the clipboard on, the player gets a
 * notice either way.
 */
#include "board/ShareFigure.h"

#include "engine/Log.h"
#include "game/ShareCode.h"

void shareFigure(engine::Engine& e, const Figure& figure) {
    const std::string code = shareCode(figure);
    if (code.empty()) {
        engine::log::write("share: this figure has no code (" + figureFault(figure) + ")");
        return;
    }
    const std::string link = shareLink(e.device().pageAddress(), code);
    if (!e.clipboard().setText(link)) {
        e.notify("shareNotCopied", "The clipboard refused it; the code is {code}", {{"code", code}});
        return;
    }
    // shareLink can give back the bare code, and the notice then shows it instead of speaking of a
    // link.
    if (link != code)
        e.notify("shareCopiedLink", "Link copied to the clipboard");
    else
        e.notify("shareCopiedCode", "Code copied: {code}", {{"code", code}});
}

void shareLevel(engine::Engine& e, const LevelData& level) {
    std::string why;
    if (const std::optional<Figure> figure = figureOf(level, &why))
        shareFigure(e, *figure);
    else
        engine::log::write("share: this level has no code (" + why + ")");
}
