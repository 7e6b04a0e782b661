/*
 * Makes a day's puzzle by drawing random mirror-symmetric figures until one is fair, can be drawn
 * in one stroke and measures inside its weekday's difficulty band. The calendar functions turn a
 * date into a day number, which gives both the weekday and the seed. All attempts for a date share
 * one generator, so the order and number of random draws are part of the result: adding, dropping
 * or moving a draw changes which figures dates get. The difficulty measure runs on a generator of
 * its own and leaves that sequence alone.
 */
#include "game/Daily.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/Stroke.h"

namespace {

// SplitMix64: a few lines, the same output everywhere, unlike the standard distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. n must be above 0, since the remainder by zero is undefined.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12, as it indexes the table; parseDate tests the month before it calls this.
    return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

// Fairness, in tenths of a level unit: node centres at least a finger apart, and a link at least this far
// from any node it does not end at.
constexpr std::int64_t kMinNodeSpacing = 920;
constexpr std::int64_t kMinLinkClearance = 450;

// Squared distance from p to the segment a-b, in exact integers (tenths squared).
bool closerThan(const FigureNode& p, const FigureNode& a, const FigureNode& b, std::int64_t limit) {
    const std::int64_t dx = b.x - a.x, dy = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    // along / length2 is where p projects onto the segment, 0 at a and 1 at b. Outside that range
    // the nearest point is an end, so the distance to that end decides. If a and b coincide, both
    // values are 0 and the first test handles it without a division.
    const std::int64_t along = px * dx + py * dy, length2 = dx * dx + dy * dy;
    if (along <= 0) return px * px + py * py < limit * limit;
    if (along >= length2) {
        const std::int64_t qx = p.x - b.x, qy = p.y - b.y;
        return qx * qx + qy * qy < limit * limit;
    }
    // With a (0,0), b (1000,0), p (500,400) and limit 450, cross is -400000. Its square, 1.6e11,
    // is below 450 * 450 * 1000000 = 2.025e11, so p is too close.
    const std::int64_t cross = px * dy - py * dx;
    // distance^2 = cross^2 / length2; compare without dividing.
    return static_cast<double>(cross) * static_cast<double>(cross) < static_cast<double>(limit * limit) * static_cast<double>(length2);
}

// The board's room, in tenths: the campaign's figures span 51 to 509 across and 51 to 482.3 up.
constexpr int kLeft = 510, kRight = 5090, kBottom = 510, kTop = 4823;
constexpr int kMaxDailyAttempts = 20000;
// Columns come out 1145 tenths apart but rows only 862 or 863, which is under kMinNodeSpacing. Two
// nodes on neighbouring rows of one column therefore make fairnessFault refuse the figure.
constexpr int kColumns = 5, kRows = 6;  // the grid the figure's nodes stand on

// A mirror-symmetric figure: nodes on a grid, each off the middle column mirrored; links in mirrored pairs
// (or alone when they are their own mirror), joined until the figure is one piece with 0 or 2 odd nodes.
std::optional<Figure> symmetricFigure(Random& random, const DailyBand& band) {
    Figure figure;
    const int half = kColumns / 2;  // columns 0..half-1 mirror onto the right; column `half` is the middle
    auto at = [](int column, int row) {
        return FigureNode{kLeft + (kRight - kLeft) * column / (kColumns - 1), kBottom + (kTop - kBottom) * row / (kRows - 1)};
    };
    // mirrorOf[i] is the index of node i's mirror image, and i itself for a node on the middle
    // column. It must grow in step with figure.nodes.
    std::vector<int> mirrorOf;
    // Monday's band (minLinks 6) asks for 5 to 9 nodes, Sunday's (18) for 8 to 12. A mirrored pair
    // can overshoot by one, and the cap on tries can leave fewer.
    const int wanted = 4 + random.below(5) + band.minLinks / 4;
    for (int tries = 0; static_cast<int>(figure.nodes.size()) < wanted && tries < 60; ++tries) {
        const int column = random.below(half + 1), row = random.below(kRows);
        const FigureNode node = at(column, row);
        bool taken = false;
        for (const FigureNode& n : figure.nodes) taken = taken || n == node;
        // Only the left and middle columns are drawn, so a free spot here means its mirror spot is
        // free too. A repeat just uses up a try.
        if (taken) continue;
        if (column == half) {
            mirrorOf.push_back(static_cast<int>(figure.nodes.size()));
            figure.nodes.push_back(node);
        } else {
            const int i = static_cast<int>(figure.nodes.size());
            figure.nodes.push_back(node);
            figure.nodes.push_back(at(kColumns - 1 - column, row));
            mirrorOf.push_back(i + 1);
            mirrorOf.push_back(i);
        }
    }
    const int n = static_cast<int>(figure.nodes.size());
    // Candidate links: those clear of every other node, each with its mirror.
    std::vector<std::pair<int, int>> candidates;
    // The node set is its own mirror image and the columns are exactly evenly spaced, so the
    // mirror of a clear link is clear as well. That is why the mirrored link can be added later
    // without a test.
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b) {
            bool clear = true;
            for (int c = 0; c < n && clear; ++c)
                if (c != a && c != b) clear = !closerThan(figure.nodes[static_cast<size_t>(c)], figure.nodes[static_cast<size_t>(a)], figure.nodes[static_cast<size_t>(b)], kMinLinkClearance);
            if (clear) candidates.push_back({a, b});
        }
    std::vector<std::vector<bool>> linked(static_cast<size_t>(n), std::vector<bool>(static_cast<size_t>(n), false));
    auto add = [&](int a, int b) {
        // Stops a repeated draw from doubling a link, and lets a link that is its own mirror go in
        // once although it is added twice.
        if (linked[static_cast<size_t>(a)][static_cast<size_t>(b)]) return;
        linked[static_cast<size_t>(a)][static_cast<size_t>(b)] = linked[static_cast<size_t>(b)][static_cast<size_t>(a)] = true;
        figure.links.push_back({a, b, LinkKind::Plain});
    };
    const int target = band.minLinks + random.below(band.maxLinks - band.minLinks + 1);
    // The cap on tries ends the loop when the candidates are too few to reach the target.
    for (int tries = 0; tries < 200 && static_cast<int>(figure.links.size()) < target && !candidates.empty(); ++tries) {
        const auto [a, b] = candidates[static_cast<size_t>(random.below(static_cast<int>(candidates.size())))];
        add(a, b);
        add(mirrorOf[static_cast<size_t>(a)], mirrorOf[static_cast<size_t>(b)]);
    }
    const int links = static_cast<int>(figure.links.size());
    // A mirrored pair can step past the target: on Monday, 8 links plus a pair make 10, over the
    // maximum of 9, and the figure is dropped.
    if (links < band.minLinks || links > band.maxLinks) return std::nullopt;
    // Every node on a link: a lone node would be a dot the stroke never reaches.
    std::vector<bool> used(static_cast<size_t>(n), false);
    for (const FigureLink& l : figure.links) used[static_cast<size_t>(l.from)] = used[static_cast<size_t>(l.to)] = true;
    for (bool u : used)
        if (!u) return std::nullopt;
    // Link ends alternate so the level line does not always run left to right.
    for (FigureLink& l : figure.links)
        if (random.below(2)) std::swap(l.from, l.to);
    return figure;
}

}  // namespace

std::optional<CalendarDate> parseDate(const std::string& text) {
    // The length is tested first, so the fixed positions read here and below exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const CalendarDate date{std::atoi(text.substr(0, 4).c_str()), std::atoi(text.substr(5, 2).c_str()), std::atoi(text.substr(8, 2).c_str())};
    // The month's range is tested before daysInMonth uses it as an index. 2023-02-29 is refused,
    // 2024-02-29 accepted.
    if (date.year < 2000 || date.year > 2199 || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > daysInMonth(date.year, date.month))
        return std::nullopt;
    return date;
}

std::string dateText(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// Howard Hinnant's days_from_civil and civil_from_days.
int dayNumber(const CalendarDate& date) {
    // Years are counted from March, which puts the leap day at the end of the year; January and
    // February belong to the year before.
    const int y = date.year - (date.month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Day of the March-based year, from 0. For 1970-01-01 the month term is (153 * 10 + 2) / 5 =
    // 306, doe becomes 135080, and 4 * 146097 + 135080 - 719468 gives 0.
    const int doy = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDate dateOfDay(int day) {
    const int z = day + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    // Takes out the leap days so that dividing by 365 gives the year within the 400-year era. For
    // day 0, doe is 135080 and (135080 - 92 + 3) / 365 gives 369; the January start then carries
    // the year to 1970.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

CalendarDate dateOfClock(std::int64_t localSeconds) {
    // Rounds down for times before 1970: -1 second gives day -1, where plain division would give
    // day 0.
    const std::int64_t day = localSeconds >= 0 ? localSeconds / 86400 : (localSeconds - 86399) / 86400;
    return dateOfDay(static_cast<int>(day));
}

// Day 0 gives 3, Thursday counted from Monday as 0. Adding 7 keeps the result from going negative
// for days before 1970.
int weekday(const CalendarDate& date) { return ((dayNumber(date) % 7) + 7 + 3) % 7; }  // 1970-01-01: a Thursday

// Plays 400 random walks and returns the percentage that get stuck with passes still to make. The
// figure needs at least one node, because each walk draws its start from them.
int strokeDifficulty(const Figure& figure) {
    const size_t n = figure.nodes.size();
    std::vector<std::vector<std::pair<int, int>>> around(n);  // (link, other end)
    for (int i = 0; i < static_cast<int>(figure.links.size()); ++i) {
        const FigureLink& l = figure.links[static_cast<size_t>(i)];
        around[static_cast<size_t>(l.from)].push_back({i, l.to});
        // A one-way link is listed only at its start, so no walk can take it backwards.
        if (l.kind != LinkKind::OneWay) around[static_cast<size_t>(l.to)].push_back({i, l.from});
    }
    constexpr int kWalks = 400;
    // The fixed seed gives a figure the same difficulty at each call.
    Random random(0x51A7E5ull);
    int lost = 0;
    for (int walk = 0; walk < kWalks; ++walk) {
        std::vector<int> left;
        int total = 0;
        // left holds the passes each link still needs and total their sum; both must fall together
        // for the walk to end correctly.
        for (const FigureLink& l : figure.links) total += passesOf(l.kind), left.push_back(passesOf(l.kind));
        int at = random.below(static_cast<int>(n));
        while (total > 0) {
            std::vector<int> moves, careful;
            for (const auto& [link, to] : around[static_cast<size_t>(at)])
                if (left[static_cast<size_t>(link)] > 0) moves.push_back(link);
            if (moves.empty()) break;
            for (int link : moves) {
                const FigureLink& l = figure.links[static_cast<size_t>(link)];
                const int to = l.from == at ? l.to : l.from;
                // The last pass may end anywhere, since nothing has to follow it.
                bool free = total == 1;
                // The move itself uses up one pass of its link, so that link counts as a way on
                // only if it has more than one left.
                for (const auto& [next, _] : around[static_cast<size_t>(to)])
                    free = free || (left[static_cast<size_t>(next)] > (next == link ? 1 : 0));
                if (free) careful.push_back(link);
            }
            // With no careful move, passes remain but every move ends at a dead end, so the walk
            // is lost whichever is picked.
            const std::vector<int>& pick = careful.empty() ? moves : careful;
            const int link = pick[static_cast<size_t>(random.below(static_cast<int>(pick.size())))];
            const FigureLink& l = figure.links[static_cast<size_t>(link)];
            at = l.from == at ? l.to : l.from;
            --left[static_cast<size_t>(link)];
            --total;
        }
        if (total > 0) ++lost;
    }
    return lost * 100 / kWalks;
}

// Returns the first fault found, with nodes and links numbered from 1. Distances exactly at a
// limit are fair.
std::string fairnessFault(const Figure& figure) {
    const size_t n = figure.nodes.size();
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 1; b < n; ++b) {
            const std::int64_t dx = figure.nodes[a].x - figure.nodes[b].x, dy = figure.nodes[a].y - figure.nodes[b].y;
            if (dx * dx + dy * dy < kMinNodeSpacing * kMinNodeSpacing)
                return "nodes " + std::to_string(a + 1) + " and " + std::to_string(b + 1) + " are closer than a finger";
        }
    for (size_t k = 0; k < figure.links.size(); ++k) {
        const FigureLink& l = figure.links[k];
        for (size_t c = 0; c < n; ++c)
            if (static_cast<int>(c) != l.from && static_cast<int>(c) != l.to &&
                closerThan(figure.nodes[c], figure.nodes[static_cast<size_t>(l.from)], figure.nodes[static_cast<size_t>(l.to)], kMinLinkClearance))
                return "link " + std::to_string(k + 1) + " passes over node " + std::to_string(c + 1);
    }
    return {};
}

const DailyBand& dailyBand(int day) {
    static constexpr DailyBand bands[7] = {
        {6, 9, 0, 20},    {8, 11, 0, 30},   {10, 13, 5, 40},  {12, 15, 10, 50},
        {14, 17, 15, 60}, {16, 19, 20, 70}, {18, 22, 30, 100},
    };
    // A weekday outside 0 to 6 gets Monday's band instead of reading past the table.
    return bands[day < 0 || day > 6 ? 0 : day];
}

DailyPuzzle dailyPuzzle(const CalendarDate& date) {
    const DailyBand& band = dailyBand(weekday(date));
    Random random(static_cast<std::uint64_t>(dayNumber(date)) * 0x2545F4914F6CDD1Dull + 0xDA11ull);
    // A fair, drawable figure outside the band is kept in case none inside it turns up (none has, in the
    // years the tests make).
    std::optional<DailyPuzzle> fallback;
    for (int attempt = 0; attempt < kMaxDailyAttempts; ++attempt) {
        std::optional<Figure> figure = symmetricFigure(random, band);
        // The cheaper checks come first, so the stroke search and the 400 walks run only on fair
        // figures.
        if (!figure || !fairnessFault(*figure).empty()) continue;
        const std::optional<std::vector<int>> stroke = findStroke(*figure);
        if (!stroke) continue;
        DailyPuzzle puzzle{*figure, levelLineOf(*figure, *stroke), strokeDifficulty(*figure)};
        if (puzzle.difficulty >= band.minDifficulty && puzzle.difficulty <= band.maxDifficulty) return puzzle;
        if (!fallback) fallback = std::move(puzzle);
    }
    if (fallback) return *fallback;
    // Unreachable in practice; a triangle keeps the play screen whole.
    Figure triangle{{{1500, 1500}, {4100, 1500}, {2800, 4000}}, {{0, 1, LinkKind::Plain}, {1, 2, LinkKind::Plain}, {2, 0, LinkKind::Plain}}};
    // The path goes round the triangle back to its start. No walk on a closed triangle can get
    // stuck early, hence difficulty 0.
    return {triangle, levelLineOf(triangle, {0, 1, 2, 0}), 0};
}
