// Resources, sound sources, device clock and the script format.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "Headless.h"
#include "TestFolder.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "app/ScriptRunner.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(Resources, PathsThatLeaveTheRootAreRefused) {
    Headless h;
    // Four ways to be refused: climbing out at once, going down one folder and then up two, an
    // absolute path, and an empty one.
    for (const char* path : {"../secret", "datas/../../etc/passwd", "/etc/passwd", ""}) {
        // A new capture for each path, so that one refusal's log line cannot pass for the next.
        LogCapture log;
        EXPECT_FALSE(h.e().resources().text(path)) << path;
        EXPECT_TRUE(log.containsPart("refused")) << path;
    }
}

TEST(Resources, MissingResourceGivesNoneAndALogLine) {
    Headless h;
    LogCapture log;
    EXPECT_FALSE(h.e().resources().text("datas/nothing_here"));
    EXPECT_EQ(h.e().resources().sound("sound/nothing_here"), nullptr);
    EXPECT_TRUE(log.containsPart("datas/nothing_here"));
    EXPECT_TRUE(log.containsPart("sound/nothing_here"));
}

TEST(Resources, SoundsCarryTheNameTheyWereLoadedBy) {
    Headless h;
    const auto click = h.e().resources().sound("sound/click");
    const auto push = h.e().resources().sound("sound/push");
    ASSERT_TRUE(click && push);
    // The name is the path as it was asked for, without a file extension.
    EXPECT_EQ(click->name, "sound/click");
    EXPECT_EQ(push->name, "sound/push");
}

TEST(SoundSource, PlaysLoopsAndStopsThroughTheBackend) {
    Headless h;
    GameObject& music = h.e().create("music");
    SoundSource& s = music.addComponent<SoundSource>();
    s.clip = h.audio.loadClip("bgmusic.wav");
    s.loop = true;
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // Cloned while the original is playing, the case in which a copied voice number would make
    // both sources control one sound.
    GameObject& copy = h.e().clone(music);
    EXPECT_FALSE(copy.getComponent<SoundSource>()->isPlaying());  // a copy does not share the voice
    h.e().destroyImmediate(music);
    // The stopped voice is still listed, so its state can be read. A single entry also shows that
    // cloning started no sound.
    ASSERT_EQ(h.audio.voices().size(), 1u);
    EXPECT_FALSE(h.audio.voices()[0].playing);  // a destroyed source stops its sound
}

TEST(DeviceClock, ScriptsAndTestsMoveIt) {
    Headless h;
    const auto before = h.e().device().localClockSeconds();
    h.e().device().moveClock(301);
    // An exact match, so the test relies on the headless clock not moving by itself between the
    // two reads.
    EXPECT_EQ(h.e().device().localClockSeconds(), before + 301);
    h.e().device().setLanguageOverride("fr");
    EXPECT_EQ(h.e().device().language(), "fr");
}

struct BadLine {
    const char* text;
    int line;
};
// PrintToString quotes the text and escapes its line breaks, which keeps a script of several lines
// on one line of test output.
void PrintTo(const BadLine& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.text)) << " fails on line " << c.line; }
class ScriptParseErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParseErrors, NameTheLine) {
    const auto parsed = app::parseScript(GetParam().text, "s.txt");
    EXPECT_FALSE(parsed.ok());
    // rfind with position 0 looks only at the start, so this tests that the error begins with the
    // file name and line.
    EXPECT_EQ(parsed.error.rfind("s.txt:" + std::to_string(GetParam().line) + ":", 0), 0u) << parsed.error;
}

// Some rows differ only slightly from valid lines: "key right" fails where "key Right" parses,
// "key home" where "key Home" does, and "clock 5" lacks the sign that "+300" and "-10" have.
INSTANTIATE_TEST_SUITE_P(Script, ScriptParseErrors,
                         ::testing::Values(BadLine{"jump 3", 1}, BadLine{"# fine\n\nwait x", 3}, BadLine{"wait 1.5", 1},
                                           BadLine{"tap 10", 1}, BadLine{"drag @a", 1}, BadLine{"key home", 1},
                                           BadLine{"clock 5", 1}, BadLine{"dump", 1}, BadLine{"quit now", 1},
                                           BadLine{"tap @", 1}, BadLine{"key Rightt", 1}, BadLine{"key right", 1},
                                           BadLine{"key Shift+", 1}, BadLine{"key Left Right", 1}, BadLine{"pad", 1},
                                           BadLine{"pad z", 1}));

TEST(Script, ParsesEveryCommand) {
    const auto parsed = app::parseScript(
        "# comment\nwait 3\nwaitsec 1.5\ntap 10 20\ntap @Sprite 2\ndown @a\nmove 1 2\nup @a\n"
        "drag @node_1 @node_2 300 400\nkey back\nclock +300\nclock -10\ndump d.json\nshot s.png\nquit\n",
        "s.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // Fifteen lines less the comment, which produces no command, so the indexes below count
    // commands and not lines.
    ASSERT_EQ(parsed.commands.size(), 14u);
    // A name after @ may contain spaces: the 2 belongs to the name and is not a coordinate.
    EXPECT_EQ(parsed.commands[3].targets[0].name, "Sprite 2");
    // Two named targets, then 300 400 taken together as one point.
    EXPECT_EQ(parsed.commands[7].targets.size(), 3u);
    EXPECT_EQ(parsed.commands[10].seconds, -10);
}

TEST(Script, KeysByTheirSdlNamesAndGamepadButtonsMeanWhatTheyMeanInAWindow) {
    using engine::InputEvent;
    using engine::NavKey;
    const auto parsed = app::parseScript("key Right\nkey Shift+Tab\nkey Return\nkey Escape\nkey Home\npad a\npad right\n", "s.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 7u);
    // Falls back to Press when a command has no key, so a result of Press proves nothing alone.
    // That is why the kind of command 2 is checked separately.
    const auto nav = [&](std::size_t i) { return parsed.commands[i].key ? parsed.commands[i].key->nav : NavKey::Press; };
    EXPECT_EQ(nav(0), NavKey::Right);
    EXPECT_EQ(nav(1), NavKey::Previous);
    EXPECT_EQ(parsed.commands[2].key->kind, InputEvent::Kind::Nav);
    EXPECT_EQ(nav(2), NavKey::Press);
    EXPECT_EQ(parsed.commands[3].key->kind, InputEvent::Kind::Back) << "Escape is the back key, as `key back` is";
    // The command itself is kept and counts among the seven; only its key is empty.
    EXPECT_FALSE(parsed.commands[4].key) << "a key the game has no use for is pressed, and does nothing";
    EXPECT_EQ(parsed.commands[5].kind, app::ScriptCommand::Kind::Pad);
    EXPECT_EQ(parsed.commands[5].padButton, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(parsed.commands[6].padButton, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
}

TEST(Script, TapReachesAButtonAndAMissingTargetStopsWithStatusTwo) {
    Headless h;
    GameObject& canvas = h.e().create("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& btn = h.e().create("btnStart", &canvas);
    btn.addComponent<Image>();
    int clicks = 0;
    btn.addComponent<Button>().onClick = [&](GameObject&) { ++clicks; };
    app::ScriptRunner runner(h.e(), nullptr);
    // Status 0 means that the script ran to its end.
    EXPECT_EQ(runner.run(app::parseScript("tap @btnStart\nwait 2\n", "s.txt"), "s.txt"), 0);
    EXPECT_EQ(clicks, 1);
    LogCapture log;
    // The name is misspelt on purpose. The log line has the same file and line prefix as a parse
    // error, although this script parses and fails only when run.
    EXPECT_EQ(runner.run(app::parseScript("tap @btnStrat\n", "s.txt"), "s.txt"), 2);
    EXPECT_TRUE(log.containsPart("s.txt:1:"));
}

TEST(Resources, ShippedContentIsFoundByTheGamesPaths) {
    Headless h;
    engine::LogCapture log;
    auto& r = h.e().resources();
    for (const char* path : {"datas/datas", "lang/en", "lang/it"}) EXPECT_TRUE(r.text(path)) << path;
    for (const char* path : {"sound/click", "sound/push", "sound/win", "sound/bgmusic"}) EXPECT_NE(r.sound(path), nullptr) << path;
    // Paths carry no extension; the caller passes the ones to try.
    for (const char* path : {"graphic/sprites/node", "graphic/sprites/title_de"}) EXPECT_TRUE(r.resolve(path, {".png"}, "sprite")) << path;
    EXPECT_TRUE(r.resolve("fonts/DejaVuSans", {".ttf"}, "font"));
    // Any lookup above that logged something fails the test here. googletest evaluates the
    // streamed front() only on failure, so it is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// The game's fonts are the system's own copies (an install ships none): a font not among the resources is
// looked for in the font folder by its file name, and one in neither is logged once.
TEST(Resources, AFontNotAmongTheResourcesComesFromTheFontFolder) {
    TestFolder folder("fonts");
    fs::create_directories(folder.path / "resources" / "fonts");
    fs::create_directories(folder.path / "system");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // lookup. Its content is no real font, which is enough because fontFile only finds paths.
    std::ofstream(folder.path / "system" / "Face.ttf") << "font";
    std::ofstream(folder.path / "resources" / "fonts" / "Own.ttf") << "font";
    // The last argument is the folder searched when the resources do not have the font.
    engine::Resources resources(folder.path / "resources", nullptr, nullptr, folder.path / "system");
    EXPECT_EQ(resources.fontFile("fonts/Face"), folder.path / "system" / "Face.ttf");
    EXPECT_EQ(resources.fontFile("fonts/Own"), folder.path / "resources" / "fonts" / "Own.ttf");
    engine::LogCapture log;
    EXPECT_FALSE(resources.fontFile("fonts/None"));
    // This path would reach Face.ttf, which does exist in the system folder, so an empty result
    // comes from the refusal and not from a missing file.
    EXPECT_FALSE(resources.fontFile("../system/Face")) << "a path leaving the resources is refused as before";
    // One line for the missing font and one for the refused path. The two successful lookups ran
    // before the capture began.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.containsPart("no font resource \"fonts/None\""));
}
