#pragma once
// Replays a script of taps, drags, waits, dumps and screenshots against the engine, one fixed step a frame.
// Players' bug replays, QA automation and the end-to-end tests all speak this format.
#include <coroutine>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace app {

struct ScriptTarget {
    bool byName = false;
    std::string name;  // for @name
    float x = 0, y = 0;
};

struct ScriptCommand {
    enum class Kind { Wait, WaitSec, Tap, Down, Move, Up, Drag, KeyBack, Clock, ClockDay, Dump, Shot, Quit, Copy, Clipboard };
    Kind kind = Kind::Wait;
    int line = 0;
    int frames = 0;
    double seconds = 0;
    std::vector<ScriptTarget> targets;
    std::string file;
    std::string text;  // copy: the rest of the line
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "script.txt:3: ..." when a line cannot be understood
    bool ok() const { return error.empty(); }
};

// The most one line may ask for; past it a line is refused, naming the line. A script is a replay of a
// few minutes of play, so an hour of frames, a drag of a few hundred screens, a target a hundred windows
// away and a century of clock are already far past any real one.
inline constexpr int kMaxWaitFrames = 60 * 60 * 60;
inline constexpr double kMaxWaitSeconds = 60 * 60;
inline constexpr int kMaxDragSteps = 100'000;
inline constexpr double kMaxCoordinate = 100'000;  // window pixels, either way from the corner
inline constexpr double kMaxClockSeconds = 100.0 * 365 * 24 * 60 * 60;
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;

ParsedScript parseScript(const std::string& text, const std::string& fileName);

class ScriptRunner {
public:
    // `shot` draws the current frame and writes it as a PNG; false on failure.
    using ShotFn = std::function<bool(const std::string& file)>;
    ScriptRunner(engine::Engine& engine, ShotFn shot) : engine_(engine), shot_(std::move(shot)) {}

    // Runs every command; the exit status: 0 when all ran, 2 when a target or a file could not be used,
    // 128 + the signal when `stopSignal` gave one.
    int run(const ParsedScript& script, const std::string& fileName);
    // The same, a frame at a time, for a caller whose frames are driven from outside (the browser): start,
    // then next() once a frame until it returns false; status() is then the exit status.
    void start(const ParsedScript& script, const std::string& fileName);
    // Runs the commands up to the next frame and steps it; false once the script has ended.
    bool next();
    int status() const { return steps_.status(); }
    // Called after each dump with its file and objects (the browser build also prints them).
    std::function<void(const std::string& file, const nlohmann::json& objects)> onDump;
    // Asked after every frame: a signal number (SIGTERM, SIGINT) ends the run there.
    std::function<int()> stopSignal;
    // Called after every frame the runner steps (the windowed runner draws here).
    std::function<void()> afterFrame;
    // Files no dump or shot may write over (the game's own store): such a line stops the run with status 2.
    std::vector<std::string> keepOff;

private:
    // The commands as a coroutine that stops each time it needs a frame stepped.
    class Steps {
    public:
        struct promise_type {
            int status = 0;
            Steps get_return_object() { return Steps(std::coroutine_handle<promise_type>::from_promise(*this)); }
            std::suspend_always initial_suspend() noexcept { return {}; }
            std::suspend_always final_suspend() noexcept { return {}; }
            void return_value(int s) { status = s; }
            void unhandled_exception() { throw; }
        };
        Steps() = default;
        Steps(Steps&& o) noexcept : h_(std::exchange(o.h_, {})) {}
        Steps& operator=(Steps&& o) noexcept {
            if (this != &o) {
                if (h_) h_.destroy();
                h_ = std::exchange(o.h_, {});
            }
            return *this;
        }
        ~Steps() {
            if (h_) h_.destroy();
        }
        // Runs to the next frame; false once the commands have ended.
        bool resume() {
            if (!h_ || h_.done()) return false;
            h_.resume();
            return !h_.done();
        }
        int status() const { return h_ && h_.done() ? h_.promise().status : 0; }

    private:
        explicit Steps(std::coroutine_handle<promise_type> h) : h_(h) {}
        std::coroutine_handle<promise_type> h_;
    };
    // Awaited where the commands need a frame: true when the run goes on after it (no stop signal).
    struct NextFrame {
        const int& stoppedBy;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        bool await_resume() const noexcept { return stoppedBy == 0; }
    };
    NextFrame nextFrame() const { return {stoppedBy_}; }
    Steps commands(const ParsedScript& script, std::string fileName);

    // Why `file` may not be written, naming the line; empty when it may.
    std::string refusedOutput(const std::string& file, int line, const std::string& fileName) const;
    std::optional<engine::Vec2> resolve(const ScriptTarget& t, int line, const std::string& fileName);
    // False once the run has to end (a stop signal).
    bool frame();
    void pointer(engine::PointerPhase phase, engine::Vec2 p);

    engine::Engine& engine_;
    ShotFn shot_;
    std::string error_;
    int stoppedBy_ = 0;
    ParsedScript script_;
    Steps steps_;
};

}  // namespace app
