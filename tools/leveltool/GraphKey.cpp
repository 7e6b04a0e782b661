#include "tools/leveltool/GraphKey.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <utility>
#include <vector>

namespace leveltool {

namespace {

using Rows = std::vector<std::uint64_t>;  // row v: the neighbours of node v as bits

// Past this many labellings the search gives up, and the key becomes the colour classes the refinement settles
// on: still equal for renumberings, though it may also be equal for two different graphs that look alike from
// every node (those are then taken for one puzzle, the safe side). Symmetric figures with many smoothed chains
// come near it; nets never do.
constexpr long maxLeaves = 1500;

class Canonical {
public:
    explicit Canonical(Rows adjacency) : n_(static_cast<int>(adjacency.size())), adj_(std::move(adjacency)) {}

    Rows run() {
        search(refine(std::vector<int>(n_, 0)));
        return best_;
    }
    bool gaveUp() const { return leaves_ >= maxLeaves; }
    // The refined colours with each class's size and neighbour colours: a renumbering changes none of it.
    std::string classes() const {
        const std::vector<int> colour = refine(std::vector<int>(n_, 0));
        std::vector<std::vector<int>> rows(static_cast<std::size_t>(n_));
        for (int v = 0; v < n_; ++v) {
            rows[v].push_back(colour[v]);
            std::vector<int> around;
            for (int u = 0; u < n_; ++u)
                if (adj_[v] >> u & 1) around.push_back(colour[u]);
            std::sort(around.begin(), around.end());
            rows[v].insert(rows[v].end(), around.begin(), around.end());
        }
        std::sort(rows.begin(), rows.end());
        std::string s = "classes";
        for (const auto& r : rows) {
            s += " ";
            for (int c : r) s += std::to_string(c) + ".";
        }
        return s;
    }

private:
    // Colour refinement: a node's new colour ranks its colour with the colours of its neighbours, until no cell
    // splits. The ranks depend only on the graph, never on the numbering.
    std::vector<int> refine(std::vector<int> colour) const {
        int cells = 1 + *std::max_element(colour.begin(), colour.end());
        std::vector<std::pair<int, std::vector<int>>> signature(n_);
        std::vector<int> order(n_);
        for (;;) {
            for (int v = 0; v < n_; ++v) {
                signature[v].first = colour[v];
                signature[v].second.clear();
                for (int u = 0; u < n_; ++u)
                    if (adj_[v] >> u & 1) signature[v].second.push_back(colour[u]);
                std::sort(signature[v].second.begin(), signature[v].second.end());
            }
            std::iota(order.begin(), order.end(), 0);
            std::sort(order.begin(), order.end(), [&](int a, int b) { return signature[a] < signature[b]; });
            int rank = 0;
            for (int i = 0; i < n_; ++i) {
                if (i > 0 && signature[order[i]] != signature[order[i - 1]]) ++rank;
                colour[order[i]] = rank;
            }
            if (rank + 1 == cells) return colour;
            cells = rank + 1;
        }
    }

    void search(const std::vector<int>& colour) {
        if (leaves_ >= maxLeaves) return;
        std::vector<int> size(n_, 0);
        for (int c : colour) ++size[c];
        int cell = -1;
        for (int c = 0; c < n_; ++c)
            if (size[c] > 1 && (cell < 0 || size[c] < size[cell])) cell = c;
        if (cell < 0) {
            ++leaves_;
            Rows rows(n_, 0);
            for (int v = 0; v < n_; ++v)
                for (int u = 0; u < n_; ++u)
                    if (adj_[v] >> u & 1) rows[colour[v]] |= 1ull << colour[u];
            if (best_.empty() || rows < best_) best_ = std::move(rows);
            return;
        }
        // Each node of the cell in turn is singled out ahead of its cell mates, and the colours refined again.
        for (int v = 0; v < n_; ++v) {
            if (colour[v] != cell) continue;
            std::vector<int> split(n_);
            for (int u = 0; u < n_; ++u) split[u] = 2 * colour[u] + (colour[u] == cell && u != v ? 1 : 0);
            search(refine(split));
        }
    }

    int n_;
    Rows adj_;
    Rows best_;
    long leaves_ = 0;
};

}  // namespace

std::string graphKey(const LevelGraph& g) {
    const int n = static_cast<int>(g.nodes.size());
    auto known = [n](int v) { return v >= 1 && v <= n; };
    if (n > 64) {
        std::vector<std::pair<int, int>> links;
        for (const auto& [a, b] : g.links)
            if (known(a) && known(b) && a != b) links.push_back(std::minmax(a, b));
        std::sort(links.begin(), links.end());
        std::string s = "links";
        for (const auto& [a, b] : links) s += " " + std::to_string(a) + "-" + std::to_string(b);
        return s;
    }
    Rows adjacency(static_cast<std::size_t>(n), 0);
    for (const auto& [a, b] : g.links) {
        if (!known(a) || !known(b) || a == b) continue;
        adjacency[a - 1] |= 1ull << (b - 1);
        adjacency[b - 1] |= 1ull << (a - 1);
    }
    std::string s = std::to_string(n) + ":";
    if (n == 0) return s;
    Canonical canonical(std::move(adjacency));
    const Rows rows = canonical.run();
    if (canonical.gaveUp()) return s + canonical.classes();
    for (std::uint64_t row : rows) {
        char buf[20];
        std::snprintf(buf, sizeof buf, "%llx.", static_cast<unsigned long long>(row));
        s += buf;
    }
    return s;
}

std::string smoothedKey(const LevelGraph& g) {
    const int n = static_cast<int>(g.nodes.size());
    std::vector<std::vector<std::pair<int, int>>> at(static_cast<std::size_t>(n) + 1);  // (link, other end)
    for (int k = 0; k < static_cast<int>(g.links.size()); ++k) {
        const auto [a, b] = g.links[k];
        if (a < 1 || b < 1 || a > n || b > n || a == b) continue;
        at[a].emplace_back(k, b);
        at[b].emplace_back(k, a);
    }
    auto branch = [&](int v) { return at[v].size() != 2; };
    // Walk from each branch node along each of its links, through two-link nodes, to the branch node it reaches.
    std::vector<char> walked(g.links.size(), 0);
    std::vector<int> id(static_cast<std::size_t>(n) + 1, 0);
    LevelGraph smooth;
    auto node = [&](int v) {
        if (!id[v]) {
            smooth.nodes.emplace_back(0, 0);
            id[v] = static_cast<int>(smooth.nodes.size());
        }
        return id[v];
    };
    auto helper = [&] {
        smooth.nodes.emplace_back(0, 0);
        return static_cast<int>(smooth.nodes.size());
    };
    for (int v = 1; v <= n; ++v) {
        if (!branch(v) || at[v].empty()) continue;
        for (const auto& [first, next] : at[v]) {
            if (walked[first]) continue;
            walked[first] = 1;
            int here = next;
            while (!branch(here)) {
                const auto& two = at[here];
                const auto& [link, other] = walked[two[0].first] ? two[1] : two[0];
                if (walked[link]) break;  // back at a loop's own start
                walked[link] = 1;
                here = other;
            }
            const int a = node(v), b = node(here), mid = helper();
            smooth.links.emplace_back(a, mid);
            if (a == b) {
                const int mid2 = helper();
                smooth.links.emplace_back(mid, mid2);
                smooth.links.emplace_back(mid2, b);
            } else {
                smooth.links.emplace_back(mid, b);
            }
        }
    }
    // What is left unwalked are rings of two-link nodes with no branch at all: each smooths to a bare loop.
    int rings = 0;
    for (int v = 1; v <= n; ++v) {
        if (branch(v)) continue;
        bool fresh = false;
        for (const auto& [link, other] : at[v]) fresh = fresh || !walked[link];
        if (!fresh) continue;
        ++rings;
        for (int here = v;;) {
            int step = -1;
            for (const auto& [link, other] : at[here])
                if (!walked[link]) {
                    walked[link] = 1;
                    step = other;
                    break;
                }
            if (step < 0) break;
            here = step;
        }
    }
    return std::to_string(rings) + " rings, " + graphKey(smooth);
}

}  // namespace leveltool
