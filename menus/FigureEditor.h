#pragma once
// The figure editor's controller ("Editor"): a tap on the board's empty grid places a node, a drag from a node
// onto another joins them, a drag onto empty grid moves it, a long press takes away the node or link under the
// finger. Each change is one undo step, is judged at once (the verdict under the board, odd nodes glowing,
// broken rules marked) and is kept in the store. Test play plays the figure on the play screen when it is
// playable, and Share copies its code.
#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ScreenFade.h"
#include "engine/UI.h"
#include "game/FigureEdit.h"
#include "game/FigureVerdict.h"

// The editor's board: a grid over the room a figure has on the play screen's board, in canvas pixels. At the
// large text size it stands higher and a little smaller, so the verdict's larger words and the rule under it
// fit between the board and the buttons.
struct EditorGrid {
    static constexpr int stepUnits = 30;             // level units between grid points
    static constexpr int columns = 16, rows = 15;    // grid points across and up: 450 x 420 units
    static constexpr float normalScale = 1.3f;
    float scale = normalScale;                       // canvas pixels a level unit
    engine::Vec2 centre{0, 150};                     // the board's centre on the canvas

    // The board laid out for a text size (the kit's textScale).
    static EditorGrid forTextScale(float textScale);
    float width() const { return (columns - 1) * stepUnits * scale; }
    float height() const { return (rows - 1) * stepUnits * scale; }
    // The board's plate, round the grid and a node's half.
    engine::Vec2 plate() const { return {width() + 75, height() + 74}; }
    // The play screen's node and link on this board: 48 and 10.7 level units.
    float nodeSize() const { return 62 * (scale / normalScale); }
    float linkWidth() const { return 14 * (scale / normalScale); }
    // The canvas point of a figure position (tenths of a level unit), and the grid point nearest a canvas point.
    engine::Vec2 toCanvas(FigureNode n) const;
    std::optional<FigureNode> snap(engine::Vec2 canvas) const;
};

class FigureEditor : public engine::ComponentOf<FigureEditor>, public engine::FadingScreen<FigureEditor> {
public:
    engine::Ref<engine::GameObject> pieces;   // the figure's links and nodes, built again on each change
    engine::Ref<engine::GameObject> preview;  // the drag's line and ghost node, shown while a node is dragged
    engine::Ref<engine::Image> dragLine, dragNode;
    engine::Ref<engine::Text> verdict, rule;
    engine::Ref<engine::Button> undoButton, redoButton, playButton, shareButton;
    EditorGrid grid;
    // The verdict as one paragraph the label wraps, not in the lines it was written in (at the large size).
    bool verdictFlows = false;

    void OnUndo(engine::GameObject&);
    void OnRedo(engine::GameObject&);
    void OnTestPlay(engine::GameObject&);
    // Copies the playable figure's code (a link to it in a browser) and says so.
    void OnShare(engine::GameObject&);
    void OnNew(engine::GameObject&);
    void OnMyFigures(engine::GameObject&);
    void OnBack(engine::GameObject&);
    void back();

    const FigureEdit& edit() const { return edit_; }
    const FigureVerdict& judged() const { return verdict_; }

    // How long a press is held, still, before it takes away what is under it (seconds).
    static constexpr float kLongPress = 0.6f;
    // A press moving further than this (canvas pixels) is a drag.
    static constexpr float kDragStart = 14.0f;

protected:
    void start() override;
    void update() override;
    int stepsAtRest() const override { return press_ ? 0 : kAtRest; }

private:
    struct Press {
        engine::Vec2 at;   // canvas point it went down at
        int node = -1;     // the node it went down on
        float held = 0;    // seconds
        bool dragging = false, spent = false;
    };
    void pressed(engine::Vec2 at);
    void held(engine::Vec2 at);
    void released(engine::Vec2 at);
    void longPress(engine::Vec2 at);
    void changed(bool edited);
    void show();
    void showPreview(engine::Vec2 from, engine::Vec2 to);
    int nodeNear(engine::Vec2 canvas) const;
    int linkNear(engine::Vec2 canvas) const;
    engine::Vec2 pointer() const;

    FigureEdit edit_;
    FigureVerdict verdict_;
    std::int64_t id_ = 0;
    std::optional<Press> press_;
};
