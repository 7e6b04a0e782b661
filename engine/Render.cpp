// Drawing one frame: the world through the main camera, then the canvases from the bottom one up, all cut to
// the 9:16 view; drawn only when it differs from the frame on screen.
#include <algorithm>
#include <cmath>

#include "engine/FrameAreas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Pointer.h"
#include "engine/Sprite.h"
#include "engine/UI.h"

namespace engine {

namespace {

void drawSprite(DrawList& list, const Camera& cam, const SpriteRenderer& s) {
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
    list.quad(s.sprite, q, s.color);
}

// A control whose button cannot be pressed is drawn faded.
float fadeFor(const PlacedWidget& w) { return w.buttonLocked ? 0.5f : 1.0f; }

// The notice sits on a dark strip along the bottom of the view, in 24-pixel text.
void drawNotice(DrawList& list, const View& view, std::shared_ptr<Font> font, const std::string& text) {
    const float scale = view.canvasScale;
    const Rect vp = view.viewport;
    Quad strip;
    strip.dst = {vp.x, vp.y + vp.h - 56 * scale, vp.w, 56 * scale};
    list.quad(nullptr, strip, {0, 0, 0, 0.7f});
    const Rect box{strip.dst.x + 16 * scale, strip.dst.y, strip.dst.w - 32 * scale, strip.dst.h};
    list.text(std::move(font), text, 24 * scale, box, TextAlign::MiddleCenter, {1, 1, 1, 1});
}

// The frame as it stands: everything is cut to the 9:16 view, so the bars around it show only the camera's
// background (a level button of the next page waits there, unseen).
DrawList frameOf(Engine& e) {
    DrawList list;
    const Rect view = e.view().viewport;
    list.clip(view);
    if (const Camera* cam = e.mainCamera()) {
        list.clear = cam->background;
        std::vector<const SpriteRenderer*> sprites;
        for (Component* c : e.activeComponents())
            if (auto* s = c->as<SpriteRenderer>(); s && s->enabled()) sprites.push_back(s);
        std::stable_sort(sprites.begin(), sprites.end(), [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
        for (const auto* s : sprites) drawSprite(list, *cam, *s);
    }
    for (Canvas* canvas : canvasesInOrder(e)) {
        const Canvas* mapped = canvas;
        CanvasMapping mapping = mappingOf(canvas, e);
        for (const PlacedWidget& placed : widgetsInOrder(*canvas)) {
            if (placed.canvas != mapped) {
                mapped = placed.canvas;
                mapping = mappingOf(mapped, e);
            }
            if (auto* img = placed.widget->as<Image>()) {
                Color c = img->color;
                c.a *= fadeFor(placed);
                if (c.a <= 0) continue;
                const Rect rect = img->screenRect(mapping);
                Quad q;
                q.dst = rect;
                q.pivot = {rect.w / 2, rect.h / 2};
                q.angle = -img->gameObject().rotation();
                q.border = img->border;
                q.borderScale = mapping.scale;
                // Cut to the view, a picture wholly outside it draws nothing (the level select's other pages); a
                // few pixels to spare for the smoothed edges of turned ones and the rounding of its place.
                const Rect b = q.turnedBounds();
                if (b.w > 0 && b.h > 0 && !overlaps({b.x - 3, b.y - 3, b.w + 6, b.h + 6}, view)) continue;
                list.quad(img->sprite, q, c);
            } else if (auto* text = placed.widget->as<Text>()) {
                if (text->text.empty()) continue;
                Color c = text->color;
                c.a *= fadeFor(placed);
                const float px = text->fontSize * mapping.scale * std::fabs(text->gameObject().lossyScale().y);
                // Lines may run past their box by a line or so: only one well outside the view is left out.
                const Rect box = text->screenRect(mapping);
                if (box.w > 0 && px > 0 && !overlaps({box.x - box.w - px, box.y - box.h - px, 3 * box.w + 2 * px, 3 * box.h + 2 * px}, view))
                    continue;
                list.text(text->font ? text->font : e.defaultFont(), text->text, px, text->screenRect(mapping), text->alignment, c);
            }
        }
    }
    if (std::string notice = e.notice(); !notice.empty()) drawNotice(list, e.view(), e.defaultFont(), std::move(notice));
    return list;
}

// The frame with each quad where the renderer will draw it.
DrawList settledFrameOf(Engine& e, const RenderBackend& renderer) {
    DrawList frame = frameOf(e);
    for (DrawCommand& c : frame.commands)
        if (c.kind == DrawCommand::Kind::Quad) renderer.settle(c.texture.get(), c.quad, c.color);
    return frame;
}

// The frame as it will stand on screen; where each command reaches is measured only for a renderer that
// keeps its frame, the one kind that repaints in parts.
std::unique_ptr<ShownFrame> shownOf(DrawList frame, RenderBackend& renderer) {
    std::vector<Rect> reach = renderer.keepsFrame() ? reachOf(frame, renderer) : std::vector<Rect>{};
    return std::make_unique<ShownFrame>(ShownFrame{std::move(frame), std::move(reach)});
}

}  // namespace

bool Engine::render(bool force) {
    if (!renderer_) return false;
    DrawList frame = settledFrameOf(*this, *renderer_);
    if (!force && shown_ && frame == shown_->list) return false;
    std::unique_ptr<ShownFrame> next = shownOf(std::move(frame), *renderer_);
    // A renderer that keeps the last frame repaints only where this one differs from it.
    std::optional<std::vector<Rect>> areas;
    if (!force && shown_ && renderer_->keepsFrame())
        areas = changedAreas(shown_->list, shown_->reach, next->list, next->reach, view().viewport,
                             coverOf(next->list, *renderer_));
    // The renderer's kept copy holds the picture of the first keptUnder_ commands while the frames keep them.
    const std::size_t same = shown_ ? next->list.samePrefix(shown_->list) : 0;
    if (same < keptUnder_) keptUnder_ = 0;
    if (areas && areas->empty()) {
        // Every change is hidden or out of view: the screen shows the new frame already.
        shown_ = std::move(next);
        return true;
    }
    const std::size_t count = next->list.commands.size();
    if (areas) {
        for (const Rect& area : *areas) {
            renderer_->beginArea(next->list.clear, area);
            next->list.replay(*renderer_, next->reach, area);
        }
    } else if (keptUnder_ > 0 && renderer_->beginFromKept()) {
        // What has stayed since the copy was kept joins it (a fade that starts as its screen opens keeps all of
        // the screen from its second frame on, not just what it shared with the screen before).
        const std::size_t under = same < count ? same : keptUnder_;
        next->list.replay(*renderer_, keptUnder_, under);
        if (under > keptUnder_) keptUnder_ = renderer_->keepUnder() ? under : 0;
        next->list.replay(*renderer_, under, count);
    } else {
        // Drawn whole though most of it stayed (a fade's mask over all of it): what stayed is kept for the next.
        renderer_->beginFrame(next->list.clear);
        const std::size_t under = renderer_->keepsFrame() && same > 1 && same < count ? same : 0;
        next->list.replay(*renderer_, 0, under);
        keptUnder_ = under > 0 && renderer_->keepUnder() ? under : 0;
        next->list.replay(*renderer_, under, count);
    }
    renderer_->endFrame();
    shown_ = std::move(next);
    return true;
}

bool Engine::screenshot(const std::string& file) {
    if (!renderer_) {
        log::write("shot: cannot write " + file + ": nothing is drawn without a renderer");
        return false;
    }
    shown_ = shownOf(settledFrameOf(*this, *renderer_), *renderer_);
    renderer_->beginFrame(shown_->list.clear);
    shown_->list.replay(*renderer_);
    const bool ok = renderer_->savePng(file);
    renderer_->endFrame();
    return ok;
}

}  // namespace engine
