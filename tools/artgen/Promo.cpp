// The game's name in pictures: the title and the house ads that show Linklight itself, in each language.
#include <algorithm>
#include <cmath>

#include "Art.h"

namespace artgen {

namespace {

void litLink(Canvas& c, Vec2 a, Vec2 b, float radius) {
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
        c.glow(ring(p, r * 1.35f, r * 0.18f), withAlpha(palette::current, 0.5f), r * 0.25f);
        c.fill(circle(p, r), radial(p, r * 0.5f, mix(palette::current, grey(1), 0.35f), r, palette::current));
        break;
    }
}

// A pill-shaped call to action in the lit colour, with its darker lip.
void playButton(Canvas& c, Fonts& f, float x, float y, float w, float h, const std::string& label) {
    Rgba lip = mix(palette::lit, rgb(0, 0, 0), 0.35f);
    c.glow(roundRect(x, y, w, h, h / 2), withAlpha(palette::lit, 0.35f), h * 0.12f);
    c.fill(roundRect(x, y, w, h, h / 2), lip);
    c.fill(roundRect(x, y, w, h - h * 0.08f, h / 2), mix(palette::lit, grey(1), 0.08f));
    TTF_Font* font = f.bold(f.fit(true, label, static_cast<int>(h * 0.48f), w * 0.8f));
    Vec2 size = textSize({font, label});
    drawText(c, {font, label}, {x + (w - size.x) / 2, y + (h * 0.92f - size.y) / 2}, grey(1));
}

// The word with its two i dots turned into nodes: one lit, one current, as on the board.
void drawName(Canvas& c, TTF_Font* font, Vec2 pos) {
    const std::string word = "Linklight";
    if (!font) return;  // the font's failure is already logged and fails the run
    Canvas layer(c.width(), c.height());
    drawText(layer, {font, word}, pos, palette::text);

    int xMin = 0, xMax = 0, yMin = 0, yMax = 0, advance = 0;
    TTF_GlyphMetrics32(font, 'x', &xMin, &xMax, &yMin, &yMax, &advance);
    const float xHeight = static_cast<float>(yMax);
    const float baseline = pos.y + TTF_FontAscent(font);

    std::vector<Vec2> dots;
    std::vector<float> sizes;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != 'i') continue;
        TTF_GlyphMetrics32(font, 'i', &xMin, &xMax, &yMin, &yMax, &advance);
        float origin = pos.x + textSize({font, word.substr(0, i + 1)}).x - advance;
        int x0 = static_cast<int>(origin + xMin) - 2, x1 = static_cast<int>(origin + xMax) + 2;
        int y0 = static_cast<int>(baseline - yMax) - 2, y1 = static_cast<int>(baseline - xHeight) - 3;
        float bx0 = 1e9f, by0 = 1e9f, bx1 = -1e9f, by1 = -1e9f;
        for (int y = std::max(0, y0); y <= std::min(c.height() - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(c.width() - 1, x1); ++x) {
                if (layer.alphaAt(x, y) <= 0.0f) continue;
                bx0 = std::min(bx0, float(x));
                by0 = std::min(by0, float(y));
                bx1 = std::max(bx1, float(x + 1));
                by1 = std::max(by1, float(y + 1));
                layer.clearPixel(x, y);
            }
        if (bx1 < bx0) continue;
        dots.push_back({(bx0 + bx1) / 2, (by0 + by1) / 2});
        sizes.push_back(std::max(bx1 - bx0, by1 - by0) * 0.62f);
    }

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

    const float markSize = wordSize.y * 0.9f, gap = markSize * 0.12f;
    const float left = (1200 - (markSize + gap + wordSize.x)) / 2;
    const float top = (400 - (wordSize.y + 8 + tagSize.y)) / 2;

    drawMark(c, {left + markSize / 2, top + wordSize.y * 0.52f}, markSize);
    drawName(c, font, {left + markSize + gap, top});
    drawTextCentred(c, {tagFont, tagline}, 600, top + wordSize.y + 8, rgb(158, 208, 234));
    return c;
}

// The words on the titles and house ads, in each of the game's languages.
struct PromoTexts {
    const char* lang;
    const char* tagline;       // under the title
    const char* bannerLine;    // the banner's second line
    const char* bannerButton;  // the banner's button, in capitals
    const char* pitch;         // the interstitial's line under the name
    const char* challenge;     // the interstitial's line under the board
    const char* button;        // the interstitial's button
};

const PromoTexts promoTexts[] = {
    {"en", "One-stroke puzzle", "260 one-stroke puzzles. Free!", "PLAY", "Light every link in one stroke",
     "260 levels. Can you get three stars?", "Play now"},
    {"es", "Puzle de un solo trazo", "260 puzles de un solo trazo. ¡Gratis!", "JUGAR",
     "Ilumina todas las líneas de un solo trazo", "260 niveles. ¿Consigues las tres estrellas?", "Jugar ahora"},
    {"fr", "Casse-tête en un seul trait", "260 casse-tête en un seul trait. Gratuit\u00a0!", "JOUER",
     "Allumez toutes les lignes d’un seul trait", "260 niveaux. Saurez-vous décrocher les trois étoiles\u00a0?",
     "Jouer maintenant"},
    {"de", "Rätsel in einem Zug", "260 Rätsel in einem Zug. Kostenlos!", "SPIELEN",
     "Bring alle Linien in einem Zug zum Leuchten", "260 Levels. Schaffst du alle drei Sterne?", "Jetzt spielen"},
    {"pt", "Quebra-cabeça de um só traço", "260 quebra-cabeças de um só traço. Grátis!", "JOGAR",
     "Acenda todas as linhas com um só traço", "260 níveis. Você consegue as três estrelas?", "Jogar agora"},
    {"it", "Rompicapo in un solo tratto", "260 rompicapi in un solo tratto. Gratis!", "GIOCA",
     "Illumina tutte le linee con un solo tratto", "260 livelli. Riesci a conquistare tre stelle?", "Gioca ora"},
};

Canvas adBanner(Fonts& f, const PromoTexts& t) {
    Canvas c(640, 100);
    Shape plate = roundRect(0, 0, 640, 100, 12);
    c.fill(plate, vertical(0, rgb(26, 42, 68), 100, rgb(14, 24, 42)));
    c.fill(plate - grow(plate, -2), withAlpha(palette::lit, 0.6f));
    drawMark(c, {56, 52}, 70);
    drawText(c, {f.bold(40), "Linklight"}, {104, 10}, palette::text);
    drawText(c, {f.regular(f.fit(false, t.bannerLine, 21, 350)), t.bannerLine}, {106, 60}, palette::muted);
    playButton(c, f, 470, 24, 150, 52, t.bannerButton);
    return c;
}

Canvas adInterstitial(Fonts& f, const PromoTexts& t) {
    Canvas c(720, 1280);
    c.fillAll(vertical(0, palette::navyTop, 1280, palette::navyBottom));
    c.fillAll(radial({360, 260}, 0, withAlpha(palette::lit, 0.16f), 700, withAlpha(palette::lit, 0.0f)));

    drawMark(c, {360, 140}, 150);
    drawName(c, f.bold(112), {360 - textSize({f.bold(112), "Linklight"}).x / 2, 246});
    drawTextCentred(c, {f.regular(f.fit(false, t.pitch, 40, 660)), t.pitch}, 360, 404, palette::text);

    // A board in play: the house drawn without lifting the finger, five links lit, the band reaching on.
    Shape plate = roundRect(80, 480, 560, 520, 44);
    c.fill(moved(plate, {0, 6}), rgb(0, 0, 0, 0.35f), 8);
    c.fill(plate, vertical(480, rgb(31, 47, 72), 1000, rgb(24, 38, 59)));
    c.fill(plate - grow(plate, -3), grey(1, 0.10f));
    const Vec2 bl{190, 910}, br{530, 910}, tl{190, 700}, tr{530, 700}, roof{360, 570};
    openLink(c, tr, roof, 8);
    openLink(c, roof, tl, 8);
    openLink(c, tl, br, 8);
    for (auto [a, b] : {std::pair{bl, tl}, {tl, tr}, {tr, bl}, {bl, br}, {br, tr}}) litLink(c, a, b, 9);
    const Vec2 finger{430, 650};
    c.fill(capsule(tr, finger, 6), grey(1, 0.85f), 2.5f);
    for (Vec2 p : {bl, tl, br}) nodeAt(c, p, 30, NodeState::visited);
    nodeAt(c, roof, 30, NodeState::open);
    nodeAt(c, tr, 30, NodeState::current);
    c.composite(handPicture(), 1.0f, static_cast<int>(finger.x) - 52, static_cast<int>(finger.y) - 8);

    drawTextCentred(c, {f.regular(f.fit(false, t.challenge, 34, 660)), t.challenge}, 360, 1040, palette::muted);
    // One button width for every language, wide enough for the longest label at the full size, so that no
    // language's label ("Jouer maintenant") is drawn smaller than the others.
    float widest = 0;
    for (const PromoTexts& other : promoTexts) widest = std::max(widest, textSize({f.bold(48), other.button}).x);
    const float w = std::max(380.0f, widest / 0.8f + 8);
    playButton(c, f, 360 - w / 2, 1110, w, 100, t.button);
    return c;
}

}  // namespace

void drawMark(Canvas& c, Vec2 centre, float size) {
    Vec2 a = centre + Vec2{-0.40f, 0.30f} * size;
    Vec2 b = centre + Vec2{0.0f, -0.34f} * size;
    Vec2 d = centre + Vec2{0.40f, 0.30f} * size;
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
        out.push_back({"title_" + lang, [&t](Fonts& f) { return title(f, t.tagline); }});
        out.push_back({"ad_banner_" + lang, [&t](Fonts& f) { return adBanner(f, t); }});
        out.push_back({"ad_interstitial_" + lang, [&t](Fonts& f) { return adInterstitial(f, t); }});
    }
    return out;
}

}  // namespace artgen
