#pragma once
// A software drawing surface for the art tool: shapes are signed distance fields, so every edge is
// anti-aliased by the pixel's distance to it, and unions or cut-outs stay clean where shapes meet.
#include <functional>
#include <string>
#include <vector>

#include <SDL_ttf.h>

namespace artgen {

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }

// Straight (not premultiplied) colour, components 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
Rgba rgb(int r, int g, int b, float a = 1.0f);
Rgba grey(float v, float a = 1.0f);
Rgba mix(Rgba a, Rgba b, float t);
Rgba withAlpha(Rgba c, float a);

// Pixel box a shape can touch; pixels outside it are never evaluated.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Shape {
    std::function<float(Vec2)> dist;  // negative inside, in pixels
    Box box;
};

Shape circle(Vec2 c, float r);
Shape ellipse(Vec2 c, float rx, float ry, float angleDeg);
Shape ring(Vec2 c, float r, float width);
// Part of a ring from a0 to a1 degrees (clockwise on screen, 0 = right), with round ends.
Shape arc(Vec2 c, float r, float width, float a0Deg, float a1Deg);
Shape roundRect(float x, float y, float w, float h, float radius);
Shape capsule(Vec2 a, Vec2 b, float radius);
Shape polygon(std::vector<Vec2> points);
// A star whose points are rounded by `round` pixels, first point straight up.
Shape star(Vec2 c, float outer, float inner, int points, float round);

Shape operator|(const Shape& a, const Shape& b);  // union
Shape operator-(const Shape& a, const Shape& b);  // a with b cut out
Shape grow(const Shape& s, float by);             // outline outward (negative: shrink)
Shape moved(const Shape& s, Vec2 by);

// Colour as a function of the pixel position.
using Paint = std::function<Rgba(Vec2)>;
Paint solid(Rgba c);
Paint vertical(float y0, Rgba top, float y1, Rgba bottom);
Paint radial(Vec2 c, float r0, Rgba inner, float r1, Rgba outer);

class Canvas {
public:
    Canvas(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }

    // Paints over the shape; `soft` widens the edge (1 = one pixel of anti-aliasing).
    void fill(const Shape& s, const Paint& p, float soft = 1.0f);
    void fill(const Shape& s, Rgba c, float soft = 1.0f) { fill(s, solid(c), soft); }
    // A glow around the shape: full strength inside, gaussian fall-off of `radius` outside.
    void glow(const Shape& s, Rgba c, float radius);
    // Removes what lies under the shape (makes it transparent).
    void erase(const Shape& s, float soft = 1.0f);
    void fillAll(const Paint& p);

    // Puts `layer` over this canvas at an offset, scaled in opacity.
    void composite(const Canvas& layer, float opacity = 1.0f, int dx = 0, int dy = 0);
    // Blurs colour and alpha together, three box passes (close to a gaussian of sigma ~ radius).
    void blur(int radius);
    // A copy holding only this canvas's coverage in one colour, e.g. for shadows and glows.
    Canvas silhouette(Rgba c) const;
    // This canvas at `w` x `h`, no larger: each pixel the average of the area it covers.
    Canvas shrunk(int w, int h) const;
    float alphaAt(int x, int y) const { return px_[index(x, y) + 3]; }
    void paintPixel(int x, int y, Rgba c);  // over-blends one pixel
    void clearPixel(int x, int y);

    // Writes a PNG; false (and a line on stderr) when it fails.
    bool save(const std::string& file) const;

private:
    size_t index(int x, int y) const { return (static_cast<size_t>(y) * w_ + x) * 4; }

    int w_, h_;
    std::vector<float> px_;  // premultiplied RGBA
};

// Text drawn with SDL_ttf, coloured and placed in canvas pixels.
struct TextRun {
    TTF_Font* font = nullptr;
    std::string utf8;
};
// Width and height of the text in pixels (0 when it cannot be measured).
Vec2 textSize(const TextRun& t);
// Draws the text with its top-left corner at `pos`; false when SDL_ttf cannot render it.
bool drawText(Canvas& c, const TextRun& t, Vec2 pos, Rgba colour);
// Centres the text horizontally on `cx` with its top at `top`.
bool drawTextCentred(Canvas& c, const TextRun& t, float cx, float top, Rgba colour);

}  // namespace artgen
