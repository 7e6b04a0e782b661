// The play screen "Game": its world (the camera, the background and board, the templates the board is
// built from, the drawing area that takes strokes, the current node's halo, the drifting lights), then the
// controls and panels, and the services the screen talks to.
#include "board/CurrentHalo.h"
#include "board/DragDraw.h"
#include "board/LightDrift.h"
#include "board/MainScript.h"
#include "board/PulsorLink.h"
#include "board/PulsorNode.h"
#include "board/StartLesson.h"
#include "board/StateCues.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/UI.h"
#include "game/Datas.h"
#include "game/Settings.h"
#include "scenes/GameParts.h"
#include "scenes/SceneTable.h"
#include "scenes/ScreenKit.h"
#include "services/BannerViewController.h"
#include "services/InterstitialAdController.h"
#include "ui/Layers.h"

namespace scenes {

namespace {

using engine::Engine;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec3;
using ui::Layers;
using ui::Theme;

// Far to the left of the view: the pointer's ray never reaches the templates there.
constexpr float kTemplateX = -500;

SpriteRenderer& sprite(Engine& e, GameObject& o, const char* picture, engine::Vec2 size, engine::Color colour, int order) {
    auto& s = o.addComponent<SpriteRenderer>();
    s.sprite = e.resources().sprite(Theme::spritePath(picture));
    s.size = size;
    s.color = colour;
    s.sortingOrder = order;
    return s;
}

void nodeTemplate(Engine& e, bool highContrast) {
    GameObject& node = e.create("nodeOri");
    node.setLocalPosition({kTemplateX, 0, 0});
    GameObject& press = e.create("pulsor", &node);
    sprite(e, press, "node", {Theme::nodeSize, Theme::nodeSize}, Theme::nodeIdle, Layers::nodes);
    // High contrast: a light rim round the node's edge, whatever its state's colour.
    if (highContrast) sprite(e, e.create("outline", &press), "round_edge", {Theme::nodeSize, Theme::nodeSize}, Theme::outline, Layers::nodeOutlines);
    press.addComponent<engine::CircleCollider>().radius = Theme::nodePressRadius;
    press.addComponent<PulsorNode>();
    // The hint label: a small world-space canvas over the node, empty and disabled until a hint is shown.
    GameObject& canvas = e.create("Canvas", &node);
    auto& c = canvas.addComponent<engine::Canvas>();
    c.worldSpace = true;
    c.sortOrder = Layers::boardLabels;
    // Wide enough for a node the path leaves three or four times ("4,7,20,34") on one line.
    screenKit(e).label(canvas, "lb_tip", {0, Theme::nodeSize * 0.75f}, {240, 56}, {40, Theme::hintNumbers, ui::Font::bold}).setEnabled(false);
}

void linkTemplate(Engine& e) {
    GameObject& link = e.create("linkLine");
    link.setLocalPosition({kTemplateX, 2, 0});
    GameObject& mc = e.create("mc", &link);
    sprite(e, mc, "line", {1, Theme::lineThickness}, Theme::linkIdle, Layers::links);
    mc.addComponent<PulsorLink>();
}

void bandTemplate(Engine& e) {
    GameObject& white = e.create("white");
    white.setLocalPosition({kTemplateX, 4, 0});
    auto& s = sprite(e, white, "band", {1, Theme::bandThickness}, Theme::band, Layers::band);
    s.pivot = {0, 0.5f};  // anchored at its left end: placed at a node, it reaches to the pointer
}

// Soft lights rising behind the board; "particle" is switched off when the screen leaves for the main menu.
GameObject& lights(Engine& e) {
    GameObject& particle = e.create("particle");
    particle.setLocalPosition({0, 0, 8});
    for (int i = 0; i < 14; ++i) {
        GameObject& light = e.create("light", &particle);
        // Spread over the view in a fixed scatter: lanes across, heights staggered.
        const float x = -4.0f + 8.0f * static_cast<float>((i * 5) % 14) / 13.0f;
        const float y = -7.5f + 15.0f * static_cast<float>((i * 9) % 14) / 14.0f;
        light.setLocalPosition({x, y, 0});
        const float size = 0.35f + 0.1f * static_cast<float>(i % 4);
        sprite(e, light, "particle", {size, size}, Theme::light, Layers::lights);
    }
    particle.addComponent<LightDrift>();
    return particle;
}

// The colour cues' marks on nodes: a ring round the current node, a dot on the start node.
void nodeCues(Engine& e) {
    GameObject& marks = e.create("nodeCues");
    marks.setLocalPosition({kTemplateX, 0, 0});
    GameObject& ring = e.create("ring", &marks);
    const float ringSize = Theme::nodeSize * 1.3f;
    sprite(e, ring, "node_ring", {ringSize, ringSize}, Theme::cueMark, Layers::nodeCues);
    GameObject& dot = e.create("startDot", &marks);
    sprite(e, dot, "dot", {Theme::nodeSize * 0.3f, Theme::nodeSize * 0.3f}, Theme::startDot, Layers::nodeCues);
    marks.addComponent<NodeCues>();
}

}  // namespace

void buildGameWorld(Engine& e) {
    screenKit(e).camera("gameCam");

    const Settings settings = Settings::read(e.prefs());
    GameObject& bg = e.create("bg");
    bg.setLocalPosition({0, 0, 10});
    auto& night = sprite(e, bg, "bg", {Theme::viewWidth, Theme::cameraHalfHeight * 2}, Theme::white, Layers::background);
    // High contrast: a plain dark ground behind the board.
    if (settings.highContrast) {
        night.sprite = e.resources().sprite(Theme::spritePath("white"));
        night.color = Theme::background;
    }

    GameObject& board = e.create("chessboard");
    board.setLocalPosition({0, Theme::boardCentreY, 5});
    sprite(e, board, "board", {Theme::boardWidth, Theme::boardHeight}, Theme::white, Layers::board);

    GameObject& container = e.create("container");
    container.setLocalPosition({-Theme::boardWidth / 2, Theme::boardCentreY - Theme::boardHeight / 2, 0});

    // Neither high contrast nor reduced motion has lights drifting behind the board.
    GameObject& drift = lights(e);
    if (settings.highContrast || settings.reduceMotion) drift.setActive(false);
    nodeTemplate(e, settings.highContrast);
    linkTemplate(e);
    bandTemplate(e);

    GameObject& halo = e.create("halo");
    halo.setLocalPosition({kTemplateX, 0, 1});
    sprite(e, halo, "node_halo", {Theme::haloSize, Theme::haloSize}, Theme::clear, Layers::halo);
    halo.addComponent<CurrentHalo>();
    nodeCues(e);

    // In front of the nodes, so a stroke that starts on a node begins a drag; the drag presses the node.
    GameObject& area = e.create("drawArea");
    area.setLocalPosition({0, Theme::boardCentreY, -1});
    area.addComponent<engine::BoxCollider>().size = {Theme::boardWidth, Theme::boardHeight};
    area.addComponent<DragDraw>();

    e.create("Datas").addComponent<Datas>();
}

void buildGame(Engine& e) {
    buildGameWorld(e);
    MainScript& main = e.create("main").addComponent<MainScript>();
    e.create("startLesson").addComponent<StartLesson>();
    // One banner for the screen: the win panel's request loads a fresh ad into the same view.
    GameObject& ads = e.create("ads");
    auto& banner = ads.addComponent<BannerViewController>();
    auto& interstitial = ads.addComponent<InterstitialAdController>();
    main._bannerViewController = engine::Ref<BannerViewController>(&banner);
    buildGameHud(e, main);
    buildGamePanels(e, banner, interstitial);
}

}  // namespace scenes
