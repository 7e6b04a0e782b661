// The web build cuts its fonts to the characters the game can draw: printable ASCII, the language files' and
// the few the code writes itself, listed in platform/web/code-glyphs.txt. A character the code draws that the
// list lacks shows as nothing in the browser (the interstitial's close cross once did), so every character
// beyond ASCII in a string of the game's code must be in a language file or that list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The code points of the well-formed UTF-8 in some bytes, leaving out ASCII; bytes that are no character (a
// file's magic number) are passed over.
std::set<char32_t> beyondAscii(const std::string& bytes) {
    std::set<char32_t> points;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
        if (length == 1 || i + length > bytes.size()) continue;
        char32_t point = lead & (0x3F >> (length - 1));
        bool formed = true;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            formed = formed && (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        if (!formed) continue;
        points.insert(point);
        i += length - 1;
    }
    return points;
}

// A string literal's bytes, its \xHH escapes decoded; other escapes are ASCII and dropped.
std::string literalBytes(const std::string& literal) {
    std::string bytes;
    for (size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\') {
            bytes += literal[i];
        } else if (i + 3 < literal.size() && literal[i + 1] == 'x') {
            bytes += static_cast<char>(std::stoi(literal.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            ++i;
        }
    }
    return bytes;
}

}  // namespace

TEST(WebGlyphs, EveryCharacterTheCodeDrawsIsKeptInTheWebFonts) {
    const fs::path root = LINKLIGHT_SOURCE_DIR;
    std::set<char32_t> kept = beyondAscii(readFile(root / "platform/web/code-glyphs.txt"));
    for (const auto& entry : fs::directory_iterator(root / "resources/lang")) {
        const std::set<char32_t> language = beyondAscii(readFile(entry.path()));
        kept.insert(language.begin(), language.end());
    }
    const char32_t byteOrderMark = 0xFEFF;  // skipped as a file is read, never drawn

    const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    std::vector<std::string> missing;
    for (const char* folder : {"engine", "ui", "game", "services", "house", "board", "panels", "menus", "scenes"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                for (std::sregex_iterator m(line.begin(), line.end(), literal), end; m != end; ++m) {
                    for (char32_t point : beyondAscii(literalBytes((*m)[1].str()))) {
                        if (point != byteOrderMark && !kept.count(point))
                            missing.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(n) + " U+" +
                                              (std::ostringstream() << std::hex << std::uppercase << static_cast<unsigned>(point)).str());
                    }
                }
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}
