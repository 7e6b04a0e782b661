// The figure editor: its edits and their history, the verdict and the finger's rules it shows, and the two
// screens played by touch (placing, joining, moving and taking away; undo and redo; test play; My figures
// with its thumbnails, opening and deleting).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "TextRuler.h"
#include "engine/FigureBook.h"
#include "engine/Log.h"
#include "game/FigureEdit.h"
#include "game/FigureVerdict.h"
#include "game/OwnFigures.h"
#include "game/ShareCode.h"
#include "menus/FigureEditor.h"
#include "menus/MyFiguresPage.h"
#include "ui/Theme.h"

namespace {

using Kind = GeometryFault::Kind;
using Verdict = FigureVerdict::Kind;

// Figure positions in level units.
FigureNode at(int x, int y) { return {x * 10, y * 10}; }

TEST(FigureEditing, EachChangeIsOneStepAndRefusalsChangeNothing) {
    FigureEdit edit;
    EXPECT_TRUE(edit.addNode(at(0, 0)));
    EXPECT_TRUE(edit.addNode(at(300, 0)));
    EXPECT_TRUE(edit.addNode(at(300, 300)));
    EXPECT_FALSE(edit.addNode(at(300, 0))) << "a node on another";
    EXPECT_TRUE(edit.join(0, 1));
    EXPECT_TRUE(edit.join(2, 1));
    EXPECT_FALSE(edit.join(1, 0)) << "a second link between the same nodes";
    EXPECT_FALSE(edit.join(2, 2)) << "a link to itself";
    EXPECT_FALSE(edit.join(0, 3)) << "a node the figure lacks";
    EXPECT_FALSE(edit.moveNode(0, at(300, 300))) << "onto another node";
    EXPECT_TRUE(edit.moveNode(0, at(0, 150)));

    // A node goes with its links, and the links after it keep their ends.
    EXPECT_TRUE(edit.removeNode(0));
    const Figure after{{at(300, 0), at(300, 300)}, {{1, 0}}};
    EXPECT_EQ(edit.figure(), after);

    // Back through every change that was made, none of the refused ones, and forward again.
    int steps = 0;
    while (edit.undo()) ++steps;
    EXPECT_EQ(steps, 7);
    EXPECT_TRUE(edit.figure().nodes.empty());
    while (edit.redo()) --steps;
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(edit.figure(), after);

    // A fresh change after undoing drops what was undone.
    ASSERT_TRUE(edit.undo());
    EXPECT_TRUE(edit.removeLink(0));
    EXPECT_FALSE(edit.canRedo());
    EXPECT_EQ(edit.figure().links.size(), 1u);
}

struct VerdictCase {
    const char* name;
    Figure figure;
    Verdict kind;
    std::size_t odd;
    std::vector<Kind> faults;
};
void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class Verdicts : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdicts, TheStrokeAndTheFingersRulesAreJudgedTogether) {
    const VerdictCase& c = GetParam();
    const FigureVerdict v = judgeFigure(c.figure);
    EXPECT_EQ(v.kind, c.kind);
    EXPECT_EQ(v.odd.size(), c.odd);
    std::vector<Kind> kinds;
    for (const GeometryFault& f : v.faults) kinds.push_back(f.kind);
    EXPECT_EQ(kinds, c.faults);
    EXPECT_EQ(v.playable(), c.kind == Verdict::OneStroke && c.faults.empty());
    if (c.kind == Verdict::OneStroke) {
        // The stroke draws every link once, from an odd node when there are any.
        EXPECT_EQ(v.path.size(), c.figure.links.size() + 1);
        if (!v.odd.empty()) {
            EXPECT_TRUE(v.path.front() == v.odd.front() || v.path.front() == v.odd.back());
        }
    }
}

const Figure kSquare{{at(0, 0), at(300, 0), at(300, 300), at(0, 300)}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}};

Figure with(Figure f, std::vector<FigureNode> nodes, std::vector<FigureLink> links) {
    f.nodes.insert(f.nodes.end(), nodes.begin(), nodes.end());
    f.links.insert(f.links.end(), links.begin(), links.end());
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Figures, Verdicts,
    ::testing::Values(
        VerdictCase{"OneNode", {{at(0, 0)}, {}}, Verdict::Unfinished, 0, {}},
        VerdictCase{"NodesWithoutLinks", {{at(0, 0), at(300, 0)}, {}}, Verdict::Unfinished, 0, {}},
        VerdictCase{"Square", kSquare, Verdict::OneStroke, 0, {}},
        VerdictCase{"HouseWithADiagonal", with(kSquare, {at(150, 420)}, {{2, 4}, {4, 3}, {0, 2}}), Verdict::OneStroke, 2, {}},
        VerdictCase{"BothDiagonals", with(kSquare, {}, {{0, 2}, {1, 3}}), Verdict::OddNodes, 4, {}},
        VerdictCase{"ANodeLeftOut", with(kSquare, {at(150, 150)}, {}), Verdict::NotConnected, 0, {}},
        VerdictCase{"TwoLinksApart", {{at(0, 0), at(300, 0), at(0, 300), at(300, 300)}, {{0, 1}, {2, 3}}},
                    Verdict::NotConnected, 4, {}},
        VerdictCase{"NodesTooClose", {{at(0, 0), at(60, 0)}, {{0, 1}}}, Verdict::OneStroke, 2, {Kind::NodesClose}},
        VerdictCase{"ALinkOverANode", {{at(0, 0), at(300, 0), at(150, 20)}, {{0, 1}, {2, 0}}}, Verdict::OneStroke, 2,
                    {Kind::LinkOverNode, Kind::LinksMeetNarrow}},
        VerdictCase{"LinksOnOneLine", {{at(0, 0), at(200, 0), at(400, 0)}, {{0, 2}, {0, 1}}}, Verdict::OneStroke, 2,
                    {Kind::LinkOverNode, Kind::LinksOverlap}},
        VerdictCase{"TooLargeForTheBoard", {{at(0, 0), at(600, 0)}, {{0, 1}}}, Verdict::OneStroke, 2, {Kind::DrawingTooLarge}}),
    [](const auto& info) { return std::string(info.param.name); });

// The editor and My figures by touch, past their opening fades.
class EditorScreen : public MenuFixture {
protected:
    void openEditor() { openSettled("Editor"); }
    FigureEditor& editor() { return *e().find("Canvas")->getComponent<FigureEditor>(); }
    const Figure& figure() { return editor().edit().figure(); }
    engine::Vec2 spot(int column, int row) {
        return e().view().canvasToScreen(editor().grid.toCanvas({column * EditorGrid::stepUnits * 10, row * EditorGrid::stepUnits * 10}));
    }
    void tapSpot(int column, int row) { h().tap(spot(column, row)); }
    void drag(engine::Vec2 from, engine::Vec2 to) {
        pointer(engine::PointerPhase::Down, from);
        for (int i = 1; i <= 6; ++i)
            pointer(engine::PointerPhase::Move, {from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6});
        pointer(engine::PointerPhase::Up, to);
        h().frames(1);
    }
    void longPress(engine::Vec2 p) {
        pointer(engine::PointerPhase::Down, p);
        seconds(FigureEditor::kLongPress + 0.1f);
        pointer(engine::PointerPhase::Up, p);
        h().frames(1);
    }
    std::string text(const std::string& name) { return object(name).getComponent<engine::Text>()->text; }
    bool pressable(const std::string& name) { return object(name).getComponent<engine::Button>()->interactable; }
    engine::Color tint(const std::string& name) { return object(name).getComponent<engine::Image>()->color; }
    std::vector<OwnFigure> kept() { return readOwnFigures(e().figures()); }

    // The house with its diagonal, four grid steps a side, its left corners at column 3.
    void drawHouse() {
        for (auto [c, r] : {std::pair{3, 2}, {7, 2}, {7, 6}, {3, 6}, {5, 9}}) tapSpot(c, r);
        for (auto [a, b] : {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 0}, {2, 4}, {4, 3}, {0, 2}}) drag(nodeSpot(a), nodeSpot(b));
    }
    engine::Vec2 nodeSpot(int node) {
        return e().view().canvasToScreen(editor().grid.toCanvas(figure().nodes[static_cast<std::size_t>(node)]));
    }
};

TEST_F(EditorScreen, TouchPlacesJoinsMovesAndTakesAwayAndEveryChangeIsKept) {
    openEditor();
    EXPECT_EQ(text("verdict"), Localization::Get("editorStart"));
    EXPECT_FALSE(pressable("btnUndo"));
    tapSpot(2, 2);
    tapSpot(8, 2);
    tapSpot(8, 2);  // on the node: nothing
    ASSERT_EQ(figure().nodes.size(), 2u);
    EXPECT_EQ(figure().nodes[1], (FigureNode{8 * 300, 2 * 300}));
    EXPECT_NE(e().find("node2"), nullptr);
    EXPECT_TRUE(kept().empty()) << "no link yet: nothing to keep";

    drag(spot(2, 2), spot(8, 2));
    ASSERT_EQ(figure().links.size(), 1u);
    ASSERT_EQ(kept().size(), 1u);
    EXPECT_EQ(kept()[0].figure, figure());

    // Dragged onto empty grid, the node moves there, its link with it.
    drag(spot(8, 2), spot(8, 8) + engine::Vec2{6, -5});
    EXPECT_EQ(figure().nodes[1], (FigureNode{8 * 300, 8 * 300}));
    EXPECT_EQ(kept()[0].figure, figure());

    // A long press on the link takes it away, and on a node the node.
    tapSpot(2, 8);
    drag(spot(2, 8), spot(8, 8));
    ASSERT_EQ(figure().links.size(), 2u);
    longPress((spot(2, 2) + spot(8, 8)) * 0.5f);
    EXPECT_EQ(figure().links.size(), 1u);
    longPress(spot(2, 2));
    EXPECT_EQ(figure().nodes.size(), 2u);
    EXPECT_EQ(figure().links.size(), 1u);
    EXPECT_EQ(kept()[0].figure, figure());

    // Undo and redo, by their buttons, and the store follows.
    tap("btnUndo");
    EXPECT_EQ(figure().nodes.size(), 3u);
    EXPECT_EQ(kept()[0].figure, figure());
    EXPECT_TRUE(pressable("btnRedo"));
    tap("btnRedo");
    EXPECT_EQ(figure().nodes.size(), 2u);
    EXPECT_FALSE(pressable("btnRedo"));
    EXPECT_EQ(kept().size(), 1u) << "one figure, written over at each change";
}

TEST_F(EditorScreen, ADrawableFigureGlowsWhereItStartsAndTestPlaysOnThePlayScreen) {
    openEditor();
    drawHouse();
    ASSERT_EQ(figure().links.size(), 7u);
    EXPECT_EQ(text("verdict"), Localization::Get("editorOneStroke"));
    EXPECT_EQ(text("rule"), "");
    // The two odd nodes glow, the others do not.
    EXPECT_NE(e().find("glow1"), nullptr);
    EXPECT_NE(e().find("glow4"), nullptr);
    EXPECT_EQ(e().find("glow2"), nullptr);
    EXPECT_EQ(e().find("glow3"), nullptr);
    EXPECT_TRUE(pressable("btnTestPlay"));

    // Share copies the code where no link reaches the game, the page's link in a browser, and says so; a
    // clipboard that refuses gets the code said instead.
    const std::string code = shareCode(figure());
    tap("btnShare");
    EXPECT_EQ(h().clipboard.held, code);
    EXPECT_EQ(e().notice(), Localization::Get("figureCodeCopied"));
    h().device.page = "https://example.org/linklight/";
    tap("btnShare");
    EXPECT_EQ(h().clipboard.held, "https://example.org/linklight/?play=" + code);
    EXPECT_EQ(e().notice(), Localization::Get("figureLinkCopied"));
    h().clipboard.refuses = true;
    tap("btnShare");
    EXPECT_NE(e().notice().find(code), std::string::npos) << e().notice();

    tap("btnTestPlay");
    seconds(1.2f);
    EXPECT_EQ(e().currentSceneName(), "Game");
    std::string why;
    EXPECT_EQ(data().figureLine, *levelLineOfCode(shareCode(kept()[0].figure), &why));
    const Figure drawn = kept()[0].figure;

    // The play screen's way back leads to the editor, which opens the figure again.
    seconds(1.2f);
    tap("btnMenu");
    seconds(2.2f);
    ASSERT_EQ(e().currentSceneName(), "Editor");
    EXPECT_EQ(figure(), drawn);
}

TEST_F(EditorScreen, TheVerdictCountsOddNodesAndBrokenRulesAreMarked) {
    openEditor();
    drawHouse();
    // A node off the right wall joined to a corner: four odd nodes.
    tapSpot(9, 4);
    drag(nodeSpot(1), nodeSpot(5));
    EXPECT_EQ(text("verdict"), "No single stroke can draw this:\n4 nodes have an odd number of links");
    EXPECT_FALSE(pressable("btnTestPlay"));
    EXPECT_FALSE(pressable("btnShare"));
    tap("btnUndo");
    tap("btnUndo");
    EXPECT_TRUE(pressable("btnTestPlay"));

    // A node two steps (60 units) from a corner: both are marked, the rule named, and no test play.
    tapSpot(9, 2);
    drag(spot(9, 2), nodeSpot(1));
    EXPECT_EQ(text("rule"), Localization::Get("ruleNodesClose"));
    EXPECT_EQ(tint("node2"), ui::Theme::failText);
    EXPECT_EQ(tint("node6"), ui::Theme::failText);
    EXPECT_EQ(tint("node1"), ui::Theme::nodeIdle);
    EXPECT_EQ(tint("link3"), ui::Theme::linkIdle) << "only what breaks a rule is marked";
    EXPECT_FALSE(pressable("btnTestPlay"));

    // A node left out: not connected.
    tap("btnUndo");
    EXPECT_EQ(text("verdict"), Localization::Get("editorApart"));
}

TEST_F(EditorScreen, MyFiguresOpensAFigureInTheEditorAndDeletesOnlyOnceConfirmed) {
    const Figure square{{at(0, 0), at(300, 0), at(300, 300), at(0, 300)}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}};
    const Figure line{{at(0, 0), at(300, 0)}, {{0, 1}}};
    engine::LogCapture log;
    e().figures().put(0, shareCode(square));
    e().figures().put(0, "NOT A CODE");
    e().figures().put(0, shareCode(line));
    openSettled("MyFigures");
    EXPECT_TRUE(log.containsPart("figures: row 2 is not a figure")) << "the damaged row is named";
    ASSERT_NE(e().find("figure1"), nullptr);
    ASSERT_NE(e().find("figure2"), nullptr);
    EXPECT_EQ(e().find("figure3"), nullptr);
    EXPECT_NE(e().find("figure1")->child("node4"), nullptr) << "the thumbnail draws the figure";

    // Deleting asks first; Cancel keeps the figure, Delete takes it.
    tap("delete1");
    ASSERT_NE(e().find("PanelDelete"), nullptr);
    EXPECT_NE(e().find("deleteFigure")->child("node4"), nullptr) << "the dialog shows the figure it asks about";
    tap("btnCancelDelete");
    EXPECT_EQ(e().find("PanelDelete"), nullptr);
    EXPECT_EQ(e().figures().all().size(), 3u);
    tap("delete1");
    tap("btnConfirmDelete");
    EXPECT_EQ(e().figures().all().size(), 2u);
    EXPECT_EQ(e().find("figure2"), nullptr);

    tap("figure1");
    seconds(2.2f);
    ASSERT_EQ(e().currentSceneName(), "Editor");
    EXPECT_EQ(figure(), line);
}

TEST_F(EditorScreen, CreateOnTheMainMenuOpensANewFigure) {
    data().editingFigure = 7;
    openSettled("MainMenu");
    tap("btnCreate");
    seconds(2.2f);
    ASSERT_EQ(e().currentSceneName(), "Editor");
    EXPECT_TRUE(figure().nodes.empty());
    EXPECT_EQ(data().editingFigure, 0);
}

}  // namespace

namespace {

// The editor's and My figures' words as they are drawn, in each language: every label, each verdict and each
// rule the editor can show among them, keeps the lines it was written with in the width it is drawn in.
class EditorTexts : public EditorScreen, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        drawingTo(recorder_);
        h().device.language = GetParam();
    }
    void expectAllKeepTheirLines(const std::string& where) {
        e().render(true);
        ASSERT_FALSE(recorder_.texts.empty());
        for (const texts::TextRecorder::Drawn& d : recorder_.texts) EXPECT_TRUE(texts::keepsItsLines(ruler_, d)) << where;
    }
    texts::TextRecorder recorder_;
    texts::Ruler ruler_;
};

TEST_P(EditorTexts, EveryLabelAndEveryVerdictKeepsItsLines) {
    ASSERT_TRUE(ruler_.ready()) << TTF_GetError();
    openEditor();
    // The splash sets the language in the game; these screens open straight away.
    Localization::Instance()->useSystemLanguage();
    engine::Text& verdict = *object("verdict").getComponent<engine::Text>();
    engine::Text& rule = *object("rule").getComponent<engine::Text>();
    for (const char* key : {"editorStart", "editorApart", "editorOneStroke", "editorOdd"}) {
        verdict.text = Localization::Get(key);
        if (const auto at = verdict.text.find("{count}"); at != std::string::npos) verdict.text.replace(at, 7, "12");
        for (const char* broken : {"ruleNodesClose", "ruleLinkOverNode", "ruleNodeNearLink", "ruleLinksOverlap", "ruleLinksNarrow",
                                   "ruleCrossingNearNode", "ruleTooLarge"}) {
            rule.text = Localization::Get(broken);
            expectAllKeepTheirLines(std::string(key) + ", " + broken);
        }
    }
    e().figures().put(0, shareCode({{at(0, 0), at(300, 0)}, {{0, 1}}}));
    openSettled("MyFigures");
    tap("delete1");
    expectAllKeepTheirLines("MyFigures");
    e().figures().remove(1);
    openSettled("MyFigures");
    expectAllKeepTheirLines("MyFigures, empty");
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorTexts, ::testing::Values("en", "es", "fr", "de", "pt", "it"));

}  // namespace
