// The main menu: the progress load and the stored switches at every start, the switches' sounds and
// stores, the buttons, the shop panel and the localised title picture.
#include "MenuFixture.h"
#include "engine/Log.h"
#include "house/LeaderboardOverlay.h"
#include "menus/PanelMain.h"
#include "services/Const.h"
#include "services/StoreAddress.h"

namespace {

using engine::GameObject;

class MainMenu : public MenuFixture {
protected:
    // Dereferences without a check, so a test must have opened the menu before it asks for the
    // panel.
    PanelMain& panel() { return *object("Canvas").getComponent<PanelMain>(); }
    engine::Toggle& toggle(const char* name) { return *object(name).getComponent<engine::Toggle>(); }
    // Only a looping voice that is still playing and whose file name holds "bgmusic" counts. A
    // click, or a music voice that has been stopped but is still listed, gives false.
    bool musicPlaying() const {
        for (const auto& v : h_->audio.voices())
            if (v.loop && v.playing && v.file.find("bgmusic") != std::string::npos) return true;
        return false;
    }
};

// A stored 1 means the switch is on, and on means muted; the label becomes the end of the test's
// name, so it must be unique and hold no spaces.
struct SwitchCase {
    const char* label;
    int sound, sfx;  // stored; -1: nothing stored
};
// GoogleTest finds this by the type's namespace, so it must stay beside SwitchCase; a failure then
// prints the label instead of raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.label; }

class StoredSwitches : public MainMenu, public ::testing::WithParamInterface<SwitchCase> {};

}  // namespace

// The store is filled before the scene opens, because the switches take their state from it at the
// start. A value of -1 skips the write, so the key is truly absent rather than zero.
TEST_P(StoredSwitches, TheSwitchesShowTheStoreWithoutChangingIt) {
    const SwitchCase& c = GetParam();
    if (c.sound >= 0) prefs().setInt(keys::sound, c.sound);
    if (c.sfx >= 0) prefs().setInt(keys::sfx, c.sfx);
    open("MainMenu");
    // With nothing stored the comparison is -1 == 1, so an absent key must show the same switch
    // position as a stored 0.
    EXPECT_EQ(toggle("ToggleMusic").isOn(), c.sound == 1);
    EXPECT_EQ(toggle("ToggleSfx").isOn(), c.sfx == 1);
    // An absent key must still be absent after opening: showing a default must not write it.
    EXPECT_EQ(prefs().hasKey(keys::sound), c.sound >= 0);
    EXPECT_EQ(prefs().hasKey(keys::sfx), c.sfx >= 0);
    // Setting the switches from the store must not count as a press, or each start with a stored 1
    // would click and store again.
    EXPECT_EQ(clicks(), 0);
    // Holds for the cases with sound on as well: in this setup opening the menu starts no music by
    // itself.
    EXPECT_FALSE(musicPlaying());
}

INSTANTIATE_TEST_SUITE_P(Starts, StoredSwitches,
                         ::testing::Values(SwitchCase{"firstStart", -1, -1}, SwitchCase{"musicOff", 1, -1},
                                           SwitchCase{"bothOff", 1, 1}, SwitchCase{"effectsOff", 0, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MainMenu, TheMusicSwitchStopsAndStartsTheMusicAndTheNextStartShowsIt) {
    openSettled("MainMenu");
    tap("ToggleMusic");  // on: muted
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(data().isSoundOn, 1);
    // The fallback of -1 is neither switch value, so a missing key cannot pass for a stored one.
    EXPECT_EQ(prefs().getInt(keys::sound, -1), 1);
    EXPECT_FALSE(musicPlaying());
    tap("ToggleMusic");
    EXPECT_EQ(prefs().getInt(keys::sound, -1), 0);
    EXPECT_TRUE(musicPlaying());
    // The third press leaves the switch on and 1 in the store, which is the state the reopened
    // menu has to show.
    tap("ToggleMusic");
    EXPECT_FALSE(musicPlaying());

    // Leaving for another scene and coming back builds the menu anew, so the toggles read below
    // are not the ones that were pressed.
    h().load("LevelMenu");
    h().load("MainMenu");
    h().frames(1);
    EXPECT_TRUE(toggle("ToggleMusic").isOn());
    EXPECT_FALSE(toggle("ToggleSfx").isOn());
}

TEST_F(MainMenu, TheEffectsSwitchClicksBeforeItMutes) {
    openSettled("MainMenu");
    tap("ToggleSfx");  // off -> on: the click starts, then every effect stops
    EXPECT_EQ(clicks(), 1);
    // The newest voice is the click just counted: it was started, then silenced by the same press.
    EXPECT_FALSE(h().audio.voices().back().playing);
    EXPECT_EQ(data().isSfxOn, 1);
    EXPECT_EQ(prefs().getInt(keys::sfx, -1), 1);
    tap("ToggleSfx");  // on -> off: still muted when the click is asked for
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(prefs().getInt(keys::sfx, -1), 0);
    // Effects are on again since the last press, so this one is heard and the count goes from 1 to
    // 2.
    tap("ToggleMusic");
    EXPECT_EQ(clicks(), 2);
}

TEST_F(MainMenu, EveryStartForgetsTheCurrentLevel) {
    // A stored progress of 7 shows that the start loads one value while it resets the other.
    prefs().setInt(keys::levelPassed, 7);
    open("MainMenu");
    EXPECT_EQ(data().levelPassed, 7);
    EXPECT_EQ(data().cLevel, -1);
    // Stands for a level having been chosen; the trip through the play scene must not carry the 4
    // back into the menu.
    data().cLevel = 4;
    h().load("Game");
    h().frames(2);
    h().load("MainMenu");
    h().frames(1);
    EXPECT_EQ(data().cLevel, -1);
}

namespace {

// The url field holds a key for urlFor, "rate" or "more", not an address. The real addresses are
// looked up while the test runs.
struct ButtonCase {
    const char* name;
    engine::PlatformId platform;
    const char* url;  // "" when none opens
    const char* openPanel;  // an object shown by the press, or ""
    int leaderboards = 0;   // times the leaderboard page is shown
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class MenuButtons : public MainMenu, public ::testing::WithParamInterface<ButtonCase> {};

// Keeps the generated names apart: btnMore is tried on three platforms, giving for example
// btnMoreOnAndroid and btnMoreOnDesktop.
std::string platformName(engine::PlatformId p) {
    switch (p) {
        case engine::PlatformId::Desktop: return "Desktop";
        case engine::PlatformId::Android: return "Android";
        case engine::PlatformId::IPhone: return "IPhone";
        case engine::PlatformId::WindowsPhone8: return "WindowsPhone8";
    }
    return "";
}

// "rate" gives the base address with the app's number appended, "more" gives its address
// unchanged, and any other key gives an empty string, which makes the test expect no notice.
std::string urlFor(const char* url) {
    if (std::string(url) == "rate") return Const::rateURL() + std::to_string(Const::appid());
    if (std::string(url) == "more") return Const::moreGamesURL();
    return "";
}

}  // namespace

TEST_P(MenuButtons, EachButtonClicksThenDoesItsOneThing) {
    const ButtonCase& c = GetParam();
    // Platform and sign-in are set before the scene opens, so whatever the menu reads at its start
    // already sees them.
    h().device.platform = c.platform;
    h().social.signedIn = true;
    openSettled("MainMenu");
    tap(c.name);
    EXPECT_EQ(clicks(), 1);
    // The shipped settings hold placeholder store pages: they are never opened, the player is told instead.
    EXPECT_TRUE(h().device.openedUrls.empty());
    // On WindowsPhone8 the key of btnMore is empty, so that press must click and show no notice at
    // all.
    if (const std::string url = urlFor(c.url); !url.empty()) {
        EXPECT_FALSE(storeaddress::isReal(url)) << url;
        EXPECT_EQ(e().notice(), Localization::Get("storeUnset"));
    } else {
        EXPECT_EQ(e().notice(), "");
    }
    // Tests the first character, so "" skips the check; the field must never be null.
    if (*c.openPanel) {
        EXPECT_NE(e().find(c.openPanel), nullptr);
    }
    // Compared in every case, not just for btnGC, so a button that wrongly shows the page fails
    // with 1 against 0.
    EXPECT_EQ(h().social.leaderboardShown, c.leaderboards);
    // Long enough for a closing fade to finish, as the start button's test shows, so a button that
    // wrongly changes the scene would be caught here.
    seconds(1.1f);
    EXPECT_EQ(e().currentSceneName(), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuButtons,
    ::testing::Values(ButtonCase{"btnMore", engine::PlatformId::Desktop, "more", ""},
                      ButtonCase{"btnMore", engine::PlatformId::Android, "more", ""},
                      ButtonCase{"btnMore", engine::PlatformId::WindowsPhone8, "", ""},
                      ButtonCase{"btnReview", engine::PlatformId::Desktop, "rate", ""},
                      ButtonCase{"btnShop", engine::PlatformId::Desktop, "", "PanelShop"},
                      ButtonCase{"btnGC", engine::PlatformId::Desktop, "", "", 1}),
    [](const auto& info) { return std::string(info.param.name) + "On" + platformName(info.param.platform); });

TEST_F(MainMenu, StartOpensTheLevelSelectOnlyOnceTheOpeningFadeIsOver) {
    open("MainMenu");
    tap("btnStart");  // during the opening fade: the click, no move
    // By now the opening fade is over; still being in the menu proves the early press was dropped
    // and not kept for later.
    seconds(1.2f);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(e().currentSceneName(), "MainMenu");
    tap("btnStart");
    tap("btnStart");  // the closing fade is under way: dropped
    // One click from the early press and two from this pair: a press that is dropped still sounds.
    EXPECT_EQ(clicks(), 3);
    seconds(1.1f);
    EXPECT_EQ(e().currentSceneName(), "LevelMenu");
}

TEST_F(MainMenu, TheLeaderboardStaysShutOnceTheScreenIsClosing) {
    h().social.signedIn = true;
    openSettled("MainMenu");
    tap("btnStart");
    tap("btnGC");  // during the closing fade: the click, no page over the darkening screen
    // Both presses click, so the count alone cannot tell that the second was refused; the page
    // count below does.
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(h().social.leaderboardShown, 0);
    seconds(1.1f);
    EXPECT_EQ(e().currentSceneName(), "LevelMenu");
}

TEST_F(MainMenu, ObjectsOfOtherNamesDoNothingNotEvenClick) {
    openSettled("MainMenu");
    // The handlers are called directly, which hands them names that no button or switch of the
    // menu has.
    panel().OnClick(object("title"));
    panel().OnToggle(e().create("other", &object("Canvas")).addComponent<engine::Toggle>());
    EXPECT_EQ(clicks(), 0);
    EXPECT_FALSE(prefs().hasKey(keys::sound));
    EXPECT_FALSE(prefs().hasKey(keys::sfx));
}

TEST_F(MainMenu, TheShopSaysItSellsNothingAndCloses) {
    // Set before opening, so the shop's text is looked up in Italian.
    h().device.language = "it";
    openSettled("MainMenu");
    tap("btnShop");
    // The reference is used again after the close button, which hides the panel and does not
    // destroy it.
    GameObject& shop = object("PanelShop");
    const std::string says = shop.child("panel")->child("shopText")->getComponent<engine::Text>()->text;
    EXPECT_FALSE(says.empty());
    EXPECT_NE(says, "shopEmpty");  // a text of the language, not the bare key
    tap("btnClose");
    EXPECT_FALSE(shop.activeSelf());
    // One click for opening and one for closing.
    EXPECT_EQ(clicks(), 2);
    tap("btnStart");  // the menu behind takes presses again
    seconds(1.1f);
    EXPECT_EQ(e().currentSceneName(), "LevelMenu");
}

// The shop stood under the bottom banner and spoke in another style than the leaderboard's page; the two
// dialogs of the menu now share the layer, the dimming, the title and the close button.
TEST_F(MainMenu, TheShopLooksAsTheLeaderboardPageDoes) {
    openSettled("MainMenu");
    tap("btnShop");
    LeaderboardOverlay::open(e(), {});  // both open at once, to compare them
    h().frames(1);
    GameObject& board = object("LeaderboardOverlay");
    // The leaderboard keeps its parts directly under its root, while the shop puts title and close
    // button inside its card, hence the different paths below.
    const auto boardLook = [&](const char* name) { return board.child(name); };
    GameObject& shop = object("PanelShop");
    // These are fatal checks because the comparisons that follow dereference both parts.
    for (const char* part : {"dim", "panel"}) ASSERT_NE(shop.child(part), nullptr) << part;
    ASSERT_NE(shop.getComponent<engine::Canvas>(), nullptr) << "the shop is drawn in the menu's own layer";
    GameObject& card = *shop.child("panel");
    EXPECT_EQ(shop.getComponent<engine::Canvas>()->sortOrder, board.getComponent<engine::Canvas>()->sortOrder);
    EXPECT_EQ(shop.child("dim")->getComponent<engine::Image>()->color, boardLook("dim")->getComponent<engine::Image>()->color);
    // Only the width has to match; the heights of the two cards are not compared.
    EXPECT_EQ(card.getComponent<engine::Image>()->size.x, boardLook("boardPanel")->getComponent<engine::Image>()->size.x);
    const engine::Text& title = *card.child("shopTitle")->getComponent<engine::Text>();
    const engine::Text& boardTitle = *boardLook("boardTitle")->getComponent<engine::Text>();
    EXPECT_EQ(title.fontSize, boardTitle.fontSize);
    EXPECT_EQ(title.font, boardTitle.font);
    const engine::Image& close = *card.child("btnClose")->getComponent<engine::Image>();
    const engine::Image& boardClose = *boardLook("btnCloseBoard")->getComponent<engine::Image>();
    EXPECT_EQ(close.size, boardClose.size);
    EXPECT_EQ(close.color, boardClose.color);
    const engine::Text& label = *card.child("btnClose")->child("label")->getComponent<engine::Text>();
    const engine::Text& boardLabel = *boardLook("btnCloseBoard")->child("label")->getComponent<engine::Text>();
    EXPECT_EQ(label.fontSize, boardLabel.fontSize);
    EXPECT_EQ(label.font, boardLabel.font);
    EXPECT_EQ(label.color, boardLabel.color);
}

TEST_F(MainMenu, TheBackKeyClosesTheShopAndOnlyTheShop) {
    openSettled("MainMenu");
    tap("btnShop");
    GameObject& shop = object("PanelShop");
    e().post(engine::InputEvent::back());
    h().frames(2);
    EXPECT_FALSE(shop.activeSelf());
    // With the shop hidden nothing is left to close, and the wait gives a wrong scene change time
    // to show.
    e().post(engine::InputEvent::back());  // the menu itself stays where it is
    seconds(1.1f);
    EXPECT_EQ(e().currentSceneName(), "MainMenu");
    tap("btnStart");  // and takes presses again
    seconds(1.1f);
    EXPECT_EQ(e().currentSceneName(), "LevelMenu");
}

TEST_F(MainMenu, TheStartLabelIsLocalised) {
    h().device.language = "fr";
    open("MainMenu");
    EXPECT_EQ(object("btnStart").getComponentInChildren<engine::Text>()->text, "Jouer");
}

namespace {
class TitlePicture : public MainMenu, public ::testing::WithParamInterface<const char*> {};
}  // namespace

TEST_P(TitlePicture, EachLanguageShowsItsOwnTitle) {
    drawing(720, 1280);
    h().device.language = GetParam();
    open("MainMenu");
    // The picture is fetched by the language's code, "title_fr" for "fr", and must exist:
    // otherwise two empty sprites would compare equal.
    const auto expected = e().resources().sprite(std::string("graphic/sprites/title_") + GetParam());
    ASSERT_TRUE(expected);
    EXPECT_EQ(object("title").getComponent<engine::Image>()->sprite, expected);
}

INSTANTIATE_TEST_SUITE_P(Languages, TitlePicture, ::testing::Values("en", "es", "fr", "de", "pt", "it"));

TEST_F(MainMenu, ATitleNameThatLeavesTheSpritesFolderIsRefused) {
    drawing(720, 1280);
    // Joined to the sprites folder this name would climb out of it and reach the fonts, so it must
    // not be used as a picture.
    languages = {{"en", "btnStart = Play\ntitleImageName = ../fonts/DejaVuSans\n"}};
    // Created before the scene opens, because the refusal is logged while the menu starts.
    engine::LogCapture log;
    open("MainMenu");
    const auto shipped = e().resources().sprite("graphic/sprites/title_en");
    EXPECT_EQ(object("title").getComponent<engine::Image>()->sprite, shipped);  // the scene's own picture stays
    EXPECT_TRUE(log.containsPart("titleImageName"));
}
