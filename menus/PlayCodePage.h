#pragma once
// "Play a code": the player types a share code or pastes one, and a code that holds a figure drawn in one
// stroke opens it on the play screen; any other text gets one line saying what is wrong with it. Back (its
// button or the back key) returns to the main menu.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ScreenFade.h"
#include "engine/UI.h"
#include "ui/TextField.h"

class PlayCodePage : public engine::ComponentOf<PlayCodePage>, public engine::FadingScreen<PlayCodePage> {
public:
    engine::Ref<ui::TextField> field;
    engine::Ref<engine::Text> problem;  // the line naming what is wrong with the code; hidden while none

    void OnPaste(engine::GameObject& button);
    void OnPlay(engine::GameObject& button);
    void OnBack(engine::GameObject& button);
    // Plays the code typed, or says what is wrong with it (Play, and Enter in the field).
    void play();
    void back();

protected:
    void start() override;
};
