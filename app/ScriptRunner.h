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

ParsedScript parseScript(const std::string& text, const std::string& fileName);

class ScriptRunner {
public:
    // `shot` draws the current frame and writes it as a PNG; false on failure.
    using ShotFn = std::function<bool(const std::string& file)>;
    ScriptRunner(engine::Engine& engine, ShotFn shot) : engine_(engine), shot_(std::move(shot)) {}

    // Runs every command; the exit status: 0 when all ran, 2 when a target or a file could not be used.
    int run(const ParsedScript& script, const std::string& fileName);
    // Called after every frame the runner steps (the windowed runner draws here).
    std::function<void()> afterFrame;

private:
    std::optional<engine::Vec2> resolve(const ScriptTarget& t, int line, const std::string& fileName);
    void frame();
    void pointer(engine::PointerPhase phase, engine::Vec2 p);

    engine::Engine& engine_;
    ShotFn shot_;
    std::string error_;
};

}  // namespace app
