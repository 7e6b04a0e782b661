#pragma once
// What Share hands the clipboard for a figure: in a browser, the link that opens the page straight on the
// figure (the page's address with "?play=" and the code); where no link reaches the game, the code itself.
#include <string>

std::string shareText(const std::string& pageAddress, const std::string& code);
