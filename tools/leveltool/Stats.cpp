// leveltool stats: per-level difficulty table and the curve plot.
#include <algorithm>
#include <cstdio>

#include "tools/leveltool/Campaign.h"
#include "tools/leveltool/Careful.h"
#include "tools/leveltool/Check.h"
#include "tools/leveltool/Commands.h"
#include "tools/leveltool/Difficulty.h"
#include "tools/leveltool/Plot.h"
#include "tools/leveltool/Strokes.h"

namespace leveltool {

namespace {

// A negative value wins over the estimated flag, because measureWithRules sets both on levels it
// gives no trail count. An estimate below a million keeps all its digits and a larger one switches
// to powers: 250000 reads ~250000, while 2500000 reads ~2.5e+06.
std::string trailsText(const TrailCount& t) {
    char buf[32];
    if (t.value < 0) return "-";  // not counted: a level with one-way or double links
    if (t.estimated) {
        if (t.value < 1e6)
            std::snprintf(buf, sizeof buf, "~%.0f", t.value);
        else
            std::snprintf(buf, sizeof buf, "~%.1e", t.value);
        return buf;
    }
    // A count of exactly 1e9 still prints in full; a larger one, or one flagged saturated, shows
    // only this bound.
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

// The campaign's goals as the table shows them: per stretch, then over the late levels, all after the third
// stretch and all after the first.
void printSummary(const std::vector<Difficulty>& measured, const std::vector<std::size_t>& lineOf) {
    // Prints one line for the measured levels whose line index falls in the span. Unreadable lines
    // have no entry in measured, so the level count may be smaller than the span suggests, and a
    // span without levels prints nothing.
    auto range = [&](std::size_t from, std::size_t to) {  // 0-based line indices, to exclusive
        std::vector<double> chances;
        int crossing = 0, sure = 0, largest = 0;
        for (std::size_t k = 0; k < measured.size(); ++k) {
            if (lineOf[k] < from || lineOf[k] >= to) continue;
            chances.push_back(measured[k].pRandom);
            crossing += measured[k].crossings > 0 ? 1 : 0;
            sure += measured[k].pRandom >= 1 ? 1 : 0;
            largest = std::max(largest, measured[k].links);
        }
        if (chances.empty()) return;
        std::sort(chances.begin(), chances.end());
        const std::size_t n = chances.size();
        // Relies on the sort above. An even count averages the two middle values, so 0.1, 0.2,
        // 0.4, 0.9 gives 0.3; an odd count takes the middle one.
        const double median = n % 2 ? chances[n / 2] : (chances[n / 2 - 1] + chances[n / 2]) / 2;
        std::printf("levels %3zu-%3zu: p_random median %.3f, highest %.3f; %zu levels, %d with crossing links (%.0f%%), "
                    "%d with p_random 1, largest %d links\n",
                    from + 1, to, median, chances.back(), n, crossing, 100.0 * crossing / static_cast<double>(n),
                    sure, largest);
    };
    std::size_t lines = 0;
    // One past the last line that gave a level, so unreadable lines at the end of the file do not
    // lengthen the summary.
    for (std::size_t l : lineOf) lines = std::max(lines, l + 1);
    std::printf("\n");
    for (std::size_t s = 0; s * stretchLength < lines; ++s)
        range(s * stretchLength, std::min(lines, (s + 1) * stretchLength));
    std::printf("\n");
    // Unlike the stretches above, these spans overlap, since each runs to the last line; one that
    // would start past the end is skipped.
    for (int from : {lateFrom, crossingFrom, stretchLength})
        if (lines > static_cast<std::size_t>(from)) range(static_cast<std::size_t>(from), lines);
}

int usage() {
    std::fputs("usage: leveltool stats [--plot OUT.png [--font FONT.ttf]] FILE\n", stderr);
    return 2;
}

}  // namespace

int runStats(const std::vector<std::string>& args) {
    std::string file, plot, font = defaultPlotFont;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option given as the last word has no value to take: it fails both option tests, is
        // refused as a file name for its leading dashes, and ends in usage, as does a second file
        // name.
        if (args[i] == "--plot" && i + 1 < args.size())
            plot = args[++i];
        else if (args[i] == "--font" && i + 1 < args.size())
            font = args[++i];
        else if (file.empty() && args[i].rfind("--", 0) != 0)
            file = args[i];
        else
            return usage();
    }
    if (file.empty()) return usage();
    const auto read = readLevelFile(file, "stats");
    if (!read) return 1;
    const std::vector<std::string>& lines = *read;

    // graphs and lineOf grow together, so graphs[k] came from lines[lineOf[k]]. The measured
    // results below share the index k.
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
    const std::vector<Difficulty> measured = measureLevels(graphs);
    const std::vector<double> careful = carefulChances(graphs);

    std::printf("%5s %5s %5s %4s %5s %9s %9s %5s %10s %10s %13s\n", "index", "nodes", "links", "odd", "cross", "p_random",
                "p_careful", "traps", "trails", "difficulty", "p_careful_any");
    // One entry per file line rather than per level, so that each level keeps its place along the
    // plot; an unreadable line leaves a default entry.
    std::vector<PlotLevel> plotted(lines.size());
    for (std::size_t k = 0; k < graphs.size(); ++k) {
        const Difficulty& d = measured[k];
        plotted[lineOf[k]] = {d.score, d.crossings > 0};
        const std::string traps = d.traps < 0 ? "-" : std::to_string(d.traps);
        // The index column counts from 0, while the messages and the summary number lines from 1.
        std::printf("%5zu %5d %5d %4d %5d %9s %9s %5s %10s %10.2f %13.4f\n", lineOf[k], d.nodes, d.links, d.oddNodes,
                    d.crossings, chanceText(d.pRandom, d.exact).c_str(), chanceText(d.pCareful, d.exact).c_str(),
                    traps.c_str(), trailsText(d.trails).c_str(), d.score, careful[k]);
    }
    printSummary(measured, lineOf);

    std::string error;
    if (!plot.empty() && !saveDifficultyPlot(plot, plotted, stretchLength, font, &error)) {
        std::fprintf(stderr, "leveltool stats: %s\n", error.c_str());
        return 1;
    }
    // Unreadable lines do not stop the table or the plot, but the exit code still tells a calling
    // script that some were left out.
    return unreadable ? 1 : 0;
}

}  // namespace leveltool
