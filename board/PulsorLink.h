#pragma once
// A link of the board: lit once, red when travelled again (which fails the attempt). A one-way link also fails
// when travelled against its arrow; a double link lights one strand at each of its two passes.
#include "engine/Component.h"
#include "engine/Math.h"
#include "game/LinkKind.h"

class PulsorLink : public engine::ComponentOf<PulsorLink> {
public:
    int state = 0;  // 0 not travelled (a double link: a strand still dark), 1 lit, 2 failed
    LinkKind kind = LinkKind::Plain;
    int oneWayFrom = 0;  // a one-way link's first node, the only end the stroke may leave it from
    int strandsLit = 0;  // passes made: a plain or one-way link has one strand, a double link two

    // Whether the stroke may travel the link now, leaving node `from`.
    bool mayTravelFrom(int from) const;
    // One pass over the link: its next strand lights, and the link is lit once every strand is.
    void travel();
    void changeState(int s);
    // Back to `s` with `strands` lit when a move is undone; dark strands ease to `idle`, the template's colour.
    void takeBack(int s, int strands, engine::Color idle);
    void OnUpdateTween(engine::Color colour);

private:
    // The second strand of a double link, which the builder draws beside this one.
    engine::GameObject* secondStrand() const;
    void tint(engine::GameObject& strand, engine::Color to);
};

// The name of a double link's second strand, a child of the link object beside "mc".
inline constexpr const char* kSecondStrand = "strand2";
