#pragma once
// One way in for input: the SDL layer, the script runner and the tests all hand these to Engine::post.
#include <string>

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

// What a keyboard does to a text being typed: a text typed, the last character erased, the text handed in
// (Enter), the clipboard's text pasted.
enum class TextEdit { Type, Erase, Submit, Paste };

struct InputEvent {
    enum class Kind { Pointer, Back, MouseAxis, Text };
    Kind kind = Kind::Pointer;
    PointerPhase phase = PointerPhase::Down;
    // Window pixels, origin top-left, y down.
    float x = 0, y = 0;
    // -1 for the mouse (which also reports as touch 0); otherwise the finger's touch id, 0 for the first finger.
    int touchId = -1;
    // Mouse axis readings for Kind::MouseAxis.
    float dx = 0, dy = 0;
    // For Kind::Text: the edit, and for TextEdit::Type the text typed (UTF-8).
    TextEdit edit = TextEdit::Type;
    std::string text;

    static InputEvent pointer(PointerPhase p, float x, float y, int touchId = -1) {
        InputEvent e;
        e.phase = p;
        e.x = x;
        e.y = y;
        e.touchId = touchId;
        return e;
    }
    static InputEvent back() {
        InputEvent e;
        e.kind = Kind::Back;
        return e;
    }
    static InputEvent typed(std::string text) {
        InputEvent e;
        e.kind = Kind::Text;
        e.text = std::move(text);
        return e;
    }
    static InputEvent textEdit(TextEdit edit) {
        InputEvent e;
        e.kind = Kind::Text;
        e.edit = edit;
        return e;
    }
};

}  // namespace engine
