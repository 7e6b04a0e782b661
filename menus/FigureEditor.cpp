/*
 * Turns presses on a grid into edits of one figure. Each frame update() hands the pointer to
 * pressed(), held() or released(), which share the current press and ask the edit object for a
 * change; changed() then stores, judges and redraws the figure. The verdict kept there also
 * decides which buttons work and gives test play its path. The figure's store id is mirrored in
 * GameData, so the editor opens the same figure again after another scene.
 */
#include "menus/FigureEditor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "game/GameData.h"
#include "game/OwnFigures.h"
#include "game/SceneNames.h"
#include "game/ShareCode.h"
#include "game/ShareText.h"
#include "menus/FigurePicture.h"
#include "services/GameManager.h"
#include "services/Localization.h"
#include "ui/Kit.h"
#include "ui/Theme.h"

namespace {

using engine::Vec2;
using ui::Theme;

constexpr float kNodeReach = 48;     // a node's press radius, 36.7 level units
constexpr float kLinkReach = 24;     // how near a long press must be to a link to take it

float length(Vec2 v) { return std::hypot(v.x, v.y); }

// Projects p onto the line and clamps the fraction t to the segment, so a point beyond an end is
// measured to that end. With a (0, 0), b (100, 0) and p (130, 40), t is 1.3, clamped to 1, and the
// distance is 50. A segment of no length uses t = 0, which also avoids dividing by zero.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 d{b.x - a.x, b.y - a.y};
    const float len2 = d.x * d.x + d.y * d.y;
    float t = len2 > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2 : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return length({p.x - (a.x + t * d.x), p.y - (a.y + t * d.y)});
}

// What the verdict line says, in the player's language.
std::string verdictText(const FigureVerdict& v) {
    switch (v.kind) {
        case FigureVerdict::Kind::Unfinished: return Localization::Get("editorStart");
        case FigureVerdict::Kind::NotConnected: return Localization::Get("editorApart");
        case FigureVerdict::Kind::OneStroke: return Localization::Get("editorOneStroke");
        case FigureVerdict::Kind::OddNodes: break;
    }
    std::string text = Localization::Get("editorOdd");
    // The marker is seven characters long. A translation without it is shown as it stands.
    if (const auto at = text.find("{count}"); at != std::string::npos) text.replace(at, 7, std::to_string(v.odd.size()));
    return text;
}

// The first broken rule, in the player's language; "" when there is none.
std::string ruleText(const FigureVerdict& v) {
    if (v.faults.empty()) return "";
    switch (v.faults.front().kind) {
        case GeometryFault::Kind::NodesClose: return Localization::Get("ruleNodesClose");
        case GeometryFault::Kind::LinkOverNode: return Localization::Get("ruleLinkOverNode");
        case GeometryFault::Kind::NodeNearLink:
        case GeometryFault::Kind::NodeInDragSlack: return Localization::Get("ruleNodeNearLink");
        case GeometryFault::Kind::LinksOverlap: return Localization::Get("ruleLinksOverlap");
        case GeometryFault::Kind::LinksMeetNarrow:
        case GeometryFault::Kind::CrossingShallow: return Localization::Get("ruleLinksNarrow");
        case GeometryFault::Kind::CrossingNearNode: return Localization::Get("ruleCrossingNearNode");
        case GeometryFault::Kind::DrawingTooLarge: return Localization::Get("ruleTooLarge");
    }
    return "";
}

// A button that cannot be pressed shows it: its caption dims.
void enable(engine::Button* button, bool on) {
    if (!button) return;
    button->interactable = on;
    if (auto* caption = button->gameObject().getComponentInChildren<engine::Text>()) caption->color.a = on ? 1.0f : 0.35f;
}

}  // namespace

EditorGrid EditorGrid::forTextScale(float textScale) {
    if (textScale <= 1) return {};
    // The plate's top at 510, just under the title's larger box (down to 520).
    EditorGrid large;
    // The scale must be set before plate() is read. At 1.2 the plate is 14 * 30 * 1.2 + 74 = 578
    // high, so its centre is at 510 - 289 = 221.
    large.scale = 1.2f;
    large.centre = {0, 510 - large.plate().y / 2};
    return large;
}

Vec2 EditorGrid::toCanvas(FigureNode n) const {
    // Positions are tenths of a level unit, counted from the grid's lower left point. At scale 1.3
    // the grid is 585 wide, so x = 300 is 30 units or 39 pixels from the left edge, at -292.5 + 39
    // = -253.5 with the centre at 0.
    const float x = static_cast<float>(n.x) / 10.0f * scale, y = static_cast<float>(n.y) / 10.0f * scale;
    return {centre.x - width() / 2 + x, centre.y - height() / 2 + y};
}

std::optional<FigureNode> EditorGrid::snap(Vec2 canvas) const {
    const float step = stepUnits * scale;
    // Rounding takes a point up to about half a step outside the grid (19.5 pixels at scale 1.3)
    // to the edge column or row. The plate reaches further out than that, so a press on its rim
    // can give no grid point.
    const int col = static_cast<int>(std::lround((canvas.x - (centre.x - width() / 2)) / step));
    const int row = static_cast<int>(std::lround((canvas.y - (centre.y - height() / 2)) / step));
    if (col < 0 || row < 0 || col >= columns || row >= rows) return std::nullopt;
    return FigureNode{col * stepUnits * 10, row * stepUnits * 10};
}

void FigureEditor::start() {
    fadeOut();
    GameData& data = GameData::getInstance();
    id_ = 0;
    if (data.editingFigure > 0)
        for (OwnFigure& own : readOwnFigures(engine().figures()))
            if (own.id == data.editingFigure) {
                id_ = own.id;
                edit_ = FigureEdit(std::move(own.figure));
            }
    // When the wanted id is no longer in the store, id_ is still 0 and this clears the stale id in
    // GameData too. changed(false) then judges and draws without saving.
    data.editingFigure = id_;
    changed(false);
}

Vec2 FigureEditor::pointer() const { return engine().view().screenToCanvas(engine().input().pointerPosition()); }

int FigureEditor::nodeNear(Vec2 p) const {
    int best = -1;
    // Starting at the reach means only nodes closer than 48 count. Grid neighbours are 39 pixels
    // apart at the normal scale, so several can be in reach and the nearest must be picked.
    float bestDistance = kNodeReach;
    const auto& nodes = edit_.figure().nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Vec2 c = grid.toCanvas(nodes[i]);
        if (const float d = length({p.x - c.x, p.y - c.y}); d < bestDistance) best = static_cast<int>(i), bestDistance = d;
    }
    return best;
}

int FigureEditor::linkNear(Vec2 p) const {
    int best = -1;
    float bestDistance = kLinkReach;
    const Figure& f = edit_.figure();
    for (std::size_t i = 0; i < f.links.size(); ++i) {
        const Vec2 a = grid.toCanvas(f.nodes[static_cast<std::size_t>(f.links[i].from)]);
        const Vec2 b = grid.toCanvas(f.nodes[static_cast<std::size_t>(f.links[i].to)]);
        if (const float d = distanceToSegment(p, a, b); d < bestDistance) best = static_cast<int>(i), bestDistance = d;
    }
    return best;
}

void FigureEditor::update() {
    const engine::Input& in = engine().input();
    const Vec2 p = pointer();
    if (in.mouseButtonDown()) pressed(p);
    else if (press_ && in.mouseButton()) held(p);
    // Tested apart from the press above, so a tap that goes down and up within one frame is still
    // carried out.
    if (press_ && in.mouseButtonUp()) released(p);
}

void FigureEditor::pressed(Vec2 at) {
    press_.reset();
    if (fade_.closing()) return;  // on the way out
    const Vec2 half{grid.plate().x / 2, grid.plate().y / 2};
    // A press off the plate leaves press_ empty, so held() and released() aren't called for it.
    if (std::fabs(at.x - grid.centre.x) > half.x || std::fabs(at.y - grid.centre.y) > half.y) return;
    press_ = Press{at, nodeNear(at)};
}

void FigureEditor::held(Vec2 at) {
    Press& press = *press_;
    if (press.spent) return;
    // Up to 14 pixels of movement still counts as holding still. Once set, dragging stays set,
    // even if the finger comes back to where it started.
    if (!press.dragging && length({at.x - press.at.x, at.y - press.at.y}) > kDragStart) {
        press.dragging = true;
        // A drag from empty board does nothing.
        if (press.node < 0) press.spent = true;
    }
    if (press.dragging && press.node >= 0) {
        showPreview(grid.toCanvas(edit_.figure().nodes[static_cast<std::size_t>(press.node)]), at);
        return;
    }
    // Unscaled time keeps the wait the same whatever the game's time scale is.
    press.held += engine().time().unscaledDeltaTime();
    if (press.held >= kLongPress) {
        // Marks the press as used up, so letting go doesn't put a node where one has just been
        // taken away.
        press.spent = true;
        longPress(press.at);
    }
}

void FigureEditor::longPress(Vec2 at) {
    // The node is tried first: its links end at it, so a press on a node is near them as well.
    if (const int node = nodeNear(at); node >= 0) changed(edit_.removeNode(node));
    else if (const int link = linkNear(at); link >= 0) changed(edit_.removeLink(link));
}

void FigureEditor::released(Vec2 at) {
    // A copy, because the reset on the next line ends the stored press. The preview is hidden
    // before any return, so no way out leaves it on screen.
    const Press press = *press_;
    press_.reset();
    if (engine::GameObject* shown = preview.get()) shown->setActive(false);
    if (press.spent) return;
    if (press.dragging) {
        // A node within reach of the drop wins over the grid point under it. With neither, the
        // figure stays as it was.
        const int target = nodeNear(at);
        if (target >= 0) {
            changed(edit_.join(press.node, target));
        } else if (const std::optional<FigureNode> to = grid.snap(at)) {
            changed(edit_.moveNode(press.node, *to));
        }
        return;
    }
    if (press.node >= 0) return;
    // Uses the point where the press went down, not where it ended. The distance is checked again
    // from the snapped point, as snapping can bring it nearer to a node. At the normal scale a
    // grid point directly beside a node is 39 pixels away, within 48, and is refused; the diagonal
    // one is about 55 away and is taken.
    if (const std::optional<FigureNode> spot = grid.snap(press.at); spot && nodeNear(grid.toCanvas(*spot)) < 0)
        changed(edit_.addNode(*spot));
}

// With false it only judges and draws again. With true it first stores the figure and takes over
// the id handed back, so the next edit is kept under the same id.
void FigureEditor::changed(bool edited) {
    if (edited) {
        GameManager::getInstance().playSfx("click");
        id_ = keepOwnFigure(engine().figures(), id_, edit_.figure());
        GameData::getInstance().editingFigure = id_;
    }
    verdict_ = judgeFigure(edit_.figure());
    show();
}

void FigureEditor::show() {
    if (engine::Text* line = verdict.get()) {
        line->text = verdictText(verdict_);
        if (verdictFlows) std::replace(line->text.begin(), line->text.end(), '\n', ' ');
    }
    if (engine::Text* line = rule.get()) line->text = ruleText(verdict_);
    enable(undoButton.get(), edit_.canUndo());
    enable(redoButton.get(), edit_.canRedo());
    enable(playButton.get(), verdict_.playable());
    enable(shareButton.get(), verdict_.playable());

    engine::GameObject* board = pieces.get();
    if (!board) return;
    clearDrawing(engine(), *board);
    const Figure& f = edit_.figure();
    std::vector<bool> badNode(f.nodes.size(), false), badLink(f.links.size(), false);
    // A negative index in a fault names no node or link, so it is passed over.
    for (const GeometryFault& fault : verdict_.faults) {
        for (int n : fault.nodes)
            if (n >= 0) badNode[static_cast<std::size_t>(n)] = true;
        for (int l : fault.links)
            if (l >= 0) badLink[static_cast<std::size_t>(l)] = true;
    }
    // A figure a stroke can draw glows where it may start: its two odd nodes, or every node when none is odd.
    std::vector<bool> glow(f.nodes.size(), false);
    // Figures that no single stroke can draw come through here as well, with their odd nodes
    // glowing.
    if (verdict_.kind != FigureVerdict::Kind::Unfinished)
        for (int n : verdict_.odd) glow[static_cast<std::size_t>(n)] = true;
    if (verdict_.kind == FigureVerdict::Kind::OneStroke && verdict_.odd.empty()) glow.assign(f.nodes.size(), true);

    // Sizes follow the board: a node is 62 and a link 14 at scale 1.3, about 57.2 and 12.9 at
    // scale 1.2. The halo is 1.8 times the node.
    FigureLook look{grid.nodeSize(), grid.linkWidth(), grid.nodeSize() * 1.8f, {}, {}, {}};
    look.glow = std::move(glow);
    look.badNodes = std::move(badNode);
    look.badLinks = std::move(badLink);
    drawFigure(ui::Kit(engine()), *board, f, [this](FigureNode n) { return grid.toCanvas(n); }, look);
}

// The line and ghost end at the finger itself, not at the grid point the node would snap to.
void FigureEditor::showPreview(Vec2 from, Vec2 to) {
    engine::GameObject* shown = preview.get();
    if (!shown) return;
    shown->setActive(true);
    if (engine::Image* line = dragLine.get()) placeBar(*line, from, to);
    if (engine::Image* ghost = dragNode.get()) ghost->gameObject().setLocalPosition({to.x, to.y, 0});
}

// Going through changed() like any edit, undo and redo also store the figure as it then stands.
void FigureEditor::OnUndo(engine::GameObject&) { changed(edit_.undo()); }
void FigureEditor::OnRedo(engine::GameObject&) { changed(edit_.redo()); }

void FigureEditor::OnNew(engine::GameObject&) {
    GameManager::getInstance().playSfx("click");
    // A fresh edit object drops the undo history too. Nothing is written to the store here, so the
    // earlier figure stays as last kept, and the id of 0 parts the next edit from it.
    edit_ = FigureEdit();
    id_ = 0;
    GameData::getInstance().editingFigure = 0;
    changed(false);
}

void FigureEditor::OnTestPlay(engine::GameObject&) {
    if (!verdict_.playable()) return;
    GameManager::getInstance().playSfx("click");
    // Hands the figure over through GameData and clears the daily date and level number left from
    // earlier play. The editing id is left alone, so start() finds this figure again afterwards.
    GameData& data = GameData::getInstance();
    data.figureLine = levelLineOf(edit_.figure(), verdict_.path);
    data.dailyDate.clear();
    data.cLevel = 0;
    data.testPlay = true;
    fadeIn(scenes::kGame);
}

void FigureEditor::OnShare(engine::GameObject&) {
    if (!verdict_.playable()) return;
    GameManager::getInstance().playSfx("click");
    const std::string code = shareCode(edit_.figure());
    const std::string page = engine().device().pageAddress();
    // Copying can fail; the message then carries the code itself, so the player still gets it.
    if (engine().clipboard().setText(shareText(page, code)))
        engine().notify(page.empty() ? "figureCodeCopied" : "figureLinkCopied",
                        page.empty() ? "The figure's code is copied: paste it to share" : "The figure's link is copied: paste it to share");
    else
        engine().notify("figureNotCopied", "The code could not be copied; it is {code}", {{"code", code}});
}

void FigureEditor::OnMyFigures(engine::GameObject&) {
    GameManager::getInstance().playSfx("click");
    fadeIn(scenes::kMyFigures);
}

void FigureEditor::OnBack(engine::GameObject&) {
    GameManager::getInstance().playSfx("click");
    back();
}

void FigureEditor::back() { fadeIn(scenes::kMainMenu); }
