// The bits of a code, in order: a 3-bit format (0), the node count less 2 in 6 bits, the link count less 1 in
// 7 bits, one bit for "some link is one-way or double"; then each node's x and y, each written as the same
// value as an earlier node's on that axis, its mirror about the board's middle, or plainly in 13 bits; then
// each link: one bit for "starts where the last link ended", else its from-node, then its to-node, each in as
// few bits as the node count needs, and its kind in 2 bits when some link is marked. Zero bits fill the last
// symbol; the check symbol follows.
#include "game/ShareCode.h"

#include <algorithm>
#include <cstdint>

#include "game/Stroke.h"

namespace {

constexpr int kFormat = 0;
constexpr int kCoordinateBits = 13;
// Twice the middle of the board on each axis, in tenths: the figures of the campaign are laid out about it,
// so a mirrored value is common.
constexpr int kMirror[2] = {5600, 5333};
// No code is longer than the largest figure's: a longer text is refused before any work.
constexpr size_t kMaxCodeSymbols = 1200;

int bitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

// The check symbol: odd weights catch any one wrong symbol and most swaps of neighbours.
int checkOf(const std::vector<int>& symbols) {
    unsigned sum = 0;
    for (size_t i = 0; i < symbols.size(); ++i) sum += static_cast<unsigned>(symbols[i]) * static_cast<unsigned>(2 * (i % 16) + 1);
    return static_cast<int>(sum % 32);
}

class BitWriter {
public:
    void put(unsigned value, int bits) {
        for (int i = bits - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1u) != 0);
    }
    std::string code() const {
        std::vector<int> symbols;
        for (size_t i = 0; i < bits_.size(); i += 5) {
            int v = 0;
            for (size_t j = i; j < i + 5; ++j) v = v * 2 + (j < bits_.size() && bits_[j] ? 1 : 0);
            symbols.push_back(v);
        }
        symbols.push_back(checkOf(symbols));
        std::string text;
        for (int v : symbols) text += kShareAlphabet[static_cast<size_t>(v)];
        return text;
    }

private:
    std::vector<bool> bits_;
};

class BitReader {
public:
    explicit BitReader(const std::vector<int>& symbols) {
        for (int v : symbols)
            for (int i = 4; i >= 0; --i) bits_.push_back(((v >> i) & 1) != 0);
    }
    // False once a read runs past the end; the values read then are zero.
    bool get(int bits, int& out) {
        out = 0;
        if (at_ + static_cast<size_t>(bits) > bits_.size()) return !(over_ = true);
        for (int i = 0; i < bits; ++i) out = out * 2 + (bits_[at_++] ? 1 : 0);
        return true;
    }
    // Only fill may follow the figure: fewer than five bits, all zero.
    bool over() const { return over_; }
    bool atEnd() const {
        return bits_.size() - at_ < 5 && std::none_of(bits_.begin() + static_cast<std::ptrdiff_t>(at_), bits_.end(), [](bool b) { return b; });
    }

private:
    std::vector<bool> bits_;
    size_t at_ = 0;
    bool over_ = false;
};

// Which earlier value of an axis a coordinate repeats or mirrors; none when it is new.
std::optional<int> indexOf(const std::vector<int>& seen, int value) {
    const auto it = std::find(seen.begin(), seen.end(), value);
    if (it == seen.end()) return std::nullopt;
    return static_cast<int>(it - seen.begin());
}

void putCoordinate(BitWriter& out, std::vector<int>& seen, int axis, int value) {
    const int indexBits = bitsFor(static_cast<int>(seen.size()));
    if (!seen.empty()) {
        if (const auto same = indexOf(seen, value)) {
            out.put(0, 1);
            out.put(static_cast<unsigned>(*same), indexBits);
            return;
        }
        if (const auto mirror = indexOf(seen, kMirror[axis] - value)) {
            out.put(2, 2);
            out.put(static_cast<unsigned>(*mirror), indexBits);
            return;
        }
        out.put(3, 2);
    }
    out.put(static_cast<unsigned>(value), kCoordinateBits);
    seen.push_back(value);
}

bool getCoordinate(BitReader& in, std::vector<int>& seen, int axis, int& value) {
    enum { Same, Mirror, New } how = New;
    if (!seen.empty()) {
        int bit = 0;
        if (!in.get(1, bit)) return false;
        if (bit == 0) how = Same;
        else if (!in.get(1, bit)) return false;
        else how = bit ? New : Mirror;
    }
    if (how == New) {
        if (!in.get(kCoordinateBits, value)) return false;
        seen.push_back(value);
        return true;
    }
    int index = 0;
    if (!in.get(bitsFor(static_cast<int>(seen.size())), index) || index >= static_cast<int>(seen.size())) return false;
    value = how == Same ? seen[static_cast<size_t>(index)] : kMirror[axis] - seen[static_cast<size_t>(index)];
    return value >= 0 && value <= kMaxFigureTenths;
}

}  // namespace

std::string shareCode(const Figure& figure) {
    if (!figureFault(figure).empty()) return {};
    const int n = static_cast<int>(figure.nodes.size());
    const bool marked = std::any_of(figure.links.begin(), figure.links.end(), [](const FigureLink& l) { return l.kind != LinkKind::Plain; });
    BitWriter out;
    out.put(kFormat, 3);
    out.put(static_cast<unsigned>(n - 2), 6);
    out.put(static_cast<unsigned>(figure.links.size() - 1), 7);
    out.put(marked ? 1 : 0, 1);
    std::vector<int> seen[2];
    for (const FigureNode& node : figure.nodes) {
        putCoordinate(out, seen[0], 0, node.x);
        putCoordinate(out, seen[1], 1, node.y);
    }
    const int nodeBits = bitsFor(n);
    int last = -1;
    for (const FigureLink& link : figure.links) {
        out.put(link.from == last ? 1 : 0, 1);
        if (link.from != last) out.put(static_cast<unsigned>(link.from), nodeBits);
        out.put(static_cast<unsigned>(link.to), nodeBits);
        if (marked) out.put(static_cast<unsigned>(link.kind), 2);
        last = link.to;
    }
    return out.code();
}

std::optional<Figure> decodeShareCode(std::string_view code, std::string* why, CodeFault* fault) {
    auto fail = [&](const std::string& reason, CodeFault kind = CodeFault::Damaged) -> std::optional<Figure> {
        if (why) *why = reason;
        if (fault) *fault = kind;
        return std::nullopt;
    };
    std::vector<int> symbols;
    for (const char c : code) {
        if (c == ' ' || c == '-' || c == '\t' || c == '\n' || c == '\r') continue;
        if (symbols.size() >= kMaxCodeSymbols) return fail("the code is far too long to be a figure", CodeFault::Long);
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        const size_t v = kShareAlphabet.find(upper);
        if (v == std::string_view::npos) {
            const bool printable = c > ' ' && c < 127;
            return fail(printable ? std::string("the code holds \"") + c + "\", which no code uses"
                                  : "the code holds a character no code uses",
                        CodeFault::Symbol);
        }
        symbols.push_back(static_cast<int>(v));
    }
    if (symbols.empty()) return fail("the code is empty", CodeFault::Empty);
    if (symbols.size() < 5) return fail("the code is too short: some of it is missing", CodeFault::Short);
    const int check = symbols.back();
    symbols.pop_back();
    if (checkOf(symbols) != check) return fail("the code is damaged: a symbol is wrong, missing or extra");

    BitReader in(symbols);
    const std::string cut = "the code is cut short: some of it is missing";
    int format = 0, nodes = 0, links = 0, marked = 0;
    if (!in.get(3, format) || !in.get(6, nodes) || !in.get(7, links) || !in.get(1, marked)) return fail(cut, CodeFault::Short);
    if (format != kFormat) return fail("the code is from a newer version of the game", CodeFault::Newer);
    Figure figure;
    figure.nodes.resize(static_cast<size_t>(nodes + 2));
    std::vector<int> seen[2];
    for (FigureNode& node : figure.nodes)
        if (!getCoordinate(in, seen[0], 0, node.x) || !getCoordinate(in, seen[1], 1, node.y))
            return in.over() ? fail(cut, CodeFault::Short) : fail("the code is damaged: a node is out of place");
    const int nodeBits = bitsFor(nodes + 2);
    int last = -1;
    for (int i = 0; i <= links; ++i) {
        FigureLink link;
        int chained = 0, kind = 0;
        if (!in.get(1, chained)) return fail(cut, CodeFault::Short);
        if (chained && last < 0) return fail("the code is damaged: a link starts nowhere");
        if (chained) link.from = last;
        else if (!in.get(nodeBits, link.from)) return fail(cut, CodeFault::Short);
        if (!in.get(nodeBits, link.to) || (marked && !in.get(2, kind))) return fail(cut, CodeFault::Short);
        if (kind > static_cast<int>(LinkKind::Double)) return fail("the code is damaged: a link is of no known kind");
        link.kind = static_cast<LinkKind>(kind);
        figure.links.push_back(link);
        last = link.to;
    }
    if (!in.atEnd()) return fail("the code is damaged: it runs on past its figure");
    if (const std::string problem = figureFault(figure); !problem.empty()) return fail("the code is damaged: " + problem);
    return figure;
}

std::optional<std::string> levelLineOfCode(std::string_view code, std::string* why, CodeFault* fault) {
    const std::optional<Figure> figure = decodeShareCode(code, why, fault);
    if (!figure) return std::nullopt;
    const std::optional<std::vector<int>> stroke = findStroke(*figure);
    if (!stroke) {
        if (why) *why = "no single stroke can draw the figure of this code";
        if (fault) *fault = CodeFault::NoStroke;
        return std::nullopt;
    }
    if (fault) *fault = CodeFault::None;
    return levelLineOf(*figure, *stroke);
}

std::string_view codeInText(std::string_view text) {
    const size_t at = text.find("play=");
    if (at == std::string_view::npos) return text;
    const std::string_view code = text.substr(at + 5);
    return code.substr(0, code.find_first_of("&#"));
}

std::string shareLink(const std::string& pageAddress, const std::string& code) {
    return pageAddress.empty() ? code : pageAddress + "?play=" + code;
}
