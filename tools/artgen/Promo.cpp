// The game's name in pictures: the title, in each language.
#include <algorithm>
#include <cmath>

#include "Art.h"

namespace artgen {

namespace {

void litLink(Canvas& c, Vec2 a, Vec2 b, float radius) {
    // The glow goes down first so that the crisp stroke covers its middle.
    c.glow(capsule(a, b, radius), withAlpha(palette::lit, 0.45f), radius * 1.2f);
    c.fill(capsule(a, b, radius), palette::lit);
}

void openLink(Canvas& c, Vec2 a, Vec2 b, float radius) { c.fill(capsule(a, b, radius), grey(1, 0.28f)); }

enum class NodeState { open, visited, current };

void nodeAt(Canvas& c, Vec2 p, float r, NodeState state) {
    switch (state) {
    case NodeState::open:
        c.fill(circle(p, r), radial(p, r * 0.6f, grey(0.96f), r, grey(0.74f)));
        break;
    case NodeState::visited:
        c.fill(circle(p, r), radial(p, r * 0.5f, mix(palette::lit, grey(1), 0.3f), r, palette::lit));
        break;
    case NodeState::current:
        // Only the current node reaches beyond its radius: with r at 20 the glowing ring has a
        // radius of 27, so the caller must leave room around it.
        c.glow(ring(p, r * 1.35f, r * 0.18f), withAlpha(palette::current, 0.5f), r * 0.25f);
        c.fill(circle(p, r), radial(p, r * 0.5f, mix(palette::current, grey(1), 0.35f), r, palette::current));
        break;
    }
}

// The word with its two i dots turned into nodes: one lit, one current, as on the board.
void drawName(Canvas& c, TTF_Font* font, Vec2 pos) {
    const std::string word = "Linklight";
    if (!font) return;  // the font's failure is already logged and fails the run
    // The word gets a layer of its own, so the search for the dots below meets its pixels alone
    // and not the mark already on the canvas.
    Canvas layer(c.width(), c.height());
    drawText(layer, {font, word}, pos, palette::text);

    int xMin = 0, xMax = 0, yMin = 0, yMax = 0, advance = 0;
    TTF_GlyphMetrics32(font, 'x', &xMin, &xMax, &yMin, &yMax, &advance);
    const float xHeight = static_cast<float>(yMax);
    // Glyph metrics count upwards from the baseline while canvas rows count downwards, hence the
    // subtractions from it below.
    const float baseline = pos.y + TTF_FontAscent(font);

    std::vector<Vec2> dots;
    std::vector<float> sizes;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != 'i') continue;
        TTF_GlyphMetrics32(font, 'i', &xMin, &xMax, &yMin, &yMax, &advance);
        // The width of the text up to and including this i, less the i's own advance, is where the
        // glyph starts.
        float origin = pos.x + textSize({font, word.substr(0, i + 1)}).x - advance;
        int x0 = static_cast<int>(origin + xMin) - 2, x1 = static_cast<int>(origin + xMax) + 2;
        // The search runs from just above the glyph's top to 3 pixels above the x-height, so it
        // takes the dot and stops short of the stem.
        int y0 = static_cast<int>(baseline - yMax) - 2, y1 = static_cast<int>(baseline - xHeight) - 3;
        // The box starts inside out and stays so when no pixel is found, which the test after the
        // loops relies on.
        float bx0 = 1e9f, by0 = 1e9f, bx1 = -1e9f, by1 = -1e9f;
        for (int y = std::max(0, y0); y <= std::min(c.height() - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(c.width() - 1, x1); ++x) {
                if (layer.alphaAt(x, y) <= 0.0f) continue;
                bx0 = std::min(bx0, float(x));
                by0 = std::min(by0, float(y));
                // The far edges are one past the pixel: a lone pixel at 10 spans 10 to 11 and is
                // centred on 10.5.
                bx1 = std::max(bx1, float(x + 1));
                by1 = std::max(by1, float(y + 1));
                layer.clearPixel(x, y);
            }
        if (bx1 < bx0) continue;
        dots.push_back({(bx0 + bx1) / 2, (by0 + by1) / 2});
        // A radius of 0.62 of the dot's larger side makes the node a little bigger than the dot:
        // 20 pixels across becomes 24.8.
        sizes.push_back(std::max(bx1 - bx0, by1 - by0) * 0.62f);
    }

    // Both silhouettes are taken after the dots are cleared, or the old dots would show as shadow
    // and halo around the nodes.
    Canvas under = layer.silhouette(rgb(0, 0, 0));
    under.blur(5);
    c.composite(under, 0.55f, 0, 6);
    Canvas halo = layer.silhouette(palette::lit);
    halo.blur(12);
    c.composite(halo, 0.45f);
    c.composite(layer);
    for (size_t i = 0; i < dots.size(); ++i)
        nodeAt(c, dots[i], sizes[i], i + 1 == dots.size() ? NodeState::current : NodeState::visited);
}

Canvas title(Fonts& f, const std::string& tagline) {
    Canvas c(1200, 400);
    const std::string word = "Linklight";
    TTF_Font* font = f.bold(f.fit(true, word, 210, 830));
    Vec2 wordSize = textSize({font, word});
    TTF_Font* tagFont = f.regular(f.fit(false, tagline, 62, 1080));
    Vec2 tagSize = textSize({tagFont, tagline});

    // For a word 830 by 200 the mark is 180 and the gap 21.6, so the group is 1031.6 wide and
    // starts at 84.2.
    const float markSize = wordSize.y * 0.9f, gap = markSize * 0.12f;
    const float left = (1200 - (markSize + gap + wordSize.x)) / 2;
    const float top = (400 - (wordSize.y + 8 + tagSize.y)) / 2;

    drawMark(c, {left + markSize / 2, top + wordSize.y * 0.52f}, markSize);
    drawName(c, font, {left + markSize + gap, top});
    drawTextCentred(c, {tagFont, tagline}, 600, top + wordSize.y + 8, rgb(158, 208, 234));
    return c;
}

// The title's tagline in each of the game's languages.
struct PromoTexts {
    const char* lang;
    const char* tagline;
};

const PromoTexts promoTexts[] = {
    {"en", "One-stroke puzzle"},          {"es", "Puzle de un solo trazo"},     {"fr", "Casse-tête en un seul trait"},
    {"de", "Rätsel in einem Zug"},        {"pt", "Quebra-cabeça de um só traço"}, {"it", "Rompicapo in un solo tratto"},
};

}  // namespace

void drawMark(Canvas& c, Vec2 centre, float size) {
    Vec2 a = centre + Vec2{-0.40f, 0.30f} * size;
    Vec2 b = centre + Vec2{0.0f, -0.34f} * size;
    Vec2 d = centre + Vec2{0.40f, 0.30f} * size;
    // Links come before nodes so that the discs cover their ends.
    openLink(c, d, a, size * 0.04f);
    litLink(c, a, b, size * 0.05f);
    litLink(c, b, d, size * 0.05f);
    nodeAt(c, a, size * 0.12f, NodeState::visited);
    nodeAt(c, b, size * 0.12f, NodeState::visited);
    nodeAt(c, d, size * 0.12f, NodeState::current);
}

std::vector<Sprite> promoSprites() {
    std::vector<Sprite> out;
    for (const PromoTexts& t : promoTexts) {
        const std::string lang = t.lang;
        // Drawing waits until the sprite is asked for, after this function has returned; the
        // captured entry must therefore live in the namespace-level table, not in a local copy.
        out.push_back({"title_" + lang, [&t](Fonts& f) { return title(f, t.tagline); }});
    }
    return out;
}

}  // namespace artgen
