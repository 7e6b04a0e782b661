/*
 * Draws by sampling: shape functions return closures that give the distance from a point to an
 * edge, paints return closures that give a colour, and Canvas evaluates both at pixel centres and
 * blends the result. Shapes and paints carry straight colour or none, while the canvas buffer is
 * premultiplied, so colour is multiplied by alpha on the way in and divided again only in save().
 * Blurring, shrinking and layering work directly on the premultiplied buffer. Text takes the same
 * route: SDL_ttf supplies coverage, which is coloured on a temporary canvas and composited onto
 * the target.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL.h>
#include <SDL_image.h>

namespace artgen {

namespace {

constexpr float kPi = 3.14159265358979f;

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float length(Vec2 a) { return std::sqrt(dot(a, a)); }

Box boxAround(Vec2 c, float r) { return {c.x - r, c.y - r, c.x + r, c.y + r}; }
Box unite(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
Box widen(Box b, float by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }

// Projects p onto the line through a and b and clamps the position to 0..1, so beyond either end
// the distance is to that end point. When a equals b the division is skipped and the result is the
// distance to a.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = dot(ba, ba);
    float h = len2 > 0 ? clamp01(dot(pa, ba) / len2) : 0.0f;
    return length(pa - ba * h);
}

}  // namespace

Rgba rgb(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
Rgba grey(float v, float a) { return {v, v, v, a}; }
// Interpolates alpha along with colour and does not clamp t; the gradient paints below clamp it
// before calling.
Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Rgba withAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

Shape circle(Vec2 c, float r) {
    return {[c, r](Vec2 p) { return length(p - c) - r; }, boxAround(c, r)};
}

// The point is turned into the ellipse's own axes and divided by the radii, which must not be
// zero. The result is exact on the outline but short along the longer axis: with radii 11.5 and
// 8.5, a point 1 px past the long tip gives (12.5 / 11.5 - 1) * 8.5, about 0.74.
Shape ellipse(Vec2 c, float rx, float ry, float angleDeg) {
    float a = angleDeg * kPi / 180.0f, cs = std::cos(a), sn = std::sin(a);
    // Distance measured in the stretched frame and scaled back: close enough to exact for anti-aliasing.
    return {[=](Vec2 p) {
                Vec2 d = p - c;
                Vec2 q{(d.x * cs + d.y * sn) / rx, (-d.x * sn + d.y * cs) / ry};
                return (length(q) - 1.0f) * std::min(rx, ry);
            },
            boxAround(c, std::max(rx, ry))};
}

Shape ring(Vec2 c, float r, float width) {
    return {[=](Vec2 p) { return std::fabs(length(p - c) - r) - width / 2; }, boxAround(c, r + width / 2)};
}

// The sweep runs from a0 up to a1, so a1 must be the larger, even when that takes it past 180
// degrees.
Shape arc(Vec2 c, float r, float width, float a0Deg, float a1Deg) {
    float a0 = a0Deg * kPi / 180.0f, a1 = a1Deg * kPi / 180.0f;
    Vec2 e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
    Vec2 e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    return {[=](Vec2 p) {
                Vec2 d = p - c;
                float ang = std::atan2(d.y, d.x);
                // Angle of p measured from a0 in the sweep's direction, 0..2pi.
                float rel = std::fmod(ang - a0 + 4 * kPi, 2 * kPi);
                if (rel <= a1 - a0) return std::fabs(length(d) - r) - width / 2;
                // Outside the sweep the nearest part is one of the two end points, and this
                // distance makes the round caps.
                return std::min(length(p - e0), length(p - e1)) - width / 2;
            },
            boxAround(c, r + width / 2)};
}

// Measures to an inner rectangle smaller by the radius on each side, then subtracts the radius.
// For a 24 x 24 square with radius 6 the inner half size is 6; the middle of the right edge gives
// q = (6, -6), so 6 + 0 - 6 = 0. The radius should not exceed half the shorter side.
Shape roundRect(float x, float y, float w, float h, float radius) {
    Vec2 c{x + w / 2, y + h / 2};
    Vec2 half{w / 2 - radius, h / 2 - radius};
    return {[=](Vec2 p) {
                Vec2 q{std::fabs(p.x - c.x) - half.x, std::fabs(p.y - c.y) - half.y};
                Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            },
            {x, y, x + w, y + h}};
}

Shape capsule(Vec2 a, Vec2 b, float radius) {
    return {[=](Vec2 p) { return segmentDistance(p, a, b) - radius; },
            widen(unite(boxAround(a, 0), boxAround(b, 0)), radius)};
}

// Needs at least one point, as v[0] is read at once, and no two neighbouring points equal, because
// each edge is divided by its squared length. The last point joins the first, so the outline need
// not be closed by the caller.
Shape polygon(std::vector<Vec2> v) {
    Box box{v[0].x, v[0].y, v[0].x, v[0].y};
    for (Vec2 q : v) box = unite(box, boxAround(q, 0));
    return {[v = std::move(v)](Vec2 p) {
                // Nearest edge gives the distance; crossings of a ray to the right give the side.
                float d = dot(p - v[0], p - v[0]);
                float s = 1.0f;
                for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                    Vec2 e = v[j] - v[i], w = p - v[i];
                    Vec2 b = w - e * clamp01(dot(w, e) / dot(e, e));
                    d = std::min(d, dot(b, b));
                    // An edge counts as crossed only if p.y lies between its ends, with one end
                    // included and the other not, so a vertex shared by two edges is not counted
                    // twice. Each crossing flips the sign, so the winding direction of the points
                    // does not matter.
                    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            box};
}

Shape star(Vec2 c, float outer, float inner, int points, float round) {
    std::vector<Vec2> v;
    // The outline is built smaller because grow() adds the rounding back: with outer 42 and round
    // 4.5 the tips are placed at 37.5 and end at 42.
    float ro = outer - round, ri = inner - round * 0.5f;
    for (int i = 0; i < points * 2; ++i) {
        float a = -kPi / 2 + i * kPi / points;
        float r = (i % 2 == 0) ? ro : ri;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return grow(polygon(std::move(v)), round);
}

// Filling a union once avoids blending shared edges twice; two separate fills that each half cover
// a pixel would leave it at 0.75 instead of 0.5. The distance functions are copied, so the result
// does not depend on a or b staying alive.
Shape operator|(const Shape& a, const Shape& b) {
    return {[da = a.dist, db = b.dist](Vec2 p) { return std::min(da(p), db(p)); }, unite(a.box, b.box)};
}

// The box of a is enough, since cutting out can only remove area.
Shape operator-(const Shape& a, const Shape& b) {
    return {[da = a.dist, db = b.dist](Vec2 p) { return std::max(da(p), -db(p)); }, a.box};
}

// A negative amount leaves the box as it was: larger than needed, but still covering the shape.
Shape grow(const Shape& s, float by) {
    return {[d = s.dist, by](Vec2 p) { return d(p) - by; }, widen(s.box, std::max(by, 0.0f))};
}

Shape moved(const Shape& s, Vec2 by) {
    return {[d = s.dist, by](Vec2 p) { return d(p - by); },
            {s.box.x0 + by.x, s.box.y0 + by.y, s.box.x1 + by.x, s.box.y1 + by.y}};
}

Paint solid(Rgba c) {
    return [c](Vec2) { return c; };
}

// y0 and y1 must differ. Beyond them the clamp holds the end colours.
Paint vertical(float y0, Rgba top, float y1, Rgba bottom) {
    return [=](Vec2 p) { return mix(top, bottom, clamp01((p.y - y0) / (y1 - y0))); };
}

Paint radial(Vec2 c, float r0, Rgba inner, float r1, Rgba outer) {
    return [=](Vec2 p) { return mix(inner, outer, clamp01((length(p - c) - r0) / (r1 - r0))); };
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}

// Takes straight colour and stores it premultiplied. Half-transparent white on an empty pixel
// gives 0.5 in all four channels, and a second coat gives 0.75. There is no bounds check, so
// callers must keep x and y on the canvas.
void Canvas::paintPixel(int x, int y, Rgba c) {
    float* p = &px_[index(x, y)];
    float a = c.a, k = 1.0f - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

namespace {

// Calls f(x, y, centre) for every pixel of the canvas inside the box (widened for soft edges).
template <typename F>
void forBox(Box b, float margin, int w, int h, F&& f) {
    // Clamping to the canvas keeps the callbacks' unchecked pixel access in range; a box wholly
    // outside gives an empty range and no calls.
    int x0 = std::max(0, static_cast<int>(std::floor(b.x0 - margin)));
    int y0 = std::max(0, static_cast<int>(std::floor(b.y0 - margin)));
    int x1 = std::min(w - 1, static_cast<int>(std::ceil(b.x1 + margin)));
    int y1 = std::min(h - 1, static_cast<int>(std::ceil(b.y1 + margin)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) f(x, y, Vec2{x + 0.5f, y + 0.5f});
}

}  // namespace

void Canvas::fill(const Shape& s, const Paint& p, float soft) {
    forBox(s.box, soft + 1, w_, h_, [&](int x, int y, Vec2 at) {
        // Coverage is one half on the outline and reaches 1 and 0 half of `soft` to either side.
        // With soft 1, a centre 0.25 px outside gets 0.25. `soft` must be above zero.
        float cover = clamp01(0.5f - s.dist(at) / soft);
        if (cover <= 0) return;
        Rgba c = p(at);
        c.a *= cover;
        paintPixel(x, y, c);
    });
}

void Canvas::glow(const Shape& s, Rgba c, float radius) {
    forBox(s.box, radius * 3, w_, h_, [&](int x, int y, Vec2 at) {
        // Distances inside count as zero, which gives the full strength there; one radius outside,
        // the strength is exp(-0.5), about 0.61.
        float d = std::max(0.0f, s.dist(at));
        float cover = std::exp(-(d * d) / (2 * radius * radius));
        if (cover < 0.002f) return;
        paintPixel(x, y, withAlpha(c, c.a * cover));
    });
}

void Canvas::erase(const Shape& s, float soft) {
    forBox(s.box, soft + 1, w_, h_, [&](int x, int y, Vec2 at) {
        // All four channels are scaled together, because lowering alpha alone would leave the
        // premultiplied colour too bright.
        float keep = 1.0f - clamp01(0.5f - s.dist(at) / soft);
        float* q = &px_[index(x, y)];
        for (int i = 0; i < 4; ++i) q[i] *= keep;
    });
}

void Canvas::fillAll(const Paint& p) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) paintPixel(x, y, p(Vec2{x + 0.5f, y + 0.5f}));
}

void Canvas::composite(const Canvas& layer, float opacity, int dx, int dy) {
    for (int y = 0; y < layer.h_; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= h_) continue;
        for (int x = 0; x < layer.w_; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= w_) continue;
            const float* s = &layer.px_[layer.index(x, y)];
            float* d = &px_[index(tx, ty)];
            float k = 1.0f - s[3] * opacity;
            // The layer's colour already contains its alpha, so it is scaled by the opacity only.
            for (int i = 0; i < 4; ++i) d[i] = s[i] * opacity + d[i] * k;
        }
    }
}

void Canvas::blur(int radius) {
    if (radius <= 0) return;
    std::vector<float> tmp(px_.size());
    auto pass = [&](bool horizontal) {
        int len = horizontal ? w_ : h_, lines = horizontal ? h_ : w_;
        float norm = 1.0f / (2 * radius + 1);
        for (int line = 0; line < lines; ++line) {
            auto at = [&](int i) {
                // Positions past the ends repeat the edge pixel, so every window has the same
                // number of samples and the borders do not fade.
                i = std::min(len - 1, std::max(0, i));
                return horizontal ? index(i, line) : index(line, i);
            };
            for (int ch = 0; ch < 4; ++ch) {
                float sum = 0;
                // The sum is a sliding window of 2 * radius + 1 samples: it is built in full for
                // the first pixel, then each step adds the one entering and drops the one leaving.
                // The cost per pixel therefore does not grow with the radius.
                for (int i = -radius; i <= radius; ++i) sum += px_[at(i) + ch];
                for (int i = 0; i < len; ++i) {
                    tmp[at(i) + ch] = sum * norm;
                    sum += px_[at(i + radius + 1) + ch] - px_[at(i - radius) + ch];
                }
            }
        }
        // Each pass writes every element of tmp, so the old pixels it receives here can be reused
        // as scratch space.
        px_.swap(tmp);
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
}

Canvas Canvas::silhouette(Rgba c) const {
    Canvas out(w_, h_);
    for (size_t i = 0; i < px_.size(); i += 4) {
        float a = px_[i + 3] * c.a;
        out.px_[i] = c.r * a;
        out.px_[i + 1] = c.g * a;
        out.px_[i + 2] = c.b * a;
        out.px_[i + 3] = a;
    }
    return out;
}

namespace {
// For each of `to` pixels along a side of `from`, the source pixels it covers and how much of each: the
// weights of one row or column of an area average.
struct Span {
    int first = 0;
    std::vector<float> weights;
};
// The weights of each target pixel add up to 1, apart from rounding. From 5 to 2 pixels the step
// is 2.5: the first target takes pixels 0, 1, 2 at 0.4, 0.4, 0.2 and the second takes 2, 3, 4 at
// 0.2, 0.4, 0.4.
std::vector<Span> spans(int from, int to) {
    std::vector<Span> out(static_cast<size_t>(to));
    const float step = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        const float a = i * step, b = (i + 1) * step;
        Span& s = out[static_cast<size_t>(i)];
        s.first = static_cast<int>(a);
        for (int p = s.first; p < from && static_cast<float>(p) < b; ++p)
            s.weights.push_back((std::min(b, p + 1.0f) - std::max(a, static_cast<float>(p))) / step);
    }
    return out;
}
}  // namespace

Canvas Canvas::shrunk(int w, int h) const {
    // Premultiplied colour averages without dark fringes; across, then down.
    const std::vector<Span> across = spans(w_, w), down = spans(h_, h);
    // Holds the half-done picture: already the new width, still the old height.
    std::vector<float> rows(static_cast<size_t>(w) * h_ * 4, 0.0f);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w; ++x) {
            const Span& s = across[static_cast<size_t>(x)];
            float* q = &rows[(static_cast<size_t>(y) * w + x) * 4];
            for (size_t k = 0; k < s.weights.size(); ++k)
                for (int ch = 0; ch < 4; ++ch) q[ch] += px_[index(s.first + static_cast<int>(k), y) + ch] * s.weights[k];
        }
    Canvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Span& s = down[static_cast<size_t>(y)];
            float* q = &out.px_[out.index(x, y)];
            for (int ch = 0; ch < 4; ++ch) q[ch] = 0.0f;
            for (size_t k = 0; k < s.weights.size(); ++k)
                for (int ch = 0; ch < 4; ++ch)
                    q[ch] += rows[((static_cast<size_t>(s.first) + k) * w + x) * 4 + ch] * s.weights[k];
        }
    return out;
}

void Canvas::clearPixel(int x, int y) {
    float* q = &px_[index(x, y)];
    for (int i = 0; i < 4; ++i) q[i] = 0;
}

bool Canvas::save(const std::string& file) const {
    // Straight colour per pixel; fully transparent pixels take their neighbours' colour so that filtered
    // (stretched or scaled) sprites do not pick up a dark fringe at their edges.
    std::vector<float> rgb(static_cast<size_t>(w_) * h_ * 3, 0.0f);
    std::vector<char> known(static_cast<size_t>(w_) * h_, 0);
    for (int i = 0; i < w_ * h_; ++i) {
        float a = px_[i * 4 + 3];
        if (a <= 0.0f) continue;
        for (int ch = 0; ch < 3; ++ch) rgb[i * 3 + ch] = clamp01(px_[i * 4 + ch] / a);
        known[i] = 1;
    }
    // Each round spreads colour outward by one pixel, so four rounds fill a margin four pixels
    // wide. Alpha is not touched, so these pixels stay invisible.
    for (int round = 0; round < 4; ++round) {
        // New pixels are marked in a copy, so a round reads only colours known when it began and
        // the scan order cannot drag colour to one side.
        std::vector<char> next = known;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                int i = y * w_ + x;
                if (known[i]) continue;
                float sum[3] = {0, 0, 0};
                int n = 0;
                for (int oy = -1; oy <= 1; ++oy)
                    for (int ox = -1; ox <= 1; ++ox) {
                        int nx = x + ox, ny = y + oy;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_ || !known[ny * w_ + nx]) continue;
                        for (int ch = 0; ch < 3; ++ch) sum[ch] += rgb[(ny * w_ + nx) * 3 + ch];
                        ++n;
                    }
                if (n == 0) continue;
                for (int ch = 0; ch < 3; ++ch) rgb[i * 3 + ch] = sum[ch] / n;
                next[i] = 1;
            }
        known.swap(next);
    }

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        std::fprintf(stderr, "artgen: %s: cannot make a surface: %s\n", file.c_str(), SDL_GetError());
        return false;
    }
    auto* bytes = static_cast<unsigned char*>(s->pixels);
    for (int y = 0; y < h_; ++y) {
        // Rows are located by pitch, since a surface may pad its rows beyond four bytes per pixel.
        unsigned char* row = bytes + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < w_; ++x) {
            int i = y * w_ + x;
            for (int ch = 0; ch < 3; ++ch) row[x * 4 + ch] = static_cast<unsigned char>(std::lround(rgb[i * 3 + ch] * 255));
            row[x * 4 + 3] = static_cast<unsigned char>(std::lround(clamp01(px_[i * 4 + 3]) * 255));
        }
    }
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "artgen: %s: cannot write the PNG: %s\n", file.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

Vec2 textSize(const TextRun& t) {
    int w = 0, h = 0;
    if (!t.font || TTF_SizeUTF8(t.font, t.utf8.c_str(), &w, &h) != 0) return {0, 0};
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool drawText(Canvas& c, const TextRun& t, Vec2 pos, Rgba colour) {
    if (!t.font) return false;
    // Rendered in white because only the alpha is used; the wanted colour is applied per pixel
    // below.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(t.font, t.utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        std::fprintf(stderr, "artgen: cannot render the text \"%s\": %s\n", t.utf8.c_str(), TTF_GetError());
        return false;
    }
    // The conversion puts alpha in the fourth byte whatever format SDL_ttf returned, which the
    // loop relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!s) return false;
    Canvas layer(s->w, s->h);
    const auto* bytes = static_cast<const unsigned char*>(s->pixels);
    // The position is rounded to whole pixels, so the glyphs' own anti-aliasing is not resampled.
    int ox = static_cast<int>(std::lround(pos.x)), oy = static_cast<int>(std::lround(pos.y));
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            float a = bytes[static_cast<size_t>(y) * s->pitch + x * 4 + 3] / 255.0f;
            if (a > 0) layer.paintPixel(x, y, withAlpha(colour, colour.a * a));
        }
    SDL_FreeSurface(s);
    // Going through a layer lets composite() clip text that runs off the canvas, which
    // paintPixel() would not do.
    c.composite(layer, 1.0f, ox, oy);
    return true;
}

bool drawTextCentred(Canvas& c, const TextRun& t, float cx, float top, Rgba colour) {
    // With no font the size is zero and drawText() returns false, so the caller still learns of
    // the failure.
    Vec2 size = textSize(t);
    return drawText(c, t, {cx - size.x / 2, top}, colour);
}

}  // namespace artgen
