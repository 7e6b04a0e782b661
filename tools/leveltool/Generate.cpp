// leveltool generate: random levels from a seed, the hand-made figures, and the whole campaign.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

#include "tools/leveltool/Campaign.h"
#include "tools/leveltool/Commands.h"
#include "tools/leveltool/Families.h"
#include "tools/leveltool/Figures.h"
#include "tools/leveltool/Outlines.h"
#include "tools/leveltool/RulesPack.h"

namespace leveltool {

namespace {

// Returns 2 for arguments that can't be understood, so a caller can tell them from a run that was
// understood but failed, which returns 1. The text goes to stderr because stdout carries level
// lines.
int usage() {
    std::fputs(
        "usage: leveltool generate --seed N --links K [--crossing] [--hard]\n"
        "                                               one random level line: with crossing links, or hardened\n"
        "       leveltool generate --seed N --links K --symmetry mirror|turn:R|snowflake:R [--crossing]\n"
        "                                               one grown figure with that symmetry (R turns a circle)\n"
        "       leveltool generate --figures            every hand-made and parametric figure, one line each\n"
        "       leveltool generate --campaign [--sources OUT]\n"
        "                                               the whole shipped level file; with --sources, where each\n"
        "                                               level comes from, one a line, written to OUT\n"
        "       leveltool generate --rules              the pack of new rules' level file\n",
        stderr);
    return 2;
}

// The whole string has to be the number: from_chars stops at the first character it can't use, so
// "12x" leaves end short of the string's end and fails. Empty text, a leading space or plus sign,
// and a value too large for T fail as well. After a false return *out may still have changed:
// "12x" has already stored 12.
template <typename T>
bool readNumber(const std::string& s, T* out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && end == s.data() + s.size();
}

// "mirror", "turn:R" or "snowflake:R", R from 2 to 8.
std::optional<FamilyOptions> symmetryNamed(const std::string& s) {
    if (s == "mirror") return FamilyOptions{Symmetry::mirror, 2, false};
    const std::size_t colon = s.find(':');
    int order = 0;
    // The npos test has to come first, since npos + 1 wraps to 0 and the whole string would then
    // be read as the number. "turn:6" gives order 6; "turn:6:2" is refused because ":2" is left
    // unread.
    if (colon == std::string::npos || !readNumber(s.substr(colon + 1), &order) || order < 2 || order > 8)
        return std::nullopt;
    const std::string kind = s.substr(0, colon);
    if (kind == "turn") return FamilyOptions{Symmetry::turn, order, false};
    if (kind == "snowflake") return FamilyOptions{Symmetry::mirrorTurn, order, false};
    return std::nullopt;
}

// Levels go to stdout, their sources to the optional file and the summary to stderr. The level
// count is checked last, so a return of 1 doesn't mean that nothing was printed.
int printCampaign(const std::string& sourcesFile) {
    const std::vector<CampaignLevel> campaign = buildCampaign();
    for (const CampaignLevel& level : campaign) std::printf("%s\n", toLevelLine(level.graph).c_str());
    if (!sourcesFile.empty()) {
        std::FILE* out = std::fopen(sourcesFile.c_str(), "wb");
        if (!out) {
            std::fprintf(stderr, "leveltool generate: cannot write %s\n", sourcesFile.c_str());
            return 1;
        }
        for (const CampaignLevel& level : campaign) std::fprintf(out, "%s\n", level.source.c_str());
        std::fclose(out);
    }
    // What went into each stretch, for whoever rebuilds the file.
    for (std::size_t s = 0; s * stretchLength < campaign.size(); ++s) {
        int figures = 0, crossing = 0;
        std::size_t minLinks = 1000, maxLinks = 0;
        std::vector<double> chances;
        const std::size_t end = std::min(campaign.size(), (s + 1) * stretchLength);
        for (std::size_t i = s * stretchLength; i < end; ++i) {
            // rfind from position 0 only tests the prefix; a source that doesn't begin with
            // "generated" counts as a figure.
            figures += campaign[i].source.rfind("generated", 0) == 0 ? 0 : 1;
            crossing += campaign[i].crossings > 0 ? 1 : 0;
            minLinks = std::min(minLinks, campaign[i].graph.links.size());
            maxLinks = std::max(maxLinks, campaign[i].graph.links.size());
            chances.push_back(campaign[i].blindChance);
        }
        std::sort(chances.begin(), chances.end());
        // end is one past the last 0-based index, which is also the 1-based number of the last
        // level, so only the start needs + 1.
        std::fprintf(stderr, "levels %3zu-%3zu: links %2zu-%2zu, %2d figures, %2d with crossings, p_random %.2f-%.2f\n",
                     s * stretchLength + 1, end, minLinks, maxLinks, figures, crossing, chances.front(),
                     chances.back());
    }
    if (campaign.size() != static_cast<std::size_t>(campaignLevels)) {
        std::fprintf(stderr, "leveltool generate: the campaign came out with %zu levels, not %d\n", campaign.size(),
                     campaignLevels);
        return 1;
    }
    return 0;
}

// A figure that can't be placed is reported and skipped, and the others still print; the return
// value is 1 if at least one failed.
int printFigures() {
    int failures = 0;
    // This is a copy, so the appends below leave the shared static list alone.
    std::vector<Figure> all = handMadeFigures();
    for (Figure& f : parametricFigures()) all.push_back(std::move(f));
    for (Figure& f : outlineFigures()) all.push_back(std::move(f));
    for (const Figure& f : all) {
        std::string error;
        if (const std::optional<LevelGraph> g = placeFigure(f, &error)) {
            std::printf("%s\n", toLevelLine(*g).c_str());
        } else {
            std::fprintf(stderr, "figure \"%s\": %s\n", f.name.c_str(), error.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}

}  // namespace

// The whole-run modes match on the exact argument count. With anything extra, such as "--campaign
// --hard", they fall through to the loop, which doesn't know the flag and returns usage.
int runGenerate(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "--campaign") return printCampaign("");
    if (args.size() == 3 && args[0] == "--campaign" && args[1] == "--sources") return printCampaign(args[2]);
    if (args.size() == 1 && args[0] == "--figures") return printFigures();
    if (args.size() == 1 && args[0] == "--rules") return printRulesPack();
    std::uint64_t seed = 0;
    int links = 0;
    bool haveSeed = false, haveLinks = false;
    GenerateOptions options;
    std::optional<FamilyOptions> grown;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool value = i + 1 < args.size();
        // A flag whose value is missing or unreadable fails its condition and ends at the final
        // else. When a flag is repeated, the last value wins.
        if (args[i] == "--seed" && value && readNumber(args[i + 1], &seed))
            haveSeed = true, ++i;
        else if (args[i] == "--links" && value && readNumber(args[i + 1], &links))
            haveLinks = true, ++i;
        else if (args[i] == "--crossing")
            options.crossing = true;
        else if (args[i] == "--hard")
            options.hard = true;
        else if (args[i] == "--symmetry" && value && (grown = symmetryNamed(args[i + 1])))
            ++i;
        else
            return usage();
    }
    if (!haveSeed || !haveLinks) return usage();
    if (grown) {
        // Copied after the loop so that --crossing counts whether it stands before or after
        // --symmetry.
        grown->crossing = options.crossing;
        const std::optional<Figure> f = grownFigure(seed, links, *grown);
        std::string error;
        // error stays empty when no figure grew at all, and the message below then leaves out the
        // colon; placeFigure fills it when the figure grew but failed the level checks.
        const std::optional<LevelGraph> g = f ? placeFigure(*f, &error) : std::nullopt;
        if (!g) {
            std::fprintf(stderr, "leveltool generate: no figure grew from that seed%s%s\n", error.empty() ? "" : ": ",
                         error.c_str());
            return 1;
        }
        std::printf("%s\n", toLevelLine(*g).c_str());
        return 0;
    }
    std::string error;
    // The range of links is checked in here, so 2 or 39 gives a message and a return of 1, not the
    // usage text.
    const std::optional<LevelGraph> g = generateLevel(seed, links, &error, options);
    if (!g) {
        std::fprintf(stderr, "leveltool generate: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", toLevelLine(*g).c_str());
    return 0;
}

}  // namespace leveltool
