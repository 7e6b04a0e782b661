// The command line: every option and its value, and one clear line for what cannot be understood.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"

namespace {

// Puts a program name in front, since the first argument of a command line is not an option:
// {"--level", "12"} arrives as three arguments. The list is taken by value so that it can be
// changed here. The error may be null, and the result is empty when the options are refused.
std::optional<app::Options> parse(std::vector<const char*> args, std::string* error) {
    args.insert(args.begin(), "linklight");
    return app::parseOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(Options, EveryOptionIsRead) {
    std::string error;
    // Flags and options with values are mixed on purpose: --headless and --fullscreen must not
    // swallow the option after them, and "360x640" must split into width 360 and height 640.
    const auto o = parse({"--headless", "--script", "s.txt", "--data-dir", "d", "--lang", "fr", "--log", "l.txt",
                          "--scene", "Game", "--level", "12", "--size", "360x640", "--fullscreen", "--resources", "r"},
                         &error);
    // Fatal, because the lines below read through the optional; the parser's own message explains
    // a failure.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->lang, "fr");
    EXPECT_EQ(o->logFile, "l.txt");
    EXPECT_EQ(o->scene, "Game");
    EXPECT_EQ(o->level, 12);
    EXPECT_EQ(o->width, 360);
    EXPECT_EQ(o->height, 640);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->resources, "r");
}

// Both ends of the range belong to it; their neighbours 0 and 261 are among the refused cases
// below.
TEST(Options, TheFirstAndLastLevelsAreAccepted) {
    for (const char* level : {"1", "260"}) {
        std::string error;
        const auto o = parse({"--level", level}, &error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->level, std::stoi(level));
    }
}

TEST(Options, NoneGivesTheDefaults) {
    // Also shows that a caller who wants no message may pass null.
    const auto o = parse({}, nullptr);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless);
    EXPECT_EQ(o->script, "");
    // Zero lies outside the accepted 1 to 260, so it can only mean that no level was asked for.
    EXPECT_EQ(o->level, 0);
    EXPECT_EQ(o->width, 0) << "no size: the window fits the screen";
    EXPECT_EQ(o->height, 0);
    EXPECT_FALSE(o->fullscreen);
    EXPECT_EQ(o->resources, "");
}

// The error is compared as a whole line, so rewording a message in the parser means changing it
// here too.
struct BadOptions {
    const char* name;
    std::vector<const char*> args;
    const char* error;
};
void PrintTo(const BadOptions& c, std::ostream* os) { *os << c.name; }

class OptionsRefused : public ::testing::TestWithParam<BadOptions> {};

// Checks both halves of a refusal: no options come back, and the message names the option at
// fault.
TEST_P(OptionsRefused, WithOneLineSayingWhy) {
    std::string error;
    EXPECT_FALSE(parse(GetParam().args, &error));
    EXPECT_EQ(error, GetParam().error);
}

// A missing value and an empty one get the same message, as the two --script cases show.
// 99999999999 does not fit a 32-bit int and must be refused like any other number out of range,
// neither wrapped nor thrown. "3x" shows that a number followed by anything else is no number.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsRefused,
    ::testing::Values(BadOptions{"Unknown", {"--fast"}, "unknown option --fast"},
                      BadOptions{"ScriptWithoutFile", {"--script"}, "--script needs a file"},
                      BadOptions{"EmptyScript", {"--script", ""}, "--script needs a file"},
                      BadOptions{"EmptyDataDir", {"--data-dir", ""}, "--data-dir needs a folder"},
                      BadOptions{"EmptyLog", {"--log", ""}, "--log needs a file"},
                      BadOptions{"EmptyLang", {"--lang", ""}, "--lang needs a language code"},
                      BadOptions{"LevelZero", {"--level", "0"}, "--level needs a level number from 1 to 260"},
                      BadOptions{"LevelPastTheLast", {"--level", "261"}, "--level needs a level number from 1 to 260"},
                      BadOptions{"LevelNegative", {"--level", "-3"}, "--level needs a level number from 1 to 260"},
                      BadOptions{"LevelPastAnInt", {"--level", "99999999999"}, "--level needs a level number from 1 to 260"},
                      BadOptions{"LevelNotANumber", {"--level", "3x"}, "--level needs a level number from 1 to 260"},
                      BadOptions{"SizeWithoutX", {"--size", "720"}, "--size needs WIDTHxHEIGHT in pixels, e.g. 720x1280"},
                      BadOptions{"SizeTooSmall", {"--size", "8x8"}, "--size needs WIDTHxHEIGHT in pixels, e.g. 720x1280"},
                      BadOptions{"SizeTooLarge", {"--size", "9000x100"}, "--size needs WIDTHxHEIGHT in pixels, e.g. 720x1280"},
                      BadOptions{"ResourcesWithoutAFolder", {"--resources"}, "--resources needs a folder"}),
    [](const ::testing::TestParamInfo<BadOptions>& info) { return std::string(info.param.name); });

TEST(Options, TheManualPageDescribesEveryOption) {
    std::ifstream in(std::string(LINKLIGHT_SOURCE_DIR) + "/packaging/linklight.6.in");
    std::stringstream page;
    page << in.rdbuf();
    // A page that could not be opened reads as empty, so a wrong path stops here instead of
    // reporting every option as undescribed.
    ASSERT_FALSE(page.str().empty());
    const std::string usage = app::kUsage;
    // The options are taken from the usage text itself, so one added there is looked for in the
    // manual page without touching this test.
    const std::regex option("--[a-z-]+");
    int options = 0;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator(); ++it, ++options) {
        std::string escaped;  // as troff writes it: "\-\-data\-dir"
        // Each dash gains a backslash, because the page is searched in its raw source form and a
        // plain "--lang" would not be found there.
        for (char c : it->str()) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(page.str().find(escaped), std::string::npos) << it->str() << " is not described in packaging/linklight.6.in";
    }
    // Keeps the loop from passing with nothing checked, should the pattern stop matching the usage
    // text. It counts matches, so an option mentioned twice counts twice.
    EXPECT_GE(options, 12);
}

}  // namespace
