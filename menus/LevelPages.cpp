/*
 * Builds a pack's level pages and turns between them. start loads the progress, lets initView
 * clone dots, page containers and level buttons, and only then collects the containers into
 * groups. A drag shifts the page containers themselves through move; on release swipePage compares
 * the current page's place with the view's width and picks a neighbour or the same page. Every
 * page change ends in slide, which moves mainContainer and holds canmove false until dotclicked
 * runs on completion. isMoving keeps the end of a drag from counting as a level press. A chosen
 * level is left in GameData before the play scene fades in.
 */
#include "menus/LevelPages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/Bind.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameData.h"
#include "game/Keys.h"
#include "game/SceneNames.h"
#include "game/Settings.h"
#include "menus/SwipeSpace.h"
#include "services/GameManager.h"
#include "services/Localization.h"
#include "ui/Theme.h"

namespace {

constexpr float kSlideSeconds = 0.3f;

// The number a text starts with, or none.
std::optional<int> leadingNumber(std::string_view text) {
    int n = 0;
    // Text after the digits is ignored, so "12a" gives 12; an empty text, a leading space or a
    // number too large for int gives none. A minus sign is accepted, which is why clickDot also
    // checks for negatives.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return n;
}

engine::Text* firstLabel(engine::GameObject* o) { return o ? o->getComponentInChildren<engine::Text>() : nullptr; }

// The dots stand closer than a finger is wide (the pages' dots share the view's width), so the press areas
// of the first and the last row reach a finger's height away from the other rows: up and down, where no dot
// is. A finger landing over or under its dot then still takes it.
void reachPastTheRows(engine::GameObject& dot, int k, int count) {
    const engine::GameObject* row = dot.parent();
    const auto* grid = row ? row->getComponent<engine::GridLayout>() : nullptr;
    engine::GameObject* hit = dot.child("hit");
    auto* area = hit ? hit->getComponent<engine::Image>() : nullptr;
    if (!grid || grid->columns < 1 || !area || area->size.y >= ui::Theme::fingerWidth) return;
    // The row count rounds up: 25 dots in 10 columns make (25 + 9) / 10 = 3 rows, and dot 24
    // stands in row 2, the last.
    const int at = k / grid->columns, rows = (count + grid->columns - 1) / grid->columns;
    const float reach = ui::Theme::fingerWidth - area->size.y;
    // A single row has no neighbours, so its areas grow both ways and stay centred on their dots.
    if (rows == 1) {
        area->size.y += reach;
    } else if (at == 0 || at == rows - 1) {
        area->size.y += reach;
        // Moving the area by half its growth keeps the inner edge where it was: an area 40 taller
        // moves by 20, up in the first row and down in the last. Rows between them keep their
        // size.
        hit->setLocalPosition({0, at == 0 ? reach / 2 : -reach / 2, 0});
    }
}

}  // namespace

void LevelPages::start() {
    GameManager::getInstance().init();
    GameData& data = GameData::getInstance();
    data.resetData();
    // The campaign's progress is what init has just loaded; another pack's comes from its own keys.
    if (&pack() == &packs::campaign)
        progress_ = {data.levelPassed, data.bestScore, data.lvStar};
    else
        progress_ = readProgress(engine().prefs(), pack());
    if (Localization* loc = Localization::Instance()) loc->useSystemLanguage();
    mainContainer = engine::Ref<engine::GameObject>(engine().find("mainContainer"));
    initView();
    // Filled after initView because the page copies do not exist before it. swipePage looks a page
    // up here by its number, so the order of the children has to be the page order.
    groups.clear();
    if (engine::GameObject* c = engine().find("mainContainer"))
        for (const auto& child : c->children()) groups.emplace_back(child.get());
    afterStart();
}

void LevelPages::initView() {
    const engine::Image* bg = nullptr;
    if (engine::GameObject* b = gameObject().child("bg")) bg = b->getComponent<engine::Image>();
    if (!bg) engine::log::write("level select: no \"bg\" image under \"" + gameObject().name() + "\"; pages are a canvas wide");
    const float pageWidth = bg ? bg->size.x : engine::kCanvasWidth;
    // perpage is a divisor here and in buildButton, so zero must not get past this point.
    if (perpage < 1) {
        engine::log::write("level select: perpage " + std::to_string(perpage) + " is not a count; one level a page");
        perpage = 1;
    }
    const int total = pack().total;
    // The index of the last page, not a count: 25 levels at 10 a page give 24 / 10 = 2, so pages 0
    // to 2. Taking one off first keeps 20 levels at pages 0 and 1, without an empty third.
    pages = (total - 1) / perpage;

    pageDots.clear();
    if (engine::GameObject* d = dot.get()) {
        for (int k = 0; k <= pages; ++k) {
            engine::GameObject& copy = engine().clone(*d, d->parent());
            copy.setActive(true);
            copy.setName("dot_" + std::to_string(k));
            reachPastTheRows(copy, k, pages + 1);
            pageDots.emplace_back(&copy);
        }
    } else {
        engine::log::write("level select: no dot template; the pages have no dots");
    }
    setpageDot();
    fadeOut(motionSeconds(engine().prefs(), engine::ScreenFade::kSeconds));

    gContainer.clear();
    engine::GameObject* first = levelButton ? levelButton->parent() : nullptr;
    if (!first) {
        engine::log::write("level select: no level button template inside a page container; no levels shown");
        return;
    }
    gContainer.emplace_back(first);
    prepareBuild(*first);
    // The copies are made before any level button is built; otherwise each would also carry the
    // first page's buttons. The loop makes as many containers as there are dots, so a page number
    // fits both lists.
    for (int n = 1; n * perpage < total; ++n) gContainer.emplace_back(&copyPage(*first, n, pageWidth));

    for (int i = 0; i < total; ++i) buildButton(i);
    // Place the buttons now rather than at the layouts' first frame step, so the first frame is right.
    for (const auto& c : gContainer)
        if (auto* grid = c->getComponent<engine::GridLayout>()) grid->arrange();
    fillLabels();
}

LevelPages::LevelMark LevelPages::markOf(int i) const {
    const std::vector<int>& stars = progress_.stars;
    LevelMark mark;
    // A star list shorter than the pack is allowed: levels beyond its end read as 0 stars.
    mark.stars = static_cast<size_t>(i) < stars.size() ? stars[static_cast<size_t>(i)] : 0;
    // Only a win moves the furthest unlocked level past a level; a win in the last second stores no score.
    mark.won = i < progress_.levelPassed || engine().prefs().hasKey(packKey(pack(), keys::levelScore(i)));
    // levelPassed is the index of the furthest unlocked level, so at 3 the levels 0 to 3 are open
    // while only 0 to 2 count as won by it. Level 0 is open whatever the store says.
    mark.open = i == 0 || i <= progress_.levelPassed;
    return mark;
}

void LevelPages::buildButton(int i) {
    // Integer division picks the page: at 10 a page, level index 23 goes into container 2.
    engine::GameObject& container = *gContainer[static_cast<size_t>(i / perpage)];
    engine::GameObject& button = engine().clone(*levelButton, &container);
    button.setLocalPosition({});
    button.setLocalRotation(0);
    button.setActive(true);
    scaleButton(button, container);
    engine::Text* label = firstLabel(&button);
    if (!label) {
        engine::log::write("level select: the level button template has no number label");
        return;
    }
    label->text = std::to_string(i + 1);
    // The stars, their places, the check mark and the lock are looked up beside the label, so the
    // template must keep them all under the label's parent.
    engine::GameObject* holder = label->gameObject().parent();
    const LevelMark mark = markOf(i);
    for (int s = 1; s <= 3; ++s) {
        if (!mark.starPlaces)
            if (engine::GameObject* place = holder->child("place" + std::to_string(s))) place->setActive(false);
        if (s <= mark.stars)
            if (engine::GameObject* star = holder->child("star" + std::to_string(s)))
                if (auto* img = star->getComponent<engine::Image>()) img->setEnabled(true);
    }
    // A level won without a star shows a check mark, so it does not look like one never won.
    if (engine::GameObject* solved = holder->child("solved"); solved && mark.won && mark.stars <= 0) solved->setActive(true);
    if (!mark.open) {
        label->setEnabled(false);  // only the lock shows, and there is nothing to press
        return;
    }
    button.setName("level" + std::to_string(i + 1));
    auto& press = button.addComponent<engine::Button>();
    press.onClick = engine::bindTo(*this, &LevelPages::clickLevel);
    if (engine::GameObject* lock = holder->child("lock"))
        if (auto* img = lock->getComponent<engine::Image>()) img->setEnabled(false);
}

std::string LevelPages::summary() const {
    return Localization::Get("totalScore") + style().scoreSeparator + std::to_string(progress_.bestScore);
}

int LevelPages::continueAt() const { return progress_.levelPassed; }

void LevelPages::fillLabels() {
    if (engine::Text* score = firstLabel(engine().find("txtScore")))
        score->text = summary();
    if (engine::Text* go = firstLabel(engine().find("confirm"))) go->text = Localization::Get("continue");
}

void LevelPages::setpageDot() {
    for (size_t k = 0; k < pageDots.size(); ++k) {
        engine::GameObject* d = pageDots[k].get();
        auto* img = d ? d->getComponent<engine::Image>() : nullptr;
        if (!img) continue;
        const bool current = static_cast<int>(k) == page;
        if (style().whiteDots)
            img->color = {1, 1, 1, current ? 1.0f : 0.5f};
        else
            img->color.a = current ? 1.0f : 0.5f;
    }
}

// Shifts each page container and leaves mainContainer where it is; slide later makes up for the
// shift. The step follows the container's own x axis, so at rotation 0 it is purely horizontal.
void LevelPages::move(float dis) {
    if (!canmove) return;
    engine::GameObject* c = mainContainer.get();
    if (!c) return;
    const float d = swipe_space::canvasFromPixels(engine().view(), dis);
    for (const auto& child : c->children()) {
        const float r = child->rotation() / engine::kRadToDeg;
        child->setPosition(child->position() + engine::Vec3{std::cos(r) * d, std::sin(r) * d, 0});
    }
    isMoving = true;
}

void LevelPages::swipePage(float force) {
    if (page >= 0 && static_cast<size_t>(page) < groups.size() && groups[static_cast<size_t>(page)]) {
        const engine::View& view = engine().view();
        const float x = swipe_space::pixelsFromCanvasX(view, groups[static_cast<size_t>(page)]->position().x);
        const int w = swipe_space::widthPixels(view);
        // In a view 800 pixels wide, a gentle release (force under 1 either way) turns on only if
        // the page's x is below 200 and back only above 800. A harder one turns on below 400 and
        // back above it. Anything else, and a turn past either end, slides the same page into
        // place again.
        const bool slow = std::abs(force) < 1;
        const bool on = slow ? x < static_cast<float>(w / 4) : x < static_cast<float>(w / 2);
        const bool back = slow ? x > static_cast<float>(w) : x > static_cast<float>(w / 2);
        if (on && page >= 0 && page < pages)
            GoRight();
        else if (back && page >= 1 && page <= pages)
            GoLeft();
        else
            returnPage();
    }
    // A wait left from an earlier release is dropped first, so isMoving is cleared by the latest
    // one only.
    stopRoutine("swiped");
    startRoutine(swiped(), "swiped");
}

engine::Routine LevelPages::swiped() {
    // isMoving stays true for the rest of the frame, so a level press reported in the same frame
    // as the release is still refused by clickLevel.
    co_await engine::waitEndOfFrame();
    isMoving = false;
}

void LevelPages::GoRight() {
    if (!canmove || page >= pages) return;
    // The page number changes before slide, which takes its target from it; the dots follow only
    // when the slide has ended.
    ++page;
    slide();
    if (style().pushOnTurn) GameManager::getInstance().playSfx("push");
}

void LevelPages::GoLeft() {
    if (!canmove || page <= 0) return;
    --page;
    slide();
    if (style().pushOnTurn) GameManager::getInstance().playSfx("push");
}

void LevelPages::returnPage() { slide(); }

void LevelPages::clickDot(engine::GameObject& tdot) {
    const engine::GameObject* d = tdot.parent();
    const std::string name = d ? d->name() : "";
    // "dot_" is four characters long, so "dot_12" leaves "12" to read. A name of four characters
    // or fewer yields no number and ends in the log line.
    const auto n = name.size() > 4 ? leadingNumber(std::string_view(name).substr(4)) : std::nullopt;
    if (!n || *n < 0 || *n > pages) {
        engine::log::write("level select: a dot press from \"" + name + "\" names no page");
        return;
    }
    showPage(*n);
}

void LevelPages::showPage(int k) {
    // The page already being slid to is left alone, but at rest the current page may be asked for
    // again, which brings it back into place. Unlike GoRight and GoLeft this does not wait for
    // canmove.
    if (k < 0 || k > pages || (k == page && !canmove)) return;
    page = k;
    slide();
}

bool LevelPages::onPageDots(engine::Vec2 screen) const {
    // One rectangle is grown round the press areas of the active dots, so a point in the gap
    // between two dots is inside it too. The first area found sets all four edges, since the
    // starting zeros are no real bounds.
    float left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (const auto& d : pageDots) {
        const engine::GameObject* hit = d ? d->child("hit") : nullptr;
        const auto* area = hit ? hit->getComponent<engine::Image>() : nullptr;
        if (!area || !area->isActiveAndEnabled()) continue;
        const engine::Rect r = area->screenRect();
        left = any ? std::min(left, r.x) : r.x;
        top = any ? std::min(top, r.y) : r.y;
        right = any ? std::max(right, r.x + r.w) : r.x + r.w;
        bottom = any ? std::max(bottom, r.y + r.h) : r.y + r.h;
        any = true;
    }
    if (!any || !engine::Rect{left, top, right - left, bottom - top}.contains(screen)) return false;
    // Nothing over the band takes the press, or a dot's own press area does.
    const engine::GameObject* target = engine().pressTarget(screen);
    if (!target) return true;
    return std::any_of(pageDots.begin(), pageDots.end(), [&](const auto& d) { return d && d->child("hit") == target; });
}

int LevelPages::nearestDot(engine::Vec2 screen) const {
    int nearest = -1;
    float best = 0;
    for (size_t k = 0; k < pageDots.size(); ++k) {
        const engine::GameObject* d = pageDots[k].get();
        const auto* img = d ? d->getComponent<engine::Image>() : nullptr;
        if (!img) continue;
        const engine::Vec2 c = img->screenRect().centre();
        // Squared distances order the dots just as real ones would, so no root is taken. On a tie
        // the lower page wins, because only a strictly smaller distance replaces the best.
        const float dx = c.x - screen.x, dy = c.y - screen.y, far = dx * dx + dy * dy;
        if (nearest < 0 || far < best) {
            nearest = static_cast<int>(k);
            best = far;
        }
    }
    return nearest;
}

void LevelPages::slide() {
    engine::GameObject* c = mainContainer.get();
    if (!c || page < 0 || static_cast<size_t>(page) >= gContainer.size() || !gContainer[static_cast<size_t>(page)]) return;
    // Paging is locked only after the checks above have passed: dotclicked, which unlocks it, runs
    // only if a slide was started.
    canmove = false;
    // A new slide takes over from one still running, so only the last one re-enables paging.
    slide_.cancel();
    // The target is read from the page's present local x, which includes any drag. If page 1 was
    // built at 700 and dragged to 500, mainContainer goes to -500 and the page still lands at the
    // centre line.
    slide_ = engine()
                 .tweens()
                 .moveLocal(*c, engine::Axis::X, -gContainer[static_cast<size_t>(page)]->localPosition().x,
                            motionSeconds(engine().prefs(), kSlideSeconds))
                 .setEase(engine::Ease::OutExpo)
                 .ignoreTimeScale()
                 .ownedBy(*this)
                 .onComplete([this] { dotclicked(); })
                 .handle();
}

void LevelPages::dotclicked() {
    canmove = true;
    setpageDot();
}

void LevelPages::clickLevel(engine::GameObject& tbtn) {
    if (!isMoving) {
        const engine::Text* label = firstLabel(&tbtn);
        if (const auto n = label ? leadingNumber(label->text) : std::nullopt) {
            // Labels count from 1 and levels from 0, so the button showing 12 chooses level 11.
            choose(*n - 1);
        } else {
            engine::log::write("level select: the pressed button \"" + tbtn.name() + "\" shows no level number");
        }
    }
    if (style().clickOnChoice) GameManager::getInstance().playSfx("click");
}

void LevelPages::continueLevel() {
    // A damaged store could hold any number; the play screen only has levels 0 to the last.
    choose(std::clamp(continueAt(), 0, pack().total - 1));
    if (style().clickOnChoice) GameManager::getInstance().playSfx("click");
}

void LevelPages::choose(int level) {
    GameData& data = GameData::getInstance();
    // The level is only an index into a pack, so pack and mode are stored with it, and all three
    // before the fade to the play scene begins.
    data.cLevel = level;
    data.pack = &pack();
    data.relaxed = relaxed();
    fadeIn(style().playScene);
}

void LevelPages::backMain() {
    GameManager::getInstance().playSfx("click");
    fadeIn(scenes::kMainMenu);
}

void LevelPages::loadGameScene() { engine().loadScene(scenes::kGame); }
void LevelPages::loadMainScene() { engine().loadScene(scenes::kMainMenu); }
