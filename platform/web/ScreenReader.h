#pragma once
// What the game tells a screen reader in the browser: the page's polite live region (index.html) reads out
// each line given, in the language given, so a player who cannot see the canvas hears which screen is up
// and how a level ended.
#include <string>

namespace platform::web {

void announce(const std::string& text, const std::string& language);

}  // namespace platform::web
