#include "services/LeaderboardOverlay.h"

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "services/Localization.h"

namespace {

using engine::GameObject;

constexpr int kSortOrder = 80;  // over the screens and the banner
constexpr engine::Color kDim{0, 0, 0, 0.72f};
constexpr engine::Color kText{0.90f, 0.93f, 0.98f, 1};
constexpr engine::Color kQuiet{0.62f, 0.68f, 0.78f, 1};
constexpr engine::Color kGold{1.0f, 0.82f, 0.30f, 1};
constexpr engine::Color kButton{0.20f, 0.60f, 0.80f, 1};
constexpr float kRowTop = 170, kRowStep = 56;

engine::Image& image(engine::Engine& e, GameObject& parent, const char* name, const char* sprite, engine::Vec2 size, engine::Color colour) {
    GameObject& o = e.create(name, &parent);
    auto& img = o.addComponent<engine::Image>();
    if (sprite) img.sprite = e.resources().sprite(std::string("graphic/sprites/") + sprite);
    img.size = size;
    img.color = colour;
    return img;
}

engine::Text& text(engine::Engine& e, GameObject& parent, const std::string& name, const std::string& shown, engine::Vec3 at,
                   engine::Vec2 size, float fontSize, engine::Color colour, engine::TextAlign align = engine::TextAlign::MiddleCenter) {
    GameObject& o = e.create(name, &parent);
    o.setLocalPosition(at);
    auto& t = o.addComponent<engine::Text>();
    t.text = shown;
    t.size = size;
    t.fontSize = fontSize;
    t.color = colour;
    t.alignment = align;
    return t;
}

}  // namespace

std::string localizedDate(const std::string& at) {
    if (at.size() < 10 || at[4] != '-' || at[7] != '-') return at;
    std::string out = Localization::Get("dateFormat");
    if (out.find('{') == std::string::npos) out = "{y}-{m}-{d}";  // no format in the language file
    for (auto [field, value] : {std::pair{"{y}", at.substr(0, 4)}, std::pair{"{m}", at.substr(5, 2)}, std::pair{"{d}", at.substr(8, 2)}})
        for (size_t p = out.find(field); p != std::string::npos; p = out.find(field, p + value.size())) out.replace(p, 3, value);
    return out;
}

void LeaderboardOverlay::open(engine::Engine& e, const std::vector<engine::ScoreEntry>& best) {
    if (GameObject* old = e.find("LeaderboardOverlay")) e.destroyImmediate(*old);
    GameObject& root = e.create("LeaderboardOverlay");
    root.addComponent<engine::Canvas>().sortOrder = kSortOrder;
    image(e, root, "dim", nullptr, {engine::kCanvasWidth, engine::kCanvasHeight}, kDim);  // takes every press below
    image(e, root, "boardPanel", "panel", {620, 900}, {1, 1, 1, 1}).border = 64;
    image(e, root, "trophy", "icon_trophy", {96, 96}, kGold).gameObject().setLocalPosition({0, 345, 0});
    text(e, root, "boardTitle", Localization::Get("leaderboardTitle"), {0, 260, 0}, {540, 70}, 44, kText);

    if (best.empty()) text(e, root, "noScores", Localization::Get("noScores"), {0, 0, 0}, {540, 60}, 34, kQuiet);
    for (size_t i = 0; i < best.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject& row = e.create("row_" + n, &root);
        row.setLocalPosition({0, kRowTop - kRowStep * static_cast<float>(i), 0});
        const engine::Color colour = i == 0 ? kGold : kText;
        text(e, row, "rank", n + ".", {-230, 0, 0}, {60, 50}, 32, kQuiet, engine::TextAlign::MiddleRight);
        text(e, row, "score", std::to_string(best[i].value), {-40, 0, 0}, {220, 50}, 34, colour, engine::TextAlign::MiddleRight);
        text(e, row, "date", localizedDate(best[i].at), {160, 0, 0}, {220, 50}, 28, kQuiet, engine::TextAlign::MiddleRight);
    }

    engine::Image& button = image(e, root, "btnCloseBoard", "button", {280, 88}, kButton);
    button.border = 40;
    button.gameObject().setLocalPosition({0, -375, 0});
    text(e, button.gameObject(), "label", Localization::Get("btnClose"), {0, 4, 0}, {260, 70}, 34, {1, 1, 1, 1});
    auto& overlay = root.addComponent<LeaderboardOverlay>();
    engine::Ref<LeaderboardOverlay> self(&overlay);
    button.gameObject().addComponent<engine::Button>().onClick = [self](GameObject&) {
        if (LeaderboardOverlay* o = self.get()) o->close();
    };
}

void LeaderboardOverlay::close() { engine().destroy(gameObject()); }

void LeaderboardOverlay::update() {
    if (engine().input().backKeyDown()) close();
}
