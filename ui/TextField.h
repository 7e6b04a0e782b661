#pragma once
// A line the player types into, from the engine's text input: typed text, Backspace, Enter (hands the text
// in), Ctrl+V (pastes the clipboard's text). It shows in its label with a caret at the end (only the end of a
// text too long for the box), and while empty its placeholder's label instead. It keeps only whole printable
// characters of valid UTF-8, up to maxBytes, whatever bytes come: a control, a broken sequence or a line
// break pasted in is dropped.
//
// It is a stop for the focus keys, and it takes the keys while it has the focus: while the ring is hidden (the
// player is on the pointer) or rings it. So Space types a space there and presses nothing, and with the
// ring on a button Space and Enter press that button only.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UI.h"

namespace ui {

class TextField : public engine::ComponentOf<TextField> {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> placeholder;  // shown instead of the label while the text is empty
    std::size_t maxBytes = 2048;
    // The most characters the label shows: past it, only the end of the text, after an ellipsis.
    std::size_t shownCharacters = 96;
    std::function<void()> onChange;  // after every change of the text
    std::function<void()> onSubmit;  // Enter

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    // Adds what is kept of `typed` at the end.
    void append(std::string_view typed);
    // Adds the clipboard's text.
    void paste();
    // It changes only on input.
    int stepsAtRest() const override { return kAtRest; }
    // A control the ring can stop on; pressed, it only keeps the focus it has.
    bool handlesPointer() const override { return true; }
    bool hasFocus() const;

protected:
    void start() override { show(); }
    void update() override;

private:
    void show();
    void changed();
    // What of `typed` the text keeps, added to it as it stands.
    std::string kept(std::string_view typed) const;
    std::string text_;
};

// The whole printable characters of valid UTF-8 in `text`, in order; the rest dropped.
std::string printableText(std::string_view text);

}  // namespace ui
