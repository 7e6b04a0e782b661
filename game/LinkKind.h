#pragma once
// What a link of a level asks of the stroke. The one type the reader, the board, the level tool and anything
// that writes levels down (a share code) all use, so a new kind is added in one place.
#include <optional>
#include <string>

enum class LinkKind {
    Plain,   // travelled once, either way
    OneWay,  // travelled once, only from its first node to its second
    Double,  // travelled twice, either way each time
};

// How many times the stroke travels a link of this kind: what it adds to the links still to light.
constexpr int passesOf(LinkKind kind) { return kind == LinkKind::Double ? 2 : 1; }

// The third element of a link entry as the level file writes it: the text ">" or the number 2; a plain link
// has none.
inline const char* linkMarkText(LinkKind kind) {
    switch (kind) {
        case LinkKind::OneWay: return "\">\"";
        case LinkKind::Double: return "2";
        case LinkKind::Plain: break;
    }
    return "";
}
