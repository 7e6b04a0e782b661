// leveltool generate: random levels from a seed, the hand-made figures, and the whole campaign.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "tools/leveltool/Campaign.h"
#include "tools/leveltool/Commands.h"
#include "tools/leveltool/Figures.h"
#include "tools/leveltool/RulesPack.h"

namespace leveltool {

namespace {

int usage() {
    std::fputs(
        "usage: leveltool generate --seed N --links K [--crossing] [--hard]\n"
        "                                               one random level line: with crossing links, or hardened\n"
        "       leveltool generate --figures            every hand-made figure, one line each\n"
        "       leveltool generate --campaign           the whole shipped level file\n"
        "       leveltool generate --rules              the pack of new rules' level file\n",
        stderr);
    return 2;
}

template <typename T>
bool readNumber(const std::string& s, T* out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return ec == std::errc() && end == s.data() + s.size();
}

int printCampaign() {
    const std::vector<CampaignLevel> campaign = buildCampaign();
    for (const CampaignLevel& level : campaign) std::printf("%s\n", toLevelLine(level.graph).c_str());
    // What went into each stretch, for whoever rebuilds the file.
    for (std::size_t s = 0; s * stretchLength < campaign.size(); ++s) {
        int figures = 0, crossing = 0;
        std::size_t minLinks = 1000, maxLinks = 0;
        std::vector<double> chances;
        const std::size_t end = std::min(campaign.size(), (s + 1) * stretchLength);
        for (std::size_t i = s * stretchLength; i < end; ++i) {
            figures += campaign[i].source.rfind("generated", 0) == 0 ? 0 : 1;
            crossing += campaign[i].crossings > 0 ? 1 : 0;
            minLinks = std::min(minLinks, campaign[i].graph.links.size());
            maxLinks = std::max(maxLinks, campaign[i].graph.links.size());
            chances.push_back(campaign[i].blindChance);
        }
        std::sort(chances.begin(), chances.end());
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

int printFigures() {
    int failures = 0;
    for (const Figure& f : handMadeFigures()) {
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

int runGenerate(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "--campaign") return printCampaign();
    if (args.size() == 1 && args[0] == "--figures") return printFigures();
    if (args.size() == 1 && args[0] == "--rules") return printRulesPack();
    std::uint64_t seed = 0;
    int links = 0;
    bool haveSeed = false, haveLinks = false;
    GenerateOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool value = i + 1 < args.size();
        if (args[i] == "--seed" && value && readNumber(args[i + 1], &seed))
            haveSeed = true, ++i;
        else if (args[i] == "--links" && value && readNumber(args[i + 1], &links))
            haveLinks = true, ++i;
        else if (args[i] == "--crossing")
            options.crossing = true;
        else if (args[i] == "--hard")
            options.hard = true;
        else
            return usage();
    }
    if (!haveSeed || !haveLinks) return usage();
    std::string error;
    const std::optional<LevelGraph> g = generateLevel(seed, links, &error, options);
    if (!g) {
        std::fprintf(stderr, "leveltool generate: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", toLevelLine(*g).c_str());
    return 0;
}

}  // namespace leveltool
