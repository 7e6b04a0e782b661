// Objects, look-up, lifecycle, destroy, clone and scenes: what the game's screens rely on.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Headless.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// Writes its lifecycle callbacks as "name:what" into a list the test owns, which shows their
// order; without a list it notes nothing and just counts its frame steps.
struct Probe : ComponentOf<Probe> {
    explicit Probe(std::vector<std::string>* ev = nullptr) : events(ev) {}
    std::vector<std::string>* events = nullptr;
    int updates = 0;
    void note(const char* what) {
        if (events) events->push_back(gameObject().name() + ":" + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { ++updates; }
    void onDestroy() override { note("destroy"); }
    // Returns true for the message it answers. The false for others is what leads sendMessage() to
    // log "enter" in the message test.
    bool onMessage(const std::string& m) override {
        if (m != "exit") return false;
        note("exit");
        return true;
    }
};

}  // namespace

TEST(EngineLookup, SeesOnlyActiveObjectsFirstAndLastInEnumerationOrder) {
    Headless h;
    GameObject& a = h.e().create("node_1");
    GameObject& parent = h.e().create("group");
    GameObject& b = h.e().create("node_1", &parent);
    GameObject& hidden = h.e().create("hidden");
    hidden.setActive(false);
    EXPECT_EQ(h.e().find("node_1"), &a);
    // Enumeration goes depth first, a child right after its parent: "node_1", "group", the
    // "node_1" in it, "hidden". The nested one is therefore the last match.
    EXPECT_EQ(h.e().findLast("node_1"), &b);
    EXPECT_EQ(h.e().find("hidden"), nullptr);
    EXPECT_EQ(h.e().find("node_"), nullptr);  // exact names only
    parent.setActive(false);
    EXPECT_EQ(h.e().findLast("node_1"), &a);  // an inactive parent hides its children
    EXPECT_EQ(parent.child("node_1"), &b);    // a direct child is found active or not
}

TEST(EngineLookup, SurvivorsComeAfterTheCurrentScene) {
    Headless h;
    h.e().registerScene("A", [](Engine& e) { e.create("music"); });
    h.e().registerScene("B", [](Engine& e) { e.create("music"); });
    h.load("A");
    GameObject* survivor = h.e().find("music");
    // Marked before the switch, or the load of "B" would take the object away with the rest of
    // "A".
    h.e().markPersistent(*survivor);
    h.load("B");
    EXPECT_EQ(h.e().currentSceneName(), "B");
    // "B" made a "music" of its own; the current scene is enumerated first, so find() gives that
    // one and findLast() the survivor.
    EXPECT_NE(h.e().find("music"), survivor);
    EXPECT_EQ(h.e().findLast("music"), survivor);
}

TEST(EngineLifecycle, AwakeEnableStartUpdateDisableDestroyInOrder) {
    std::vector<std::string> ev;
    Headless h;
    GameObject& o = h.e().create("o");
    o.addComponent<Probe>(&ev);
    // Outside a scene build, awake and enable have run by the time addComponent() returns; start
    // waits for the first frame.
    EXPECT_EQ(ev, (std::vector<std::string>{"o:awake", "o:enable"}));
    h.frames(2);
    Probe* p = o.getComponent<Probe>();
    EXPECT_EQ(p->updates, 2);
    o.setActive(false);
    h.frames(1);
    EXPECT_EQ(p->updates, 2);  // inactive objects get no frame step
    o.setActive(true);
    h.e().destroyImmediate(o);
    // Switching back on gives a second "enable" but no second "awake" or "start", and destroying
    // an active object disables it first.
    EXPECT_EQ(ev, (std::vector<std::string>{"o:awake", "o:enable", "o:start", "o:disable", "o:enable", "o:disable", "o:destroy"}));
}

TEST(EngineLifecycle, RemovedComponentIsDisabledDestroyedAndGone) {
    std::vector<std::string> ev;
    Headless h;
    GameObject& o = h.e().create("label");
    Ref<Probe> p(&o.addComponent<Probe>(&ev));
    o.removeComponent(*p.get());
    EXPECT_FALSE(p);
    EXPECT_EQ(o.getComponent<Probe>(), nullptr);
    // No frame ran before the removal, so "start" is missing, while disable and destroy are still
    // reported, in that order.
    EXPECT_EQ(ev, (std::vector<std::string>{"label:awake", "label:enable", "label:disable", "label:destroy"}));
    h.frames(1);  // a removed component gets no frame step
}

TEST(EngineLifecycle, SceneComponentsWakeAfterTheWholeSceneExists) {
    Headless h;
    GameObject* seenByFirst = nullptr;
    struct Looker : ComponentOf<Looker> {
        GameObject** out = nullptr;
        // Writes through `out`, which the scene builder sets only after addComponent() has
        // returned. That works because awake waits until the builder is done; run at once, it
        // would write through null.
        void awake() override { *out = engine().find("later"); }
    };
    h.e().registerScene("S", [&](Engine& e) {
        e.create("first").addComponent<Looker>().out = &seenByFirst;
        e.create("later");
    });
    h.load("S");
    EXPECT_NE(seenByFirst, nullptr);
}

TEST(EngineDestroy, DeferredWaitsForTheEndOfTheFrameImmediateDoesNot) {
    Headless h;
    GameObject& a = h.e().create("a");
    GameObject& b = h.e().create("b");
    h.e().create("child", &a);
    // A Ref empties when its object dies, so it can be tested afterwards, where a plain pointer
    // would dangle.
    Ref<GameObject> ra(&a), rb(&b), rc(a.child("child"));
    h.e().destroy(a);
    EXPECT_EQ(h.e().find("a"), &a);  // still there during this frame
    EXPECT_TRUE(ra);
    h.frames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rc);  // children die with their parent
    EXPECT_EQ(h.e().find("child"), nullptr);
    h.e().destroyImmediate(b);
    EXPECT_FALSE(rb);
    EXPECT_EQ(h.e().find("b"), nullptr);
}

TEST(EngineDestroy, ReferencesToComponentsEmptyWithTheirObject) {
    Headless h;
    GameObject& o = h.e().create("o");
    Ref<Probe> p(&o.addComponent<Probe>());
    EXPECT_TRUE(p);
    h.e().registerScene("next", [](Engine&) {});
    h.load("next");  // a scene load takes the old scene's objects with it
    EXPECT_FALSE(p);
}

TEST(EngineClone, CopiesChildrenComponentsAndSettings) {
    Headless h;
    GameObject& t = h.e().create("nodeOri");
    t.setLocalPosition({1, 2, 3});
    GameObject& c = h.e().create("Canvas", &t);
    // The child's own inactive flag has to come along in the copy; it is read there with
    // activeSelf(), as child() finds objects active or not.
    h.e().create("lb_tip", &c).setActive(false);
    t.addComponent<Probe>().updates = 7;
    GameObject& parent = h.e().create("container");
    GameObject& copy = h.e().clone(t, &parent);
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.localPosition(), (Vec3{1, 2, 3}));
    ASSERT_NE(copy.child("Canvas"), nullptr);
    ASSERT_NE(copy.child("Canvas")->child("lb_tip"), nullptr);
    EXPECT_FALSE(copy.child("Canvas")->child("lb_tip")->activeSelf());
    ASSERT_NE(copy.getComponent<Probe>(), nullptr);
    EXPECT_EQ(copy.getComponent<Probe>()->updates, 7);
    EXPECT_NE(copy.getComponent<Probe>(), t.getComponent<Probe>());
}

TEST(EngineScenes, UnknownSceneIsLoggedAndChangesNothing) {
    Headless h;
    h.e().registerScene("Game", [](Engine& e) { e.create("board"); });
    h.load("Game");
    // Capturing starts after the good load, so what it holds comes from the misspelled name.
    LogCapture log;
    h.e().loadScene("Gmae");
    h.frames(1);
    EXPECT_EQ(h.e().currentSceneName(), "Game");
    EXPECT_NE(h.e().find("board"), nullptr);
    EXPECT_TRUE(log.containsPart("Gmae"));
}

TEST(EngineScenes, BackgroundLoadReplacesTheSceneWhenReady) {
    Headless h;
    h.e().registerScene("A", [](Engine& e) { e.create("a"); });
    h.e().registerScene("B", [](Engine& e) { e.create("b"); });
    h.load("A");
    h.e().loadSceneAsync("B");
    // The request alone changes nothing; the switch happens in a frame, and one is enough here.
    EXPECT_EQ(h.e().currentSceneName(), "A");
    h.frames(1);
    EXPECT_EQ(h.e().currentSceneName(), "B");
    EXPECT_EQ(h.e().find("a"), nullptr);
}

TEST(EngineMessages, AnsweredByAComponentOrLogged) {
    std::vector<std::string> ev;  // outlives the engine, whose teardown still reports destroys
    Headless h;
    GameObject& fade = h.e().create("PanelFade");
    fade.addComponent<Probe>(&ev);
    fade.sendMessage("exit");
    EXPECT_EQ(ev.back(), "PanelFade:exit");
    LogCapture log;
    fade.sendMessage("enter");
    EXPECT_TRUE(log.containsPart("enter"));
}

TEST(EngineTransform, WorldValuesPassThroughParents) {
    Headless h;
    GameObject& p = h.e().create("p");
    p.setLocalPosition({10, 0, 0});
    p.setLocalRotation(90);
    p.setLocalScale({2, 2, 1});
    GameObject& c = h.e().create("c", &p);
    // (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by the parent's (10,
    // 0), which gives (10, 2).
    c.setLocalPosition({1, 0, 0});
    const Vec3 w = c.position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    c.setPosition({0, 0, 0});
    EXPECT_NEAR(c.position().x, 0, 1e-5);
    EXPECT_NEAR(c.position().y, 0, 1e-5);
    EXPECT_FLOAT_EQ(c.rotation(), 90);
    // World rotation is the parent's plus the local one, so 30 under a parent at 90 leaves -60
    // locally.
    c.setRotation(30);
    EXPECT_FLOAT_EQ(c.localRotation(), -60);
}

TEST(EngineLookup, FindComponentsGivesEveryActiveEnabledOneInEnumerationOrder) {
    Headless h;
    h.e().registerScene("A", [](Engine& e) {
        GameObject& survivor = e.create("music");
        survivor.addComponent<Probe>();
        e.create("musicChild", &survivor).addComponent<Probe>();
    });
    h.e().registerScene("B", [](Engine& e) {
        GameObject& group = e.create("group");
        e.create("first", &group).addComponent<Probe>();
        e.create("hidden", &group).addComponent<Probe>();
        e.create("off").addComponent<Probe>();
        e.create("second").addComponent<Probe>();
    });
    h.load("A");
    // The child "musicChild" is not marked itself: it survives because its parent does.
    h.e().markPersistent(*h.e().find("music"));
    h.load("B");
    // Each is looked up while still active, as find() passes over inactive objects. "hidden" then
    // drops out through its object, "off" through its component alone.
    h.e().find("hidden")->setActive(false);
    h.e().find("off")->getComponent<Probe>()->setEnabled(false);
    std::vector<std::string> names;
    for (Probe* p : h.e().findComponents<Probe>()) names.push_back(p->gameObject().name());
    // The current scene depth first, then the survivors.
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "music", "musicChild"}));
}

// One move from an old parent to a new one. With toRoot the object ends up without a parent, and
// the `to` values no longer matter to it.
struct Reparent {
    const char* name;
    Vec3 fromPosition;  // the old parent's transform (the object starts under it at local (1, 2, 0), turned 10 degrees)
    float fromRotation;
    Vec3 fromScale;
    Vec3 toPosition;  // the new parent's
    float toRotation;
    Vec3 toScale;
    bool toRoot;
};
// GoogleTest picks up PrintTo() by the parameter's type and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const Reparent& c, std::ostream* os) { *os << c.name; }

class SetParentKeepingWorld : public ::testing::TestWithParam<Reparent> {};

TEST_P(SetParentKeepingWorld, KeepsPositionRotationAndScale) {
    const Reparent& c = GetParam();
    Headless h;
    GameObject& from = h.e().create("from");
    from.setLocalPosition(c.fromPosition);
    from.setLocalRotation(c.fromRotation);
    from.setLocalScale(c.fromScale);
    GameObject& to = h.e().create("to");
    to.setLocalPosition(c.toPosition);
    to.setLocalRotation(c.toRotation);
    to.setLocalScale(c.toScale);
    GameObject& o = h.e().create("o", &from);
    o.setLocalPosition({1, 2, 0});
    o.setLocalRotation(10);
    // Read before the move and compared after it. In "ScaledParents" the object is at world (1 *
    // 2, 2 * 3) = (2, 6), which under the new parent means local ((2 - 1) / 0.5, (6 - 1) / 4) =
    // (2, 1.25).
    const Vec3 position = o.position(), scale = o.lossyScale();
    const float rotation = o.rotation();
    // In "TurnedParents" the world rotation is 90 + 10 = 100, so under the parent at -45 the local
    // one has to become 100 + 45 = 145.
    o.setParent(c.toRoot ? nullptr : &to);
    EXPECT_EQ(o.parent(), c.toRoot ? nullptr : &to);
    EXPECT_NEAR(o.position().x, position.x, 1e-4);
    EXPECT_NEAR(o.position().y, position.y, 1e-4);
    EXPECT_NEAR(o.rotation(), rotation, 1e-4);
    EXPECT_NEAR(o.lossyScale().x, scale.x, 1e-5);
    EXPECT_NEAR(o.lossyScale().y, scale.y, 1e-5);
}

// The last argument turns each case's name into part of the test's name; GoogleTest wants such
// names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Transform, SetParentKeepingWorld,
    ::testing::Values(Reparent{"MovedParents", {5, -3, 0}, 0, {1, 1, 1}, {-2, 4, 0}, 0, {1, 1, 1}, false},
                      Reparent{"TurnedParents", {5, -3, 0}, 90, {1, 1, 1}, {-2, 4, 0}, -45, {1, 1, 1}, false},
                      Reparent{"ScaledParents", {0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, 0, {0.5f, 4, 1}, false},
                      Reparent{"AllAtOnce", {5, -3, 0}, 30, {2, 2, 1}, {-2, 4, 0}, 120, {0.5f, 0.5f, 1}, false},
                      Reparent{"ToTheRoot", {5, -3, 0}, 30, {2, 3, 1}, {}, 0, {1, 1, 1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineTransform, SetParentWithoutWorldPositionStaysKeepsLocalValues) {
    Headless h;
    GameObject& from = h.e().create("from");
    GameObject& to = h.e().create("to");
    to.setLocalPosition({100, 0, 0});
    to.setLocalScale({2, 2, 1});
    GameObject& o = h.e().create("o", &from);
    o.setLocalPosition({1, 2, 0});
    o.setParent(&to, false);
    EXPECT_FLOAT_EQ(o.localPosition().x, 1);
    EXPECT_FLOAT_EQ(o.localScale().x, 1);
    // The local x of 1 is kept and now counts under the new parent: 100 + 1 * 2 = 102.
    EXPECT_FLOAT_EQ(o.position().x, 102);
}

TEST(EngineCurrent, WithoutAnEngineIsAClearError) {
    {
        // The inner block ends this engine's life, so that the checks after it run with none.
        Headless h;
        EXPECT_EQ(&Engine::current(), &h.e());
    }
    EXPECT_FALSE(Engine::exists());
    try {
        Engine::current();
        FAIL() << "no error without an engine";
    } catch (const std::logic_error& e) {
        // The exception is caught by hand so that its text can be checked as well as its type.
        EXPECT_NE(std::string(e.what()).find("no engine"), std::string::npos) << e.what();
    }
}

namespace {

// A frame step that changes the scene under the steps still to come: the first component to step does
// `change` on its first frame; every other one notes its object's name when it steps.
struct SceneChange {
    const char* name;
    std::function<void(Engine&, GameObject& self)> change;
    // The first list tells what the change does to the steps still to come in the same frame, the
    // second who steps in the frame after it.
    std::vector<std::string> firstFrame, secondFrame;  // who stepped
};
void PrintTo(const SceneChange& c, std::ostream* os) { *os << c.name; }

struct StepLog : ComponentOf<StepLog> {
    // Borrowed from the test and set right after the component is added; update() uses it
    // unchecked, so it must be set before a frame runs.
    std::vector<std::string>* log = nullptr;
    void update() override { log->push_back(gameObject().name()); }
};

struct Changer : ComponentOf<Changer> {
    std::function<void(Engine&, GameObject&)> change;
    void update() override {
        // The function is moved out into `f` first. So it runs on one frame only, and it stays
        // alive during its own call even when it destroys the object that holds this component.
        if (auto f = std::exchange(change, {})) f(engine(), gameObject());
    }
};

class StepChanges : public ::testing::TestWithParam<SceneChange> {};

}  // namespace

TEST_P(StepChanges, WhatAStepTakesAwayStepsNoMoreAndWhatItMakesWaitsForTheNextFrame) {
    std::vector<std::string> log;
    Headless h;
    h.e().registerScene("empty", [](Engine&) {});
    GameObject& a = h.e().create("a");
    // Changer is added to "a" before its StepLog, so the change happens ahead of the logged steps,
    // that of "a" included.
    a.addComponent<Changer>().change = GetParam().change;
    for (GameObject* o : {&a, &h.e().create("b"), &h.e().create("c")}) o->addComponent<StepLog>().log = &log;
    h.frames(1);
    EXPECT_EQ(log, GetParam().firstFrame);
    log.clear();
    h.frames(1);
    EXPECT_EQ(log, GetParam().secondFrame);
}

// With destroyImmediate() "b" is missing already in the first frame; with destroy() it still steps
// there and is missing in the second. An object that destroys itself takes its own StepLog along,
// hence "b", "c" in both.
INSTANTIATE_TEST_SUITE_P(
    All, StepChanges,
    ::testing::Values(
        SceneChange{"DestroysALaterObjectAtOnce", [](Engine& e, GameObject&) { e.destroyImmediate(*e.find("b")); },
                    {"a", "c"}, {"a", "c"}},
        SceneChange{"DestroysALaterObjectAtTheEndOfTheFrame", [](Engine& e, GameObject&) { e.destroy(*e.find("b")); },
                    {"a", "b", "c"}, {"a", "c"}},
        SceneChange{"RemovesALaterComponent",
                    [](Engine& e, GameObject&) {
                        // The object "b" stays; just its StepLog goes, although it was due to step
                        // later in this very frame.
                        GameObject& b = *e.find("b");
                        b.removeComponent(*b.getComponent<StepLog>());
                    },
                    {"a", "c"}, {"a", "c"}},
        SceneChange{"DestroysItsOwnObjectAtOnce", [](Engine& e, GameObject& self) { e.destroyImmediate(self); },
                    {"b", "c"}, {"b", "c"}},
        SceneChange{"DeactivatesALaterObject", [](Engine& e, GameObject&) { e.find("b")->setActive(false); },
                    {"a", "c"}, {"a", "c"}},
        SceneChange{"CreatesAnObject",
                    [](Engine& e, GameObject& self) {
                        // The new StepLog writes to the same list as the others. "d" is missing
                        // from the first frame because what a step creates begins stepping with
                        // the next one.
                        auto* log = self.getComponent<StepLog>()->log;
                        e.create("d").addComponent<StepLog>().log = log;
                    },
                    {"a", "b", "c"}, {"a", "b", "c", "d"}},
        SceneChange{"LoadsAnotherSceneAtOnce",
                    [](Engine& e, GameObject&) {
                        // loadScene() asks for the switch and flushSceneSwitch() carries it out on
                        // the spot, in the middle of the frame's steps. The objects are gone
                        // before their StepLogs ran, so both lists stay empty, and `self` must not
                        // be used after this.
                        e.loadScene("empty");
                        e.flushSceneSwitch();
                    },
                    {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// A change made between frames, after the frame steps have listed the components that step, and who steps in
// the two frames after it. The scene is roots a, b and c with a StepLog each, b's switched off.
struct ChangeBetweenFrames {
    const char* name;
    std::function<void(Engine&)> change;
    // Names from both frames in one list, so a change that took effect a frame late would show in
    // the first half.
    std::vector<std::string> stepped;
};
void PrintTo(const ChangeBetweenFrames& c, std::ostream* os) { *os << c.name; }

class StepsAfter : public ::testing::TestWithParam<ChangeBetweenFrames> {};

}  // namespace

TEST_P(StepsAfter, TheFrameStepsSeeAChangeBetweenFramesAtTheNextOne) {
    std::vector<std::string> log;
    Headless h;
    for (const char* name : {"a", "b", "c"}) h.e().create(name).addComponent<StepLog>().log = &log;
    h.e().find("b")->getComponent<StepLog>()->setEnabled(false);
    h.frames(2);
    ASSERT_EQ(log, (std::vector<std::string>{"a", "c", "a", "c"}));
    log.clear();
    GetParam().change(h.e());
    h.frames(2);
    EXPECT_EQ(log, GetParam().stepped);
}

// When "b" is switched on it steps at its place in the tree, between "a" and "c", not at the end.
INSTANTIATE_TEST_SUITE_P(
    All, StepsAfter,
    ::testing::Values(
        ChangeBetweenFrames{"Nothing", [](Engine&) {}, {"a", "c", "a", "c"}},
        ChangeBetweenFrames{"ComponentSwitchedOn", [](Engine& e) { e.find("b")->getComponent<StepLog>()->setEnabled(true); },
                            {"a", "b", "c", "a", "b", "c"}},
        ChangeBetweenFrames{"ComponentSwitchedOff", [](Engine& e) { e.find("a")->getComponent<StepLog>()->setEnabled(false); },
                            {"c", "c"}},
        ChangeBetweenFrames{"ObjectSwitchedOff", [](Engine& e) { e.find("c")->setActive(false); }, {"a", "a"}},
        ChangeBetweenFrames{"ComponentAdded",
                            [](Engine& e) {
                                // "c" then carries two StepLogs writing to the same list, so it is
                                // named twice a frame: "a", "c", "c".
                                auto* log = e.find("a")->getComponent<StepLog>()->log;
                                e.find("c")->addComponent<StepLog>().log = log;
                            },
                            {"a", "c", "c", "a", "c", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// A change to the tree, and the objects whose Probe the look-ups by type find after it, in order. The scene
// starts as roots a, b (child b1) and c, each with a Probe, and an inactive root "off" with one.
struct TreeChange {
    const char* name;
    std::function<void(Engine&)> change;
    // Must hold at least one name, as the test reads front() from it.
    std::vector<std::string> found;
};
void PrintTo(const TreeChange& c, std::ostream* os) { *os << c.name; }

class LookupsAfter : public ::testing::TestWithParam<TreeChange> {};

// The object of that name, active or not.
GameObject& named(Engine& e, const std::string& name) {
    GameObject* found = nullptr;
    e.forEachObject([&](GameObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    // Callers have to pass a name that exists, as the pointer is dereferenced without a test. With
    // duplicates the first in enumeration order wins.
    return *found;
}

std::vector<std::string> probed(Engine& e) {
    std::vector<std::string> names;
    // One entry for each component, so an object with two Probes is listed twice, as "b1" is in
    // "ComponentAdded".
    for (Probe* p : e.findComponents<Probe>()) names.push_back(p->gameObject().name());
    return names;
}

}  // namespace

TEST_P(LookupsAfter, TheLookUpsByTypeSeeEveryChangeToTheTreeAtOnce) {
    Headless h;
    Engine& e = h.e();
    for (const char* name : {"a", "b", "c", "off"}) e.create(name).addComponent<Probe>();
    // "b1" is made last but listed right after "b": the order follows the tree, not the time of
    // creation.
    e.create("b1", e.find("b")).addComponent<Probe>();
    named(e, "off").setActive(false);
    // Looking up once before the change matters: if a result were kept from here, the next look-up
    // would show it as out of date. No frame runs between the two.
    ASSERT_EQ(probed(e), (std::vector<std::string>{"a", "b", "b1", "c"}));
    GetParam().change(e);
    EXPECT_EQ(probed(e), GetParam().found);
    // The look-up for a single component has to agree with the head of the full list.
    const Probe* first = e.findComponent<Probe>();
    EXPECT_EQ(first ? first->gameObject().name() : "", GetParam().found.front());
}

// "Cloned" names no parent, so the copy goes to the end of the roots with its child: "b", "b1"
// again after "c". "MadePersistent" moves "a" behind the objects of the current scene.
INSTANTIATE_TEST_SUITE_P(
    All, LookupsAfter,
    ::testing::Values(
        TreeChange{"Created", [](Engine& e) { e.create("d", e.find("a")).addComponent<Probe>(); }, {"a", "d", "b", "b1", "c"}},
        TreeChange{"Cloned", [](Engine& e) { e.clone(*e.find("b")); }, {"a", "b", "b1", "c", "b", "b1"}},
        TreeChange{"DestroyedAtOnce", [](Engine& e) { e.destroyImmediate(*e.find("b")); }, {"a", "c"}},
        TreeChange{"ComponentAdded", [](Engine& e) { e.find("b1")->addComponent<Probe>(); }, {"a", "b", "b1", "b1", "c"}},
        TreeChange{"ComponentRemoved",
                   [](Engine& e) { e.find("a")->removeComponent(*e.find("a")->getComponent<Probe>()); }, {"b", "b1", "c"}},
        TreeChange{"ComponentDisabled", [](Engine& e) { e.find("a")->getComponent<Probe>()->setEnabled(false); },
                   {"b", "b1", "c"}},
        TreeChange{"SwitchedOff", [](Engine& e) { e.find("b")->setActive(false); }, {"a", "c"}},
        TreeChange{"SwitchedOn", [](Engine& e) { named(e, "off").setActive(true); }, {"a", "b", "b1", "c", "off"}},
        TreeChange{"MovedUnderAnInactiveParent", [](Engine& e) { e.find("a")->setParent(&named(e, "off")); },
                   {"b", "b1", "c"}},
        TreeChange{"MovedFirst", [](Engine& e) { e.find("c")->setAsFirstSibling(); }, {"c", "a", "b", "b1"}},
        TreeChange{"ChildrenPutFirst",
                   [](Engine& e) {
                       GameObject& b = *e.find("b");
                       // Created after "b1", so it would be listed second; putFirst() brings it
                       // ahead, and "b1", which is not named in the call, follows it.
                       GameObject& b2 = e.create("b2", &b);
                       b2.addComponent<Probe>();
                       b.putFirst({&b2, e.find("a")});  // "a" is no child of "b": passed over
                   },
                   {"a", "b", "b2", "b1", "c"}},
        TreeChange{"MadePersistent", [](Engine& e) { e.markPersistent(*e.find("a")); }, {"b", "b1", "c", "a"}}),
    [](const auto& info) { return std::string(info.param.name); });
