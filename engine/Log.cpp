#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace engine {

namespace {
struct LogState {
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
    if (!s.quiet) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file.is_open()) {
        s.file << line << '\n';
        s.file.flush();
    }
    for (LogCapture* c : s.captures) c->lines_.emplace_back(line);
}

bool log::toFile(const std::string& path) {
    LogState& s = state();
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
    std::size_t cut = std::min(text.size(), kShown);
    while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    std::string shown(text.substr(0, cut));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';  // one line stays one line
    if (cut == text.size()) return "\"" + shown + "\"";
    return "\"" + shown + "...\" (" + std::to_string(text.size()) + " bytes)";
}

void log::closeFile() { state().file.close(); }
void log::setQuiet(bool quiet) { state().quiet = quiet; }

LogCapture::LogCapture() { state().captures.push_back(this); }
LogCapture::~LogCapture() {
    auto& c = state().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}
bool LogCapture::containsPart(std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace engine
