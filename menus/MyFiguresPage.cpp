/*
 * Shows the player's own figures as pages of cards, each with a thumbnail and a delete button, and
 * opens them in the editor. read reloads the list from the store and brings page_ into range; show
 * then rebuilds the cards from that list, so read has to come first whenever the store or the page
 * has changed. A pressed object is traced back to its figure by the number in its name. Deleting
 * takes two steps, with the figure's id kept in deleting_ while the dialog is open.
 */
#include "menus/MyFiguresPage.h"

#include <algorithm>
#include <string>

#include "engine/Bind.h"
#include "engine/Engine.h"
#include "game/GameData.h"
#include "game/SceneNames.h"
#include "menus/FigurePicture.h"
#include "services/GameManager.h"
#include "services/Localization.h"
#include "ui/Kit.h"
#include "ui/Theme.h"

namespace {

using engine::Vec2;
using ui::Theme;

constexpr Vec2 kCard{212, 232};
constexpr Vec2 kThumb{176, 150};  // the room the figure is drawn in, on the card's upper part
constexpr float kGap = 14;

// Where a figure's nodes go to fill `box` round `centre`, its shape kept.
std::function<Vec2(FigureNode)> fitted(const Figure& f, Vec2 centre, Vec2 box) {
    // The bounds start from the first node, so the figure must have at least one.
    int minx = f.nodes.front().x, maxx = minx, miny = f.nodes.front().y, maxy = miny;
    for (const FigureNode& n : f.nodes) {
        minx = std::min(minx, n.x), maxx = std::max(maxx, n.x);
        miny = std::min(miny, n.y), maxy = std::max(maxy, n.y);
    }
    // A figure whose nodes share one x or one y has no extent that way; counting it as 1 avoids a
    // division by zero.
    const float w = static_cast<float>(std::max(maxx - minx, 1)), h = static_cast<float>(std::max(maxy - miny, 1));
    // The tighter direction decides: a figure 4 wide and 2 high in a 156 by 130 box gets min(39,
    // 65) = 39 for both axes.
    const float scale = std::min(box.x / w, box.y / h);
    const float midx = static_cast<float>(minx + maxx) / 2, midy = static_cast<float>(miny + maxy) / 2;
    return [=](FigureNode n) {
        return Vec2{centre.x + (static_cast<float>(n.x) - midx) * scale, centre.y + (static_cast<float>(n.y) - midy) * scale};
    };
}

}  // namespace

void MyFiguresPage::start() {
    fadeOut();
    read();
    show();
}

void MyFiguresPage::read() {
    figures_ = readOwnFigures(engine().figures());
    const int pages = std::max(1, (static_cast<int>(figures_.size()) + kPerPage - 1) / kPerPage);
    // Deleting the only figure on the last page, or stepping past either end, leaves page_ out of
    // range; it is pulled back here.
    page_ = std::clamp(page_, 0, pages - 1);
}

int MyFiguresPage::indexOf(const engine::GameObject& o) const {
    const std::string& name = o.name();
    // For "figure12" the digits begin at 6 and give index 11; a "delete" name works alike. A name
    // of digits alone also works, as npos + 1 wraps to 0. More than six digits are refused, so
    // stoi cannot overflow.
    const std::size_t digits = name.find_last_not_of("0123456789") + 1;
    if (digits >= name.size() || name.size() - digits > 6) return -1;
    const int i = std::stoi(name.substr(digits)) - 1;
    return i >= 0 && i < static_cast<int>(figures_.size()) ? i : -1;
}

void MyFiguresPage::show() {
    engine::GameObject* page = cards.get();
    if (!page) return;
    clearDrawing(engine(), *page);

    const ui::Kit kit(engine());
    const int count = static_cast<int>(figures_.size());
    const int first = page_ * kPerPage, last = std::min(count, first + kPerPage);
    for (int i = first; i < last; ++i) {
        const int place = i - first;
        // Three columns are centred on x 0, and rows run downwards from one step above y 0: place
        // 0 lands at (-226, 246), place 5 at (226, 0).
        const Vec2 at{(static_cast<float>(place % 3) - 1) * (kCard.x + kGap), -(static_cast<float>(place / 3) - 1) * (kCard.y + kGap)};
        // Numbers run through the whole list, not the page, because indexOf turns them straight
        // into an index of figures_.
        const std::string number = std::to_string(i + 1);
        engine::GameObject& card = kit.button(*page, "figure" + number, at, {kCard, Theme::slate, "panel"},
                                              engine::bindTo(*this, &MyFiguresPage::OnOpen)).gameObject();
        const Figure& figure = figures_[static_cast<std::size_t>(i)].figure;
        const FigureLook look{20, 5, 0, {}, {}, {}};
        // Nodes are centred on their points and stick out by half their size, so the box is
        // smaller by one node size. The picture sits 30 above the card's middle, leaving room for
        // the delete button.
        drawFigure(kit, card, figure, fitted(figure, {0, 30}, {kThumb.x - look.nodeSize, kThumb.y - look.nodeSize}), look);
        engine::GameObject& remove = kit.button(card, "delete" + number, {0, -kCard.y / 2 + 30}, {{150, 48}, Theme::slateDark},
                                                engine::bindTo(*this, &MyFiguresPage::OnDelete)).gameObject();
        kit.label(remove, "label", {}, {140, 40}, {22, Theme::menuMuted, ui::Font::bold}).text = Localization::Get("figureDelete");
    }
    const int pages = std::max(1, (count + kPerPage - 1) / kPerPage);
    if (engine::Text* t = empty.get()) t->gameObject().setActive(count == 0);
    if (engine::Text* t = pageText.get()) t->text = pages > 1 ? std::to_string(page_ + 1) + " / " + std::to_string(pages) : "";
    if (engine::Button* b = previousButton.get()) b->gameObject().setActive(page_ > 0);
    if (engine::Button* b = nextButton.get()) b->gameObject().setActive(page_ + 1 < pages);
}

void MyFiguresPage::OnOpen(engine::GameObject& card) {
    const int i = indexOf(card);
    if (i < 0) return;
    GameManager::getInstance().playSfx("click");
    GameData::getInstance().editingFigure = figures_[static_cast<std::size_t>(i)].id;
    fadeIn(scenes::kEditor);
}

void MyFiguresPage::OnDelete(engine::GameObject& button) {
    const int i = indexOf(button);
    engine::GameObject* dialog = confirm.get();
    if (i < 0 || !dialog) return;
    GameManager::getInstance().playSfx("click");
    // Nothing is removed yet. The id is kept rather than the index, so the confirmation does not
    // depend on the list's order.
    deleting_ = figures_[static_cast<std::size_t>(i)].id;
    if (engine::GameObject* shown = confirmFigure.get()) {
        clearDrawing(engine(), *shown);
        const Figure& figure = figures_[static_cast<std::size_t>(i)].figure;
        const FigureLook look{24, 6, 0, {}, {}, {}};
        drawFigure(ui::Kit(engine()), *shown, figure, fitted(figure, {}, {180 - look.nodeSize, 130 - look.nodeSize}), look);
    }
    dialog->setActive(true);
}

void MyFiguresPage::OnConfirmDelete() {
    GameManager::getInstance().playSfx("click");
    if (deleting_ > 0) engine().figures().remove(deleting_);
    // The editor must not be left pointing at a removed figure; 0 is the value OnNew stores when
    // no existing figure is to be opened.
    if (GameData::getInstance().editingFigure == deleting_) GameData::getInstance().editingFigure = 0;
    deleting_ = 0;
    if (engine::GameObject* dialog = confirm.get()) dialog->setActive(false);
    read();
    show();
}

void MyFiguresPage::OnCancelDelete() {
    GameManager::getInstance().playSfx("click");
    deleting_ = 0;
    if (engine::GameObject* dialog = confirm.get()) dialog->setActive(false);
}

void MyFiguresPage::OnPrevious(engine::GameObject&) {
    GameManager::getInstance().playSfx("click");
    // No range check is needed here or in OnNext, since read clamps the page before show uses it.
    --page_;
    read();
    show();
}

void MyFiguresPage::OnNext(engine::GameObject&) {
    GameManager::getInstance().playSfx("click");
    ++page_;
    read();
    show();
}

void MyFiguresPage::OnNew(engine::GameObject&) {
    GameManager::getInstance().playSfx("click");
    GameData::getInstance().editingFigure = 0;
    fadeIn(scenes::kEditor);
}

void MyFiguresPage::OnBack(engine::GameObject&) {
    GameManager::getInstance().playSfx("click");
    back();
}

void MyFiguresPage::back() { fadeIn(scenes::kMainMenu); }
