/*
 * Runs a level line, or a whole level file, through the shipping checks and turns each failure
 * into a message. A line is first read by the game's reader, then rebuilt as a graph holding just
 * what the game would build, and that graph goes through the link and answer checks, the geometry
 * check and the hint label check. Messages gather in plain string lists and get their level prefix
 * at the end. The whole-file pass adds what one line cannot show: repeated puzzles and a short
 * file. The command on top reads its options, adds the campaign checks, prints the findings and
 * sets the exit status.
 */
#include "tools/leveltool/Check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/Json.h"
#include "game/Datas.h"
#include "game/FigureRules.h"
#include "game/HintLabels.h"
#include "game/LevelReader.h"
#include "game/Packs.h"
#include "game/StrokeParity.h"
#include "tools/leveltool/CampaignCheck.h"
#include "tools/leveltool/Commands.h"
#include "tools/leveltool/Geometry.h"
#include "tools/leveltool/GraphKey.h"
#include "tools/leveltool/Strokes.h"

namespace leveltool {

namespace {

// The play screen's sizes the hint labels are laid out among (world units): a level unit, a node's picture, a
// link's thickness, the view across.
constexpr double levelUnit = 0.015;
constexpr float nodeSize = 0.72f, lineThickness = 0.16f, viewWidth = 8.64f;
using G = BoardGeometry;

// One decimal is enough for a message, but a measure just under its limit can print as the limit
// itself: 29.96 reads "30.0".
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// Takes a 0-based index and prints it counting from 1; the two ends are node numbers already and
// are printed in the order the line lists them.
std::string linkText(const LevelGraph& g, std::size_t k) {
    return "link " + std::to_string(k + 1) + " (" + std::to_string(g.links[k].first) + "-" +
           std::to_string(g.links[k].second) + ")";
}

// Joins numbers as "3, 5, 8"; an empty list gives an empty text.
std::string numberList(const std::vector<int>& v) {
    std::string s;
    for (int x : v) s += (s.empty() ? "" : ", ") + std::to_string(x);
    return s;
}

// Makes a link independent of its direction: 4-2 and 2-4 both become 2-4. std::minmax returns
// references into the by-value parameter, and the conversion to a pair of ints copies them before
// that parameter is gone.
std::pair<int, int> key(std::pair<int, int> link) { return std::minmax(link.first, link.second); }

// The shipped form, which the reader alone does not insist on: every node entry [number, x, y] numbered by its
// position, every link entry [from, to] with no number-0 from (that would also take a node entry's number).
void checkShippedForm(const std::string& line, std::vector<std::string>& out) {
    // The line is parsed a second time, apart from the reader, because the raw entries are needed
    // here and not the nodes and links made from them.
    const std::optional<engine::JsonValue> root = engine::JsonValue::parse(line);
    if (!root) return;  // the reader has said so
    const engine::JsonValue nodes = root->at(0), links = root->at(1);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const engine::JsonValue entry = nodes.at(i);
        const std::string name = "node entry " + std::to_string(i + 1);
        // The length is judged for arrays alone. The identifier test below stands by itself, so
        // one entry can earn both messages.
        if (entry.isArray() && entry.size() != 3)
            out.push_back(name + " has " + std::to_string(entry.size()) + " elements; a node entry is [number, x, y]");
        if (entry.at(0).equalsEmptyText())
            out.push_back(name + " has the empty text as identifier, so it takes no number of its own");
    }
    for (std::size_t k = 0; k < links.size(); ++k) {
        const engine::JsonValue entry = links.at(k);
        const std::string name = "link entry " + std::to_string(k + 1);
        const std::optional<LinkKind> kind = linkKindOf(entry.at(2));
        // A third element is accepted only when it names a kind other than Plain: [1, 2, ">"]
        // passes, while a third element linkKindOf does not know, or one that means Plain, is
        // reported with the wrong lengths.
        const bool marked = entry.size() == 3 && kind && *kind != LinkKind::Plain;
        if (entry.isArray() && entry.size() != 2 && !marked)
            out.push_back(name + " has " + std::to_string(entry.size()) +
                          " elements; a link entry is [from, to], or [from, to, \">\"] or [from, to, 2]");
        if (entry.at(0).equalsZero())
            out.push_back(name + " has the number 0 as from, which keeps the from before it and takes node entry " +
                          std::to_string(k + 1) + "'s number away");
    }
}

// Judges a figure of plain links: link listings first, then whether one stroke can draw it, then
// whether the stored answer is such a stroke. It goes on after a fault, so one run lists them all;
// only a level without links ends it early.
void checkGraph(const LevelGraph& g, std::vector<std::string>& out) {
    const int n = static_cast<int>(g.nodes.size());
    if (g.links.empty()) {
        out.push_back("the level has no links");
        return;
    }
    // Maps a link, direction ignored, to the index where it was first listed. emplace leaves an
    // existing entry alone, so a third listing is also reported against the first.
    std::map<std::pair<int, int>, std::size_t> firstListing;
    std::vector<std::pair<int, int>> links;
    for (std::size_t k = 0; k < g.links.size(); ++k) {
        const auto [a, b] = g.links[k];
        if (a == b) out.push_back(linkText(g, k) + " joins node " + std::to_string(a) + " to itself");
        const auto [it, fresh] = firstListing.emplace(key(g.links[k]), k);
        if (!fresh) out.push_back(linkText(g, k) + " repeats " + linkText(g, it->second));
        links.emplace_back(a - 1, b - 1);
    }
    // Node numbers from here on, as the messages give them.
    StrokeParity parity = strokeParity(n, links);
    // These are references into parity, so the increments below change its lists in place. They
    // must come before the messages and before the test of the answer's first node, which compares
    // 1-based numbers.
    std::vector<int>& apart = parity.apart;
    std::vector<int>& odd = parity.odd;
    for (int& v : apart) ++v;
    for (int& v : odd) ++v;
    if (!apart.empty())
        out.push_back("the links do not join every node: node " + numberList(apart) + " cannot be reached from node 1");
    // Every link adds two to the sum of degrees, so the number of odd nodes is even. None means a
    // stroke that ends where it began, two mean one that runs from one odd node to the other, and
    // four or more cannot be drawn in one stroke.
    if (odd.size() != 0 && odd.size() != 2)
        out.push_back(std::to_string(odd.size()) + " nodes have an odd number of links (" + numberList(odd) +
                      "); a one-stroke path needs 0 or 2");

    // The answer path: one link more than steps, each step a fresh link.
    const std::vector<int>& answer = g.answer;
    if (answer.size() != g.links.size() + 1)
        out.push_back("the answer path has " + std::to_string(answer.size()) + " steps; " +
                      std::to_string(g.links.size()) + " links need " + std::to_string(g.links.size() + 1));
    // Counts how many times each link may still be travelled. A link listed twice starts at 2, so
    // a repeated listing does not also make the answer's second trip over it a fault.
    std::map<std::pair<int, int>, int> untravelled;
    for (const auto& link : g.links) ++untravelled[key(link)];
    // Writing the bound as s + 1 < size keeps an empty answer out of the loop; size() - 1 would
    // wrap round to a huge unsigned number.
    for (std::size_t s = 0; s + 1 < answer.size(); ++s) {
        const std::pair<int, int> step = key({answer[s], answer[s + 1]});
        const std::string stepText = "answer steps " + std::to_string(s + 1) + "-" + std::to_string(s + 2) + " (" +
                                     std::to_string(answer[s]) + "-" + std::to_string(answer[s + 1]) + ")";
        // A missing entry and a zero mean different things: no such link exists, or the link
        // exists and its trips are used up.
        const auto it = untravelled.find(step);
        if (it == untravelled.end())
            out.push_back(stepText + " are not joined by a link");
        else if (it->second == 0)
            out.push_back(stepText + " travel link " + std::to_string(step.first) + "-" + std::to_string(step.second) +
                          " a second time");
        else
            --it->second;
    }
    // The size tests come first because answer[0] and odd[1] may be read only once those elements
    // are known to exist.
    if (odd.size() == 2 && !answer.empty() && answer[0] != odd[0] && answer[0] != odd[1])
        out.push_back("the answer starts on node " + std::to_string(answer[0]) + ", but with two odd nodes (" +
                      numberList(odd) + ") it must start on one of them");
}

// Hands the figure to geometryFaults with 0-based ends and words each fault it returns, turning
// indices back into node and link numbers.
void checkGeometry(const LevelGraph& g, std::vector<std::string>& out) {
    std::vector<Point> p;
    for (const auto& [x, y] : g.nodes) p.push_back({x, y});
    std::vector<std::pair<int, int>> links;
    for (const auto& [a, b] : g.links) links.emplace_back(a - 1, b - 1);
    auto node = [](int v) { return std::to_string(v + 1); };
    for (const GeometryFault& f : geometryFaults(p, links)) {
        const std::string d = num(f.measure);
        // A negative index marks a fault that has no such link. It must be caught before the cast,
        // which would turn it into an enormous index.
        const std::string k = f.links[0] >= 0 ? linkText(g, static_cast<std::size_t>(f.links[0])) : "";
        const std::string l = f.links[1] >= 0 ? linkText(g, static_cast<std::size_t>(f.links[1])) : "";
        // The unit of f.measure depends on the kind: level units for distances and overlaps,
        // degrees for the two angle faults, and the width for a drawing that is too large, with
        // f.other as its height.
        switch (f.kind) {
            case GeometryFault::Kind::NodesClose:
                out.push_back("nodes " + node(f.nodes[0]) + " and " + node(f.nodes[1]) + " are " + d +
                              " level units apart; nodes need " + num(G::finger) + " (a finger)");
                break;
            case GeometryFault::Kind::LinkOverNode:
                out.push_back(k + " passes " + d + " level units from node " + node(f.nodes[0]) + ", inside its press radius of " +
                              num(G::pressRadius) + ": dragging along the link would press it");
                break;
            case GeometryFault::Kind::NodeNearLink:
                out.push_back("node " + node(f.nodes[0]) + " is " + d + " level units from " + k + "; nodes keep " +
                              num(G::finger / 2) + " (half a finger) from links not ending at them");
                break;
            case GeometryFault::Kind::NodeInDragSlack:
                out.push_back("node " + node(f.nodes[0]) + " is " + d + " level units from " + k +
                              ": a drag along the link 3 mm off the line would press it; nodes keep " +
                              num(G::pressRadius + fingerSlack) + " from links not ending at them");
                break;
            case GeometryFault::Kind::LinksOverlap:
                out.push_back(k + " and " + l + " overlap along a line for " + d + " level units");
                break;
            case GeometryFault::Kind::LinksMeetNarrow:
                out.push_back(k + " and " + l + " meet at node " + node(f.nodes[0]) + " at " + d + " degrees; links at a node need " +
                              num(G::minAngleDeg));
                break;
            case GeometryFault::Kind::CrossingNearNode:
                out.push_back(k + " and " + l + " cross " + d + " level units from node " + node(f.nodes[0]) + "; crossings keep " +
                              num(G::finger) + " (a finger) from nodes");
                break;
            case GeometryFault::Kind::CrossingShallow:
                out.push_back(k + " and " + l + " cross at " + d + " degrees; crossings need " + num(G::minCrossingAngleDeg));
                break;
            case GeometryFault::Kind::DrawingTooLarge:
                out.push_back("the drawing is " + d + " x " + num(f.other) + " level units; centred on the board it must fit " +
                              num(G::roomWidth) + " x " + num(G::roomHeight) + " (the board less " + num(G::margin) +
                              " on each side)");
                break;
        }
    }
}

// The hint's step numbers as the play screen writes them (one label per node the answer leaves from, its steps
// joined by commas) must each find a place clear of the links and of one another, as the screen lays them out.
void checkHintRoom(const LevelGraph& g, std::vector<std::string>& out) {
    // The guard protects the reads of nodes[0] below. An answer of fewer than two steps leaves no
    // node, so it has no labels to place.
    const int n = static_cast<int>(g.nodes.size());
    if (n == 0 || g.answer.size() < 2) return;
    // The bounding box gives the centre that is subtracted from each node. With x running from
    // -100 to 300 the centre is 100, so a node at x = 300 lands at 200 * 0.015 = 3.0 world units.
    double minx = g.nodes[0].first, maxx = minx, miny = g.nodes[0].second, maxy = miny;
    for (const auto& [x, y] : g.nodes) {
        minx = std::min(minx, x), maxx = std::max(maxx, x);
        miny = std::min(miny, y), maxy = std::max(maxy, y);
    }
    // World units, the drawing centred on the board as the play screen centres it.
    hintlabels::Board board;
    for (const auto& [x, y] : g.nodes)
        board.nodes.push_back({static_cast<float>((x - (minx + maxx) / 2) * levelUnit),
                               static_cast<float>((y - (miny + maxy) / 2) * levelUnit)});
    // The board wants radii and half widths, so the full sizes are halved: 0.36 for a node, 0.08
    // for a link and 4.32 for the view.
    board.nodeRadius = nodeSize / 2;
    board.linkHalfWidth = lineThickness / 2;
    board.halfViewWidth = viewWidth / 2;
    for (const auto& [a, b] : g.links)
        if (a >= 1 && b >= 1 && a <= n && b <= n)
            board.links.push_back({board.nodes[static_cast<std::size_t>(a - 1)], board.nodes[static_cast<std::size_t>(b - 1)]});
    std::vector<std::string> text(static_cast<std::size_t>(n));
    // Stops one short of the end, since the last node is not left again by the answer. For the
    // answer 1, 2, 3, 1, 4 node 1 gets "1,4", node 2 gets "2", node 3 gets "3" and node 4 gets no
    // label.
    for (std::size_t i = 0; i + 1 < g.answer.size(); ++i) {
        const int v = g.answer[i];
        if (v < 1 || v > n) return;
        std::string& t = text[static_cast<std::size_t>(v - 1)];
        t += (t.empty() ? "" : ",") + std::to_string(i + 1);
    }
    std::vector<hintlabels::Label> labels;
    for (int v = 0; v < n; ++v)
        if (!text[static_cast<std::size_t>(v)].empty()) labels.push_back({v, text[static_cast<std::size_t>(v)]});
    // Placements are matched to labels by position, so labels must keep its order between this
    // call and the loop below.
    const std::vector<hintlabels::Placement> placed = hintlabels::arrange(board, labels);
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (!placed[i].fits)
            out.push_back("the hint label \"" + labels[i].text + "\" of node " + std::to_string(labels[i].node + 1) +
                          " finds no place round its node clear of the links and the other labels");
}

}  // namespace

// Collects the reader's problems as they stand and puts the level prefix on those found here. A
// line the reader cannot read ends there, because nothing can be measured on it.
std::vector<std::string> checkLine(const std::string& line, int levelIndex) {
    const std::string prefix = levelName(levelIndex) + ": ";
    const LevelData level = readLevelLine(line, levelIndex);
    std::vector<std::string> out = level.problems;
    if (!level.readable) return out;

    std::vector<std::string> own;
    checkShippedForm(line, own);

    // Measure as much of the figure as the game would build: nodes numbered by position, the buildable links.
    LevelGraph g;
    // Links and answer steps use a node's number as its position in g.nodes plus one, so the
    // rebuild stops at the first entry that breaks this. Entry index 2, for example, must be
    // numbered "3" and arrive when two nodes are stored.
    for (const LevelNode& node : level.nodes) {
        if (node.numberText != std::to_string(node.entry + 1) || node.entry != static_cast<int>(g.nodes.size())) {
            // The general message is added only when neither the reader nor the form check has
            // said anything, so the line is still reported as unfit.
            if (out.empty() && own.empty()) own.push_back("the node entries do not each define one node numbered by position");
            for (const std::string& s : own) out.push_back(prefix + s);
            return out;
        }
        g.nodes.emplace_back(node.x, node.y);
    }
    // Turns false as soon as a link or an answer step has to be dropped. The stroke, answer and
    // hint checks are then skipped, while the geometry check still measures the links that were
    // kept.
    bool whole = true;
    for (const LevelLink& link : level.links) {
        if (link.buildable) {
            g.links.emplace_back(*link.fromNumber, *link.toNumber);
            g.kinds.push_back(link.kind);
        } else {
            whole = false;
        }
    }
    // While links are added, kinds runs parallel to them; it is emptied when no link is marked.
    if (!hasMarkedLinks(g)) g.kinds.clear();
    for (const std::string& step : level.answer) {
        const std::optional<int> v = plainNodeNumber(step);
        if (v && *v >= 1 && *v <= static_cast<int>(g.nodes.size()))
            g.answer.push_back(*v);
        else
            whole = false;
    }
    // Degrees and the answer path would only repeat the reader's complaints about links it could not build.
    if (whole && hasMarkedLinks(g))
        checkStrokeRules(g, own);
    else if (whole)
        checkGraph(g, own);
    checkGeometry(g, own);
    // Hint labels are laid out only on a figure without faults of its own. Problems from the
    // reader, held in out, do not prevent it.
    if (whole && own.empty()) checkHintRoom(g, own);
    for (const std::string& s : own) out.push_back(prefix + s);
    return out;
}

// Reads the lines in order and compares each with those before it, so a repeat is reported on the
// later line. Lines that give no graph take no part in the comparison.
std::vector<Finding> checkLines(const std::vector<std::string>& lines, int levelsRead) {
    std::vector<Finding> out;
    std::map<std::string, std::vector<int>> linesOfPuzzle;  // 1-based lines, in order
    std::map<std::string, int> firstNear;                   // smoothed puzzle -> its first 1-based line
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        for (std::string& m : checkLine(lines[i], static_cast<int>(i))) out.push_back({lineNo, std::move(m)});
        const std::optional<LevelGraph> g = graphFromLine(lines[i], nullptr);
        if (!g) continue;
        std::vector<int>& earlier = linesOfPuzzle[puzzleKey(*g)];
        // A big puzzle may come once; a small one, of which there are few, again after a while.
        int clash = 0;
        if (!earlier.empty() && static_cast<int>(g->links.size()) >= repeatableBelowLinks)
            clash = earlier.front();
        else if (!earlier.empty() && lineNo - earlier.back() < minRepeatDistance)
            clash = earlier.back();
        if (clash)
            out.push_back({lineNo, levelName(static_cast<int>(i)) + ": the same puzzle as " + levelName(clash - 1) +
                                       ": the graphs are equal up to renumbering"});
        // Recorded even after a clash, so the distance of the next small repeat is measured from
        // this line.
        earlier.push_back(lineNo);
        // Smoothed, a puzzle differs only in how long its forced corridors are: a near repeat. Smoothing reads
        // plain links only, so a level with one-way or double links is compared exactly (above), not nearly.
        const bool plain = std::all_of(g->kinds.begin(), g->kinds.end(), [](LinkKind k) { return k == LinkKind::Plain; });
        if (!plain) continue;
        const auto [first, fresh] = firstNear.emplace(smoothedKey(*g), lineNo);
        if (!fresh && !clash &&
            (static_cast<int>(g->links.size()) >= repeatableBelowLinks || lineNo <= nearRepeatOpening))
            out.push_back({lineNo, levelName(static_cast<int>(i)) + ": nearly the same puzzle as " +
                                       levelName(first->second - 1) +
                                       ": equal once every chain of two-link nodes is one link"});
    }
    // The finding points one line past the end, where the next level would stand. Extra lines are
    // not reported.
    if (lines.size() < static_cast<std::size_t>(levelsRead))
        out.push_back({static_cast<int>(lines.size()) + 1,
                       "the file holds " + std::to_string(lines.size()) + " level lines; the game reads " +
                           std::to_string(levelsRead)});
    return out;
}

std::optional<std::vector<std::string>> readLevelFile(const std::string& file, const char* command) {
    // Binary mode hands the bytes over unchanged, so splitting into lines is left wholly to
    // levelLines.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "leveltool %s: cannot read %s\n", command, file.c_str());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return levelLines(text.str());
}

// Returns 0 when nothing was found, 1 for findings or a file that cannot be read, and 2 for wrong
// usage.
int runCheck(const std::vector<std::string>& args) {
    bool rules = false;
    std::string sourcesFile;
    std::size_t at = 0;
    // The last argument is kept out of the loop because it is the file. --sources also needs at +
    // 2 < size, so that both its value and the file remain: with "--sources S F", at moves from 0
    // to 1 for S and ends on 2, at F.
    for (; at + 1 < args.size(); ++at) {
        if (args[at] == "--rules")
            rules = true;
        else if (args[at] == "--sources" && at + 2 < args.size())
            sourcesFile = args[++at];
        else
            break;
    }
    // An unknown option stops the loop early and no arguments leave at + 1 above the size, so both
    // fail this test. Passing it also means that args.back() exists.
    if (at + 1 != args.size() || (rules && !sourcesFile.empty())) {
        std::fputs("usage: leveltool check [--rules | --sources SOURCES] FILE\n", stderr);
        return 2;
    }
    const std::string& file = args.back();
    const auto read = readLevelFile(file, "check");
    if (!read) return 1;
    const std::vector<std::string>& lines = *read;
    std::vector<Finding> findings = checkLines(lines, rules ? packs::rules.total : packs::campaign.total);
    // The campaign's curve is a rule of the whole file; the pack of new rules keeps its own (its test).
    if (!rules && lines.size() == static_cast<std::size_t>(packs::campaign.total)) {
        std::optional<std::vector<std::string>> sources;
        // The assignment sits inside the condition, so the sources are loaded only when a file was
        // named, and a failed load ends the run after readLevelFile's own message.
        if (!sourcesFile.empty() && !(sources = readLevelFile(sourcesFile, "check"))) return 1;
        for (Finding& f : checkCampaign(lines, sources ? &*sources : nullptr)) findings.push_back(std::move(f));
    }
    for (const Finding& f : findings) std::printf("%s:%d: %s\n", file.c_str(), f.line, f.message.c_str());
    if (!findings.empty()) return 1;
    std::printf("%s: %zu levels, no problems\n", file.c_str(), lines.size());
    return 0;
}

}  // namespace leveltool
