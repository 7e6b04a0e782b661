// The shipped content, read straight from the files: the language texts, the built sounds, sprites and
// fonts. Each file is parsed here with a few lines of its own, independent of the game's loaders.
#include <gtest/gtest.h>

#include "board/StrokeFeel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kSourceDir = LINKLIGHT_SOURCE_DIR;
const std::string kResourceDir = LINKLIGHT_RESOURCE_DIR;

bool readFile(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    out = s.str();
    return true;
}

std::string trim(const std::string& s) {
    const char* space = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(space);
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(space) - b + 1);
}

bool validUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 9;
        if (extra == 9 || i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// A language file as the game reads it, plus what a careful reader would object to.
struct LanguageText {
    std::vector<std::pair<std::string, std::string>> entries;  // key, value with "\n" turned into line breaks
    std::vector<std::string> problems;
    std::string value(const std::string& key) const {
        for (const auto& [k, v] : entries)
            if (k == key) return v;
        return "";
    }
};

LanguageText parseLanguage(const std::string& text) {
    LanguageText out;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            // The game skips such lines; in our files only blanks and comments may look like that.
            std::string t = trim(line);
            if (!t.empty() && t[0] != '#') out.problems.push_back("line " + std::to_string(number) + " has no '='");
            continue;
        }
        std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        for (size_t p; (p = value.find("\\n")) != std::string::npos;) value.replace(p, 2, "\n");
        if (key.empty()) out.problems.push_back("line " + std::to_string(number) + " has an empty key");
        out.entries.emplace_back(key, value);
    }
    return out;
}

LanguageText loadLanguage(const std::string& lang) {
    std::string text;
    if (!readFile(kSourceDir + "/resources/lang/" + lang + ".txt", text)) {
        LanguageText missing;
        missing.problems.push_back(lang + ".txt cannot be read");
        return missing;
    }
    LanguageText parsed = parseLanguage(text);
    if (!validUtf8(text)) parsed.problems.push_back(lang + ".txt is not valid UTF-8");
    return parsed;
}

struct SpriteCase {
    std::string name;
    uint32_t w, h;
};
void PrintTo(const SpriteCase& c, std::ostream* os) { *os << c.name << " " << c.w << "x" << c.h; }

// The one sprite list, tools/artgen/sprites.txt: "name width height" a line, # comments. The web build's list
// of smaller copies (web-sprites.txt) has the same form.
std::vector<SpriteCase> listedSprites(const std::string& list = "sprites.txt") {
    std::string text;
    std::vector<SpriteCase> out;
    if (!readFile(kSourceDir + "/tools/artgen/" + list, text)) return out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (trim(line).empty() || trim(line)[0] == '#') continue;
        std::istringstream words(line);
        SpriteCase c;
        if (words >> c.name >> c.w >> c.h) out.push_back(c);
    }
    return out;
}

// The keys the game's code asks for; every screen caption beyond these comes from the scenes.
const std::vector<std::string> kCodeKeys = {
    "btnStart", "titleImageName", "totalScore", "continue", "level",     "lb_ins",  "levelComplete", "txtGameOver",
    "txtTime0", "askTip",         "nextTip",    "rateTitle", "rateContext", "rateYes", "rateLater",
    "rateNo",   "saveFailed",     "noSaveFolder", "noBrowserStorage", "storeUnset", "windowSmall"};

class LanguageFile : public ::testing::TestWithParam<std::string> {};

TEST_P(LanguageFile, HasTheDefaultFilesKeysOnceEachWithText) {
    const LanguageText lang = loadLanguage(GetParam());
    const LanguageText def = loadLanguage("en");
    for (const std::string& p : lang.problems) ADD_FAILURE() << p;

    std::set<std::string> keys, defaultKeys;
    for (const auto& [key, value] : def.entries) defaultKeys.insert(key);
    for (const auto& [key, value] : lang.entries) {
        EXPECT_TRUE(keys.insert(key).second) << "duplicate key " << key;
        EXPECT_FALSE(value.empty()) << "empty text for " << key;
        EXPECT_TRUE(defaultKeys.count(key)) << key << " is not in the default file";
    }
    for (const std::string& key : defaultKeys) EXPECT_TRUE(keys.count(key)) << key << " is missing";
    for (const std::string& key : kCodeKeys) EXPECT_TRUE(keys.count(key)) << "code key " << key << " is missing";
}

TEST_P(LanguageFile, NamesItsOwnBuiltTitlePicture) {
    const std::string title = loadLanguage(GetParam()).value("titleImageName");
    EXPECT_EQ(title, "title_" + GetParam());
    std::string png;
    EXPECT_TRUE(readFile(kResourceDir + "/graphic/sprites/" + title + ".png", png)) << title << ".png is not built";
}

// The countdown label is this text and the time left as a clock; the file's trimming eats a trailing space,
// so the text has to end in a line break or the clock would be glued to the last word.
TEST_P(LanguageFile, CountdownTextLeavesRoomForTheSeconds) {
    const std::string text = loadLanguage(GetParam()).value("nextTip");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "nextTip is \"" << text << "\"";
}

TEST_P(LanguageFile, IsCopiedUnchangedIntoTheResources) {
    std::string source, built;
    ASSERT_TRUE(readFile(kSourceDir + "/resources/lang/" + GetParam() + ".txt", source));
    ASSERT_TRUE(readFile(kResourceDir + "/lang/" + GetParam() + ".txt", built)) << "not copied into the resources";
    EXPECT_TRUE(source == built) << "the built copy differs from the source";
}

INSTANTIATE_TEST_SUITE_P(Content, LanguageFile, ::testing::Values("en", "es", "fr", "de", "pt", "it"),
                         [](const auto& info) { return info.param; });

// French sets "!", "?", ":" and ";" off with a space that must not break, or the mark could wrap onto a line of
// its own.
TEST(FrenchTexts, KeepTheirPunctuationOnTheLine) {
    const std::string nbsp = "\xC2\xA0", narrow = "\xE2\x80\xAF";
    for (const auto& [key, value] : loadLanguage("fr").entries)
        for (size_t i = 0; i < value.size(); ++i) {
            if (std::string("!?:;").find(value[i]) == std::string::npos) continue;
            const bool held = (i >= 2 && value.compare(i - 2, 2, nbsp) == 0) ||
                              (i >= 3 && value.compare(i - 3, 3, narrow) == 0);
            EXPECT_TRUE(held) << key << ": \"" << value << "\" at " << i;
        }
}

// A WAV file's format and samples.
struct Wav {
    std::string problem;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

uint32_t le(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

Wav readWav(const std::string& path) {
    Wav w;
    auto fail = [&w](std::string problem) {
        w.problem = std::move(problem);
        return w;
    };
    std::string s;
    if (!readFile(path, s)) return fail("cannot be read");
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) return fail("not RIFF/WAVE");
    if (le(s, 4, 4) + 8 != s.size()) return fail("RIFF size does not match the file");
    bool haveFormat = false, haveData = false;
    for (size_t at = 12; at + 8 <= s.size();) {
        std::string id = s.substr(at, 4);
        size_t size = le(s, at + 4, 4), body = at + 8;
        if (body + size > s.size()) return fail("chunk " + id + " runs past the end");
        if (id == "fmt " && size >= 16) {
            w.format = le(s, body, 2);
            w.channels = le(s, body + 2, 2);
            w.rate = le(s, body + 4, 4);
            w.bits = le(s, body + 14, 2);
            haveFormat = true;
        } else if (id == "data") {
            for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(static_cast<int16_t>(le(s, body + i, 2)));
            haveData = true;
        }
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) return fail("fmt or data chunk missing");
    return w;
}

struct SoundCase {
    std::string name;
    double minSeconds, maxSeconds;
    bool loops;
};
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class Sound : public ::testing::TestWithParam<SoundCase> {
protected:
    Wav wav() const { return readWav(kResourceDir + "/sound/" + GetParam().name + ".wav"); }
};

TEST_P(Sound, IsMono16BitPcmOfTheRightLength) {
    const Wav w = wav();
    ASSERT_EQ(w.problem, "");
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
    EXPECT_GE(w.seconds(), GetParam().minSeconds);
    EXPECT_LE(w.seconds(), GetParam().maxSeconds);
}

TEST_P(Sound, IsAudibleWithoutClipping) {
    const Wav w = wav();
    ASSERT_FALSE(w.samples.empty());
    int peak = 0;
    for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 32767 / 10) << "too quiet to hear";
    EXPECT_LT(peak, 32767 * 99 / 100) << "clipped";
}

// A one-shot must start and stop at rest; the loop must run from its last sample into its first as
// smoothly as from any sample into the next, with no offset to thump when it starts.
TEST_P(Sound, StartsAndEndsWithoutAClick) {
    const Wav w = wav();
    ASSERT_GT(w.samples.size(), 100u);
    const int first = w.samples.front(), last = w.samples.back();
    if (!GetParam().loops) {
        EXPECT_LE(std::abs(first), 328) << "starts with a jump";
        EXPECT_LE(std::abs(last), 328) << "stops on a cut";
        return;
    }
    std::vector<int> steps;
    double sum = 0;
    for (size_t i = 0; i + 1 < w.samples.size(); ++i) steps.push_back(std::abs(w.samples[i + 1] - w.samples[i]));
    for (int16_t s : w.samples) sum += s;
    std::sort(steps.begin(), steps.end());
    const int typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(last - first), typical) << "the seam jumps from " << last << " to " << first;
    EXPECT_LT(std::fabs(sum / w.samples.size()), 32767 * 0.002) << "DC offset";
}

std::vector<SoundCase> shippedSounds() {
    std::vector<SoundCase> all{{"click", 0.02, 0.2, false},        {"push", 0.15, 0.4, false},
                               {"win", 0.8, 1.6, false},           {"bgmusic", 30.0, 120.0, true},
                               {"stroke_start", 0.02, 0.1, false}, {"stroke_fail", 0.2, 0.8, false},
                               {"stroke_done", 0.4, 1.2, false}};
    for (int degree = 1; degree <= strokefeel::kScaleNotes; ++degree)
        all.push_back({"stroke_link_" + std::to_string(degree), 0.1, 0.5, false});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Content, Sound, ::testing::ValuesIn(shippedSounds()), [](const auto& info) { return info.param.name; });

// The stroke's sounds play over each other: a flick can light a link every frame, the last one's chord starts
// with the win jingle, a failed stroke's thud comes over the tones still ringing. However they meet, the sum
// stays under full scale, so the player never hears them clip.
TEST(StrokeSounds, MixWithoutClippingHoweverTheyMeet) {
    const auto samples = [](const std::string& name) {
        const Wav w = readWav(kResourceDir + "/sound/" + name + ".wav");
        EXPECT_EQ(w.problem, "") << name;
        return w.samples;
    };
    constexpr size_t kFrame = 44100 / 60;
    const auto mixPeak = [&](const std::vector<std::pair<std::string, size_t>>& sounds) {
        std::vector<int> mix;
        for (const auto& [name, at] : sounds) {
            const std::vector<int16_t> s = samples(name);
            if (mix.size() < at + s.size()) mix.resize(at + s.size());
            for (size_t i = 0; i < s.size(); ++i) mix[at + i] += s[i];
        }
        int peak = 0;
        for (int v : mix) peak = std::max(peak, std::abs(v));
        return peak;
    };
    std::vector<std::pair<std::string, size_t>> flick{{"stroke_start", 0}};
    for (int lit = 1; lit < strokefeel::kScaleNotes; ++lit)
        flick.emplace_back(strokefeel::linkTone(lit, strokefeel::kScaleNotes), lit * kFrame);
    std::vector<std::pair<std::string, size_t>> won = flick, failed = flick;
    won.emplace_back("stroke_done", strokefeel::kScaleNotes * kFrame);
    won.emplace_back("win", strokefeel::kScaleNotes * kFrame);
    failed.emplace_back("stroke_fail", strokefeel::kScaleNotes * kFrame);
    EXPECT_LT(mixPeak(won), 32767 * 98 / 100) << "a flick ending in the win";
    EXPECT_LT(mixPeak(failed), 32767 * 98 / 100) << "a flick ending in a failed stroke";
}

// The tones climb: each degree's pitch, read from its zero crossings, lies above the one below it, and the
// failed stroke's thud lies below them all.
TEST(StrokeSounds, TheScaleRisesAndTheFailSitsBelowIt) {
    const auto crossings = [](const std::string& name) {
        const Wav w = readWav(kResourceDir + "/sound/" + name + ".wav");
        int n = 0;
        const size_t window = std::min<size_t>(w.samples.size(), 44100 / 10);
        for (size_t i = 1; i < window; ++i) n += (w.samples[i - 1] < 0) != (w.samples[i] < 0);
        return n;
    };
    int below = crossings("stroke_fail");
    for (int degree = 1; degree <= strokefeel::kScaleNotes; ++degree) {
        const int here = crossings("stroke_link_" + std::to_string(degree));
        EXPECT_GT(here, below) << "stroke_link_" << degree;
        below = here;
    }
}

TEST(SpriteList, NamesEachSpriteOnceWithItsSize) {
    const std::vector<SpriteCase> sprites = listedSprites();
    ASSERT_FALSE(sprites.empty()) << "tools/artgen/sprites.txt is missing or empty";
    std::set<std::string> names;
    for (const SpriteCase& c : sprites) {
        EXPECT_TRUE(names.insert(c.name).second) << c.name << " is listed twice";
        EXPECT_GT(c.w * c.h, 0u) << c.name;
    }
}

// A built picture is an 8-bit RGBA PNG (RGBA keeps the transparency) of the listed size.
void expectRgbaPngOfSize(const std::string& file, const SpriteCase& listed) {
    std::string png;
    ASSERT_TRUE(readFile(file, png)) << file << " is not built";
    ASSERT_GE(png.size(), 33u);
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    ASSERT_EQ(png.substr(12, 4), "IHDR");
    auto be = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    EXPECT_EQ(be(16), listed.w);
    EXPECT_EQ(be(20), listed.h);
    EXPECT_EQ(static_cast<int>(png[24]), 8) << "bit depth";
    EXPECT_EQ(static_cast<int>(png[25]), 6) << "colour type: RGBA keeps the transparency";
}

class Sprite : public ::testing::TestWithParam<SpriteCase> {};

TEST_P(Sprite, IsAnRgbaPngOfItsSize) {
    expectRgbaPngOfSize(kResourceDir + "/graphic/sprites/" + GetParam().name + ".png", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Content, Sprite, ::testing::ValuesIn(listedSprites()),
                         [](const auto& info) { return info.param.name; });

// The web build's smaller copies: each a sprite of the game's list, no larger and of its shape (within a pixel),
// built beside the resources at its own size.
class WebSprite : public ::testing::TestWithParam<SpriteCase> {};

TEST_P(WebSprite, IsAGameSpriteOfTheSameShapeBuiltSmaller) {
    const SpriteCase& web = GetParam();
    const std::vector<SpriteCase> game = listedSprites();
    const auto drawn = std::find_if(game.begin(), game.end(), [&](const SpriteCase& c) { return c.name == web.name; });
    ASSERT_NE(drawn, game.end()) << web.name << " is not in sprites.txt";
    EXPECT_LE(web.w, drawn->w);
    EXPECT_LE(web.h, drawn->h);
    const long off = std::labs(static_cast<long>(web.w) * drawn->h - static_cast<long>(web.h) * drawn->w);
    EXPECT_LE(off, static_cast<long>(std::max(drawn->w, drawn->h))) << "not of the shape sprites.txt gives";
    expectRgbaPngOfSize(kResourceDir + "/../web-resources/graphic/sprites/" + web.name + ".png", web);
}

INSTANTIATE_TEST_SUITE_P(Content, WebSprite, ::testing::ValuesIn(listedSprites("web-sprites.txt")),
                         [](const auto& info) { return info.param.name; });

TEST(Fonts, AreShippedAsTrueTypeWithTheirLicence) {
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        std::string font;
        ASSERT_TRUE(readFile(kResourceDir + "/fonts/" + name, font)) << name << " is not copied";
        ASSERT_GE(font.size(), 4u);
        EXPECT_EQ(font.substr(0, 4), std::string("\0\1\0\0", 4)) << name << " is not a TrueType font";
    }
    std::string licence;
    ASSERT_TRUE(readFile(kResourceDir + "/fonts/LICENSE-DejaVu.txt", licence));
    EXPECT_NE(licence.find("Bitstream"), std::string::npos) << "the licence text is not DejaVu's";
}

}  // namespace
