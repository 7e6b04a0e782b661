/*
 * Keeps one table of texts per language file and answers lookups from the table of the current
 * language. SetLanguage parses the files if that has not happened yet, records the chosen file
 * name and then calls the subscribers, which fetch their texts again. A lookup made before any
 * switch chooses language 0 itself. The engine's own notices read the same tables through a
 * callback set in awake.
 */
#include "services/Localization.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/Keys.h"
#include "services/KeyValueText.h"
#include "ui/Theme.h"

// Cuts the code at the first separator and ignores case: "pt-BR" becomes "pt" and gives 4, "DE_at"
// gives 2. An empty or unknown code gives 0.
int languageIndexOf(const std::string& code) {
    std::string language = code.substr(0, code.find_first_of("-_.@"));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (size_t i = 0; i < languageCodes.size(); ++i)
        if (language == languageCodes[i]) return static_cast<int>(i);
    return 0;
}

std::string localizedSpritePath(const std::string& key) {
    const std::string name = Localization::Get(key);
    // A separator, a colon or a dot name could lead out of the sprite folder, so the name must be
    // a plain file name.
    const bool leaves = name.empty() || name.find_first_of("/\\:") != std::string::npos || name == "." || name == "..";
    if (leaves) {
        engine::log::write("texts: \"" + key + "\" names the picture " + engine::log::quoted(name) + ", which is not a file in " +
                           std::string(ui::Theme::spriteFolder) + "; no picture is shown");
        return "";
    }
    return ui::Theme::spritePath(name);
}

void Localization::awake() {
    engine().markPersistent(gameObject());
    // The engine's notices in the chosen language; read quietly, as they are asked for at every frame shown.
    engine().setWords([](const std::string& key) {
        // The instance is looked up at each call, so the callback holds no pointer to this
        // component and still works when there is none.
        const Localization* texts = Instance();
        const Texts* table = texts ? texts->CurrentData() : nullptr;
        // Without a table the iterator is only a placeholder; the next line tests the table before
        // comparing it.
        const auto found = table ? table->find(key) : Texts::const_iterator{};
        return table && found != table->end() ? found->second : std::string();
    });
}

std::string Localization::Get(const std::string& key) {
    Localization* l = Instance();
    return l ? l->GetString(key) : key;
}

std::string Localization::GetString(const std::string& key) {
    engine::log::write("key : " + key);
    // The first lookup may switch to language 0, which also runs the subscribers before this call
    // returns. With no files listed the switch changes nothing and the key is returned below.
    if (!CurrentData()) {
        engine::log::write("current lenguaje");
        SetLanguage(0);
    }
    const Texts* texts = CurrentData();
    if (!texts) return key;  // no language file at all
    auto it = texts->find(key);
    return it != texts->end() ? it->second : key;
}

void Localization::SetLanguage(int id) {
    engine::log::write("id : " + std::to_string(id));
    // Parsing comes before the range test, so a refused id still leaves the tables filled, with
    // the current language unchanged.
    if (!data_) Generate();
    if (id < 0 || id >= static_cast<int>(languages.size())) return;
    // Set before the subscribers run, because they read their texts through CurrentData.
    current_ = languages[static_cast<size_t>(id)].name;
    // A subscriber may subscribe or unsubscribe others while it is called.
    const auto subscribers = onLocalize_;
    // The loop walks a copy, and the live list is checked before each call: one unsubscribed
    // during the round is skipped, one added during it waits for the next switch.
    for (const auto& subscriber : subscribers)
        if (std::any_of(onLocalize_.begin(), onLocalize_.end(), [&](const auto& s) { return s.first == subscriber.first; }))
            subscriber.second();
}

int Localization::GetSystemLaguage() const {
    // A language chosen on the settings page stands over the device's; an index beyond the files is ignored.
    const int chosen = engine().prefs().getInt(keys::language, -1);
    // With nothing saved the value is -1, which fails this test and leaves the choice to the
    // device.
    if (chosen >= 0 && chosen < static_cast<int>(languageCodes.size())) return chosen;
    return languageIndexOf(engine().device().language());
}

namespace {

void cutLongTexts(Localization::Texts& texts, const std::string& fileName) {
    int cut = 0;
    std::string firstKey;
    for (auto& [key, text] : texts) {
        if (text.size() <= engine::kMaxTextBytes) continue;
        // The map is sorted, so this is the first long text in key order, not in file order.
        if (cut++ == 0) firstKey = key;
        text.resize(engine::cutText(text, engine::kMaxTextBytes).size());
    }
    if (cut > 0)
        engine::log::write(fileName + ": " + std::to_string(cut) + (cut == 1 ? " text" : " texts") + " longer than " +
                           std::to_string(engine::kMaxTextBytes) + " bytes " + (cut == 1 ? "is" : "are") +
                           " cut to that, the first at key " + engine::log::quoted(firstKey));
}

}  // namespace

void Localization::Generate() {
    // Replaces earlier tables, so a pointer obtained from CurrentData must not be kept across this
    // call.
    data_.emplace();
    for (const engine::TextResource& file : languages) {
        if (data_->count(file.name)) {
            engine::log::write("language file \"" + file.name + "\" is listed twice; the first one is kept");
            continue;
        }
        const std::string fileName = "language file \"" + file.name + "\"";
        std::string_view text = file.text;
        if (text.size() > kMaxFileBytes) {
            engine::log::write(fileName + " is larger than " + std::to_string(kMaxFileBytes) + " bytes (" +
                               std::to_string(text.size()) + "); only its lines within them are read");
            // The search starts at index 65536, so a line ending exactly at the limit is kept
            // whole. A line that runs past it is dropped, and with no line break up to there the
            // file yields an empty table.
            const std::size_t lastLine = text.rfind('\n', kMaxFileBytes);
            text = text.substr(0, lastLine == std::string_view::npos ? 0 : lastLine);
        }
        Texts texts = parseKeyValueText(std::string(text), fileName);
        cutLongTexts(texts, fileName);
        (*data_)[file.name] = std::move(texts);
    }
}

const Localization::Texts* Localization::CurrentData() const {
    if (!data_ || !current_) return nullptr;
    auto it = data_->find(*current_);
    return it != data_->end() ? &it->second : nullptr;
}

int Localization::subscribe(std::function<void()> subscriber) {
    // Ids count up from 1 and are not reused on unsubscribe, so an old id cannot remove a later
    // subscriber.
    const int id = nextSubscription_++;
    onLocalize_.emplace_back(id, std::move(subscriber));
    return id;
}

void Localization::unsubscribe(int subscription) {
    std::erase_if(onLocalize_, [&](const auto& s) { return s.first == subscription; });
}
