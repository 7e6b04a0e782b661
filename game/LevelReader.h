#pragma once
// Reads one line of the level file into plain data, in the order the board builder creates objects:
// answer path, then nodes (with the numbering carry-over), then links (with the from carry-over).
// Bad data never stops the read: every problem becomes one message, and whatever can be built is kept.
#include <optional>
#include <string>
#include <vector>

#include "game/LinkKind.h"

namespace engine {
class JsonValue;
}

struct LevelNode {
    std::string name;        // "node_" + number text; "node_" alone when no entry before had a number
    std::string numberText;  // the number text the node was named with, empty when none
    float x = 0.0f;          // level units, as read; the builder multiplies by 0.015f
    float y = 0.0f;          // level units, y up
    int entry = 0;           // 0-based position of the node entry that created it; the bounds start at entry 0
};

struct LevelLink {
    std::string fromText;  // the from-node after the carry-over rule
    std::string toText;
    int entry = 0;          // 0-based position in the link list
    LinkKind kind = LinkKind::Plain;  // from the entry's optional third element; one-way runs from -> to
    // Set only when both ends are plain decimal 32-bit integers: "linkLine_" + min + "_" + max.
    std::optional<std::string> name;
    std::optional<int> fromNumber, toNumber;  // the plain numbers behind name
    // Index into LevelData::nodes of the first node carrying each end's name, when one does.
    std::optional<int> fromNode, toNode;
    // Both ends plain and carried by a created node, and a third element the game knows (or none); the builder
    // skips (and has logged) the others.
    bool buildable = false;
};

struct LevelData {
    int levelIndex = 0;
    bool readable = false;             // the line parsed as JSON; nothing else is filled in otherwise
    std::vector<std::string> answer;   // the answer path, each element as text
    std::vector<LevelNode> nodes;      // in creation order
    std::vector<LevelLink> links;      // in creation order
    int linkEntryCount = 0;            // elements of the link list, made into links or not
    bool hasMarkedLinks() const;       // a one-way or double link among the links
    std::vector<std::string> problems; // one line each, "level <number>: ..."; the answer path's come last
};

// Past these sizes a line is damage rather than a level (the largest shipped level is a small fraction of
// them): it is refused whole, with one problem line, before anything is read into nodes or links.
inline constexpr int kMaxLevelNodes = 1000;
inline constexpr int kMaxLevelLinks = 2000;
// Likewise a coordinate further than this from 0 either way, or one that is not finite: the board spans some
// 560 level units, and nothing this far out could be seen or drawn.
inline constexpr float kMaxLevelCoordinate = 100'000;

// Reads a level line the way the board builder does; levelIndex only names the level in problem messages.
LevelData readLevelLine(const std::string& line, int levelIndex);

// "level N" for the level with this 0-based index, numbered as the player sees it (the first line is level 1).
std::string levelName(int levelIndex);

// The kind a link entry's third element names: none for an absent element, a plain link; for anything but the
// text ">" or the number 2, nothing (the entry is refused).
std::optional<LinkKind> linkKindOf(const engine::JsonValue& mark);

// A node number as the level file writes it: digits only, no sign, no leading zero (but "0"), fitting a
// 32-bit signed integer.
std::optional<int> plainNodeNumber(const std::string& text);
