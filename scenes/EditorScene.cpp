// The figure editor "Editor", from the main menu's Create and from My figures: the board with its grid, the
// verdict and the first broken rule under it, undo and redo, test play, a new figure, My figures, share, the
// way back and the fade mask.
#include <string>

#include "engine/BackKey.h"
#include "engine/Bind.h"
#include "engine/UI.h"
#include "menus/FigureEditor.h"
#include "menus/FigurePicture.h"
#include "scenes/SceneTable.h"
#include "scenes/ScreenKit.h"
#include "ui/Layers.h"

namespace scenes {

namespace {

using engine::GameObject;
using ui::Font;
using ui::Theme;

// A button with a bold caption under `key`.
engine::Button& captioned(const ui::Kit& kit, GameObject& parent, const char* name, engine::Vec2 at, engine::Vec2 size,
                          engine::Color colour, const char* key, const ui::OnClick& onClick) {
    engine::Button& b = kit.button(parent, name, at, {size, colour}, onClick);
    kit.label(b.gameObject(), "label", {0, 2}, {size.x - 24, size.y - 16}, {30, Theme::text, Font::bold}, key);
    return b;
}

}  // namespace

void buildEditor(engine::Engine& e) {
    const ui::Kit kit = screenKit(e);
    kit.camera("menuCam");
    GameObject& root = kit.canvas("Canvas", ui::Layers::hud);
    auto& editor = root.addComponent<FigureEditor>();

    kit.background(root);
    kit.label(root, "title", {0, 572}, {440, 80}, {42, Theme::text, Font::bold}, "editorTitle");
    GameObject& home = kit.button(root, "btnBack", {-282, 572}, {{104, 104}, Theme::slate, "button_round"},
                                  engine::bindTo(editor, &FigureEditor::OnBack)).gameObject();
    kit.picture(home, "icon", "icon_home", {}, {60, 60}, Theme::text);

    // The board: its plate, a dot at each grid point, then the figure and the drag's preview over them.
    const bool large = kit.textScale() > 1;
    editor.grid = EditorGrid::forTextScale(kit.textScale());
    const EditorGrid& at = editor.grid;
    GameObject& board = kit.group(root, "editorBoard", at.centre);
    kit.picture(board, "plate", "panel", {}, at.plate(), Theme::boardPlate);
    const engine::Vec2 origin{-at.centre.x, -at.centre.y};
    GameObject& grid = kit.group(board, "grid", origin);
    for (int row = 0; row < EditorGrid::rows; ++row)
        for (int col = 0; col < EditorGrid::columns; ++col) {
            const FigureNode spot{col * EditorGrid::stepUnits * 10, row * EditorGrid::stepUnits * 10};
            kit.picture(grid, "dot", "dot", at.toCanvas(spot), {8, 8}, Theme::hudQuiet);
        }
    editor.pieces = engine::Ref<GameObject>(&kit.group(board, "figure", origin));
    GameObject& preview = kit.group(board, "dragPreview", origin);
    editor.dragLine = engine::Ref<engine::Image>(&drawBar(kit, preview, "dragLine", {}, {}, at.linkWidth(), Theme::light));
    editor.dragNode = engine::Ref<engine::Image>(&kit.picture(preview, "dragNode", "node_ring", {}, {at.nodeSize(), at.nodeSize()}, Theme::text));
    preview.setActive(false);
    editor.preview = engine::Ref<GameObject>(&preview);

    // The verdict takes up to three lines in the longer languages; the first broken rule one, under it. At the
    // large size the verdict runs on as one paragraph (three lines in every language, not five) and the rule
    // may take two; the buttons' rows close up a little and the last is as tall as the others, for a caption
    // of two lines ("Nouvelle figure").
    editor.verdictFlows = large;
    editor.verdict = engine::Ref<engine::Text>(&kit.label(root, "verdict", {0, large ? -147.0f : -222.0f}, {680, 116}, {30, Theme::text, Font::bold}));
    editor.rule = engine::Ref<engine::Text>(&kit.label(root, "rule", {0, large ? -266.0f : -304.0f}, {680, large ? 64.0f : 40.0f}, {26, Theme::failText}));

    const float rows[] = {large ? -364.0f : -380.0f, large ? -478.0f : -494.0f, large ? -590.0f : -600.0f};
    const engine::Vec2 button{324, 96}, lastRow{324, large ? 96.0f : 84.0f};
    editor.undoButton = engine::Ref<engine::Button>(&captioned(kit, root, "btnUndo", {-170, rows[0]}, button, Theme::slate,
                                                               "editorUndo", engine::bindTo(editor, &FigureEditor::OnUndo)));
    editor.redoButton = engine::Ref<engine::Button>(&captioned(kit, root, "btnRedo", {170, rows[0]}, button, Theme::slate,
                                                               "editorRedo", engine::bindTo(editor, &FigureEditor::OnRedo)));
    editor.playButton = engine::Ref<engine::Button>(&captioned(kit, root, "btnTestPlay", {-170, rows[1]}, button, Theme::lead,
                                                               "editorTestPlay", engine::bindTo(editor, &FigureEditor::OnTestPlay)));
    captioned(kit, root, "btnMyFigures", {170, rows[1]}, button, Theme::slate, "myFiguresTitle",
              engine::bindTo(editor, &FigureEditor::OnMyFigures));
    captioned(kit, root, "btnNewFigure", {-170, rows[2]}, lastRow, Theme::slate, "editorNew",
              engine::bindTo(editor, &FigureEditor::OnNew));
    editor.shareButton = engine::Ref<engine::Button>(&captioned(kit, root, "btnShare", {170, rows[2]}, lastRow, Theme::slate,
                                                                "editorShare", engine::bindTo(editor, &FigureEditor::OnShare)));

    root.addComponent<engine::BackKeyHolder>().onBack = engine::bindTo(editor, &FigureEditor::back);
    editor.mask = engine::Ref<engine::Image>(&kit.mask(root, "PanelFade"));
}

}  // namespace scenes
