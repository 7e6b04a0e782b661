#pragma once
// Replays a script of taps, drags, waits, dumps and screenshots against the engine, one fixed step a frame.
// Players' bug replays, QA automation and the end-to-end tests all speak this format.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace app {

struct ScriptTarget {
    bool byName = false;
    std::string name;  // for @name
    float x = 0, y = 0;
};

struct ScriptCommand {
    enum class Kind { Wait, WaitSec, Tap, Down, Move, Up, Drag, KeyBack, Clock, Dump, Shot, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    int frames = 0;
    double seconds = 0;
    std::vector<ScriptTarget> targets;
    std::string file;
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
    // Asked after every frame: a signal number (SIGTERM, SIGINT) ends the run there.
    std::function<int()> stopSignal;
    // Called after every frame the runner steps (the windowed runner draws here).
    std::function<void()> afterFrame;

private:
    std::optional<engine::Vec2> resolve(const ScriptTarget& t, int line, const std::string& fileName);
    // False once the run has to end (a stop signal).
    bool frame();
    void pointer(engine::PointerPhase phase, engine::Vec2 p);

    engine::Engine& engine_;
    ShotFn shot_;
    std::string error_;
    int stoppedBy_ = 0;
};

}  // namespace app
