#pragma once
// The engine: the loaded scenes and their objects, and the frame that drives them. One frame runs
//   queued calls -> input -> frame steps (start, update) -> routines -> tweens -> end-of-frame routines
//   -> deferred destroys -> scene switch -> render.
// The game, the tests and the scripts all step it by a fixed 1/60 s; the game's loop runs the steps that
// are due on the wall clock.
#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Audio.h"
#include "engine/BackKey.h"
#include "engine/Device.h"
#include "engine/FigureBook.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputEvent.h"
#include "engine/MainThreadQueue.h"
#include "engine/Platform.h"
#include "engine/Pointer.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace engine {

class Camera;
class Collider;
struct ShownFrame;

struct EngineSetup {
    RenderBackend* renderer = nullptr;  // none: nothing is drawn (textures and fonts load as none)
    AudioBackend* audio = nullptr;      // none: silent
    PreferenceStore* prefs = nullptr;   // required
    DeviceBackend* device = nullptr;    // none: English, no network, the system clock
    SocialService* social = nullptr;    // none: the machine has no such service; every request fails (quietly)
    AdService* ads = nullptr;           // none: likewise, no ad ever loads
    FigureBook* figures = nullptr;      // none: the player's figures last for this engine's life
    ClipboardBackend* clipboard = nullptr;  // none: one of this run alone (MemoryClipboard)
    std::filesystem::path resourceRoot;
    std::filesystem::path fontFolder;  // fonts not among the resources are looked for here (none: nowhere else)
    int screenWidth = 720;
    int screenHeight = 1280;
};

// Where the 9:16 view sits in the window: the canvas and the world camera both fill it.
struct View {
    int screenWidth = 720, screenHeight = 1280;
    Rect viewport{0, 0, 720, 1280};
    float canvasScale = 1;  // window pixels per canvas pixel
    Vec2 canvasToScreen(Vec2 canvas) const;
    Vec2 screenToCanvas(Vec2 screen) const;
};

using SceneBuilder = std::function<void(Engine&)>;

class Engine {
public:
    explicit Engine(const EngineSetup& setup);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running; the game's plain objects (the hub, the game state) reach it here.
    // Throws std::logic_error when there is none: a plain object used before the engine exists or after it went.
    static Engine& current();
    static bool exists();
    // A number no other engine of this process has had: plain objects that cache what they found in one
    // engine's scenes (the service hub) see by it that a new engine has started.
    std::uint64_t serial() const { return serial_; }

    // Scenes, registered by name with the code that builds them.
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }
    // Every registered scene, by name in alphabetical order (tools that visit every screen).
    std::vector<std::string> sceneNames() const {
        std::vector<std::string> names;
        for (const auto& entry : builders_) names.push_back(entry.first);
        return names;
    }
    // Scene requests: the last one wins, so a load asked for later replaces one still pending.
    // Replaces the current scene at this frame's scene switch (or at once between frames via flush).
    void loadScene(const std::string& name);
    // Replaces the current scene when it is ready: at the scene switch of the next frame.
    void loadSceneAsync(const std::string& name);
    // Runs a pending scene switch now; used before the first frame.
    void flushSceneSwitch();
    // Opens the game in `startScene` now. When `requested` names another scene, the game goes there in
    // place of wherever the start-up leads: the start-up's immediate loads are followed (a splash opening
    // the next scene), and at the first scene switch with none pending, once the start-up's objects have
    // started, `requested` replaces the current scene; a background load the start-up asked for is dropped.
    // Objects the start-up made persistent stay. `prepare` runs just before the scene the game starts in
    // is built.
    void startAt(const std::string& startScene, const std::string& requested = "", std::function<void()> prepare = {});
    const std::string& currentSceneName() const;
    // Moves on at every scene switch, a scene loaded again included.
    std::uint64_t scenesLoaded() const { return scenesLoaded_; }
    // Moves a root object into the scene that survives scene loads.
    void markPersistent(GameObject& object);

    // Objects. New objects are roots of the current scene unless given a parent.
    GameObject& create(const std::string& name, GameObject* parent = nullptr);
    // Copies an object with its children and components; the copy keeps the original's local values.
    GameObject& clone(const GameObject& original, GameObject* parent = nullptr);
    // Destroyed at the end of this frame; until then it stays findable.
    void destroy(GameObject& object);
    void destroyImmediate(GameObject& object);

    // Look-up among active objects of the loaded scenes, in enumeration order: the current scene, then the
    // surviving objects; within a scene depth first, in creation (child) order.
    GameObject* find(std::string_view name) const;
    GameObject* findLast(std::string_view name) const;
    // The first active object's T, when enabled (an object's first T only).
    template <class T>
    T* findComponent() const {
        const GameObject* passed = nullptr;  // an object whose first T is disabled offers none
        for (Component* c : activeComponents()) {
            T* t = c->as<T>();
            if (!t || c->isDestroyed() || &c->gameObject() == passed) continue;
            if (c->enabled()) return t;
            passed = &c->gameObject();
        }
        return nullptr;
    }
    // Every active and enabled T of the loaded scenes, in enumeration order; for use within the frame.
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> found;
        for (Component* c : activeComponents())
            if (auto* t = c->as<T>(); t && !c->isDestroyed() && c->enabled()) found.push_back(t);
        return found;
    }
    // Walks over the loaded scenes' objects in enumeration order. A walk only reads: the visit must not create,
    // destroy or move objects, nor call what might (collect what to act on, then act).
    // Every object, active or not.
    template <class F>
    void forEachObject(F&& visit) const {
        walkScenes(visit, false);
    }
    // The objects active in the hierarchy: an inactive object's children are passed over with it. A visit that
    // returns true ends the walk, and the walk returns true.
    template <class F>
    bool forEachActiveObject(F&& visit) const {
        return walkScenes(visit, true);
    }
    // Every component of the active objects in enumeration order, disabled ones included: what the frame
    // steps, the drawing and the look-ups by type go through. It is listed again only once the tree has
    // changed (an object made, destroyed, moved, switched on or off, a component added or removed), so a
    // still screen repeats no walk. Valid until the tree changes: read it, do not act while reading.
    const std::vector<Component*>& activeComponents() const;
    // Moves on with every change to the tree that activeComponents would see: what is laid out from the tree
    // is still good while this stays the same.
    std::uint64_t treeVersion() const { return treeVersion_; }

    // Input comes in here only, from the SDL layer, the script runner and the tests; applied next frame
    // (a release posted with its press, the frame after: see takeFrameEvents).
    void post(const InputEvent& event) { pending_.push_back(event); }
    // Runs call at the start of the next step, before input; safe from any thread. Platform services answer here.
    void queueCall(std::function<void()> call) { queue_.post(std::move(call)); }

    // One frame.
    void step(float dt);
    // How many of the coming fixed steps, at most `limit`, are sure to change nothing shown, heard or kept
    // while no input comes: no tween runs, no routine or notice falls due, nothing waits to start, load or go,
    // and every component that steps itself rests (Component::stepsAtRest). The window sleeps through them and
    // runs them together with the step after them, so each step still runs, in order, with the same delta.
    int stepsAtRest(int limit) const;
    // Draws the frame when it differs from the one last drawn, or always when `force` (the window was
    // uncovered); true when it drew.
    bool render(bool force = false);
    // Draws the frame and writes it as a PNG; false, with a log line, when it cannot.
    bool screenshot(const std::string& file);
    // Frames until the script runner or a test is done: n fixed steps.
    void runFrames(int n);

    void setScreenSize(int width, int height);
    const View& view() const { return view_; }
    Camera* mainCamera() const;
    // Every collider under a screen point, in enumeration order.
    std::vector<Collider*> raycastAll(Vec2 screen) const;
    // The object a press at a screen point would reach (a control taking presses, else the nearest
    // collider); none where a picture covers the point or nothing is there.
    GameObject* pressTarget(Vec2 screen) const;
    // The controls the keys can move to and press now (see PointerRouter::reachableControls).
    std::vector<ControlStop> reachableControls() const;
    // `o` among them, while it is one.
    std::optional<ControlStop> reachableControl(GameObject& o) const;
    // Presses and releases `o` as a tap on it would: the focus keys' press.
    void click(GameObject& o);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    const Input& input() const { return input_; }
    // Who takes this frame's back key: an open dialog that holds it, else the screen.
    BackKey& backKey() { return backKey_; }
    // Real seconds since the player last pressed, moved or held anything; ambient effects settle as it grows,
    // so a screen left alone stops changing and the loop can rest.
    double secondsSinceInput() const { return time_.unscaledTime() - lastInputAt_; }
    // The services' answers run so far (queueCall's and theirs): each may change anything, at any step.
    std::uint64_t queuedCallsRun() const { return queuedCallsRun_; }
    Tweens& tweens() { return tweens_; }
    Resources& resources() { return resources_; }
    PreferenceStore& prefs() { return *prefs_; }
    Device& device() { return device_; }
    AudioBackend* audio() const { return audio_; }
    SocialService& social() { return *social_; }
    AdService& ads() { return *ads_; }
    FigureBook& figures() { return *figures_; }
    ClipboardBackend& clipboard() { return *clipboard_; }
    RenderBackend* renderer() const { return renderer_; }
    std::shared_ptr<Font> defaultFont();

    // One line of small text at the bottom of the view, over everything, for a few seconds of real time:
    // what the player has to know and cannot act on ("Progress cannot be saved"). `key` names the line
    // among the game's texts, worded in the player's language once the game gives its words (setWords);
    // until then, and for a key it has no words for, `english` shows. A new line replaces the one shown.
    // `fill` gives the words of its "{name}" places (a file's name), in any language.
    static constexpr double kNoticeSeconds = 4.0;
    void notify(const std::string& key, const std::string& english, std::map<std::string, std::string> fill = {});
    // How the game words a notice's key in the player's language; empty when it has no words for it yet.
    void setWords(std::function<std::string(const std::string& key)> words) { words_ = std::move(words); }
    // The line shown now; empty when none.
    std::string notice() const;

    // Routines (see Component::startRoutine).
    void addRoutine(Component& owner, Routine routine, std::string name);
    void stopRoutines(const Component& owner, const std::string* name);

private:
    friend class GameObject;
    friend class Component;
    struct RoutineSlot;

    std::shared_ptr<GameObject> makeObject(const std::string& name);
    std::shared_ptr<GameObject> cloneTree(const GameObject& original, std::vector<Component*>& created);
    void adopt(std::shared_ptr<GameObject> object, GameObject* parent);
    void runLifecycle(const std::vector<Component*>& created);
    void destroyTree(GameObject& object);
    void switchScene();
    void runFrameSteps();
    void runRoutines(bool endOfFrame);
    void resumeSlot(RoutineSlot& slot);
    void rootsInOrder(std::vector<std::shared_ptr<GameObject>>& out) const;
    // Keeps an object or component taken out of the tree alive while the frame steps run over raw pointers.
    void holdWhileStepping(std::shared_ptr<Object> gone);
    // Every change to what activeComponents lists calls this.
    void treeChanged() { ++treeVersion_; }

    template <class F>
    static bool walk(GameObject& o, F& visit, bool activeOnly) {
        if (o.isDestroyed() || (activeOnly && !o.activeSelf())) return false;
        if constexpr (std::is_void_v<std::invoke_result_t<F&, GameObject&>>)
            visit(o);
        else if (visit(o))
            return true;
        for (const auto& child : o.children())
            if (walk(*child, visit, activeOnly)) return true;
        return false;
    }
    template <class F>
    bool walkScenes(F& visit, bool activeOnly) const {
        for (const Scene* scene : {static_cast<const Scene*>(current_.get()), &persistent_})
            for (const auto& root : scene->roots_)
                if (walk(*root, visit, activeOnly)) return true;
        return false;
    }

    std::uint64_t serial_;
    RenderBackend* renderer_;
    AudioBackend* audio_;
    PreferenceStore* prefs_;
    MainThreadQueue queue_;
    std::unique_ptr<SocialService> ownSocial_;  // the fallbacks when the setup gives none
    std::unique_ptr<AdService> ownAds_;
    SocialService* social_;
    AdService* ads_;
    MemoryFigureBook ownFigures_;
    FigureBook* figures_;
    std::unique_ptr<ClipboardBackend> ownClipboard_;
    ClipboardBackend* clipboard_;
    Resources resources_;
    Device device_;
    Time time_;
    Input input_;
    BackKey backKey_;
    Tweens tweens_;
    View view_;
    std::shared_ptr<Font> defaultFont_;
    bool defaultFontLoaded_ = false;
    std::string noticeKey_, notice_;  // notice_: the English of the line shown
    std::map<std::string, std::string> noticeFill_;
    std::function<std::string(const std::string&)> words_;
    double lastInputAt_ = 0;  // unscaled time
    std::uint64_t queuedCallsRun_ = 0;
    double noticeUntil_ = 0;  // unscaled time

    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> current_;
    std::uint64_t scenesLoaded_ = 0;
    Scene persistent_{"DontDestroyOnLoad"};
    struct SceneRequest {
        std::string name;  // empty: none
        bool background = false;
        long readyFrame = 0;  // a background load waits for this frame's scene switch
    };
    SceneRequest request_;
    std::string startRequested_;  // the scene a start-up hands over to (startAt)
    std::function<void()> startPrepare_;
    int buildDepth_ = 0;
    std::vector<Component*> pendingLifecycle_;

    std::vector<InputEvent> pending_;
    std::vector<Ref<GameObject>> toDestroy_;
    std::vector<std::unique_ptr<RoutineSlot>> routines_;
    std::uint64_t treeVersion_ = 0;
    mutable std::uint64_t listedVersion_ = ~std::uint64_t{0};
    mutable std::vector<Component*> activeComponents_;
    // The frame steps' own list of the active components that may still step (a step may change the tree),
    // kept between frames: good while the tree and the components switched on stand as at its listing.
    struct StepListing {
        std::uint64_t tree = 0, enables = 0;
        bool operator==(const StepListing&) const = default;
    };
    std::vector<Component*> stepList_;
    std::optional<StepListing> stepListFor_;
    std::uint64_t enables_ = 0;  // components switched on so far (Component::setEnabled)
    int stepping_ = 0;  // frame steps under way (a step may run a nested one)
    std::vector<std::shared_ptr<Object>> heldWhileStepping_;
    std::unique_ptr<PointerRouter> pointer_;
    std::unique_ptr<ShownFrame> shown_;  // what is on screen
    std::size_t keptUnder_ = 0;          // commands of shown_ whose picture the renderer keeps (keepUnder)
};

}  // namespace engine
