#pragma once
// The game's debug log: every line goes to stderr, to a file when one is opened, and to any live capture.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace log {

void write(std::string_view line);
// Opens (and truncates) a file that receives every following line; false and a log line when it cannot be opened.
bool toFile(const std::string& path);
void closeFile();
// Silences stderr, e.g. for benchmarks; file and captures still receive lines.
void setQuiet(bool quiet);
// Outside data as a log line shows it: in quotes, and when long only its start (cut between characters)
// with its size, so a 20 MB value costs the log one short line.
std::string quoted(std::string_view text);

}  // namespace log

// Collects the lines written while it lives; tests read them back.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view line) const;
    bool containsPart(std::string_view part) const;
    void clear() { lines_.clear(); }

private:
    friend void log::write(std::string_view);
    std::vector<std::string> lines_;
};

}  // namespace engine
