// The on-screen notice: one line at the bottom of the view, over the canvases, for a few seconds of real
// time whatever the time scale, replaced by a newer one.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Headless.h"

namespace {

// Keeps the texts of the last frame drawn and where they went.
class TextRecorder : public engine::RenderBackend {
public:
    struct Drawn {
        std::string text;
        engine::Rect box;
    };
    std::vector<Drawn> texts;

    std::shared_ptr<engine::Texture> loadTexture(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Font> loadFont(const std::string&) override { return nullptr; }
    void beginFrame(engine::Color) override { texts.clear(); }
    void setClip(std::optional<engine::Rect>) override {}
    void drawQuad(const engine::Texture*, const engine::Quad&, engine::Color) override {}
    void drawText(const engine::Font*, std::string_view utf8, float, engine::Rect box, engine::TextAlign,
                  engine::Color) override {
        texts.push_back({std::string(utf8), box});
    }
    void endFrame() override {}
    bool savePng(const std::string&) override { return false; }
};

class Notice : public ::testing::Test {
protected:
    TextRecorder renderer;
    Headless game{&renderer};
    const int noticeFrames = static_cast<int>(engine::Engine::kNoticeSeconds * 60);

    std::vector<std::string> drawnTexts() {
        game.e().render();
        std::vector<std::string> out;
        for (const auto& d : renderer.texts) out.push_back(d.text);
        return out;
    }
};

TEST_F(Notice, ShowsAtTheBottomOfTheViewForItsTimeThenGoes) {
    game.e().setScreenSize(1000, 1280);  // bars left and right: the notice stays inside the view
    game.e().notify("saveFailed", "Progress cannot be saved");
    game.frames(1);
    ASSERT_EQ(drawnTexts(), std::vector<std::string>{"Progress cannot be saved"});
    const engine::Rect view = game.e().view().viewport;
    const engine::Rect box = renderer.texts[0].box;
    EXPECT_GE(box.x, view.x);
    EXPECT_LE(box.x + box.w, view.x + view.w);
    EXPECT_GT(box.y, view.y + view.h * 0.9f);
    EXPECT_LE(box.y + box.h, view.y + view.h);

    game.frames(noticeFrames - 2);
    EXPECT_EQ(game.e().notice(), "Progress cannot be saved");
    game.frames(2);
    EXPECT_EQ(game.e().notice(), "");
    EXPECT_TRUE(drawnTexts().empty());
}

TEST_F(Notice, CountsRealTimeWhenTheGameIsPaused) {
    game.e().time().setTimeScale(0);
    game.e().notify("saveFailed", "Progress kept in memory only");
    game.frames(noticeFrames + 1);
    EXPECT_EQ(game.e().notice(), "");
}

TEST_F(Notice, ANewerLineReplacesTheOneShownAndGetsItsOwnTime) {
    game.e().notify("first", "first");
    game.frames(noticeFrames / 2);
    game.e().notify("second", "second");
    EXPECT_EQ(drawnTexts(), std::vector<std::string>{"second"});
    game.frames(noticeFrames - 2);
    EXPECT_EQ(game.e().notice(), "second");
}

}  // namespace
