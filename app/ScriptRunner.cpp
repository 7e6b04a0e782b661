/*
 * Plays a text script against the engine in fixed frames. parseScript checks the whole text first
 * and gives either every command or one error with its line. The commands then run in a coroutine
 * that posts input, moves the clock or writes files, and suspends wherever a frame must pass;
 * next() resumes it and steps the engine once. Two members carry trouble between the methods:
 * error_ holds the message of a failed command and stoppedBy_ the stop signal, and the coroutine
 * looks at both after each command to choose the exit status.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/Inspector.h"
#include "engine/Log.h"
#include "game/Daily.h"

namespace app {

namespace {

// Splits on any run of blanks, so no word is ever empty; the callers rely on that when they look
// at a word's first character.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole word must be a finite number: "12px", "nan", "inf" and a value too large for a double
// are all refused.
bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Targets from the words after the command: "X Y" pairs or "@name" words. With `rest`, a single @name
// takes the rest of the line, so names with spaces work for tap/down/move/up. A coordinate past
// kMaxCoordinate sets *tooFar.
bool parseTargets(const std::vector<std::string>& w, size_t from, const std::string& rest, bool single,
                  std::vector<ScriptTarget>& out, bool* tooFar) {
    // The name is cut from the raw line, not from the words, so its inner spaces stay as typed:
    // "tap @Play Button" looks for "Play Button". A bare "@" goes on to the loop, which refuses
    // it.
    if (single && from < w.size() && w[from].size() > 1 && w[from][0] == '@') {
        out.push_back({true, rest.substr(rest.find('@') + 1), 0, 0});
        return true;
    }
    // Points and names may be mixed: "drag 10 20 @Goal" gives two targets, the first using two
    // words and the second one.
    for (size_t i = from; i < w.size();) {
        if (w[i][0] == '@') {
            if (w[i].size() < 2) return false;
            out.push_back({true, w[i].substr(1), 0, 0});
            ++i;
            continue;
        }
        double x, y;
        if (i + 1 >= w.size() || !number(w[i], x) || !number(w[i + 1], y)) return false;
        if (std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate) {
            *tooFar = true;
            return false;
        }
        out.push_back({false, "", static_cast<float>(x), static_cast<float>(y)});
        i += 2;
    }
    // commands() reads targets[0] unchecked, and this count is what guarantees it is there.
    return single ? out.size() == 1 : out.size() >= 2;
}

std::string lineRef(const std::string& fileName, int line) { return fileName + ":" + std::to_string(line) + ": "; }

}  // namespace

ParsedScript parseScript(const std::string& text, const std::string& fileName) {
    ParsedScript result;
    if (text.size() > kMaxScriptBytes) {
        result.error = fileName + ": the script is larger than " + std::to_string(kMaxScriptBytes) + " bytes";
        return result;
    }
    // An editor's byte-order mark would otherwise become part of the first command.
    const std::string_view bom = "\xEF\xBB\xBF";
    std::istringstream in(text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text);
    std::string raw;
    int lineNo = 0;
    using K = ScriptCommand::Kind;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number in an error matches the one an editor
        // shows.
        ++lineNo;
        // A file with Windows line ends leaves a '\r' on each line, which would otherwise end up
        // in names and copied text.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const auto w = words(raw);
        if (w.empty() || w[0][0] == '#') continue;
        ScriptCommand c;
        c.line = lineNo;
        const std::string& cmd = w[0];
        const std::string rest = raw.substr(raw.find(cmd) + cmd.size());
        bool ok = true;
        std::string tooMuch;  // set when the line is understood but asks for more than a line may
        bool tooFar = false;
        double v = 0;
        if (cmd == "wait") {
            c.kind = K::Wait;
            // Whole frames only: "wait 2.5" is refused. The limit is tested before the cast, so an
            // oversized number never reaches the int.
            ok = w.size() == 2 && number(w[1], v) && v >= 0 && v == std::floor(v);
            if (ok && v > kMaxWaitFrames) tooMuch = "more than " + std::to_string(kMaxWaitFrames) + " frames";
            else if (ok) c.frames = static_cast<int>(v);
        } else if (cmd == "waitsec") {
            c.kind = K::WaitSec;
            ok = w.size() == 2 && number(w[1], v) && v >= 0;
            if (ok && v > kMaxWaitSeconds) tooMuch = "more than " + std::to_string(static_cast<int>(kMaxWaitSeconds)) + " seconds";
            c.seconds = v;
        } else if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
            c.kind = cmd == "tap" ? K::Tap : cmd == "down" ? K::Down : cmd == "move" ? K::Move : K::Up;
            ok = parseTargets(w, 1, rest, true, c.targets, &tooFar);
        } else if (cmd == "drag") {
            c.kind = K::Drag;
            ok = parseTargets(w, 1, rest, false, c.targets, &tooFar);
        } else if (cmd == "key") {
            c.kind = K::KeyBack;
            ok = w.size() == 2 && w[1] == "back";
        } else if (cmd == "clock" && w.size() == 2 && parseDate(w[1])) {
            // A day rather than a move: the clock goes to noon of it, the day the game takes for today.
            c.kind = K::ClockDay;
            // Here seconds is a point in time, the day's start plus 43200, whereas for Clock it is
            // a distance to move; commands() treats the two differently.
            c.seconds = dayNumber(*parseDate(w[1])) * 86400.0 + 12 * 3600;
        } else if (cmd == "clock") {
            c.kind = K::Clock;
            // The sign is required, so "clock +60" moves a minute on while "clock 60" is an error.
            ok = w.size() == 2 && (w[1][0] == '+' || w[1][0] == '-') && number(w[1], v);
            if (ok && std::fabs(v) > kMaxClockSeconds) tooMuch = "a clock move of more than 100 years";
            c.seconds = v;
        } else if (cmd == "dump" || cmd == "shot") {
            c.kind = cmd == "dump" ? K::Dump : K::Shot;
            ok = w.size() == 2;
            if (ok) c.file = w[1];
        } else if (cmd == "copy") {
            // What a player copied elsewhere before coming to the game: the rest of the line, as it stands.
            c.kind = K::Copy;
            ok = w.size() >= 2;
            // There are at least two words, so a character that is not blank is always found and
            // substr gets a valid position.
            if (ok) c.text = rest.substr(rest.find_first_not_of(" \t"));
        } else if (cmd == "clipboard") {
            c.kind = K::Clipboard;
            ok = w.size() == 2;
            if (ok) c.file = w[1];
        } else if (cmd == "quit") {
            c.kind = K::Quit;
            ok = w.size() == 1;
        } else {
            ok = false;
        }
        if (tooFar) tooMuch = "a point more than " + std::to_string(static_cast<int>(kMaxCoordinate)) + " pixels away";
        // One bad line drops the commands already read, so a faulty script does nothing at all
        // instead of running halfway.
        if (!ok || !tooMuch.empty()) {
            result.error = lineRef(fileName, lineNo) +
                           (tooMuch.empty() ? "cannot understand \"" + raw + "\"" : "\"" + raw + "\" asks for " + tooMuch);
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

// The signal is asked for after the step and kept in stoppedBy_; from then on no further step is
// run.
bool ScriptRunner::frame() {
    if (stoppedBy_) return false;
    engine_.step(engine::Time::kFixedStep);
    if (afterFrame) afterFrame();
    if (stopSignal) stoppedBy_ = stopSignal();
    return stoppedBy_ == 0;
}

void ScriptRunner::pointer(engine::PointerPhase phase, engine::Vec2 p) {
    engine_.post(engine::InputEvent::pointer(phase, p.x, p.y));
}

std::string ScriptRunner::refusedOutput(const std::string& file, int line, const std::string& fileName) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The same file under another name, through a link or a "..", is the same file.
    const fs::path target = fs::weakly_canonical(file, ec);
    for (const std::string& own : keepOff) {
        std::error_code ownEc;
        // The canonical paths can match even when the file does not exist yet, while equivalent
        // compares the files on disk and so also finds a hard link. An error in either one only
        // leaves the decision to the other.
        if ((!ec && target == fs::weakly_canonical(own, ownEc)) || fs::equivalent(file, own, ownEc))
            return lineRef(fileName, line) + file + " is the game's own store; a script's file never goes there";
    }
    return {};
}

// On failure the result is empty and error_ is set; the caller only has to break, and the check
// after the switch in commands() ends the script.
std::optional<engine::Vec2> ScriptRunner::resolve(const ScriptTarget& t, int line, const std::string& fileName) {
    if (!t.byName) return engine::Vec2{t.x, t.y};
    const engine::GameObject* o = engine_.find(t.name);
    std::optional<engine::Vec2> p = o ? engine::screenPointOf(engine_, *o) : std::nullopt;
    if (!p) error_ = lineRef(fileName, line) + "no active object named \"" + t.name + "\"";
    return p;
}

// Plays the script to its end in one call; a caller that owns the frame timing uses start() and
// then next() once per frame.
int ScriptRunner::run(const ParsedScript& script, const std::string& fileName) {
    start(script, fileName);
    while (next()) {
    }
    return status();
}

void ScriptRunner::start(const ParsedScript& script, const std::string& fileName) {
    // The coroutine keeps a reference to its script across suspensions, so it is given the member
    // copy and not the caller's object, which may be gone by then. The file name is passed by
    // value for the same reason.
    script_ = script;
    error_.clear();
    stoppedBy_ = 0;
    steps_ = commands(script_, fileName);
}

bool ScriptRunner::next() {
    if (!steps_.resume()) return false;
    // The result is ignored on purpose: after a stop the coroutine must still be resumed, so that
    // it can log the signal and return its status.
    frame();
    return true;
}

// The status is 0 at the end or at quit, 2 after an error and 128 plus the signal after a stop. A
// `break` inside a case leaves only the switch, so failures reach the shared checks below it.
// Clock, file and clipboard commands take no frame; their effect is there for whatever command
// comes next.
ScriptRunner::Steps ScriptRunner::commands(const ParsedScript& script, std::string fileName) {
    using K = ScriptCommand::Kind;
    using engine::PointerPhase;
    for (const ScriptCommand& c : script.commands) {
        switch (c.kind) {
            case K::Wait:
            case K::WaitSec: {
                // Rounds up to whole frames, so 0.01 s, which is 0.6 of a frame, waits one. The
                // 1e-6 keeps a division that lands a hair above a whole number, such as 60.0000001
                // for one second, from costing an extra frame.
                const int frames = c.kind == K::Wait ? c.frames
                                                     : static_cast<int>(std::ceil(c.seconds / engine::Time::kFixedStep - 1e-6));
                // The await stays out of the loop's condition: GCC 12 runs it even where `i < frames` is false.
                for (int i = 0; i < frames; ++i)
                    if (!(co_await nextFrame())) break;
                break;
            }
            case K::Tap:
            case K::Down:
            case K::Move:
            case K::Up: {
                auto p = resolve(c.targets[0], c.line, fileName);
                if (!p) break;
                if (c.kind == K::Tap) {
                    // Press and release get a frame each, so the engine steps once with the
                    // pointer down. With the shared frame below, a tap takes three frames; down,
                    // move and up take one.
                    pointer(PointerPhase::Down, *p);
                    co_await nextFrame();
                    pointer(PointerPhase::Up, *p);
                    co_await nextFrame();
                } else {
                    pointer(c.kind == K::Down ? PointerPhase::Down : c.kind == K::Move ? PointerPhase::Move : PointerPhase::Up, *p);
                }
                co_await nextFrame();
                break;
            }
            case K::Drag: {
                auto at = resolve(c.targets[0], c.line, fileName);
                if (!at) break;
                pointer(PointerPhase::Down, *at);
                co_await nextFrame();
                // This budget covers the whole drag, not each stretch between two targets.
                int stepsLeft = kMaxDragSteps;
                for (size_t i = 1; i < c.targets.size() && error_.empty() && !stoppedBy_; ++i) {
                    // Each target is looked up when the pointer sets off towards it, as a finger would see it.
                    auto to = resolve(c.targets[i], c.line, fileName);
                    if (!to) break;
                    const engine::Vec2 d = *to - *at;
                    const double length = std::hypot(static_cast<double>(d.x), static_cast<double>(d.y));
                    // A step covers at most 10 pixels: from (100, 100) to (130, 140) the length is
                    // 50, so 5 moves of (6, 8). A target at the same spot still gets one move. The
                    // value stays a double until it is known to fit the budget.
                    const double wanted = std::max(1.0, std::ceil(length / 10.0));
                    if (wanted > stepsLeft) {
                        error_ = lineRef(fileName, c.line) + "the drag needs more than " + std::to_string(kMaxDragSteps) + " steps";
                        break;
                    }
                    const int steps = static_cast<int>(wanted);
                    stepsLeft -= steps;
                    for (int s = 1; s <= steps; ++s) {
                        // Each point is worked out from the stretch's start, so rounding does not
                        // add up and the last one, with s equal to steps, reaches the target.
                        pointer(PointerPhase::Move, *at + d * (static_cast<float>(s) / steps));
                        if (!(co_await nextFrame())) break;
                    }
                    at = to;
                }
                // A drag cut short sends no Up, since the script ends right after this command.
                if (stoppedBy_) break;
                if (!error_.empty()) break;
                pointer(PointerPhase::Up, *at);
                co_await nextFrame();
                break;
            }
            case K::KeyBack:
                engine_.post(engine::InputEvent::back());
                co_await nextFrame();
                break;
            case K::Clock: engine_.device().moveClock(c.seconds); break;
            case K::ClockDay:
                // moveClock takes a distance, so the present local time is subtracted: at 09:00 on
                // the wanted day this moves three hours on, and for an earlier day it moves back.
                engine_.device().moveClock(c.seconds - static_cast<double>(engine_.device().localClockSeconds()));
                break;
            case K::Dump: {
                // Checked before the stream is opened, because opening it would already empty the
                // file.
                if (error_ = refusedOutput(c.file, c.line, fileName); !error_.empty()) break;
                const nlohmann::json objects = engine::dumpObjects(engine_);
                std::ofstream out(c.file, std::ios::binary);
                out << objects.dump(1) << '\n';
                // Only a close that worked has put the whole dump in the file (a full disk fails here).
                out.close();
                if (out.fail()) {
                    error_ = lineRef(fileName, c.line) + "cannot write " + c.file;
                    break;
                }
                // Told only once the file is completely written, so a listener can count on it
                // being there.
                if (onDump) onDump(c.file, objects);
                break;
            }
            case K::Shot:
                if (error_ = refusedOutput(c.file, c.line, fileName); !error_.empty()) break;
                // A runner made without a screenshot function reports the same error as a failed
                // write.
                if (!shot_ || !shot_(c.file)) error_ = lineRef(fileName, c.line) + "cannot write " + c.file;
                break;
            case K::Copy: engine_.clipboard().setText(c.text); break;
            case K::Clipboard: {
                if (error_ = refusedOutput(c.file, c.line, fileName); !error_.empty()) break;
                std::ofstream out(c.file, std::ios::binary);
                out << engine_.clipboard().text() << '\n';
                out.close();
                // Tested after the close, since buffered text may reach the disk only then.
                if (out.fail()) error_ = lineRef(fileName, c.line) + "cannot write " + c.file;
                break;
            }
            case K::Quit: co_return 0;
        }
        // An error is looked at before a stop, so a command that failed gives 2 even if a signal
        // came during it.
        if (!error_.empty()) {
            engine::log::write(error_);
            co_return 2;
        }
        // Signal 15 gives 143. stopStatus leaves a status above 128 as it is, so the stop is not
        // logged a second time.
        if (stoppedBy_) {
            engine::log::write(lineRef(fileName, c.line) + "stopped by signal " + std::to_string(stoppedBy_));
            co_return 128 + stoppedBy_;
        }
    }
    co_return 0;
}

}  // namespace app
