/*
 * Turns a source text back into the level it stands for, and writes that text for nets.
 * levelOfSource first looks up the whole text among the named figures, then reads it as a recipe
 * of family, seed and link count, which goes to generateLevel for a net or through grownFigure and
 * placeFigure otherwise. The parsing helpers share a cursor that moves only past what they
 * matched, so a recipe is read strictly from left to right.
 */
#include "tools/leveltool/Sources.h"

#include <charconv>
#include <map>

#include "tools/leveltool/Families.h"
#include "tools/leveltool/Figures.h"
#include "tools/leveltool/Outlines.h"

namespace leveltool {

namespace {

// Built once, on the first call. emplace keeps the entry already there, so on a shared name a
// hand-made figure wins over a parametric one, and that over an outline.
const std::map<std::string, Figure>& figuresByName() {
    static const std::map<std::string, Figure> byName = [] {
        std::map<std::string, Figure> m;
        for (const Figure& f : handMadeFigures()) m.emplace(f.name, f);
        for (Figure& f : parametricFigures()) m.emplace(f.name, std::move(f));
        for (Figure& f : outlineFigures()) m.emplace(f.name, std::move(f));
        return m;
    }();
    return byName;
}

// Reads "<number><tail>" at `at`, moving past it.
template <typename T>
bool number(const std::string& s, std::size_t& at, T* out) {
    // from_chars skips no leading blanks and reports overflow as an error; on failure the cursor
    // stays put.
    const auto [end, ec] = std::from_chars(s.data() + at, s.data() + s.size(), *out);
    if (ec != std::errc()) return false;
    at = static_cast<std::size_t>(end - s.data());
    return true;
}

bool literal(const std::string& s, std::size_t& at, const std::string& text) {
    // compare stops at the end of s, so a remainder that is too short simply differs; at may equal
    // s.size() but not pass it.
    if (s.compare(at, text.size(), text) != 0) return false;
    at += text.size();
    return true;
}

// A grown figure's family name, as grownFigure writes it: "mirror", "turn R" or "snowflake R", maybe "crossing".
std::optional<FamilyOptions> familyNamed(const std::string& name) {
    FamilyOptions o;
    std::string rest = name;
    const std::string crossing = " crossing";
    // The suffix is cut first so that the rest can be matched to its end: "turn 3 crossing"
    // becomes "turn 3", order 3.
    if (rest.size() > crossing.size() && rest.compare(rest.size() - crossing.size(), crossing.size(), crossing) == 0) {
        o.crossing = true;
        rest.resize(rest.size() - crossing.size());
    }
    if (rest == "mirror") return o;
    std::size_t at = 0;
    if (literal(rest, at, "turn "))
        o.symmetry = Symmetry::turn;
    else if (literal(rest, at, "snowflake "))
        o.symmetry = Symmetry::mirrorTurn;
    else
        return std::nullopt;
    if (!number(rest, at, &o.order) || at != rest.size()) return std::nullopt;
    return o;
}

std::optional<LevelGraph> fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::string netSource(std::uint64_t seed, int links, bool crossing, bool hard) {
    // The flags must keep this order: levelOfSource tries crossing before hard, and would refuse
    // them swapped.
    return "net: seed " + std::to_string(seed) + ", " + std::to_string(links) + " links" + (crossing ? ", crossing" : "") +
           (hard ? ", hard" : "");
}

std::optional<LevelGraph> levelOfSource(const std::string& source, std::string* error) {
    const auto& figures = figuresByName();
    if (const auto it = figures.find(source); it != figures.end()) return placeFigure(it->second, error);
    const std::size_t colon = source.find(": seed ");
    if (colon == std::string::npos) return fail(error, "no figure is named \"" + source + "\"");
    // 7 is the length of ": seed ". In "turn 3: seed 12030, 20 links" the colon is at 6 and the
    // seed starts at 13.
    std::size_t at = colon + 7;
    std::uint64_t seed = 0;
    int links = 0;
    if (!number(source, at, &seed) || !literal(source, at, ", ") || !number(source, at, &links) ||
        !literal(source, at, " links"))
        return fail(error, "\"" + source + "\" is no recipe: \"FAMILY: seed S, K links\"");
    const std::string family = source.substr(0, colon);
    if (family == "net") {
        GenerateOptions options;
        // A flag that is absent leaves the cursor where it was, so the next one can still match.
        options.crossing = literal(source, at, ", crossing");
        options.hard = literal(source, at, ", hard");
        if (at != source.size()) return fail(error, "\"" + source + "\" ends in what a net's recipe does not say");
        return generateLevel(seed, links, error, options);
    }
    const std::optional<FamilyOptions> grown = familyNamed(family);
    // A grown figure's options stand before the colon, so nothing may follow " links" here.
    if (!grown || at != source.size()) return fail(error, "\"" + source + "\" names no family of grown figures");
    const std::optional<Figure> f = grownFigure(seed, links, *grown);
    if (!f) return fail(error, "no figure grows from \"" + source + "\"");
    return placeFigure(*f, error);
}

}  // namespace leveltool
