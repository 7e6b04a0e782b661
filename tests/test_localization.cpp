// Localized by key in the player's language: the file format and its faults, the language switch, the labels
// that follow it, and the settings file read by the same parser.
#include <gtest/gtest.h>

#include "Headless.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "services/Const.h"
#include "services/KeyValueText.h"
#include "services/Localization.h"
#include "services/TextLocalizer.h"

using engine::LogCapture;
using Pairs = std::map<std::string, std::string>;

struct FileCase {
    const char* name;
    std::string text;
    Pairs expected;
    const char* logged;  // a part of the one log line the fault gives, or "" for none
};
// GoogleTest finds this by its parameter type and prints the case's name in failure messages
// instead of a dump of the struct's bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class KeyValueFormat : public ::testing::TestWithParam<FileCase> {};

// The capture has to exist before the parse so that it holds the parser's log lines. The pairs are
// compared as a whole map, so an extra or a lost key fails as well as a wrong text.
TEST_P(KeyValueFormat, ReadsPairsAndLogsEachFaultOnce) {
    LogCapture log;
    EXPECT_EQ(parseKeyValueText(GetParam().text, "fr"), GetParam().expected);
    const std::string part = GetParam().logged;
    int hits = 0;
    // Adds one for each log line that holds the expected part, so a fault logged twice fails just
    // like one not logged at all.
    for (const auto& line : log.lines()) hits += line.find(part) != std::string::npos;
    // An empty part is found in every string, so counting hits would prove nothing here; a quiet
    // case instead demands that nothing was logged.
    if (part.empty())
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    else
        EXPECT_EQ(hits, 1) << part;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueFormat,
    ::testing::Values(
        FileCase{"TrimmedWithLineBreak", "title = Hello\\nWorld \r\n", {{"title", "Hello\nWorld"}}, ""},
        FileCase{"FurtherEqualsStayInTheText", "a=b=c\n=x\n", {{"a", "b=c"}, {"", "x"}}, ""},
        FileCase{"BlankAndCommentLinesAreQuiet", "\n# note\n   \nk=v", {{"k", "v"}}, ""},
        FileCase{"ByteOrderMarkIsNotPartOfTheKey", "\xEF\xBB\xBFk=v\n", {{"k", "v"}}, ""},
        FileCase{"KeyTwiceKeepsTheFirstAndReadsOn", "k=one\nk=two\nafter=yes\n", {{"k", "one"}, {"after", "yes"}},
                 "fr, line 2: key \"k\" was already given on line 1"},
        FileCase{"LineWithoutEqualsIsSkipped", "k=v\nstray words\nz=1\n", {{"k", "v"}, {"z", "1"}}, "fr, line 2: no \"=\""},
        FileCase{"EmptyTextIsKeptAndLogged", "k=\nz=1\n", {{"k", ""}, {"z", "1"}}, "fr, line 1: key \"k\" has an empty text"},
        FileCase{"BrokenUtf8LinesAreSkippedOnceForTheFile", "a=\xE9t\xE9\nb=ok\nc=\xC3\n", {{"b", "ok"}},
                 "fr: not valid UTF-8 from line 1 (2 lines skipped)"},
        FileCase{"WellFormedUtf8Passes", "k=Rätsel in einem Zug \xF0\x9F\x8E\xB2\n", {{"k", "Rätsel in einem Zug \xF0\x9F\x8E\xB2"}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyValueFaults, AFileOfManyBadLinesCostsTheLogAFewShortLines) {
    std::string text = "k=v\n" + std::string(1'000'000, 'w') + "\n";
    for (int i = 0; i < 100'000; ++i) text += i % 2 ? "stray words\n" : "k=again\n";
    LogCapture log;
    EXPECT_EQ(parseKeyValueText(text, "fr"), (Pairs{{"k", "v"}}));
    EXPECT_LE(log.lines().size(), 6u);
    for (const auto& line : log.lines()) EXPECT_LT(line.size(), 200u) << line.substr(0, 200);
    EXPECT_TRUE(log.containsPart("fr, line 2: no \"=\" in \"wwww"));
    EXPECT_TRUE(log.containsPart("(1000000 bytes)"));
    EXPECT_TRUE(log.contains("fr: 99996 more faults like these, up to line 100002; not logged one by one"));
}

TEST(Utf8, RefusesOverlongSurrogatesAndBeyondTheLastCodePoint) {
    EXPECT_TRUE(isValidUtf8("plain \xC3\xA9 \xE2\x82\xAC"));
    // In turn: "/" spelled in two and in three bytes, the surrogate U+D800, U+110000 just past the
    // last code point, a byte that UTF-8 never uses, and a euro sign without its last byte.
    for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "\xE2\x82"})
        EXPECT_FALSE(isValidUtf8(bad)) << bad;
}

namespace {

engine::TextResource file(std::string name, std::string text) { return {std::move(name), std::move(text)}; }

// A scene with the localisation service holding the given files.
class Localized : public ::testing::Test {
protected:
    // Registers and loads a scene whose builder puts the files on a new service, then returns the
    // live instance. The builder holds its own copy of the files because it outlives this call and
    // runs again when a test loads "S" a second time. Call it before anything in the test that
    // looks up a text.
    Localization& service(std::vector<engine::TextResource> files) {
        h.e().registerScene("S", [files](engine::Engine& e) { e.create("Localization").addComponent<Localization>().languages = files; });
        h.load("S");
        Localization* l = Localization::Instance();
        EXPECT_NE(l, nullptr);
        return *l;
    }
    // The order matters, since SetLanguage takes a position in this list: en is 0, es 1, fr 2, de
    // 3, pt 4 and it 5, the same numbers GetSystemLaguage is expected to give. Each text names its
    // own language, so a lookup shows which file answered.
    static std::vector<engine::TextResource> six() {
        std::vector<engine::TextResource> all;
        for (const char* code : {"en", "es", "fr", "de", "pt", "it"}) all.push_back(file(code, std::string("hello = hello-") + code));
        return all;
    }
    Headless h;
};

}  // namespace

struct DeviceLanguage {
    const char* code;
    int index;
};
// Quotes the code so that the empty one still shows up in a failure message.
void PrintTo(const DeviceLanguage& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.code)) << " is language " << c.index; }
class SystemLanguage : public ::testing::TestWithParam<DeviceLanguage> {};

// The service gets no language files here: the index follows from the device's code alone, not
// from what is loaded.
TEST_P(SystemLanguage, PicksTheFileByTheDeviceLanguage) {
    Headless h;
    h.device.language = GetParam().code;
    h.e().registerScene("S", [](engine::Engine& e) { e.create("Localization").addComponent<Localization>(); });
    h.load("S");
    EXPECT_EQ(Localization::Instance()->GetSystemLaguage(), GetParam().index);
}

// A code outside the six, or none at all, gives 0. A region after "-" or "_" and the case of the
// letters make no difference: "pt-BR" gives 4 like "pt", and "FR_ca" gives 2 like "fr".
INSTANTIATE_TEST_SUITE_P(Codes, SystemLanguage,
                         ::testing::Values(DeviceLanguage{"es", 1}, DeviceLanguage{"fr", 2}, DeviceLanguage{"de", 3},
                                           DeviceLanguage{"pt", 4}, DeviceLanguage{"it", 5}, DeviceLanguage{"en", 0},
                                           DeviceLanguage{"ja", 0}, DeviceLanguage{"", 0}, DeviceLanguage{"pt-BR", 4},
                                           DeviceLanguage{"FR_ca", 2}),
                         [](const auto& info) {
                             // A test name must not be empty or contain "-", so the empty code
                             // becomes "none" and "pt-BR" becomes "ptxBR".
                             std::string n = *info.param.code ? info.param.code : "none";
                             for (char& c : n)
                                 if (c == '-' || c == '_') c = 'x';
                             return n;
                         });

TEST_F(Localized, LanguageOverrideChoosesLikeTheDevice) {
    Localization& l = service(six());
    h.device.language = "de";
    // The device says "de", which would be index 3; the override wins and leads to index 5.
    h.e().device().setLanguageOverride("it");
    l.SetLanguage(l.GetSystemLaguage());
    EXPECT_EQ(l.GetString("hello"), "hello-it");
}

TEST_F(Localized, SwitchLogsParsesOnceAndAnswersUnknownKeysWithTheKey) {
    Localization& l = service(six());
    LogCapture log;
    l.SetLanguage(2);
    EXPECT_TRUE(log.contains("id : 2"));
    EXPECT_EQ(l.GetString("hello"), "hello-fr");
    EXPECT_TRUE(log.contains("key : hello"));
    EXPECT_EQ(l.GetString("nowhere"), "nowhere");
    l.SetLanguage(6);  // beyond the files: nothing changes
    EXPECT_EQ(l.GetString("hello"), "hello-fr");
    // The files are parsed once: changing them afterwards changes nothing.
    l.languages[0].text = "hello = changed";
    // English had not been selected before its text was changed. That the old text still comes
    // back shows that the earlier parse covered the whole list, not just the language then chosen.
    l.SetLanguage(0);
    EXPECT_EQ(l.GetString("hello"), "hello-en");
}

TEST_F(Localized, WithOneFileAFrenchDeviceFallsBackOnFirstLookup) {
    Localization& l = service({file("en", "hello = Hello")});
    // Index 2 lies beyond the single file, so no data becomes current. The next lookup then
    // selects language 0 by itself; the capture starts after this call, so the "id : 0" it finds
    // comes from that lookup.
    l.SetLanguage(2);
    EXPECT_EQ(l.CurrentData(), nullptr);
    LogCapture log;
    EXPECT_EQ(l.GetString("hello"), "Hello");
    EXPECT_TRUE(log.contains("current lenguaje"));
    EXPECT_TRUE(log.contains("id : 0"));
}

TEST_F(Localized, NoFileAtAllAnswersWithTheKey) {
    Localization& l = service({});
    EXPECT_EQ(l.GetString("hello"), "hello");
}

TEST_F(Localized, TwoFilesOfOneNameKeepTheFirstAndTheRestAreRead) {
    Localization& l = service({file("en", "k = first"), file("en", "k = second"), file("fr", "k = troisième")});
    LogCapture log;
    // The second "en" keeps its place in the list, so index 1 is valid and answers with the first
    // one's text, and "fr" stays at index 2.
    l.SetLanguage(1);
    EXPECT_EQ(l.GetString("k"), "first");
    EXPECT_TRUE(log.containsPart("\"en\" is listed twice"));
    l.SetLanguage(2);
    EXPECT_EQ(l.GetString("k"), "troisième");
}

// A language file is a small file of short texts: a damaged or hostile one costs neither the time to draw a
// megabyte of text nor the memory to keep it.
TEST_F(Localized, ALongTextIsCutAndAHugeFileReadOnlyToItsLimitEachWithOneLine) {
    const std::string longText(30'000, 'x');
    std::string huge = "first = one\n";
    // Fills the file with valid lines until it passes the limit, so the "beyond" line added
    // afterwards lies outside the part that is read.
    for (int k = 0; huge.size() <= Localization::kMaxFileBytes; ++k) huge += "filler" + std::to_string(k) + " = " + std::string(70, 'f') + "\n";
    huge += "beyond = lost\n";
    Localization& l = service({file("en", "title = " + longText + "\nshort = fine\nother = " + longText + "\n"), file("es", huge)});
    LogCapture log;
    l.SetLanguage(0);
    EXPECT_EQ(l.GetString("title"), longText.substr(0, engine::kMaxTextBytes));
    EXPECT_EQ(l.GetString("short"), "fine");
    // Both long texts are counted in one line. "other" is named although "title" stands earlier in
    // the file, because the first is meant in key order.
    EXPECT_TRUE(log.contains("language file \"en\": 2 texts longer than " + std::to_string(engine::kMaxTextBytes) +
                             " bytes are cut to that, the first at key \"other\""))
        << log.lines().front();
    l.SetLanguage(1);
    EXPECT_EQ(l.GetString("first"), "one");
    EXPECT_EQ(l.GetString("beyond"), "beyond");
    // Counts the lines that begin with this message, over the switch and both lookups together, so
    // a repeat at any of these steps would fail.
    int fileLines = 0;
    for (const auto& line : log.lines()) fileLines += line.find("language file \"es\" is larger than") == 0;
    EXPECT_EQ(fileLines, 1);
}

TEST(TextLimit, ACutEndsOnAWholeCharacter) {
    EXPECT_EQ(engine::cutText("abc", 5), "abc");
    EXPECT_EQ(engine::cutText("abcdef", 3), "abc");
    // "é" is two bytes, "€" three: a cut through either leaves it out whole.
    EXPECT_EQ(engine::cutText("a\xC3\xA9", 2), "a");
    // The text is five bytes long. A limit of 4 falls inside the euro sign, so the cut moves back
    // to 2 bytes; a limit of 5 just fits and keeps it.
    EXPECT_EQ(engine::cutText("ab\xE2\x82\xAC", 4), "ab");
    EXPECT_EQ(engine::cutText("ab\xE2\x82\xAC", 5), "ab\xE2\x82\xAC");
}

TEST_F(Localized, TheServiceSurvivesSceneLoadsAndDuplicatesStay) {
    h.e().registerScene("Other", [](engine::Engine& e) { e.create("Localization").addComponent<Localization>(); });
    Localization& first = service(six());
    h.load("Other");
    h.load("S");
    EXPECT_EQ(Localization::Instance(), &first);
    int count = 0;
    h.e().forEachObject([&](engine::GameObject& o) { count += o.getComponent<Localization>() != nullptr; });
    // One service from the first load of "S", one from "Other" and one from the second load of
    // "S". The later ones stay as components but do not replace the instance.
    EXPECT_EQ(count, 3);
}

namespace {
// Builds an object with a label and its localizer. The text component has to come first: a
// localizer that wakes on an object without one removes itself. The shown text is what a label
// keeps if the localizer leaves it alone.
engine::Text& label(engine::Engine& e, const std::string& key, const std::string& shown = "as the scene wrote") {
    engine::GameObject& o = e.create("label " + key);
    o.addComponent<engine::Text>().text = shown;
    o.addComponent<TextLocalizer>(key);
    return *o.getComponent<engine::Text>();
}
}  // namespace

TEST_F(Localized, LabelsFollowEverySwitchAndStopWhenGone) {
    Localization& l = service({file("en", "play = Play"), file("es", "play = Jugar")});
    engine::Text& a = label(h.e(), "play");
    engine::Text& missing = label(h.e(), "nokey");
    EXPECT_EQ(a.text, "Play");  // shown when it wakes: the first lookup falls back to the default file
    EXPECT_EQ(missing.text, "nokey");
    l.SetLanguage(1);
    EXPECT_EQ(a.text, "Jugar");
    // Overwrites the label by hand, so that getting "Jugar" back proves the next switch wrote it
    // again although the language did not change.
    a.text = "scribbled";
    l.SetLanguage(1);  // the same language again still refreshes
    EXPECT_EQ(a.text, "Jugar");
    // The label is inactive during the switch to English, so the check after it wakes covers the
    // refresh on enabling.
    a.gameObject().setActive(false);
    l.SetLanguage(0);
    a.gameObject().setActive(true);  // enabling refreshes too
    EXPECT_EQ(a.text, "Play");
    h.e().destroyImmediate(a.gameObject());
    h.e().destroyImmediate(missing.gameObject());
    l.SetLanguage(1);  // nobody left to notify: no call into a destroyed label
}

TEST_F(Localized, LabelWithoutKeyOrTextRemovesItselfAndLeavesTheLabel) {
    service({file("en", "play = Play")});
    engine::Text& empty = label(h.e(), "", "kept");
    EXPECT_EQ(empty.text, "kept");
    EXPECT_EQ(empty.gameObject().getComponent<TextLocalizer>(), nullptr);
    // Here the key is valid but the object has no text component, which is the other reason for a
    // localizer to remove itself.
    engine::GameObject& bare = h.e().create("bare");
    bare.addComponent<TextLocalizer>("play");
    EXPECT_EQ(bare.getComponent<TextLocalizer>(), nullptr);
}

// Checks the form of the values, not the values themselves: an id may be replaced by another of
// the same length without touching this test.
TEST(Settings, EveryValueComesFromTheConfigurationFileInItsForm) {
    Headless h;
    LogCapture log;
    EXPECT_EQ(Const::LEADER_BOARD_ID().size(), 23u);
    EXPECT_EQ(std::to_string(Const::appid()).size(), 9u);
    EXPECT_EQ(Const::wp8ID().size(), 36u);
    EXPECT_EQ(Const::AndroidBuddleId().size(), 23u);
    for (const std::string* id : {&Const::AdmobIdIOS(), &Const::AdmobIdAndriod()}) EXPECT_EQ(id->size(), 15u);
    for (const std::string* id : {&Const::CBIdIOS(), &Const::CBIdAndroid()}) EXPECT_EQ(id->size(), 24u);
    for (const std::string* id : {&Const::CBSigIOS(), &Const::CBSigAndriod()}) EXPECT_EQ(id->size(), 40u);
    for (const std::string* id : {&Const::bannerAdUnitId(), &Const::interstitialAdUnitId()}) {
        EXPECT_EQ(id->size(), 38u);
        // The slash stands at index 27, leaving 10 of the 38 characters after it.
        EXPECT_EQ(id->find('/'), 27u);
    }
    EXPECT_FALSE(Const::rateURL().empty());
    EXPECT_FALSE(Const::moreGamesURL().empty());
    // A missing settings file leaves a log line, as the next test shows, so silence here means
    // that it was found and read without faults.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST(Settings, AFolderWithoutTheFileReadsEmptyAndLeavesOtherFoldersAlone) {
    const std::string bare = std::string(LINKLIGHT_RESOURCE_DIR) + "/lang";  // a folder with no config/settings
    {
        // The inner scope ends this engine before the next one starts. The second engine then has
        // to read the real values, which would fail if the empty ones were kept from the first
        // folder.
        Headless h(nullptr, bare);
        LogCapture log;
        EXPECT_EQ(Const::LEADER_BOARD_ID(), "");
        EXPECT_EQ(Const::appid(), 0);
        EXPECT_TRUE(log.containsPart("config/settings"));
    }
    Headless h;
    EXPECT_EQ(Const::LEADER_BOARD_ID().size(), 23u);
}
