#pragma once
// The play screen "Game" is built in three parts: the world (camera, board, templates, drawing area,
// lights), the controls around the board, and the panels that slide over it.
#include "engine/Engine.h"

class MainScript;
class BannerViewController;
class InterstitialAdController;

namespace scenes {

void buildGameWorld(engine::Engine& e);
void buildGameHud(engine::Engine& e, MainScript& main);
void buildGamePanels(engine::Engine& e, BannerViewController& banner, InterstitialAdController& interstitial);

}  // namespace scenes
