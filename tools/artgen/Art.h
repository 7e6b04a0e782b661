#pragma once
// The game's pictures: one palette, the drawing of every sprite (their names and sizes are in sprites.txt), and
// the fonts the texts use.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"
#include "ui/Tints.h"

namespace artgen {

// One flat look: deep navy and slate behind, light text, the game's own state colours as accents.
inline Rgba fromTint(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

namespace palette {
inline const Rgba navyTop = rgb(9, 16, 31);
inline const Rgba navyBottom = rgb(20, 33, 54);
inline const Rgba slate = rgb(27, 41, 63);
inline const Rgba slateLight = rgb(40, 59, 87);
inline const Rgba edge = rgb(112, 146, 184);
inline const Rgba lit = fromTint(tints::visited);      // a lit link
inline const Rgba current = fromTint(tints::current);  // the node the stroke stands on
inline const Rgba gold = rgb(255, 205, 80);
inline const Rgba text = rgb(236, 243, 250);
inline const Rgba muted = rgb(150, 172, 198);
}  // namespace palette

// DejaVu Sans in both weights, opened once per pixel size.
class Fonts {
public:
    Fonts(std::string regular, std::string bold) : regularPath_(std::move(regular)), boldPath_(std::move(bold)) {}
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    TTF_Font* regular(int px) { return open(regularPath_, px); }
    TTF_Font* bold(int px) { return open(boldPath_, px); }
    // The largest size, up to `px`, at which the text fits in `width` pixels.
    int fit(bool bold, const std::string& utf8, int px, float width);
    // Whether any font failed to open; the pictures drawn with it are then incomplete.
    bool failed() const { return failed_; }

private:
    TTF_Font* open(const std::string& path, int px);
    std::string regularPath_, boldPath_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
    bool failed_ = false;
};

struct Sprite {
    std::string name;
    std::function<Canvas(Fonts&)> draw;
};

// A line of the sprite list.
struct Listed {
    std::string name;
    int w = 0, h = 0;
};

// How each sprite is drawn, in the order they are written.
std::vector<Sprite> pieceSprites();
std::vector<Sprite> iconSprites();
std::vector<Sprite> promoSprites();

// The pointing hand of the instructions.
Canvas handPicture();

// The game's mark on the titles: three linked nodes, the last one current.
void drawMark(Canvas& c, Vec2 centre, float size);

}  // namespace artgen
