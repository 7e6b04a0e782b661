// The play screen's words as they are drawn. In each of the six languages every label keeps the lines it
// was written with in the width it is drawn in (a line too long wraps and spills a word onto a line of its
// own, under or over its neighbours), and no button's caption runs into its icon. On every shipped level
// the step numbers of a hint stay on one line inside the view.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fstream>
#include <set>

#include "PlayFixture.h"
#include "engine/Inspector.h"
#include "game/Keys.h"
#include "panels/TipClock.h"
#include "panels/TipPanel.h"

namespace {

// A renderer that draws nothing and remembers each text with the font file, size and box it was given.
class TextRecorder : public engine::RenderBackend {
public:
    struct FontFile : engine::Font {
        explicit FontFile(std::string f) : file(std::move(f)) {}
        std::string file;
    };
    struct Drawn {
        std::string file, text;
        int size = 0;
        engine::Rect box;
    };
    std::vector<Drawn> texts;

    std::shared_ptr<engine::Texture> loadTexture(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Font> loadFont(const std::string& file) override { return std::make_shared<FontFile>(file); }
    void beginFrame(engine::Color) override { texts.clear(); }
    void setClip(std::optional<engine::Rect>) override {}
    void drawQuad(const engine::Texture*, const engine::Quad&, engine::Color) override {}
    void drawText(const engine::Font* font, std::string_view utf8, float pixelSize, engine::Rect box, engine::TextAlign,
                  engine::Color) override {
        const auto* named = dynamic_cast<const FontFile*>(font);
        texts.push_back({named ? named->file : "", std::string(utf8), static_cast<int>(std::lround(pixelSize)), box});
    }
    void endFrame() override {}
    bool savePng(const std::string&) override { return true; }
};

// Lines of text as the game's renderer lays them out: the typefaces the game ships, wrapped at a width.
class Ruler {
public:
    Ruler() { ready_ = TTF_WasInit() > 0 || TTF_Init() == 0; }
    ~Ruler() {
        for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    }
    Ruler(const Ruler&) = delete;
    Ruler& operator=(const Ruler&) = delete;
    bool ready() const { return ready_; }
    // How many lines `text` takes wrapped at `wrap` pixels, the way the renderer draws it; -1 when the font
    // cannot be opened or the text not drawn.
    int lines(const std::string& file, int size, const std::string& text, int wrap) {
        TTF_Font* font = at(file, size);
        if (!font) return -1;
        SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
        if (!drawn) return -1;
        const int count = static_cast<int>(std::lround(static_cast<double>(drawn->h) / TTF_FontLineSkip(font)));
        SDL_FreeSurface(drawn);
        return count;
    }
    int width(const std::string& file, int size, const std::string& line) {
        int w = -1, h = 0;
        TTF_Font* font = at(file, size);
        if (!font || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return -1;
        return w;
    }

private:
    TTF_Font* at(const std::string& file, int size) {
        auto [it, fresh] = fonts_.try_emplace({file, size}, nullptr);
        if (fresh) it->second = TTF_OpenFont(file.c_str(), size);
        return it->second;
    }
    bool ready_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace

class PlayTexts : public PlayFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        renderer = &recorder_;
        language = GetParam();
    }
    // Every text on the first level with all three panels in: the hint panel open with no hint left and
    // its countdown running, the win and game-over panels moved in beside it.
    void everythingInView() {
        play();
        h().prefs.setInt(keys::tipRemain, 0);
        h().prefs.setString(keys::tipStart, std::to_string(tipclock::now(e().device()) - 100));
        tapOn("btnRetryB");  // the board build reloads the hint state
        tapOn("btnTip");
        seconds(1.1);
        h().frames(21);  // the countdown is written
        for (const char* panel : {"PanelWin", "PanelGameOver"}) {
            engine::GameObject& p = *e().find(panel);
            p.setLocalPosition({p.localPosition().x, 0, 0});
        }
        e().render(true);
    }
    TextRecorder recorder_;
};

TEST_P(PlayTexts, EveryLabelKeepsItsLinesInTheWidthItIsDrawnIn) {
    Ruler ruler;
    ASSERT_TRUE(ruler.ready()) << TTF_GetError();
    everythingInView();
    ASSERT_FALSE(recorder_.texts.empty());
    for (const std::string name : {"lb_notip", "tipExplain", "txtGameOver", "txtComplete", "lb_ins"}) {
        const engine::Text* label = controls::labelIn(e(), name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(label->enabled()) << name << " is not drawn, so this case would not look at it";
    }
    for (const TextRecorder::Drawn& drawn : recorder_.texts) {
        std::vector<std::string> written;
        std::istringstream lines(drawn.text);
        for (std::string line; std::getline(lines, line);) written.push_back(line);
        const int laidOut = ruler.lines(drawn.file, drawn.size, drawn.text, static_cast<int>(drawn.box.w));
        ASSERT_GE(laidOut, 0) << drawn.file << ": " << TTF_GetError();
        std::string widths;
        for (const std::string& line : written)
            widths += "\n  \"" + line + "\": " + std::to_string(ruler.width(drawn.file, drawn.size, line)) + " px";
        EXPECT_EQ(laidOut, static_cast<int>(written.size()))
            << "at " << drawn.size << " px in a box " << drawn.box.w << " px wide:" << widths;
    }
}

TEST_P(PlayTexts, NoCaptionRunsIntoItsButtonsIcon) {
    everythingInView();
    int checked = 0;
    for (engine::Button* button : e().findComponents<engine::Button>()) {
        const engine::GameObject* icon = button->gameObject().child("icon");
        const engine::GameObject* caption = button->gameObject().child("caption");
        if (!icon || !caption) continue;
        const engine::Rect i = *engine::screenRectOf(e(), *icon);
        const engine::Rect c = *engine::screenRectOf(e(), *caption);
        EXPECT_GE(c.x, i.x + i.w) << button->gameObject().name() << ": its caption's box starts over its icon";
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no button with an icon and a caption was found";
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayTexts, ::testing::Values("en", "es", "fr", "de", "pt", "it"));

class HintNumbers : public PlayFixture {
protected:
    void SetUp() override { renderer = &recorder_; }
    TextRecorder recorder_;
};

// A node's steps wrapped onto a second line read wrong: "2,13,25" became "2,13,2" over the node and "5" on
// it. Cut at the edge of the view they would read wrong too.
TEST_F(HintNumbers, StayOnOneLineInsideTheViewOnEveryShippedLevel) {
    Ruler ruler;
    ASSERT_TRUE(ruler.ready()) << TTF_GetError();
    std::ifstream file(std::string(LINKLIGHT_RESOURCE_DIR) + "/datas/datas.txt");
    std::vector<std::string> levels;
    for (std::string line; std::getline(file, line);)
        if (!line.empty()) levels.push_back(line);
    ASSERT_FALSE(levels.empty());
    play(0, levels);
    const float viewWidth = 720;
    for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
        data().cLevel = level;
        main().OnRetryClick();
        e().find("PanelTip")->getComponent<TipPanel>()->showTip();
        std::set<std::string> steps;
        for (int n = 1; engine::GameObject* o = node(n); ++n)
            if (auto* label = o->child("Canvas")->child("lb_tip")->getComponent<engine::Text>(); !label->text.empty())
                steps.insert(label->text);
        ASSERT_FALSE(steps.empty()) << "level " << level + 1;
        e().render(true);
        for (const TextRecorder::Drawn& drawn : recorder_.texts) {
            if (!steps.count(drawn.text)) continue;
            const int w = ruler.width(drawn.file, drawn.size, drawn.text);
            EXPECT_EQ(ruler.lines(drawn.file, drawn.size, drawn.text, static_cast<int>(drawn.box.w)), 1)
                << "level " << level + 1 << ": \"" << drawn.text << "\" is " << w << " px in a box of " << drawn.box.w;
            const float left = drawn.box.x + (drawn.box.w - static_cast<float>(w)) / 2;
            EXPECT_GE(left, 0) << "level " << level + 1 << ": \"" << drawn.text << "\" is cut at the left";
            EXPECT_LE(left + static_cast<float>(w), viewWidth) << "level " << level + 1 << ": \"" << drawn.text << "\" is cut at the right";
        }
    }
}
