#pragma once
// The page dots as one strip for a finger, as a phone's page control: the campaign's 26 dots share the
// view's width, each narrower than a fingertip, so a press anywhere on their band (their press areas
// together, a finger's height at least) goes to the dot nearest the finger, and sliding along the band
// goes through the pages under it. Only a press the dots would take counts, not one on a dialog over them.
#include "engine/Component.h"
#include "engine/Ref.h"

class LevelPages;

class DotScrub : public engine::ComponentOf<DotScrub> {
public:
    engine::Ref<LevelPages> pages;

    // A gesture needs a touch, and the engine steps every frame while one is down.
    int stepsAtRest() const override { return kAtRest; }

protected:
    void update() override;

private:
    bool scrubbing_ = false;  // touch 0 went down on the dots' band and is still down
};
