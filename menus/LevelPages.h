#pragma once
// What the level-select controllers share: every level button of a pack built at once on pages that lie side
// by side, a dot per page, page turns by dots, buttons and drags, and the level choice. LevelMenu and its
// variant LevelMenu1 (the campaign) and RulesMenu (the pack of new rules) differ only in the points their
// `Style` and the layout steps name, and in the pack.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ScreenFade.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "game/Packs.h"

// Both fades of the level selects run on unscaled time.
class LevelPages : public engine::Component, public engine::FadingScreen<LevelPages> {
public:
    engine::Ref<engine::GameObject> listItemg;
    engine::Ref<engine::GameObject> mainContainer;  // its children are the page containers, in page order
    std::vector<engine::Ref<engine::GameObject>> groups;
    bool isMoving = false;  // from a gesture's first drag step to the end of the frame of its release
    engine::Ref<engine::GameObject> levelButton;  // the template, inside the first page container
    engine::Ref<engine::GameObject> dot;          // the template of a page dot
    int page = 0;
    int pages = 1;  // the index of the last page
    int perpage = 10;
    std::vector<engine::Ref<engine::GameObject>> gContainer;
    std::vector<engine::Ref<engine::GameObject>> pageDots;
    bool canmove = true;  // false while a page slide runs

    void initView();
    // A drag step of `dis` screen pixels; ignored while a slide runs.
    void move(float dis);
    // The end of a gesture: where the page has been dragged, and how hard, choose the page.
    void swipePage(float force);
    void GoRight();
    void GoLeft();
    void returnPage();
    // `tdot` is the pressed child of a dot named "dot_" and its page number.
    void clickDot(engine::GameObject& tdot);
    // Page k, a dot's choice: slid to at once, taking over from a slide under way to another page.
    void showPage(int k);
    // Whether a press at this window point is the page dots' (DotScrub): within the band their press areas
    // cover together, and not taken by anything over them.
    bool onPageDots(engine::Vec2 screen) const;
    // The page whose dot is nearest a window point; -1 without dots.
    int nearestDot(engine::Vec2 screen) const;
    void dotclicked();
    void setpageDot();
    engine::Routine swiped();
    void clickLevel(engine::GameObject& tbtn);
    void continueLevel();
    void backMain();
    void loadGameScene();
    void loadMainScene();

protected:
    struct Style {
        const char* playScene;      // the play screen the level choice opens
        bool clickOnChoice;         // a level press and continue play "click"
        bool pushOnTurn;            // GoRight and GoLeft play "push"
        const char* scoreSeparator; // between the "totalScore" text and the number
        bool whiteDots;             // dots painted white, else they keep their own colour
    };
    LevelPages() { fade_.ignoreTimeScale = true; }
    LevelPages(const LevelPages&) = default;
    virtual const Style& style() const = 0;
    // The levels shown: the campaign's unless a select says otherwise.
    virtual const LevelPack& pack() const { return packs::campaign; }

    void start() override;
    // The scale reset before the build, and the first page container's copy n placed beside it.
    virtual void prepareBuild(engine::GameObject& firstContainer) = 0;
    virtual engine::GameObject& copyPage(engine::GameObject& firstContainer, int n, float pageWidth) = 0;
    virtual void scaleButton(engine::GameObject& button, engine::GameObject& container) = 0;
    // After the view is built and the pages collected.
    virtual void afterStart() {}

    // What a level's button shows: its stars (and whether it has star places at all), whether it is won, and
    // whether it is open to play.
    struct LevelMark {
        int stars = 0;
        bool starPlaces = true;
        bool won = false;
        bool open = false;
    };
    virtual LevelMark markOf(int level) const;
    // The line under the title: the pack's total score.
    virtual std::string summary() const;
    // The level the continue button plays.
    virtual int continueAt() const;
    // The choice is played in the relaxed game.
    virtual bool relaxed() const { return false; }
    // The pack's progress as this screen opened.
    const PackProgress& progress() const { return progress_; }

private:
    void slide();
    void buildButton(int index);
    void choose(int level);
    void fillLabels();
    PackProgress progress_;
    engine::TweenHandle slide_;
};
