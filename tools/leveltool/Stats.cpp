// leveltool stats: per-level difficulty table and the curve plot.
#include <cstdio>
#include <fstream>

#include "tools/leveltool/Campaign.h"
#include "tools/leveltool/Check.h"
#include "tools/leveltool/Commands.h"
#include "tools/leveltool/Difficulty.h"
#include "tools/leveltool/Png.h"

namespace leveltool {

namespace {

std::string trailsText(const TrailCount& t) {
    char buf[32];
    if (t.estimated) {
        if (t.value < 1e6)
            std::snprintf(buf, sizeof buf, "~%.0f", t.value);
        else
            std::snprintf(buf, sizeof buf, "~%.1e", t.value);
        return buf;
    }
    if (t.saturated || t.value > 1e9) return ">1e9";
    std::snprintf(buf, sizeof buf, "%.0f", t.value);
    return buf;
}

// Estimated chances carry a "~", like estimated trail counts.
std::string chanceText(double p, bool exact) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%.4f", exact ? "" : "~", p);
    return buf;
}

int usage() {
    std::fputs("usage: leveltool stats [--plot OUT.png] FILE\n", stderr);
    return 2;
}

}  // namespace

int runStats(const std::vector<std::string>& args) {
    std::string file, plot;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--plot" && i + 1 < args.size())
            plot = args[++i];
        else if (file.empty() && args[i].rfind("--", 0) != 0)
            file = args[i];
        else
            return usage();
    }
    if (file.empty()) return usage();
    const auto read = readLevelFile(file, "stats");
    if (!read) return 1;
    const std::vector<std::string>& lines = *read;

    std::vector<LevelGraph> graphs;
    std::vector<std::size_t> lineOf;
    int unreadable = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string error;
        if (std::optional<LevelGraph> g = graphFromLine(lines[i], &error)) {
            graphs.push_back(std::move(*g));
            lineOf.push_back(i);
        } else {
            std::fprintf(stderr, "%s:%zu: %s; left out of the table\n", file.c_str(), i + 1, error.c_str());
            ++unreadable;
        }
    }
    const std::vector<Difficulty> measured = measureAll(graphs);

    std::printf("%5s %5s %5s %4s %5s %9s %9s %5s %10s %10s\n", "index", "nodes", "links", "odd", "cross", "p_random",
                "p_careful", "traps", "trails", "difficulty");
    std::vector<double> scores(lines.size(), 0);
    for (std::size_t k = 0; k < graphs.size(); ++k) {
        const Difficulty& d = measured[k];
        scores[lineOf[k]] = d.score;
        std::printf("%5zu %5d %5d %4d %5d %9s %9s %5d %10s %10.2f\n", lineOf[k], d.nodes, d.links, d.oddNodes,
                    d.crossings, chanceText(d.pRandom, d.exact).c_str(), chanceText(d.pCareful, d.exact).c_str(),
                    d.traps, trailsText(d.trails).c_str(), d.score);
    }

    if (!plot.empty()) {
        std::ofstream out(plot, std::ios::binary);
        const std::string png = plotDifficulty(scores, stretchLength).png();
        if (!out || !out.write(png.data(), static_cast<std::streamsize>(png.size()))) {
            std::fprintf(stderr, "leveltool stats: cannot write %s\n", plot.c_str());
            return 1;
        }
    }
    return unreadable ? 1 : 0;
}

}  // namespace leveltool
