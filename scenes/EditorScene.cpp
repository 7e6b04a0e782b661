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
    GameObject& board = kit.group(root, "editorBoard", EditorGrid::centre);
    kit.picture(board, "plate", "panel", {}, EditorGrid::plate, Theme::boardPlate);
    GameObject& grid = kit.group(board, "grid", {-EditorGrid::centre.x, -EditorGrid::centre.y});
    for (int row = 0; row < EditorGrid::rows; ++row)
        for (int col = 0; col < EditorGrid::columns; ++col) {
            const FigureNode spot{col * EditorGrid::stepUnits * 10, row * EditorGrid::stepUnits * 10};
            kit.picture(grid, "dot", "dot", EditorGrid::toCanvas(spot), {8, 8}, Theme::hudQuiet);
        }
    editor.pieces = engine::Ref<GameObject>(&kit.group(board, "figure", {-EditorGrid::centre.x, -EditorGrid::centre.y}));
    GameObject& preview = kit.group(board, "dragPreview", {-EditorGrid::centre.x, -EditorGrid::centre.y});
    editor.dragLine = engine::Ref<engine::Image>(&drawBar(kit, preview, "dragLine", {}, {}, FigureEditor::kLinkWidth, Theme::light));
    editor.dragNode = engine::Ref<engine::Image>(&kit.picture(preview, "dragNode", "node_ring", {}, {FigureEditor::kNodeSize, FigureEditor::kNodeSize}, Theme::text));
    preview.setActive(false);
    editor.preview = engine::Ref<GameObject>(&preview);

    // The verdict takes up to three lines in the longer languages; the first broken rule one, under it.
    editor.verdict = engine::Ref<engine::Text>(&kit.label(root, "verdict", {0, -222}, {680, 116}, {30, Theme::text, Font::bold}));
    editor.rule = engine::Ref<engine::Text>(&kit.label(root, "rule", {0, -304}, {680, 40}, {26, Theme::failText}));

    editor.undoButton = engine::Ref<engine::Button>(&captioned(kit, root, "btnUndo", {-170, -380}, {324, 96}, Theme::slate,
                                                               "editorUndo", engine::bindTo(editor, &FigureEditor::OnUndo)));
    editor.redoButton = engine::Ref<engine::Button>(&captioned(kit, root, "btnRedo", {170, -380}, {324, 96}, Theme::slate,
                                                               "editorRedo", engine::bindTo(editor, &FigureEditor::OnRedo)));
    editor.playButton = engine::Ref<engine::Button>(&captioned(kit, root, "btnTestPlay", {-170, -494}, {324, 96}, Theme::lead,
                                                               "editorTestPlay", engine::bindTo(editor, &FigureEditor::OnTestPlay)));
    captioned(kit, root, "btnMyFigures", {170, -494}, {324, 96}, Theme::slate, "myFiguresTitle",
              engine::bindTo(editor, &FigureEditor::OnMyFigures));
    captioned(kit, root, "btnNewFigure", {-170, -600}, {324, 84}, Theme::slate, "editorNew",
              engine::bindTo(editor, &FigureEditor::OnNew));
    editor.shareButton = engine::Ref<engine::Button>(&captioned(kit, root, "btnShare", {170, -600}, {324, 84}, Theme::slate,
                                                                "editorShare", engine::bindTo(editor, &FigureEditor::OnShare)));

    root.addComponent<engine::BackKeyHolder>().onBack = engine::bindTo(editor, &FigureEditor::back);
    editor.mask = engine::Ref<engine::Image>(&kit.mask(root, "PanelFade"));
}

}  // namespace scenes
