#pragma once
// The clipboard and the address of the page the game is played in. A page may write the clipboard only
// where the browser allows it (a secure page, inside the player's gesture); where it does not, the page shows
// the text in a box of its own, selected for the player to copy. A page cannot read the clipboard without
// asking the player, so what it holds for the game is the last text the game copied.
#include <string>

#include "engine/Platform.h"

namespace platform::web {

class BrowserClipboard : public engine::ClipboardBackend {
public:
    // True when the browser's clipboard was asked; false when the page shows the text to copy instead (it also
    // does when the browser refuses later).
    bool setText(const std::string& text) override;
    std::string text() const override { return held_; }

private:
    std::string held_;
};

// The page's address without its query or fragment: where a link that opens the game points.
std::string pageAddress();

}  // namespace platform::web
