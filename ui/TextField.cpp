/*
 * Turns the engine's text edits into a line of clean UTF-8 and shows its end in a label. Typed,
 * pasted and set text goes through kept(), which filters it with printableText() and cuts it to
 * the room left; changed() then redraws and tells onChange. Since text_ holds whole characters
 * only, erasing and shortening can step by lead and continuation bytes without checking again.
 */
#include "ui/TextField.h"

#include "engine/Engine.h"
#include "ui/KeyFocus.h"

namespace ui {

namespace {

// The length of the UTF-8 sequence that starts with `lead`; 0 for a byte no sequence starts with.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms, and leads above F4 would pass the last code
    // point, U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

std::size_t characters(std::string_view text) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted, so the two bytes C3 A9 make
    // one character.
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace

std::string printableText(std::string_view text) {
    std::string kept;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequenceLength(lead);
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t j = 1; whole && j < length; ++j) whole = (static_cast<unsigned char>(text[i + j]) & 0xC0) == 0x80;
        if (!whole) {
            // Only the lead is dropped, so reading resumes at the next byte: in E2 41 the E2 goes
            // and the letter A is kept.
            ++i;
            continue;
        }
        // C0 and C1 controls, DEL, overlong and surrogate forms are no characters to show.
        const auto second = length > 1 ? static_cast<unsigned char>(text[i + 1]) : 0;
        const bool control = (length == 1 && (lead < 0x20 || lead == 0x7F)) || (lead == 0xC2 && second < 0xA0);
        const bool malformed = (lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
                               (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90);
        if (!control && !malformed) kept.append(text.substr(i, length));
        i += length;
    }
    return kept;
}

void TextField::setText(std::string_view text) {
    // Cleared first because kept() measures the room from the present length of text_.
    text_.clear();
    text_ = kept(text);
    changed();
}

void TextField::append(std::string_view typed) {
    const std::string more = kept(typed);
    if (more.empty()) return;
    text_ += more;
    changed();
}

std::string TextField::kept(std::string_view typed) const {
    std::string more = printableText(typed);
    // Cut on a whole character.
    std::size_t room = maxBytes > text_.size() ? maxBytes - text_.size() : 0;
    if (more.size() > room) {
        while (room > 0 && (static_cast<unsigned char>(more[room]) & 0xC0) == 0x80) --room;
        more.resize(room);
    }
    return more;
}

void TextField::paste() { append(engine().clipboard().text()); }

bool TextField::hasFocus() const {
    const KeyFocus* focus = engine().findComponent<KeyFocus>();
    const engine::GameObject* ringed = focus ? focus->focused() : nullptr;
    return !ringed || ringed == &gameObject();
}

void TextField::update() {
    const std::vector<engine::InputEvent>& edits = engine().input().textInput();
    if (edits.empty() || !hasFocus()) return;
    for (const engine::InputEvent& e : edits) {
        switch (e.edit) {
            case engine::TextEdit::Type: append(e.text); break;
            case engine::TextEdit::Paste: paste(); break;
            case engine::TextEdit::Erase:
                if (text_.empty()) break;
                while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80) text_.pop_back();
                if (!text_.empty()) text_.pop_back();
                changed();
                break;
            case engine::TextEdit::Submit:
                if (onSubmit) onSubmit();
                break;
        }
    }
}

void TextField::changed() {
    show();
    if (onChange) onChange();
}

void TextField::show() {
    if (engine::Text* hint = placeholder.get()) hint->setEnabled(text_.empty());
    engine::Text* shown = label.get();
    if (!shown) return;
    shown->setEnabled(!text_.empty());
    std::string_view end = text_;
    // Drops one character from the front per turn: 100 characters with 96 to show lose 4. The
    // ellipsis and the caret come on top of that number.
    for (std::size_t over = characters(end) > shownCharacters ? characters(end) - shownCharacters : 0; over > 0; --over) {
        end.remove_prefix(1);
        while (!end.empty() && (static_cast<unsigned char>(end.front()) & 0xC0) == 0x80) end.remove_prefix(1);
    }
    shown->text = (end.size() < text_.size() ? "\xE2\x80\xA6" : "") + std::string(end) + "|";
}

}  // namespace ui
