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
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/UI.h"
#include "game/Datas.h"
#include "services/BannerViewController.h"
#include "services/InterstitialAdController.h"
#include "scenes/GameParts.h"
#include "scenes/Look.h"
#include "scenes/SceneTable.h"

namespace scenes {

namespace {

using engine::Engine;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec3;

// Far to the left of the view: the pointer's ray never reaches the templates there.
constexpr float kTemplateX = -500;

SpriteRenderer& sprite(Engine& e, GameObject& o, const char* picture, engine::Vec2 size, engine::Color colour, int order) {
    auto& s = o.addComponent<SpriteRenderer>();
    s.sprite = e.resources().sprite(std::string("graphic/sprites/") + picture);
    s.size = size;
    s.color = colour;
    s.sortingOrder = order;
    return s;
}

void nodeTemplate(Engine& e) {
    GameObject& node = e.create("nodeOri");
    node.setLocalPosition({kTemplateX, 0, 0});
    GameObject& press = e.create("pulsor", &node);
    sprite(e, press, "node", {look::kNodeSize, look::kNodeSize}, look::kNodeIdle, look::kOrderNode);
    press.addComponent<engine::CircleCollider>().radius = look::kNodePressRadius;
    press.addComponent<PulsorNode>();
    // The hint label: a small world-space canvas over the node, empty and disabled until a hint is shown.
    GameObject& canvas = e.create("Canvas", &node);
    auto& c = canvas.addComponent<engine::Canvas>();
    c.worldSpace = true;
    c.sortOrder = -1;
    GameObject& tip = e.create("lb_tip", &canvas);
    tip.setLocalPosition({0, look::kNodeSize * 0.75f, 0});
    auto& label = tip.addComponent<engine::Text>();
    // Wide enough for a node the path leaves three or four times ("4,7,20,34") on one line.
    label.size = {240, 56};
    label.fontSize = 40;
    label.font = e.resources().font("fonts/DejaVuSans-Bold");
    label.color = look::kHintText;
    label.setEnabled(false);
}

void linkTemplate(Engine& e) {
    GameObject& link = e.create("linkLine");
    link.setLocalPosition({kTemplateX, 2, 0});
    GameObject& mc = e.create("mc", &link);
    sprite(e, mc, "line", {1, look::kLineThickness}, look::kLinkIdle, look::kOrderLink);
    mc.addComponent<PulsorLink>();
}

void bandTemplate(Engine& e) {
    GameObject& white = e.create("white");
    white.setLocalPosition({kTemplateX, 4, 0});
    auto& s = sprite(e, white, "band", {1, look::kBandThickness}, look::kBand, look::kOrderBand);
    s.pivot = {0, 0.5f};  // anchored at its left end: placed at a node, it reaches to the pointer
}

// Soft lights rising behind the board; "particle" is switched off when the screen leaves for the main menu.
void lights(Engine& e) {
    GameObject& particle = e.create("particle");
    particle.setLocalPosition({0, 0, 8});
    for (int i = 0; i < 14; ++i) {
        GameObject& light = e.create("light", &particle);
        // Spread over the view in a fixed scatter: lanes across, heights staggered.
        const float x = -4.0f + 8.0f * static_cast<float>((i * 5) % 14) / 13.0f;
        const float y = -7.5f + 15.0f * static_cast<float>((i * 9) % 14) / 14.0f;
        light.setLocalPosition({x, y, 0});
        const float size = 0.35f + 0.1f * static_cast<float>(i % 4);
        sprite(e, light, "particle", {size, size}, look::kLight, look::kOrderLights);
    }
    particle.addComponent<LightDrift>();
}

}  // namespace

void buildGameWorld(Engine& e) {
    GameObject& cam = e.create("gameCam");
    cam.setLocalPosition({0, 0, -10});
    auto& camera = cam.addComponent<engine::Camera>();
    camera.orthographicSize = look::kCameraHalfHeight;
    camera.background = look::kBackground;

    GameObject& bg = e.create("bg");
    bg.setLocalPosition({0, 0, 10});
    sprite(e, bg, "bg", {look::kViewWidth, look::kCameraHalfHeight * 2}, {1, 1, 1, 1}, look::kOrderBackground);

    GameObject& board = e.create("chessboard");
    board.setLocalPosition({0, look::kBoardCentreY, 5});
    sprite(e, board, "board", {look::kBoardWidth, look::kBoardHeight}, {1, 1, 1, 1}, look::kOrderBoard);

    GameObject& container = e.create("container");
    container.setLocalPosition({-look::kBoardWidth / 2, look::kBoardCentreY - look::kBoardHeight / 2, 0});

    lights(e);
    nodeTemplate(e);
    linkTemplate(e);
    bandTemplate(e);

    GameObject& halo = e.create("halo");
    halo.setLocalPosition({kTemplateX, 0, 1});
    sprite(e, halo, "node_halo", {look::kHaloSize, look::kHaloSize}, {1, 1, 1, 0}, look::kOrderHalo);
    halo.addComponent<CurrentHalo>();

    // In front of the nodes, so a stroke that starts on a node begins a drag; the drag presses the node.
    GameObject& area = e.create("drawArea");
    area.setLocalPosition({0, look::kBoardCentreY, -1});
    area.addComponent<engine::BoxCollider>().size = {look::kBoardWidth, look::kBoardHeight};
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
