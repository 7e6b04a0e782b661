#include "game/Datas.h"

#include "engine/Engine.h"

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) lines.push_back(text.substr(start, nl - start));
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> levelLines(const std::string& text) {
    std::vector<std::string> lines = splitLines(text);
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

const std::vector<std::string>& Datas::getData() {
    if (!lines_) {
        const std::optional<engine::TextResource> file = engine().resources().text("datas/datas");
        lines_ = file ? levelLines(file->text) : std::vector<std::string>{};
    }
    return *lines_;
}
