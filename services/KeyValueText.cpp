/*
 * Turns a text of key=value lines into a map, skipping bad lines and logging them without flooding
 * the log. Each line is first checked as UTF-8, then split at its first "=", trimmed, and has its
 * written line breaks turned into real ones. The first text for a key wins. Faults collects the
 * problems and logs a closing count when the parse ends.
 */
#include "services/KeyValueText.h"

#include <cstddef>
#include <string_view>

#include "engine/Log.h"

namespace {

std::string_view trim(std::string_view s) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const size_t first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

std::string lineBreaks(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // Only a backslash followed by "n" is replaced; a lone one at the end is kept, and the
        // length check stops a read past the end.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

// The first few faults of a file are logged line by line, the rest counted in one line at the end: a file of
// 100,000 bad lines costs the log a handful.
class Faults {
public:
    explicit Faults(const std::string& fileName) : fileName_(fileName) {}
    // With 8 faults, five are logged as they come and this adds "3 more" when the object goes out
    // of scope.
    ~Faults() {
        if (count_ > kShown)
            engine::log::write(fileName_ + ": " + std::to_string(count_ - kShown) + " more faults like these, up to line " +
                               std::to_string(lastLine_) + "; not logged one by one");
    }
    Faults(const Faults&) = delete;
    Faults& operator=(const Faults&) = delete;
    void add(int line, const std::string& what) {
        lastLine_ = line;
        if (++count_ <= kShown) engine::log::write(fileName_ + ", line " + std::to_string(line) + ": " + what);
    }

private:
    static constexpr int kShown = 5;
    // A reference, so the name must outlive this object; in parseKeyValueText it is the caller's
    // string.
    const std::string& fileName_;
    int count_ = 0, lastLine_ = 0;
};

}  // namespace

bool isValidUtf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len = 0;
        unsigned int cp = 0, min = 0;
        // The first byte gives the length and the leading bits of the code point; min is the
        // smallest value that needs that length.
        if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1F, min = 0x80;
        else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0F, min = 0x800;
        else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07, min = 0x10000;
        else return false;
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Rejects longer forms than needed, surrogates and values past U+10FFFF. The bytes C0 80
        // decode to 0, below the min of 0x80, so they are refused.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::map<std::string, std::string> parseKeyValueText(const std::string& text, const std::string& fileName) {
    std::map<std::string, std::string> pairs;
    std::map<std::string, int> firstLine;
    int badUtf8 = 0, firstBadUtf8 = 0;
    Faults faults(fileName);
    std::string_view rest = text;
    // An editor's byte-order mark would otherwise become part of the first key.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    for (int number = 1;; ++number) {
        const size_t end = rest.find('\n');
        // On the last line end is npos, and substr then takes all that is left.
        const std::string_view line = rest.substr(0, end);
        if (!isValidUtf8(std::string(line))) {
            if (badUtf8++ == 0) firstBadUtf8 = number;
        } else if (const size_t eq = line.find('='); eq == std::string_view::npos) {
            const std::string_view words = trim(line);
            if (!words.empty() && words.front() != '#')
                faults.add(number, "no \"=\" in " + engine::log::quoted(words) + "; the line is skipped");
        } else {
            // Splitting at the first "=" lets a value hold more of them: "a=b=c" gives key "a" and
            // text "b=c".
            const std::string key(trim(line.substr(0, eq)));
            // Trimmed before the breaks are made, so a "\n" written at either end of the value
            // survives.
            const std::string value = lineBreaks(trim(line.substr(eq + 1)));
            if (auto seen = firstLine.find(key); seen != firstLine.end()) {
                faults.add(number, "key " + engine::log::quoted(key) + " was already given on line " + std::to_string(seen->second) +
                                       "; the first text is kept");
            } else {
                // An empty text is logged as a fault but still stored.
                if (value.empty()) faults.add(number, "key " + engine::log::quoted(key) + " has an empty text");
                firstLine[key] = number;
                pairs[key] = value;
            }
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    if (badUtf8 > 0)
        engine::log::write(fileName + ": not valid UTF-8 from line " + std::to_string(firstBadUtf8) + " (" + std::to_string(badUtf8) +
                           (badUtf8 == 1 ? " line" : " lines") + " skipped); the other lines are read");
    return pairs;
}
