/*
 * Builds a LevelData from one line of JSON, gathering what it finds wrong as messages inside the
 * result. readLevelLine parses the text, turns away a line with too many nodes or links or a
 * coordinate too far out, and only then fills the answer path, the nodes and the links. The node
 * loop has to run before the link loop and the answer check, because both look names up in the map
 * it fills. A link that cannot be built still stays in the list, told apart by its buildable flag.
 */
#include "game/LevelReader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "engine/Json.h"
#include "engine/Log.h"

namespace {

const char* const listNames[3] = {"node list", "link list", "answer path"};

std::string quoted(const std::string& s) { return engine::log::quoted(s); }  // a long text by its start and size

// A coordinate that is not a number reads as 0: legal for the game, never what an author meant.
bool readsAsNumber(const engine::JsonValue& v) {
    const std::optional<std::string> text = v.asText();
    return text && engine::parseDecimal(*text).has_value();
}

std::string readsAs(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// The first coordinate that is not finite or lies past kMaxLevelCoordinate, as "node entry N has x V"; none
// when all are fine. The elements are those the node loop below reads: x second, y every third from the third.
std::optional<std::string> farCoordinate(const engine::JsonValue& nodeList) {
    // Elements 1, 2, 5 and 8 of an entry are checked; 0, 3, 4, 6 and 7 are passed over because no
    // node takes a coordinate from them. The limit itself is accepted, so 100000 and -100000 both
    // pass.
    for (std::size_t i = 0; i < nodeList.size(); ++i) {
        const engine::JsonValue entry = nodeList.at(i);
        for (std::size_t j = 1; j < entry.size(); ++j) {
            if (j != 1 && j % 3 != 2) continue;
            const float v = entry.at(j).asFloat();
            if (std::isfinite(v) && std::fabs(v) <= kMaxLevelCoordinate) continue;
            return "node entry " + std::to_string(i + 1) + " has " + (j == 1 ? "x " : "y ") + readsAs(v);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> plainNodeNumber(const std::string& text) {
    // A 32-bit value has at most ten digits, and the cap also keeps std::stoll below from throwing
    // on a long run of digits. 2147483647 gets through; 2147483648 has ten digits too and falls to
    // the INT_MAX test.
    if (text.empty() || text.size() > 10) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    // With "07" refused each number has a single spelling, so its text can be matched directly
    // against the node names.
    if (text.size() > 1 && text[0] == '0') return std::nullopt;
    const long long value = std::stoll(text);
    if (value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<LinkKind> linkKindOf(const engine::JsonValue& mark) {
    // An absent mark and an unknown one must stay distinct: the first is a plain link, the second
    // gives no kind and makes readLevelLine leave the link unbuildable.
    if (mark.isAbsent()) return LinkKind::Plain;
    if (mark.asText() == ">") return LinkKind::OneWay;  // no number writes as ">"
    if (mark.equalsNumber(2)) return LinkKind::Double;
    return std::nullopt;
}

bool LevelData::hasMarkedLinks() const {
    return std::any_of(links.begin(), links.end(), [](const LevelLink& l) { return l.kind != LinkKind::Plain; });
}

// The addition is done in long long so that the largest int index does not overflow.
std::string levelName(int levelIndex) { return "level " + std::to_string(static_cast<long long>(levelIndex) + 1); }

LevelData readLevelLine(const std::string& line, int levelIndex) {
    LevelData level;
    level.levelIndex = levelIndex;
    const std::string prefix = levelName(levelIndex) + ": ";
    auto problem = [&](const std::string& what) { level.problems.push_back(prefix + what); };

    std::string parseError;
    const std::optional<engine::JsonValue> parsed = engine::JsonValue::parse(line, &parseError);
    if (!parsed) {
        problem("the line is not JSON (" + parseError + ")");
        return level;
    }
    // Set before the size and coordinate checks, so a line turned away by those still counts as
    // readable, with empty lists and the reason in problems.
    level.readable = true;
    const engine::JsonValue& root = *parsed;
    if (root.nestingCut())
        problem("the line nests arrays deeper than " + std::to_string(engine::JsonValue::kMaxDepth) +
                " levels; each array at that depth that held deeper ones reads as null");
    if (!root.isArray()) {
        problem("the line is not a JSON array");
    } else {
        for (std::size_t k = 0; k < 3; ++k)
            if (!root.at(k).isArray()) problem(std::string("element ") + std::to_string(k) + " (" + listNames[k] +
                                                 ") is missing or not an array");
    }
    const engine::JsonValue nodeList = root.at(0);
    const engine::JsonValue linkList = root.at(1);
    const engine::JsonValue answerList = root.at(2);

    // Every third element of a node entry from the third on makes a node; a link entry of two or more
    // elements makes a link.
    std::size_t nodeCount = 0, linkCount = 0;
    // Integer division agrees with the node loop: an entry of 5 elements gives one node (from
    // element 2), an entry of 6 gives two (from elements 2 and 5). Counting first means an
    // oversized line is turned away before any node is stored.
    for (std::size_t i = 0; i < nodeList.size(); ++i) nodeCount += nodeList.at(i).size() / 3;
    for (std::size_t k = 0; k < linkList.size(); ++k) linkCount += linkList.at(k).size() >= 2 ? 1 : 0;
    if (nodeCount > kMaxLevelNodes || linkCount > kMaxLevelLinks) {
        problem("the line has " + std::to_string(nodeCount) + " nodes and " + std::to_string(linkCount) +
                " links, more than a level may have (" + std::to_string(kMaxLevelNodes) + " nodes, " +
                std::to_string(kMaxLevelLinks) + " links); nothing is built");
        return level;
    }

    if (const std::optional<std::string> far = farCoordinate(nodeList)) {
        problem(*far + ", more than " + std::to_string(static_cast<int>(kMaxLevelCoordinate)) +
                " level units from the board; nothing is built");
        return level;
    }

    // An element with no text form becomes an empty string instead of being dropped, so step
    // numbers keep matching positions; the check at the end then reports it.
    for (std::size_t i = 0; i < answerList.size(); ++i) level.answer.push_back(answerList.at(i).asText().value_or(""));

    // Nodes: the number text and x carry over from entry to entry, as the builder creates them.
    std::unordered_map<std::string, int> firstNodeByName;
    std::string numberText;
    float x = 0.0f;
    for (std::size_t i = 0; i < nodeList.size(); ++i) {
        const engine::JsonValue entry = nodeList.at(i);
        const std::string entryName = "node entry " + std::to_string(i + 1);
        // A list that is itself no array has been reported above, so its entries are not reported
        // again one by one.
        if (nodeList.isArray() && !entry.isArray()) problem(entryName + " is not an array");
        for (std::size_t j = 0; j < entry.size(); ++j) {
            const engine::JsonValue element = entry.at(j);
            if (j == 0) {
                // The number is the entry's position, not the value written in it: the third entry
                // is "3" whatever its first element says. It keeps the previous number when that
                // element is the empty text, or when the link entry at the same position starts
                // with the number 0.
                if (!element.equalsEmptyText() && !linkList.at(i).at(0).equalsZero()) numberText = std::to_string(i + 1);
            } else if (j == 1) {
                x = element.asFloat();
                if (!readsAsNumber(element))
                    problem(entryName + " has x " + quoted(element.asText().value_or("")) +
                            ", which is not a number; it reads as " + readsAs(x));
            } else if (j % 3 == 2) {
                // All nodes of an entry share its number and its x. The entry ["1", 10, 20, 0, 0,
                // 35] makes two nodes, at (10, 20) and (10, 35), with the same name.
                LevelNode node;
                node.numberText = numberText;
                node.name = "node_" + numberText;
                node.x = x;
                node.y = element.asFloat();
                if (!readsAsNumber(element))
                    problem(entryName + " has y " + quoted(element.asText().value_or("")) + " at element " +
                            std::to_string(j) + ", which is not a number; it reads as " + readsAs(node.y));
                node.entry = static_cast<int>(i);
                // emplace leaves an existing name alone, so links to a repeated name go to the
                // first node that bore it. The size is the new node's index only because this runs
                // before the push_back.
                firstNodeByName.emplace(node.name, static_cast<int>(level.nodes.size()));
                level.nodes.push_back(std::move(node));
            }
        }
    }
    // An empty number can match a node named "node_" alone, so a found node does not prove the
    // number valid; callers test plainNodeNumber as well.
    auto findNode = [&](const std::string& number) -> std::optional<int> {
        const auto it = firstNodeByName.find("node_" + number);
        if (it == firstNodeByName.end()) return std::nullopt;
        return it->second;
    };

    // Links: the from-node carries over; the empty text and the number 0 keep the one before.
    level.linkEntryCount = static_cast<int>(linkList.size());
    std::string fromText;
    bool haveFrom = false;
    for (std::size_t k = 0; k < linkList.size(); ++k) {
        const engine::JsonValue entry = linkList.at(k);
        if (linkList.isArray() && !entry.isArray()) problem("link entry " + std::to_string(k + 1) + " is not an array");
        for (std::size_t m = 0; m < entry.size() && m < 2; ++m) {
            const engine::JsonValue element = entry.at(m);
            if (m == 0) {
                // With entries ["1","2"] and ["","3"] the links are 1-2 and 1-3. The to-node has
                // no such rule and is read afresh for each link.
                if (!element.equalsEmptyText() && !element.equalsZero()) {
                    fromText = element.asText().value_or("");
                    haveFrom = true;
                }
                continue;
            }
            // Reached only for element 1, so an entry with a single element makes no link but
            // still sets the from for the entries after it.
            LevelLink link;
            link.fromText = fromText;
            link.toText = element.asText().value_or("");
            link.entry = static_cast<int>(k);
            link.fromNumber = plainNodeNumber(link.fromText);
            link.toNumber = plainNodeNumber(link.toText);
            link.fromNode = findNode(link.fromText);
            link.toNode = findNode(link.toText);
            const std::string linkName = "link " + std::to_string(k + 1) + " (" + link.fromText + "-" + link.toText + ")";
            // Each end gets at most one message, the most basic fault first; the two ends are
            // judged separately, so one link can give two.
            if (!haveFrom)
                problem(linkName + " has no from: neither it nor any link entry before it gives one");
            else if (!link.fromNumber)
                problem(linkName + " has from " + quoted(link.fromText) + ", which is not a plain node number");
            else if (!link.fromNode)
                problem(linkName + " names node " + link.fromText + ", which no node entry defines");
            if (!link.toNumber)
                problem(linkName + " has to " + quoted(link.toText) + ", which is not a plain node number");
            else if (!link.toNode)
                problem(linkName + " names node " + link.toText + ", which no node entry defines");
            if (link.fromNumber && link.toNumber) {
                // The name ignores direction: 7-3 and 3-7 both give "linkLine_3_7". Compared as
                // numbers, 10 comes after 9, which text order would reverse. A one-way link's
                // direction stays in its from and to fields.
                const int a = std::min(*link.fromNumber, *link.toNumber);
                const int b = std::max(*link.fromNumber, *link.toNumber);
                link.name = "linkLine_" + std::to_string(a) + "_" + std::to_string(b);
            }
            const engine::JsonValue mark = entry.at(2);
            const std::optional<LinkKind> kind = linkKindOf(mark);
            // After an unknown mark the kind keeps its default of Plain, so only the buildable
            // flag shows that the link was refused.
            if (kind)
                link.kind = *kind;
            else
                problem(linkName + " has " + quoted(mark.asText().value_or("")) + " as its third element; a link is marked " +
                        "\">\" (one way) or 2 (double), so it is left out");
            link.buildable = haveFrom && link.fromNumber && link.toNumber && link.fromNode && link.toNode && kind;
            level.links.push_back(std::move(link));
        }
    }

    // Bad steps are reported but stay in the answer path.
    for (std::size_t s = 0; s < level.answer.size(); ++s) {
        const std::string& step = level.answer[s];
        const std::string stepName = "answer step " + std::to_string(s + 1);
        if (!plainNodeNumber(step))
            problem(stepName + " is " + quoted(step) + ", which is not a plain node number");
        else if (!findNode(step))
            problem(stepName + " names node " + step + ", which no node entry defines");
    }
    return level;
}
