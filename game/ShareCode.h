#pragma once
// Share codes: a figure written as letters and digits that read unambiguously aloud or on paper (no 0, 1, I
// or O), ending in a check symbol. The code carries every node position to the tenth and every link with its
// kind, in order; the same code gives the same figure on every build.
#include <optional>
#include <string>
#include <string_view>

#include "game/CodeFault.h"
#include "game/Figure.h"

// The 32 symbols, each standing for five bits.
inline constexpr std::string_view kShareAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

// The code of a figure without faults (figureFault empty); empty for one with faults.
std::string shareCode(const Figure& figure);

// The figure a code stands for. Any text is safe: spaces and dashes are skipped, small letters read as
// capitals, and anything else wrong gives none with *why set to one short English sentence and *fault to
// its kind.
std::optional<Figure> decodeShareCode(std::string_view code, std::string* why, CodeFault* fault = nullptr);

// The level line a code stands for, answer path included: none, with *why and *fault set, for a bad code or
// a figure no single stroke draws.
std::optional<std::string> levelLineOfCode(std::string_view code, std::string* why, CodeFault* fault = nullptr);

// The code in a text a player pastes: what follows "play=" in a shared link (up to a "&" or "#"), or the text
// itself.
std::string_view codeInText(std::string_view text);

// What Share hands on: the code, or for a game played in a page (its address given), the link to that page
// that opens the code's figure ("https://host/linklight/?play=CODE").
std::string shareLink(const std::string& pageAddress, const std::string& code);

