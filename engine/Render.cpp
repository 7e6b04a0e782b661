// Drawing one frame: the world through the main camera, black bars around the 9:16 view, then the
// canvases from the bottom one up.
#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Pointer.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

namespace engine {

namespace {

void drawSprite(RenderBackend& r, const Camera& cam, const SpriteRenderer& s) {
    const GameObject& o = s.gameObject();
    const Vec3 scale = o.lossyScale();
    const float ppu = cam.pixelsPerUnit();
    const float w = s.size.x * std::fabs(scale.x) * ppu, h = s.size.y * std::fabs(scale.y) * ppu;
    if (w <= 0 || h <= 0 || s.color.a <= 0) return;
    const Vec2 at = cam.worldToScreen(o.position());
    Quad q;
    q.pivot = {s.pivot.x * w, (1 - s.pivot.y) * h};
    q.dst = {at.x - q.pivot.x, at.y - q.pivot.y, w, h};
    q.angle = -o.rotation();
    q.border = s.border;
    q.borderScale = ppu / 100.0f;
    r.drawQuad(s.sprite.get(), q, s.color);
}

// A control whose button cannot be pressed is drawn faded.
float fadeFor(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (const Button* b = p->getComponent<Button>(); b && !b->interactable) return 0.5f;
    return 1.0f;
}

// The notice sits on a dark strip along the bottom of the view, in 24-pixel text.
void drawNotice(RenderBackend& r, const View& view, const Font* font, const std::string& text) {
    const float scale = view.canvasScale;
    const Rect vp = view.viewport;
    Quad strip;
    strip.dst = {vp.x, vp.y + vp.h - 56 * scale, vp.w, 56 * scale};
    r.drawQuad(nullptr, strip, {0, 0, 0, 0.7f});
    const Rect box{strip.dst.x + 16 * scale, strip.dst.y, strip.dst.w - 32 * scale, strip.dst.h};
    r.drawText(font, text, 24 * scale, box, TextAlign::MiddleCenter, {1, 1, 1, 1});
}

}  // namespace

void Engine::render() {
    if (!renderer_) return;
    RenderBackend& r = *renderer_;
    r.beginFrame({0, 0, 0, 1});
    const Rect vp = view_.viewport;
    if (const Camera* cam = mainCamera()) {
        Quad bg;
        bg.dst = vp;
        r.drawQuad(nullptr, bg, cam->background);
        std::vector<const SpriteRenderer*> sprites;
        forEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            for (const auto& c : o.components())
                if (auto* s = dynamic_cast<SpriteRenderer*>(c.get()); s && s->enabled()) sprites.push_back(s);
        });
        std::stable_sort(sprites.begin(), sprites.end(), [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
        for (const auto* s : sprites) drawSprite(r, *cam, *s);
        // The world may reach past the view; the bars keep the picture 9:16.
        const float W = static_cast<float>(view_.screenWidth), H = static_cast<float>(view_.screenHeight);
        const Color black{0, 0, 0, 1};
        for (Rect bar : {Rect{0, 0, vp.x, H}, Rect{vp.x + vp.w, 0, W - vp.x - vp.w, H}, Rect{0, 0, W, vp.y},
                         Rect{0, vp.y + vp.h, W, H - vp.y - vp.h}})
            if (bar.w > 0 && bar.h > 0) {
                Quad q;
                q.dst = bar;
                r.drawQuad(nullptr, q, black);
            }
    }
    for (Canvas* canvas : canvasesInOrder(*this)) {
        for (Widget* w : widgetsInOrder(*canvas)) {
            const Rect rect = w->screenRect();
            if (auto* img = dynamic_cast<Image*>(w)) {
                Color c = img->color;
                c.a *= fadeFor(img->gameObject());
                if (c.a <= 0) continue;
                Quad q;
                q.dst = rect;
                q.pivot = {rect.w / 2, rect.h / 2};
                q.angle = -img->gameObject().rotation();
                q.border = img->border;
                q.borderScale = img->screenScale();
                r.drawQuad(img->sprite.get(), q, c);
            } else if (auto* text = dynamic_cast<Text*>(w)) {
                if (text->text.empty()) continue;
                Color c = text->color;
                c.a *= fadeFor(text->gameObject());
                const auto font = text->font ? text->font : defaultFont();
                const float px = text->fontSize * text->screenScale() * std::fabs(text->gameObject().lossyScale().y);
                r.drawText(font.get(), text->text, px, rect, text->alignment, c);
            }
        }
    }
    if (!notice_.empty()) drawNotice(r, view_, defaultFont().get(), notice_);
    r.endFrame();
}

}  // namespace engine
