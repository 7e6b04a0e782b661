/*
 * Sends each log line to stderr, an optional file and the live captures, all held in one shared
 * state behind one lock. Captures enter that state when constructed and leave it when destroyed,
 * and writing copies the line into each of them.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {

namespace {
// Lines come from the main thread and from the threads the start-up opens things on (the saved progress).
struct LogState {
    // Recursive because toFile reports a failed open through write while it already holds the
    // lock; a plain mutex would deadlock there.
    std::recursive_mutex lock;
    std::ofstream file;
    bool quiet = false;
    std::vector<LogCapture*> captures;
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void log::write(std::string_view line) {
    LogState& s = state();
    const std::lock_guard held(s.lock);
    if (!s.quiet) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file.is_open()) {
        s.file << line << '\n';
        // Flushed per line so that the file is current even if the process dies right after.
        s.file.flush();
    }
    for (LogCapture* c : s.captures) c->lines_.emplace_back(line);
}

bool log::toFile(const std::string& path) {
    LogState& s = state();
    const std::lock_guard held(s.lock);
    // An open stream refuses a second open, so the old file goes first; if the new one fails, no
    // file receives lines.
    s.file.close();
    s.file.open(path, std::ios::out | std::ios::trunc);
    if (!s.file.is_open()) {
        write("log: cannot open log file " + path);
        return false;
    }
    return true;
}

std::string log::quoted(std::string_view text) {
    constexpr std::size_t kShown = 60;
    // Byte 60 may fall inside a UTF-8 character, so the cut steps back to its first byte: a
    // two-byte character at bytes 59 and 60 leaves 59 bytes shown.
    std::size_t cut = std::min(text.size(), kShown);
    while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    std::string shown(text.substr(0, cut));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';  // one line stays one line
    if (cut == text.size()) return "\"" + shown + "\"";
    return "\"" + shown + "...\" (" + std::to_string(text.size()) + " bytes)";
}

void log::closeFile() {
    const std::lock_guard held(state().lock);
    state().file.close();
}
void log::setQuiet(bool quiet) {
    const std::lock_guard held(state().lock);
    state().quiet = quiet;
}

LogCapture::LogCapture() {
    const std::lock_guard held(state().lock);
    state().captures.push_back(this);
}
LogCapture::~LogCapture() {
    const std::lock_guard held(state().lock);
    auto& c = state().captures;
    // The list holds plain pointers it does not own, so a dead capture must not stay in it for the
    // next write.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}
bool LogCapture::containsPart(std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace engine
