/*
 * Serves the game's settings as text from one key=value resource. Each getter goes through
 * setting, which looks the key up in the map that settings loads on first use. A setting that
 * cannot be found reads as an empty text, and appid turns its text into a number, or 0 when it is
 * not one.
 */
#include "services/Const.h"

#include <charconv>
#include <map>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/KeyValueText.h"

namespace {

// Read once per resource folder (a game has one; tests give engines folders of their own), from the first
// engine that asks; before any engine exists nothing is read.
const std::map<std::string, std::string>* settings() {
    static std::map<std::filesystem::path, std::map<std::string, std::string>> loaded;
    if (!engine::Engine::exists()) {
        engine::log::write(std::string("settings: read before the game started; \"") + Const::kSettingsResource + "\" is not loaded yet");
        return nullptr;
    }
    engine::Resources& resources = engine::Engine::current().resources();
    // The folder is the key, so engines that share one share the map, and an edit to the file
    // after the first read goes unnoticed.
    auto it = loaded.find(resources.root());
    if (it == loaded.end()) {
        const auto file = resources.text(Const::kSettingsResource);
        // A missing file is stored as an empty map, so it is not looked for again. Adding a folder
        // leaves earlier pointers valid, as std::map does not move its entries.
        it = loaded.emplace(resources.root(), file ? parseKeyValueText(file->text, Const::kSettingsResource) : std::map<std::string, std::string>{})
                 .first;
    }
    return &it->second;
}

const std::string& setting(const char* key) {
    static const std::string none;
    static std::map<std::string, bool> reported;
    const auto* all = settings();
    if (!all) return none;
    if (auto it = all->find(key); it != all->end()) return it->second;
    // One log line per key for the whole process, whatever the folder.
    if (!reported[key]) {
        reported[key] = true;
        engine::log::write(std::string("settings: \"") + Const::kSettingsResource + "\" has no key \"" + key + "\"; it reads as empty");
    }
    return none;
}

}  // namespace

const std::string& Const::LEADER_BOARD_ID() { return setting("LEADER_BOARD_ID"); }

int Const::appid() {
    const std::string& text = setting("appid");
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12" gives 12, but "12a" stops at the "a" and gives 0, as
    // do an empty text and a value too large for int.
    if (ec != std::errc() || end != text.data() + text.size()) {
        static bool reported = false;
        // An empty text is not logged here, because setting already logs a missing key.
        if (!reported && !text.empty())
            engine::log::write("settings: \"appid\" is " + engine::log::quoted(text) + ", not a whole number; 0 is used");
        reported = true;
        return 0;
    }
    return value;
}

const std::string& Const::wp8ID() { return setting("wp8ID"); }
const std::string& Const::AdmobIdIOS() { return setting("AdmobIdIOS"); }
const std::string& Const::AdmobIdAndriod() { return setting("AdmobIdAndriod"); }
const std::string& Const::CBIdIOS() { return setting("CBIdIOS"); }
const std::string& Const::CBIdAndroid() { return setting("CBIdAndroid"); }
const std::string& Const::CBSigIOS() { return setting("CBSigIOS"); }
const std::string& Const::CBSigAndriod() { return setting("CBSigAndriod"); }
const std::string& Const::AndroidBuddleId() { return setting("AndroidBuddleId"); }
const std::string& Const::bannerAdUnitId() { return setting("bannerAdUnitId"); }
const std::string& Const::interstitialAdUnitId() { return setting("interstitialAdUnitId"); }
const std::string& Const::rateURL() { return setting("rateURL"); }
const std::string& Const::moreGamesURL() { return setting("moreGamesURL"); }
