// Playing a code: the page where one is typed or pasted, the line it keeps of any bytes, the one line that
// says what is wrong, in every language; a link's bad code said on the menu; the Daily button's streak.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "game/DailyRecord.h"
#include "game/ShareCode.h"
#include "menus/PlayCodePage.h"
#include "services/KeyValueText.h"
#include "ui/TextField.h"

#include <fstream>
#include <sstream>

namespace {

// Level 4 of the campaign, as Share copies it.
constexpr const char* kCode = "285KFE3ZUDEJSXDSA2UR4JQCDJ";

class PlayCode : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        openSettled("PlayCode");
    }
    ui::TextField& field() { return *object("codeField").getComponent<ui::TextField>(); }
    // The line under the field; empty while it is hidden.
    std::string problem() {
        engine::Text* line = object("codeProblem").getComponent<engine::Text>();
        return line->enabled() ? line->text : "";
    }
    void type(const std::string& text) {
        e().post(engine::InputEvent::typed(text));
        h().frames(1);
    }
    void edit(engine::TextEdit key) {
        e().post(engine::InputEvent::textEdit(key));
        h().frames(1);
    }
};

struct CodeCase {
    const char* name;
    std::string clipboard;  // what Paste finds
    CodeFault fault;        // None: the code's figure opens on the play screen
};
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

class PastedCodes : public PlayCode, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(PastedCodes, PlayOpensAGoodCodesFigureAndSaysWhatIsWrongWithAnyOther) {
    h().clipboard.held = GetParam().clipboard;
    tap("btnPaste");
    tap("btnPlay");
    seconds(1.2f);
    if (GetParam().fault == CodeFault::None) {
        EXPECT_EQ(e().currentSceneName(), "Game");
        EXPECT_EQ(data().figureLine, *levelLineOfCode(kCode, nullptr));
        EXPECT_EQ(data().dailyDate, "");
        return;
    }
    EXPECT_EQ(e().currentSceneName(), "PlayCode");
    EXPECT_EQ(problem(), Localization::Get(codeFaultText(GetParam().fault).key));
    EXPECT_EQ(data().figureLine, "");
}

INSTANTIATE_TEST_SUITE_P(
    Codes, PastedCodes,
    ::testing::Values(CodeCase{"Good", kCode, CodeFault::None},
                      CodeCase{"GoodAsAPersonWritesIt", "285k-fe3z udej\nsxds-a2ur-4jqc-dj", CodeFault::None},
                      CodeCase{"GoodInASharedLink", std::string("https://example.org/linklight/index.html?play=") + kCode + "&lang=de",
                               CodeFault::None},
                      CodeCase{"ALinkWithADamagedCode", "https://example.org/?play=285KFE3ZUDEJSXDSA2UR4JQCDK#x", CodeFault::Damaged},
                      CodeCase{"Nothing", "", CodeFault::Empty},
                      CodeCase{"Truncated", std::string(kCode).substr(0, 14), CodeFault::Damaged},
                      CodeCase{"OneSymbolWrong", "285KFE3ZUDEJSXDSA2UR4JQCDK", CodeFault::Damaged},
                      CodeCase{"ALookAlike", "285KFE3ZUDEJSXDSA2UR4JQCD0", CodeFault::Symbol},
                      CodeCase{"HostileBytes", std::string("\x1b[31m\0\xff\xfe<script>", 16), CodeFault::Symbol},
                      CodeCase{"Megabytes", std::string(1 << 20, '2'), CodeFault::Long}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayCode, TypedTextErasedAndHandedInByEnterAndTheLineGoesWithTheNextChange) {
    EXPECT_TRUE(object("placeholder").getComponent<engine::Text>()->enabled());
    type("28");
    type("5k\xC3\xA9");
    EXPECT_EQ(field().text(), "285k\xC3\xA9");
    EXPECT_EQ(object("typed").getComponent<engine::Text>()->text, "285k\xC3\xA9|");
    edit(engine::TextEdit::Erase);  // a whole character, both of its bytes
    EXPECT_EQ(field().text(), "285k");
    edit(engine::TextEdit::Submit);
    EXPECT_EQ(problem(), Localization::Get("codeShort"));
    type("F");
    EXPECT_EQ(problem(), "");
    // Ctrl+V adds the clipboard's text where typing stands.
    h().clipboard.held = "E3";
    edit(engine::TextEdit::Paste);
    EXPECT_EQ(field().text(), "285kFE3");
}

TEST_F(PlayCode, BackAndTheBackKeyLeadToTheMainMenu) {
    tap("btnBack");
    seconds(1.2f);
    EXPECT_EQ(e().currentSceneName(), "MainMenu");
    openSettled("PlayCode");
    e().post(engine::InputEvent::back());
    seconds(1.2f);
    EXPECT_EQ(e().currentSceneName(), "MainMenu");
}

TEST_F(PlayCode, TheMainMenuOpensIt) {
    openSettled("MainMenu");
    tap("btnPlayCode");
    seconds(1.2f);
    EXPECT_EQ(e().currentSceneName(), "PlayCode");
}

// Every fault's line is in each language's file, and the English the game falls back on is the English file's.
TEST(CodeFaultTexts, EachFaultHasItsLineInEveryLanguage) {
    for (const char* lang : {"en", "es", "fr", "de", "pt", "it"}) {
        std::ifstream in(std::string(LINKLIGHT_SOURCE_DIR) + "/resources/lang/" + lang + ".txt");
        std::stringstream text;
        text << in.rdbuf();
        const auto words = parseKeyValueText(text.str(), lang);
        for (CodeFault fault : {CodeFault::Empty, CodeFault::Symbol, CodeFault::Short, CodeFault::Damaged, CodeFault::Long,
                                CodeFault::Newer, CodeFault::NoStroke}) {
            const CodeFaultText said = codeFaultText(fault);
            ASSERT_TRUE(words.count(said.key)) << lang << ": " << said.key;
            if (std::string(lang) == "en") {
                EXPECT_EQ(words.at(said.key), said.english);
            }
        }
    }
}

// Whatever bytes come in, the field keeps whole printable characters of valid UTF-8, and no more than it holds.
TEST(TextField, KeepsOnlyWholePrintableCharactersAndCutsOnOne) {
    struct Case {
        std::string in, kept;
    };
    for (const Case& c : std::vector<Case>{
             {"AB 2-3", "AB 2-3"},
             {std::string("A\0B\tC\nD\x7f", 8), "ABCD"},
             {"\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xB2", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\xB2"},
             {"\xC3", ""},                  // a sequence cut short
             {"\xC0\xAFx", "x"},            // an overlong form
             {"\xED\xA0\x80y", "y"},        // a surrogate
             {"\xC2\x85z", "z"},            // a C1 control
             {"\xF4\x90\x80\x80w", "w"},    // past the last code point
             {"\xff\xfe", ""}}) {
        EXPECT_EQ(ui::printableText(c.in), c.kept);
    }
    Headless h;
    auto& field = h.e().create("field").addComponent<ui::TextField>();
    field.maxBytes = 5;
    field.setText("abcd\xC3\xA9");  // the cut would fall inside the last character: it goes whole
    EXPECT_EQ(field.text(), "abcd");
    field.append("xyz");
    EXPECT_EQ(field.text(), "abcdx");
}

class MenuDaily : public MenuFixture {
protected:
    std::string dailyInfo() { return object("dailyInfo").getComponent<engine::Text>()->text; }
};

// The Daily button says the streak while it runs (solved today or yesterday) and today's best time once solved.
TEST_F(MenuDaily, TheDailyButtonShowsARunningStreakAndTodaysBest) {
    h().device.clock = (static_cast<std::int64_t>(dayNumber({2027, 3, 14})) * 86400) + 9 * 3600;
    openSettled("MainMenu");
    EXPECT_EQ(dailyInfo(), Localization::Get("dailyNew"));
    prefs().setInt(keys::dailyStreak, 3);
    prefs().setString(keys::dailyLast, "2027-03-13");
    openSettled("MainMenu");
    EXPECT_EQ(dailyInfo(), "Streak 3");
    recordDailyWin(prefs(), "2027-03-14", 42);
    openSettled("MainMenu");
    EXPECT_EQ(dailyInfo(), "Streak 4   Today 0:42");
    // Two days on, the streak is broken until a daily is solved again.
    h().device.clock += 2 * 86400;
    openSettled("MainMenu");
    EXPECT_EQ(dailyInfo(), Localization::Get("dailyNew"));
}

// A link whose code holds no figure opens the menu, which says once what is wrong, in the player's language.
TEST_F(MenuDaily, ALinksBadCodeIsSaidOnceOnTheMenu) {
    h().device.language = "de";
    data().linkFault = CodeFault::Damaged;
    open("MainMenu");
    EXPECT_EQ(e().notice(), "Der Code ist beschädigt:\nEin Zeichen ist falsch, fehlt oder ist zu viel");
    EXPECT_EQ(data().linkFault, CodeFault::None);
    seconds(engine::Engine::kNoticeSeconds + 0.5f);
    open("MainMenu");
    EXPECT_EQ(e().notice(), "");
}

}  // namespace
