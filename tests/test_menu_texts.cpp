// The menus' words as they are drawn, in each of the six languages: every label keeps the lines it was
// written with in the width it is drawn in (a caption that wraps spills a word under its neighbours), and
// the open shop's panel covers whole texts of the menu behind it or none of their lines.
#include <string>

#include "MenuFixture.h"
#include "TextRuler.h"

namespace {

using texts::Ruler;
using texts::TextRecorder;

class MenuTexts : public MenuFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        drawingTo(recorder_);
        h().device.language = GetParam();
    }
    void drawn() {
        e().render(true);
        ASSERT_FALSE(recorder_.texts.empty());
    }
    TextRecorder recorder_;
    Ruler ruler_;
};

}  // namespace

TEST_P(MenuTexts, EveryLabelKeepsItsLinesInTheWidthItIsDrawnIn) {
    ASSERT_TRUE(ruler_.ready()) << TTF_GetError();
    for (const char* scene : {"MainMenu", "LevelMenu", "LevelMenu1", "PlayCode"}) {
        openSettled(scene);
        if (e().find("btnShop")) tap("btnShop");  // the shop's texts too
        if (e().find("btnPaste")) {
            // The longest of the lines saying what is wrong with a code.
            h().clipboard.held = "285KFE3ZUDEJSXDSA2UR4JQCDK";
            tap("btnPaste");
            tap("btnPlay");
        }
        drawn();
        for (const TextRecorder::Drawn& d : recorder_.texts) EXPECT_TRUE(texts::keepsItsLines(ruler_, d)) << scene;
    }
}

TEST_P(MenuTexts, TheShopsPanelCoversAMenuTextWholeOrNotAtAll) {
    ASSERT_TRUE(ruler_.ready()) << TTF_GetError();
    openSettled("MainMenu");
    tap("btnShop");
    drawn();
    const engine::Rect panel = *engine::screenRectOf(e(), *object("PanelShop").child("panel"));
    for (const TextRecorder::Drawn& d : recorder_.texts) {
        // The lines stand in the middle of the box's height, as the renderer puts them.
        const float h = static_cast<float>(ruler_.height(d.file, d.size, d.text, static_cast<int>(d.box.w)));
        ASSERT_GE(h, 0) << d.file << ": " << TTF_GetError();
        const float top = d.box.y + (d.box.h - h) / 2, bottom = top + h;
        const bool inside = d.box.x >= panel.x && d.box.x + d.box.w <= panel.x + panel.w && top >= panel.y &&
                            bottom <= panel.y + panel.h;
        const bool apart = bottom <= panel.y || top >= panel.y + panel.h || d.box.x + d.box.w <= panel.x ||
                           d.box.x >= panel.x + panel.w;
        EXPECT_TRUE(inside || apart) << "\"" << d.text << "\" (lines from " << top << " to " << bottom
                                     << ") crosses the panel's edge (from " << panel.y << " to " << panel.y + panel.h << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuTexts, ::testing::Values("en", "es", "fr", "de", "pt", "it"));
