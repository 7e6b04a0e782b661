#pragma once
// The texts of the game in the player's language. The language files are set in the scene, in the order
// default (English), Spanish, French, German, Portuguese, Italian; they are parsed once, on the first switch.
// The component survives scene loads; it never registers itself, so its instance is found by search.
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Singleton.h"

class Localization : public Singleton<Localization> {
public:
    using Texts = std::map<std::string, std::string>;
    // A language file is read up to this many bytes (at the last whole line within them); each text is cut
    // to engine::kMaxTextBytes. The game's own files are under 2 KiB, with texts of a hundred bytes or so.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    Localization() = default;
    // A copy keeps the files; it parses them again on its own first switch.
    Localization(const Localization& o) : Singleton(o), languages(o.languages) {}
    Localization& operator=(const Localization&) = delete;

    std::vector<engine::TextResource> languages;

    // GetString on the instance; the key itself when there is no instance.
    static std::string Get(const std::string& key);
    // The text of `key` in the current language, or `key` itself.
    std::string GetString(const std::string& key);
    // Chooses language `id` and notifies every subscriber; an id beyond the files changes nothing.
    void SetLanguage(int id);
    // The language the settings page chose, else the device language (or --lang), as an index: es 1, fr 2,
    // de 3, pt 4, it 5, anything else 0.
    int GetSystemLaguage() const;
    // Switches to the device's language (SetLanguage with GetSystemLaguage).
    void useSystemLanguage() { SetLanguage(GetSystemLaguage()); }
    // Parses every language file into its table, within the limits above (each passed logs one line).
    void Generate();
    // The current language's table; none before the first successful switch.
    const Texts* CurrentData() const;

    // onLocalize: called, in subscription order, after every successful SetLanguage.
    int subscribe(std::function<void()> subscriber);
    void unsubscribe(int subscription);

protected:
    void awake() override;

private:
    std::optional<std::map<std::string, Texts>> data_;
    std::optional<std::string> current_;  // the file name of the chosen language
    std::vector<std::pair<int, std::function<void()>>> onLocalize_;
    int nextSubscription_ = 1;
};

// The resource path of a picture whose name a language file gives under `key` ("titleImageName"):
// "graphic/sprites/" + the name. A name that would leave that folder, or an empty one, is refused with a
// log line and gives "".
std::string localizedSpritePath(const std::string& key);

// The languages' codes, in the order of the language files: a language's index is its place here, and
// every other language reads English.
inline constexpr std::array<const char*, 6> languageCodes{"en", "es", "fr", "de", "pt", "it"};
// Each language's name in itself, as the settings page offers it, in the same order.
inline constexpr std::array<const char*, 6> languageNames{"English", "Español", "Français", "Deutsch", "Português", "Italiano"};

// The language index of a language code ("fr", "pt-BR", "de_AT", ...).
int languageIndexOf(const std::string& code);
