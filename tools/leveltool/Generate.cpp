// leveltool generate: random levels from a seed, the hand-made figures, and the whole campaign.
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "tools/leveltool/Campaign.h"
#include "tools/leveltool/Commands.h"
#include "tools/leveltool/Figures.h"

namespace leveltool {

namespace {

int usage() {
    std::fputs(
        "usage: leveltool generate --seed N --links K   one random level line\n"
        "       leveltool generate --figures            every hand-made figure, one line each\n"
        "       leveltool generate --campaign           the whole shipped level file\n",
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
        int figures = 0;
        std::size_t minLinks = 1000, maxLinks = 0;
        double lo = 1e9, hi = 0, sum = 0;
        const std::size_t end = std::min(campaign.size(), (s + 1) * stretchLength);
        for (std::size_t i = s * stretchLength; i < end; ++i) {
            figures += campaign[i].source.rfind("generated", 0) == 0 ? 0 : 1;
            minLinks = std::min(minLinks, campaign[i].graph.links.size());
            maxLinks = std::max(maxLinks, campaign[i].graph.links.size());
            lo = std::min(lo, campaign[i].difficulty.score);
            hi = std::max(hi, campaign[i].difficulty.score);
            sum += campaign[i].difficulty.score;
        }
        std::fprintf(stderr, "levels %3zu-%3zu: links %2zu-%2zu, %2d figures, difficulty %.2f-%.2f, mean %.2f\n",
                     s * stretchLength + 1, end, minLinks, maxLinks, figures, lo, hi,
                     sum / static_cast<double>(end - s * stretchLength));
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
    std::uint64_t seed = 0;
    int links = 0;
    bool haveSeed = false, haveLinks = false;
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--seed" && readNumber(args[i + 1], &seed))
            haveSeed = true;
        else if (args[i] == "--links" && readNumber(args[i + 1], &links))
            haveLinks = true;
        else
            return usage();
    }
    if (!haveSeed || !haveLinks || args.size() != 4) return usage();
    std::string error;
    const std::optional<LevelGraph> g = generateLevel(seed, links, &error);
    if (!g) {
        std::fprintf(stderr, "leveltool generate: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", toLevelLine(*g).c_str());
    return 0;
}

}  // namespace leveltool
