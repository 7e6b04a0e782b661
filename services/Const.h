#pragma once
// Fixed configuration. The deployment's settings (leaderboard, store and advertising identifiers, store
// addresses) are not written here: they come from the resource "config/settings" the first time one is read,
// so a release changes that file, not the code.
#include <string>

class Const {
public:
    static inline const std::string deviceType = "";
    static inline const std::string IPAD = "ipad";
    static inline const std::string IPHONE = "iphone";
    static inline const std::string IPHONE5 = "iphone5";
    static constexpr bool IS_PC = false;
    static constexpr int Gravity = 10;

    // The leaderboard the total score goes to.
    static const std::string& LEADER_BOARD_ID();
    // The game's number in the phone store (0 when the setting is not a number).
    static int appid();
    static const std::string& wp8ID();
    static const std::string& AdmobIdIOS();
    static const std::string& AdmobIdAndriod();
    static const std::string& CBIdIOS();
    static const std::string& CBIdAndroid();
    static const std::string& CBSigIOS();
    static const std::string& CBSigAndriod();
    static const std::string& AndroidBuddleId();
    // Advertising placements: the bottom banner and the interstitial after a win.
    static const std::string& bannerAdUnitId();
    static const std::string& interstitialAdUnitId();
    // The store's review page up to the game's number, and its search page for the maker's other games.
    static const std::string& rateURL();
    static const std::string& moreGamesURL();

    // The settings resource; a key it lacks is logged once and reads as "".
    static constexpr const char* kSettingsResource = "config/settings";
};
