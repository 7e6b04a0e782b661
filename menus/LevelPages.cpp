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

namespace {

constexpr float kSlideSeconds = 0.3f;

// The number a text starts with, or none.
std::optional<int> leadingNumber(std::string_view text) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return n;
}

engine::Text* firstLabel(engine::GameObject* o) { return o ? o->getComponentInChildren<engine::Text>() : nullptr; }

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
    if (perpage < 1) {
        engine::log::write("level select: perpage " + std::to_string(perpage) + " is not a count; one level a page");
        perpage = 1;
    }
    const int total = pack().total;
    pages = (total - 1) / perpage;

    pageDots.clear();
    if (engine::GameObject* d = dot.get()) {
        for (int k = 0; k <= pages; ++k) {
            engine::GameObject& copy = engine().clone(*d, d->parent());
            copy.setActive(true);
            copy.setName("dot_" + std::to_string(k));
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
    for (int n = 1; n * perpage < total; ++n) gContainer.emplace_back(&copyPage(*first, n, pageWidth));

    for (int i = 0; i < total; ++i) buildButton(i, progress_.stars, progress_.levelPassed);
    // Place the buttons now rather than at the layouts' first frame step, so the first frame is right.
    for (const auto& c : gContainer)
        if (auto* grid = c->getComponent<engine::GridLayout>()) grid->arrange();
    fillLabels();
}

void LevelPages::buildButton(int i, const std::vector<int>& stars, int levelPassed) {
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
    engine::GameObject* holder = label->gameObject().parent();
    const int starCount = static_cast<size_t>(i) < stars.size() ? stars[static_cast<size_t>(i)] : 0;
    for (int s = 1; s <= starCount && s <= 3; ++s)
        if (engine::GameObject* star = holder->child("star" + std::to_string(s)))
            if (auto* img = star->getComponent<engine::Image>()) img->setEnabled(true);
    // A level won without a star shows a check mark, so it does not look like one never won. Only a win
    // moves the furthest unlocked level past a level; a win in the last second stores no score.
    const bool won = i < levelPassed || engine().prefs().hasKey(packKey(pack(), keys::levelScore(i)));
    if (engine::GameObject* solved = holder->child("solved"); solved && won && starCount <= 0) solved->setActive(true);
    if (i != 0 && i > levelPassed) {
        label->setEnabled(false);  // only the lock shows, and there is nothing to press
        return;
    }
    button.setName("level" + std::to_string(i + 1));
    auto& press = button.addComponent<engine::Button>();
    press.onClick = engine::bindTo(*this, &LevelPages::clickLevel);
    if (engine::GameObject* lock = holder->child("lock"))
        if (auto* img = lock->getComponent<engine::Image>()) img->setEnabled(false);
}

void LevelPages::fillLabels() {
    if (engine::Text* score = firstLabel(engine().find("txtScore")))
        score->text = Localization::Get("totalScore") + style().scoreSeparator + std::to_string(progress_.bestScore);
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
    stopRoutine("swiped");
    startRoutine(swiped(), "swiped");
}

engine::Routine LevelPages::swiped() {
    co_await engine::waitEndOfFrame();
    isMoving = false;
}

void LevelPages::GoRight() {
    if (!canmove || page >= pages) return;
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
    const auto n = name.size() > 4 ? leadingNumber(std::string_view(name).substr(4)) : std::nullopt;
    if (!n || *n < 0 || *n > pages) {
        engine::log::write("level select: a dot press from \"" + name + "\" names no page");
        return;
    }
    page = *n;
    slide();
}

void LevelPages::slide() {
    engine::GameObject* c = mainContainer.get();
    if (!c || page < 0 || static_cast<size_t>(page) >= gContainer.size() || !gContainer[static_cast<size_t>(page)]) return;
    canmove = false;
    // A new slide takes over from one still running, so only the last one re-enables paging.
    slide_.cancel();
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
            GameData& data = GameData::getInstance();
            data.cLevel = *n - 1;
            data.pack = &pack();
            fadeIn(style().playScene);
        } else {
            engine::log::write("level select: the pressed button \"" + tbtn.name() + "\" shows no level number");
        }
    }
    if (style().clickOnChoice) GameManager::getInstance().playSfx("click");
}

void LevelPages::continueLevel() {
    GameData& data = GameData::getInstance();
    // A damaged store could hold any number; the play screen only has levels 0 to the last.
    data.cLevel = std::clamp(progress_.levelPassed, 0, pack().total - 1);
    data.pack = &pack();
    fadeIn(style().playScene);
    if (style().clickOnChoice) GameManager::getInstance().playSfx("click");
}

void LevelPages::backMain() {
    GameManager::getInstance().playSfx("click");
    fadeIn(scenes::kMainMenu);
}

void LevelPages::loadGameScene() { engine().loadScene(scenes::kGame); }
void LevelPages::loadMainScene() { engine().loadScene(scenes::kMainMenu); }
