/*
 * Turns the text in the field into a figure for the play screen. The Play button and the field's
 * submit both end in play(), which either fills GameData and fades to the game or shows the
 * problem line and stays. Editing the text hides that line again.
 */
#include "menus/PlayCodePage.h"

#include "engine/Bind.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameData.h"
#include "game/SceneNames.h"
#include "game/ShareCode.h"
#include "services/GameManager.h"
#include "services/Localization.h"

void PlayCodePage::start() {
    fadeOut();
    if (ui::TextField* f = field.get()) {
        f->onSubmit = engine::bindTo(*this, &PlayCodePage::play);
        f->onChange = engine::bindTo(*this, [](PlayCodePage& page) {
            if (engine::Text* line = page.problem.get()) line->setEnabled(false);
        });
    }
}

void PlayCodePage::OnPaste(engine::GameObject&) {
    GameManager::getInstance().playSfx("click");
    // A paste replaces what was typed: a code is pasted whole.
    if (ui::TextField* f = field.get()) f->setText(engine().clipboard().text());
}

void PlayCodePage::OnPlay(engine::GameObject&) {
    GameManager::getInstance().playSfx("click");
    play();
}

void PlayCodePage::play() {
    ui::TextField* f = field.get();
    // Once the screen is closing, a second submit must not change the figure already handed over.
    if (!f || fade_.closing()) return;
    std::string why;
    CodeFault fault = CodeFault::None;
    // A shared link pasted whole plays as its code does.
    const std::optional<std::string> line = levelLineOfCode(codeInText(f->text()), &why, &fault);
    if (!line) {
        // The log gets the detailed reason, while the player gets the localised text for the kind
        // of fault.
        engine::log::write("play a code: " + why);
        if (engine::Text* shown = problem.get()) {
            shown->text = Localization::Get(codeFaultText(fault).key);
            shown->setEnabled(true);
        }
        return;
    }
    GameData& data = GameData::getInstance();
    data.figureLine = *line;
    // Emptied because a daily puzzle played earlier leaves its date here, and this figure is not
    // that day's puzzle.
    data.dailyDate.clear();
    data.cLevel = 0;
    fadeIn(scenes::kGame);
}

void PlayCodePage::OnBack(engine::GameObject&) {
    GameManager::getInstance().playSfx("click");
    back();
}

void PlayCodePage::back() { fadeIn(scenes::kMainMenu); }
