#include "game/Stroke.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace {

// One pass of a link: a double link gives two.
struct Pass {
    int a, b;
    bool oneWay;
};

std::vector<Pass> passesIn(const Figure& figure) {
    std::vector<Pass> passes;
    for (const FigureLink& l : figure.links)
        for (int i = 0; i < passesOf(l.kind); ++i) passes.push_back({l.from, l.to, l.kind == LinkKind::OneWay});
    return passes;
}

// Every link reachable from the first one's node, one-way links walked either way.
bool linksConnected(const Figure& figure, const std::vector<Pass>& passes) {
    std::vector<int> group(figure.nodes.size());
    for (size_t i = 0; i < group.size(); ++i) group[i] = static_cast<int>(i);
    auto root = [&](int v) {
        while (group[static_cast<size_t>(v)] != v) v = group[static_cast<size_t>(v)] = group[static_cast<size_t>(group[static_cast<size_t>(v)])];
        return v;
    };
    for (const Pass& p : passes) group[static_cast<size_t>(root(p.a))] = root(p.b);
    const int first = root(passes.front().a);
    return std::all_of(passes.begin(), passes.end(), [&](const Pass& p) { return root(p.a) == first; });
}

// Hierholzer's walk over undirected passes, from `start`.
std::vector<int> eulerWalk(size_t nodes, const std::vector<Pass>& passes, int start) {
    std::vector<std::vector<std::pair<int, int>>> around(nodes);  // (pass, other end)
    for (int i = static_cast<int>(passes.size()) - 1; i >= 0; --i) {
        const Pass& p = passes[static_cast<size_t>(i)];
        around[static_cast<size_t>(p.a)].push_back({i, p.b});
        around[static_cast<size_t>(p.b)].push_back({i, p.a});
    }
    std::vector<bool> used(passes.size(), false);
    std::vector<int> stack{start}, walk;
    while (!stack.empty()) {
        auto& next = around[static_cast<size_t>(stack.back())];
        while (!next.empty() && used[static_cast<size_t>(next.back().first)]) next.pop_back();
        if (next.empty()) {
            walk.push_back(stack.back());
            stack.pop_back();
        } else {
            used[static_cast<size_t>(next.back().first)] = true;
            stack.push_back(next.back().second);
        }
    }
    std::reverse(walk.begin(), walk.end());
    return walk;
}

// A bounded depth-first search for figures with one-way links, where a walk must respect direction. A state
// (the passes each link has left, and where the stroke is) once found a dead end is never searched again, and
// a move that leaves links out of reach is not tried.
class Search {
public:
    explicit Search(const Figure& figure) : figure_(figure), around_(figure.nodes.size()), touching_(figure.nodes.size()) {
        for (int i = 0; i < static_cast<int>(figure.links.size()); ++i) {
            const FigureLink& l = figure.links[static_cast<size_t>(i)];
            touching_[static_cast<size_t>(l.from)].push_back(i);
            touching_[static_cast<size_t>(l.to)].push_back(i);
            around_[static_cast<size_t>(l.from)].push_back(i);
            if (l.kind != LinkKind::OneWay) around_[static_cast<size_t>(l.to)].push_back(i);
            left_.push_back(static_cast<char>(passesOf(l.kind)));
            total_ += passesOf(l.kind);
        }
    }
    std::optional<std::vector<int>> from(int start) {
        path_ = {start};
        if (walk(start, total_)) return path_;
        return std::nullopt;
    }
    bool exhausted() const { return steps_ > kMaxSteps; }

private:
    static constexpr long kMaxSteps = 400'000;

    bool restReachable(int at) const {
        std::vector<bool> seen(around_.size(), false);
        std::vector<int> todo{at};
        seen[static_cast<size_t>(at)] = true;
        while (!todo.empty()) {
            const int v = todo.back();
            todo.pop_back();
            for (const int i : touching_[static_cast<size_t>(v)]) {
                if (left_[static_cast<size_t>(i)] == 0) continue;
                const FigureLink& l = figure_.links[static_cast<size_t>(i)];
                const int other = l.from == v ? l.to : l.from;
                if (!seen[static_cast<size_t>(other)]) {
                    seen[static_cast<size_t>(other)] = true;
                    todo.push_back(other);
                }
            }
        }
        for (size_t i = 0; i < figure_.links.size(); ++i)
            if (left_[i] > 0 && !seen[static_cast<size_t>(figure_.links[i].from)]) return false;
        return true;
    }

    bool walk(int at, int left) {
        if (left == 0) return true;
        std::string state = left_;
        state += static_cast<char>(at);
        if (dead_.count(state) || ++steps_ > kMaxSteps) return false;
        for (int i : around_[static_cast<size_t>(at)]) {
            if (left_[static_cast<size_t>(i)] == 0) continue;
            const FigureLink& l = figure_.links[static_cast<size_t>(i)];
            const int to = l.from == at ? l.to : l.from;
            --left_[static_cast<size_t>(i)];
            path_.push_back(to);
            if (restReachable(to) && walk(to, left - 1)) return true;
            path_.pop_back();
            ++left_[static_cast<size_t>(i)];
        }
        dead_.insert(std::move(state));
        return false;
    }

    const Figure& figure_;
    std::vector<std::vector<int>> around_;    // the links a stroke may leave each node by
    std::vector<std::vector<int>> touching_;  // the links at each node, whatever their direction
    std::string left_;  // passes left, per link
    int total_ = 0;
    std::vector<int> path_;
    std::unordered_set<std::string> dead_;
    long steps_ = 0;
};

// What both finders need to know of a figure before searching: its passes, and where odd nodes and one-way links
// allow a start. None when the figure cannot be drawn at all.
struct Drawing {
    std::vector<Pass> passes;
    bool directed = false;
    std::vector<int> odd;          // nodes an odd number of passes meet
    std::vector<int> net, degree;  // per node: one-way links leaving less those arriving; passes meeting it
};

std::optional<Drawing> drawingOf(const Figure& figure) {
    if (!figureFault(figure).empty()) return std::nullopt;
    Drawing d;
    d.passes = passesIn(figure);
    if (!linksConnected(figure, d.passes)) return std::nullopt;
    const size_t n = figure.nodes.size();
    d.directed = std::any_of(d.passes.begin(), d.passes.end(), [](const Pass& p) { return p.oneWay; });
    d.net.assign(n, 0);
    d.degree.assign(n, 0);
    for (const Pass& p : d.passes) {
        ++d.degree[static_cast<size_t>(p.a)], ++d.degree[static_cast<size_t>(p.b)];
        if (p.oneWay) ++d.net[static_cast<size_t>(p.a)], --d.net[static_cast<size_t>(p.b)];
    }
    for (size_t i = 0; i < n; ++i)
        if (d.degree[i] % 2) d.odd.push_back(static_cast<int>(i));
    if (!d.directed && d.odd.size() > 2) return std::nullopt;
    return d;
}

}  // namespace

std::optional<std::vector<int>> findStroke(const Figure& figure) {
    const std::optional<Drawing> d = drawingOf(figure);
    if (!d) return std::nullopt;
    if (!d->directed) return eulerWalk(figure.nodes.size(), d->passes, d->odd.empty() ? d->passes.front().a : d->odd.front());
    // A stroke can only start where more one-way links leave than arrive, or at an odd node: those first.
    std::vector<int> starts(figure.nodes.size());
    for (size_t i = 0; i < starts.size(); ++i) starts[i] = static_cast<int>(i);
    auto rank = [&](int v) {
        return d->net[static_cast<size_t>(v)] > 0 ? 0 : d->degree[static_cast<size_t>(v)] % 2 ? 1 : 2;
    };
    std::stable_sort(starts.begin(), starts.end(), [&](int a, int b) { return rank(a) < rank(b); });
    Search search(figure);
    for (const int start : starts) {
        if (search.exhausted()) break;
        if (auto path = search.from(start)) return path;
    }
    return std::nullopt;
}

std::optional<std::vector<int>> findStrokeFrom(const Figure& figure, int start) {
    const std::optional<Drawing> d = drawingOf(figure);
    if (!d || start < 0 || start >= static_cast<int>(figure.nodes.size()) || d->degree[static_cast<size_t>(start)] == 0)
        return std::nullopt;
    if (!d->directed) {
        if (!d->odd.empty() && start != d->odd.front() && start != d->odd.back()) return std::nullopt;
        return eulerWalk(figure.nodes.size(), d->passes, start);
    }
    return Search(figure).from(start);
}
