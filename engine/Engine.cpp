#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/FrameAreas.h"
#include "engine/Log.h"
#include "engine/NullPlatform.h"
#include "engine/Physics.h"
#include "engine/Pointer.h"
#include "engine/UI.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
std::uint64_t g_engines = 0;

// Stands in for a platform service this machine does not have: it answers every request with a failure.
template <class Fake>
std::unique_ptr<Fake> unavailable() {
    auto fake = std::make_unique<Fake>();
    fake->setAnswer(FakeAnswer::Fail);
    return fake;
}
}  // namespace

struct Engine::RoutineSlot {
    std::weak_ptr<Object> owner;
    const Component* ownerRaw = nullptr;  // identity only, never dereferenced without the weak owner
    std::string name;
    Routine::Handle handle;
    double resumeAt = 0;
    long resumeFrame = 0;
    bool dead = false;
    bool running = false;
};

Vec2 View::canvasToScreen(Vec2 c) const {
    return {viewport.x + viewport.w / 2 + c.x * canvasScale, viewport.y + viewport.h / 2 - c.y * canvasScale};
}
Vec2 View::screenToCanvas(Vec2 s) const {
    return {(s.x - viewport.x - viewport.w / 2) / canvasScale, -(s.y - viewport.y - viewport.h / 2) / canvasScale};
}

Engine::Engine(const EngineSetup& setup)
    : serial_(++g_engines),
      renderer_(setup.renderer),
      audio_(setup.audio),
      prefs_(setup.prefs),
      ownSocial_(setup.social ? nullptr : unavailable<FakeSocial>()),
      ownAds_(setup.ads ? nullptr : unavailable<FakeAds>()),
      social_(setup.social ? setup.social : ownSocial_.get()),
      ads_(setup.ads ? setup.ads : ownAds_.get()),
      figures_(setup.figures ? setup.figures : &ownFigures_),
      ownClipboard_(setup.clipboard ? nullptr : std::make_unique<MemoryClipboard>()),
      clipboard_(setup.clipboard ? setup.clipboard : ownClipboard_.get()),
      resources_(setup.resourceRoot, setup.renderer, setup.audio, setup.fontFolder),
      device_(setup.device),
      tweens_(time_),
      current_(std::make_unique<Scene>("")),
      pointer_(std::make_unique<PointerRouter>(*this)) {
    setScreenSize(setup.screenWidth, setup.screenHeight);
    social_->attach(queue_);
    ads_->attach(queue_);
    g_current = this;
}

Engine::~Engine() {
    for (auto& slot : routines_)
        if (slot->handle) slot->handle.destroy();
    routines_.clear();
    // Objects go while the engine is still whole, so their last callbacks can use it.
    std::vector<std::shared_ptr<GameObject>> roots;
    rootsInOrder(roots);
    for (auto& r : roots) destroyImmediate(*r);
    // Answers arriving from now on have no frame to run in.
    social_->detach();
    ads_->detach();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("Engine::current(): no engine is running (none made yet, or it has gone)");
    return *g_current;
}
bool Engine::exists() { return g_current != nullptr; }

void Engine::setScreenSize(int width, int height) {
    view_.screenWidth = std::max(1, width);
    view_.screenHeight = std::max(1, height);
    const float scale = std::min(view_.screenWidth / kCanvasWidth, view_.screenHeight / kCanvasHeight);
    const float w = kCanvasWidth * scale, h = kCanvasHeight * scale;
    view_.canvasScale = scale;
    view_.viewport = {(view_.screenWidth - w) / 2, (view_.screenHeight - h) / 2, w, h};
}

std::shared_ptr<Font> Engine::defaultFont() {
    if (!defaultFontLoaded_) {
        defaultFontLoaded_ = true;
        if (renderer_) defaultFont_ = resources_.font("fonts/DejaVuSans");
    }
    return defaultFont_;
}

namespace {
std::string filled(std::string text, const std::map<std::string, std::string>& fill) {
    for (const auto& [name, words] : fill) {
        const std::string place = "{" + name + "}";
        for (std::size_t at = text.find(place); at != std::string::npos; at = text.find(place, at + words.size()))
            text.replace(at, place.size(), words);
    }
    return text;
}
}  // namespace

void Engine::notify(const std::string& key, const std::string& english, std::map<std::string, std::string> fill) {
    noticeKey_ = key;
    noticeFill_ = std::move(fill);
    notice_ = filled(english, noticeFill_);
    noticeUntil_ = time_.unscaledTime() + kNoticeSeconds;
    // One log line, whatever lines the notice is written in.
    std::string line = notice_;
    std::replace(line.begin(), line.end(), '\n', ' ');
    log::write("notice: " + line);
}

std::string Engine::notice() const {
    if (notice_.empty() || !words_) return notice_;
    std::string worded = words_(noticeKey_);
    return worded.empty() ? notice_ : filled(std::move(worded), noticeFill_);
}

// ---- scenes ----

void Engine::registerScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void Engine::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        log::write("scene: no scene named \"" + name + "\"; staying on \"" + current_->name() + "\"");
        return;
    }
    request_ = {name, false, 0};
}

void Engine::loadSceneAsync(const std::string& name) {
    if (!hasScene(name)) {
        log::write("scene: no scene named \"" + name + "\"; staying on \"" + current_->name() + "\"");
        return;
    }
    request_ = {name, true, time_.frameCount() + 1};
}

void Engine::flushSceneSwitch() { switchScene(); }

void Engine::startAt(const std::string& startScene, const std::string& requested, std::function<void()> prepare) {
    const bool handOver = !requested.empty() && requested != startScene;
    if (handOver && !hasScene(requested))
        log::write("scene: no scene named \"" + requested + "\"; starting in \"" + startScene + "\"");
    if (handOver && hasScene(requested)) {
        startRequested_ = requested;
        startPrepare_ = std::move(prepare);
    } else if (prepare) {
        prepare();
    }
    loadScene(startScene);
    flushSceneSwitch();
}

const std::string& Engine::currentSceneName() const { return current_->name(); }

void Engine::switchScene() {
    std::string next;
    std::function<void()> prepare;
    if (!startRequested_.empty() && (request_.name.empty() || request_.background)) {
        // The start-up has settled: the asked-for scene in place of the one it would open in the background.
        next = std::exchange(startRequested_, {});
        prepare = std::exchange(startPrepare_, {});
        request_ = {};
    } else if (!request_.name.empty() && (!request_.background || time_.frameCount() >= request_.readyFrame)) {
        next = std::exchange(request_, {}).name;
    } else {
        return;
    }
    const auto roots = current_->roots_;
    for (const auto& r : roots) destroyImmediate(*r);
    current_ = std::make_unique<Scene>(next);
    ++scenesLoaded_;
    treeChanged();
    if (prepare) prepare();
    ++buildDepth_;
    builders_.at(next)(*this);
    --buildDepth_;
    std::vector<Component*> created;
    created.swap(pendingLifecycle_);
    runLifecycle(created);
}

void Engine::markPersistent(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == &persistent_ || !root->scene_) return;
    auto& from = root->scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == root; });
    if (it == from.end()) return;
    persistent_.roots_.push_back(*it);
    from.erase(it);
    root->scene_ = &persistent_;
    treeChanged();
}

// ---- objects ----

std::shared_ptr<GameObject> Engine::makeObject(const std::string& name) { return std::make_shared<GameObject>(*this, name); }

void Engine::adopt(std::shared_ptr<GameObject> object, GameObject* parent) {
    treeChanged();
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        object->scene_ = current_.get();
        current_->roots_.push_back(std::move(object));
    }
}

GameObject& Engine::create(const std::string& name, GameObject* parent) {
    auto object = makeObject(name);
    GameObject& ref = *object;
    adopt(std::move(object), parent);
    return ref;
}

std::shared_ptr<GameObject> Engine::cloneTree(const GameObject& original, std::vector<Component*>& created) {
    auto copy = makeObject(original.name_);
    copy->active_ = original.active_;
    copy->localPosition_ = original.localPosition_;
    copy->localRotation_ = original.localRotation_;
    copy->localScale_ = original.localScale_;
    for (const auto& c : original.components_) {
        if (c->isDestroyed()) continue;
        auto cc = c->cloneComponent();
        cc->owner_ = copy.get();
        created.push_back(cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& ch : original.children_) {
        if (ch->isDestroyed()) continue;
        auto cch = cloneTree(*ch, created);
        cch->parent_ = copy.get();
        copy->children_.push_back(std::move(cch));
    }
    return copy;
}

GameObject& Engine::clone(const GameObject& original, GameObject* parent) {
    std::vector<Component*> created;
    auto copy = cloneTree(original, created);
    GameObject& ref = *copy;
    adopt(std::move(copy), parent);
    if (buildDepth_ > 0)
        pendingLifecycle_.insert(pendingLifecycle_.end(), created.begin(), created.end());
    else
        runLifecycle(created);
    return ref;
}

void Engine::runLifecycle(const std::vector<Component*>& list) {
    if (buildDepth_ > 0) {
        // While a scene is being built, components wake once all of its objects exist.
        for (Component* c : list)
            if (std::find(pendingLifecycle_.begin(), pendingLifecycle_.end(), c) == pendingLifecycle_.end())
                pendingLifecycle_.push_back(c);
        return;
    }
    // Callbacks may destroy what comes later in the list; hold them by weak reference.
    std::vector<std::weak_ptr<Object>> held;
    held.reserve(list.size());
    for (Component* c : list) held.push_back(c->weak_from_this());
    for (size_t i = 0; i < list.size(); ++i) {
        if (held[i].expired()) continue;
        Component* c = list[i];
        if (c->isDestroyed()) continue;
        const bool active = c->owner_->activeInHierarchy();
        if (active && !c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        if (held[i].expired() || c->isDestroyed()) continue;
        const bool shouldRun = c->awoken_ && c->enabled_ && c->owner_->activeInHierarchy();
        if (shouldRun && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->onEnable();
        } else if (!shouldRun && c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
}

void Engine::destroy(GameObject& object) {
    if (object.isDestroyed() || object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    toDestroy_.emplace_back(&object);
}

void Engine::destroyTree(GameObject& object) {
    const auto comps = object.components_;
    for (const auto& c : comps) {
        if (c->isDestroyed()) continue;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
        if (c->awoken_) c->onDestroy();
        c->markDestroyed();
        stopRoutines(*c, nullptr);
    }
    const auto children = object.children_;
    for (const auto& ch : children) destroyTree(*ch);
    tweens_.cancelAll(object);
    object.markDestroyed();
    treeChanged();
}

void Engine::destroyImmediate(GameObject& object) {
    if (object.isDestroyed()) return;
    std::shared_ptr<Object> keep = object.shared_from_this();
    destroyTree(object);
    object.detachFromParent();
    holdWhileStepping(std::move(keep));
}

void Engine::holdWhileStepping(std::shared_ptr<Object> gone) {
    if (stepping_ > 0) heldWhileStepping_.push_back(std::move(gone));
}

// ---- look-up ----

void Engine::rootsInOrder(std::vector<std::shared_ptr<GameObject>>& out) const {
    out.insert(out.end(), current_->roots_.begin(), current_->roots_.end());
    out.insert(out.end(), persistent_.roots_.begin(), persistent_.roots_.end());
}

const std::vector<Component*>& Engine::activeComponents() const {
    if (listedVersion_ != treeVersion_) {
        activeComponents_.clear();
        forEachActiveObject([&](GameObject& o) {
            for (const auto& c : o.components()) activeComponents_.push_back(c.get());
        });
        listedVersion_ = treeVersion_;
    }
    return activeComponents_;
}

GameObject* Engine::find(std::string_view name) const {
    GameObject* found = nullptr;
    forEachActiveObject([&](GameObject& o) {
        if (o.name() == name) found = &o;
        return found != nullptr;
    });
    return found;
}

GameObject* Engine::findLast(std::string_view name) const {
    GameObject* found = nullptr;
    forEachActiveObject([&](GameObject& o) {
        if (o.name() == name) found = &o;
    });
    return found;
}

Camera* Engine::mainCamera() const { return findComponent<Camera>(); }

GameObject* Engine::pressTarget(Vec2 screen) const { return pointer_->hitTest(screen).object; }

std::vector<ControlStop> Engine::reachableControls() const { return pointer_->reachableControls(); }

std::optional<ControlStop> Engine::reachableControl(GameObject& o) const { return pointer_->reachableControl(o); }

void Engine::click(GameObject& o) { pointer_->click(o); }

std::vector<Collider*> Engine::raycastAll(Vec2 screen) const {
    std::vector<Collider*> hits;
    const Camera* cam = mainCamera();
    if (!cam) return hits;
    const Vec3 w = cam->screenToWorld(screen);
    for (Collider* col : findComponents<Collider>())
        if (col->containsWorldPoint({w.x, w.y})) hits.push_back(col);
    return hits;
}

// ---- routines ----

void Engine::addRoutine(Component& owner, Routine routine, std::string name) {
    auto slot = std::make_unique<RoutineSlot>();
    slot->owner = owner.weak_from_this();
    slot->ownerRaw = &owner;
    slot->name = std::move(name);
    slot->handle = routine.release();
    if (!slot->handle) return;
    RoutineSlot& s = *slot;
    routines_.push_back(std::move(slot));
    resumeSlot(s);
}

void Engine::resumeSlot(RoutineSlot& slot) {
    slot.running = true;
    slot.handle.promise().wait = {};
    slot.handle.resume();
    slot.running = false;
    if (slot.handle.done()) {
        slot.dead = true;
        return;
    }
    const WaitRequest w = slot.handle.promise().wait;
    slot.resumeAt = w.kind == WaitKind::Seconds ? time_.time() + w.seconds : 0;
    slot.resumeFrame = time_.frameCount() + 1;
}

void Engine::stopRoutines(const Component& owner, const std::string* name) {
    for (auto& slot : routines_)
        if (slot->ownerRaw == &owner && (!name || slot->name == *name)) slot->dead = true;
}

void Engine::runRoutines(bool endOfFrame) {
    // Routines started during this pass run up to their first wait when started, and wait for the next pass.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineSlot& slot = *routines_[i];
        if (slot.dead) continue;
        auto owner = slot.owner.lock();
        if (!owner || owner->isDestroyed()) {
            slot.dead = true;
            continue;
        }
        const WaitRequest w = slot.handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case WaitKind::EndOfFrame: ready = endOfFrame; break;
            case WaitKind::Frame: ready = !endOfFrame && time_.frameCount() >= slot.resumeFrame; break;
            case WaitKind::Seconds: ready = !endOfFrame && time_.time() + 1e-6 >= slot.resumeAt; break;
            case WaitKind::None: ready = !endOfFrame; break;
        }
        if (ready) resumeSlot(slot);
    }
    for (auto& s : routines_)
        if (s->dead && !s->running && s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->handle; }), routines_.end());
}

// ---- the frame ----

void Engine::runFrameSteps() {
    // The components are listed first and stepped after: what a step creates waits for the next frame. What a
    // step destroys or removes is held until the steps end, so the list's pointers stay good; it is passed over.
    // Only the enabled components still to start or with an update of their own are listed: a started one
    // whose update was the one every component has never steps again, so the last step's list serves while the
    // tree stands and nothing is switched on (a screen at rest steps a few of its thousands of components).
    const StepListing listing{treeVersion_, enables_};
    std::vector<Component*> all = std::move(stepList_);
    if (stepListFor_ != listing) {
        all.clear();
        for (Component* c : activeComponents())
            if (c->enabled_ && (!c->started_ || c->stepsItself_)) all.push_back(c);
    }
    stepListFor_.reset();  // a nested step, with the list moved out here, lists its own
    const std::uint64_t listed = treeVersion_;
    // Listed from the active objects: until the tree changes, each one's object still is active.
    auto steps = [&](const Component* c) {
        return c->enabled_ && !c->isDestroyed() && (treeVersion_ == listed || c->owner_->activeInHierarchy());
    };
    struct Stepping {
        Engine& e;
        explicit Stepping(Engine& engine) : e(engine) { ++e.stepping_; }
        ~Stepping() {
            if (--e.stepping_ == 0) e.heldWhileStepping_.clear();
        }
    };
    {
        Stepping stepping(*this);
        for (Component* c : all)
            if (!c->started_ && c->awoken_ && steps(c)) {
                c->started_ = true;
                c->start();
            }
        // The update every component has does nothing: once seen, it is not called again.
        for (Component* c : all)
            if (c->started_ && c->stepsItself_ && steps(c)) c->update();
    }
    // With the tree as it was, every component listed is still there to look at.
    if (StepListing{treeVersion_, enables_} == listing) {
        std::erase_if(all, [](const Component* c) { return !c->enabled_ || (c->started_ && !c->stepsItself_); });
        stepListFor_ = listing;
    }
    stepList_ = std::move(all);
}

void Engine::step(float dt) {
    time_.advance(dt);
    queuedCallsRun_ += queue_.drain();
    if (!notice_.empty() && time_.unscaledTime() >= noticeUntil_) notice_.clear();
    const std::vector<InputEvent> events = takeFrameEvents(pending_);
    input_.beginFrame(events);
    backKey_.beginFrame(input_.backKeyDown());
    if (!events.empty() || input_.touchCount() > 0) lastInputAt_ = time_.unscaledTime();
    pointer_->dispatch(events);
    runFrameSteps();
    runRoutines(false);
    tweens_.step();
    runRoutines(true);
    auto doomed = std::move(toDestroy_);
    toDestroy_.clear();
    for (auto& r : doomed)
        if (GameObject* o = r.get()) destroyImmediate(*o);
    switchScene();
}

int Engine::stepsAtRest(int limit) const {
    if (!pending_.empty() || input_.touchCount() > 0 || !queue_.empty() || !toDestroy_.empty() || !request_.name.empty() ||
        !startRequested_.empty() || !pendingLifecycle_.empty() || tweens_.running() > 0)
        return 0;
    int rest = limit;
    // The steps before the one at which `seconds` more have passed. A routine resumes within 1e-6 s of its
    // time (runRoutines), so the step counted is the first that could resume it; the sums of steps drift far
    // less than the further 1e-6 s kept. Ending the rest earlier would wake the window a step early for nothing.
    const auto before = [](double seconds, double perStep) {
        const double steps = std::ceil((seconds - 2e-6) / perStep) - 1;
        return steps <= 0 ? 0 : steps >= Component::kAtRest ? Component::kAtRest : static_cast<int>(steps);
    };
    if (!notice_.empty()) rest = std::min(rest, before(noticeUntil_ - time_.unscaledTime(), Time::kFixedStep));
    const double gameStep = static_cast<double>(Time::kFixedStep) * time_.timeScale();
    for (const auto& slot : routines_) {
        if (rest == 0) return 0;
        if (slot->dead || !slot->handle) continue;
        const WaitRequest w = slot->handle.promise().wait;
        if (w.kind != WaitKind::Seconds) return 0;
        // Game time stands still at a time scale of 0, and so does the routine.
        if (gameStep > 0) rest = std::min(rest, before(slot->resumeAt - time_.time(), gameStep));
    }
    // The components left out of the frame steps' list, while it holds, leave the rest as it is.
    const bool listed = stepListFor_ == StepListing{treeVersion_, enables_};
    for (const Component* c : listed ? stepList_ : activeComponents()) {
        if (rest == 0) return 0;
        if (!c->enabled_ || c->isDestroyed()) continue;
        if (!c->started_) {
            if (c->awoken_) return 0;
            continue;
        }
        if (c->stepsItself_) rest = std::min(rest, c->stepsAtRest());
    }
    return rest;
}

void Engine::runFrames(int n) {
    for (int i = 0; i < n; ++i) step(Time::kFixedStep);
}

}  // namespace engine
